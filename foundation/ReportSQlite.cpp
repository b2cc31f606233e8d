#include "foundation/ReportSQlite.h"

#include <filesystem>
#include <system_error>

#include "foundation/SqliteDatabase.h"
#include "platform/core/AppHome.h"
#include "platform/core/DatabaseCheck.h"
#include "platform/core/Log.h"

namespace {

struct StoreKind {
    const char* file;
    const char* entity;
};

constexpr StoreKind kKinds[] = {
    {"person.sqlite", "PersonEntity"},
    {"institution.sqlite", "InstitutionEntity"},
    {"physicalReport.sqlite", "PersonPhysicalReportEntity"},
    {"phsicalImage.sqlite", "PhsicalImageEntity"},
    {"physicalTxt.sqlite", "PhysicalTxtEntity"},
    {"relation.sqlite", "RelationEntity"},
};

const StoreKind* kindOf(std::int32_t type) {
    return type >= 1 && type <= 6 ? &kKinds[type - 1] : nullptr;
}

}  // namespace

std::string ReportSQlite::fileNameForType(std::int32_t type) {
    const StoreKind* kind = kindOf(type);
    return kind ? kind->file : "";
}

std::string ReportSQlite::entityNameForType(std::int32_t type) {
    const StoreKind* kind = kindOf(type);
    return kind ? kind->entity : "";
}

std::shared_ptr<ReportSQlite> ReportSQlite::initCoredataSqlite(std::int32_t type) {
    namespace fs = std::filesystem;
    const fs::path folder = pf::AppHome::applicationSupport() / "DataBase";
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            pf::Log::write("filePathOfMessageSQlite Error: " + ec.message() + ", " + folder.string());
            return nullptr;
        }
    }
    auto wrapper = std::make_shared<ReportSQlite>();
    wrapper->fullpath_ = folder.string();
    wrapper->type_ = type;
    wrapper->filename_ = fileNameForType(type);
    wrapper->model_ = ManagedObjectModel::modelNamed("ReportSqlite");
    wrapper->coordinator_ = std::make_shared<PersistentStoreCoordinator>(wrapper->model_);
    // A file that cannot be brought to the model (damaged, or written by a model no mapping
    // leads from) is set aside and made anew; one the disk cannot write (full) is kept, and
    // the store lives in memory for the session, as where no file can be made (logged; the
    // full storage or the loss is told once).
    if (!wrapper->filename_.empty()) {
        const fs::path file = folder / wrapper->filename_;
        const StoreOptions options{true, true, true};
        StoreError error;
        if (!wrapper->coordinator_->addSQLiteStore(file, options, &error)) {
            pf::Log::write("store cannot be opened: " + wrapper->filename_ + ", " + error.description);
            const bool full = pf::storageFull(error.code);
            if (full) pf::AppHome::noteStorageFull();
            else pf::AppHome::setAside(file, SqliteDatabase::lossOfStore(wrapper->filename_));
            if (full || !wrapper->coordinator_->addSQLiteStore(file, options, &error)) {
                pf::Log::write("store kept in memory for this session: " + wrapper->filename_);
                wrapper->coordinator_->addSQLiteStore(":memory:", options);
            }
        }
    }
    wrapper->context_ = std::make_shared<ManagedObjectContext>(wrapper->coordinator_);
    wrapper->context_->setMergePolicy(MergePolicy::MergeByPropertyStoreTrump);
    return wrapper;
}

std::shared_ptr<ManagedObject> ReportSQlite::createEntity() {
    const std::string entity = entityNameForType(type_);
    if (entity.empty()) return nullptr;
    return context_->insertNewObject(entity);
}

void ReportSQlite::deleteEntry(const std::shared_ptr<ManagedObject>& object) {
    if (!object) return;
    context_->deleteObject(context_->objectWithID(object->objectID()));
}

void ReportSQlite::deleteEntities(const std::vector<std::shared_ptr<ManagedObject>>& objects) {
    for (const auto& object : objects) {
        if (!object) continue;
        auto mine = context_->objectWithID(object->objectID());
        context_->refreshObject(mine, true);
        context_->deleteObject(mine);
    }
}

bool ReportSQlite::saveEntity() {
    if (!context_) return false;
    if (!context_->hasChanges()) return true;
    StoreError error;
    if (context_->save(&error)) return true;
    pf::Log::write("Error: " + error.description + ", {code = " + std::to_string(error.code) +
                   "; details = " + error.details + "}");
    // Held in memory for the session only: the member is told once (that the phone's storage
    // is full, when that is why).
    if (pf::storageFull(error.code)) pf::AppHome::noteStorageFull();
    else pf::AppHome::noteLoss(SqliteDatabase::lossOfStore(filename_));
    return false;
}

void ReportSQlite::updateEntity(const std::shared_ptr<ManagedObject>&) { saveEntity(); }

std::shared_ptr<FetchRequest> ReportSQlite::QueryDBInit() {
    request_ = std::make_shared<FetchRequest>();
    request_->entityName = entityNameForType(type_);
    request_->returnsObjectsAsFaults = false;
    queryConditions_.clear();
    return request_;
}

void ReportSQlite::QueryDBSetPredicate(std::shared_ptr<const StorePredicate> predicate) {
    if (!predicate || !request_) return;
    request_->predicate = std::move(predicate);
}

void ReportSQlite::QueryDBAddkey(const std::string& key, bool ascending) {
    queryConditions_.clear();
    queryConditions_.push_back(SortDescriptor{key, ascending});
}

std::optional<std::vector<std::shared_ptr<ManagedObject>>> ReportSQlite::QueryDBExecute() {
    if (!request_) return std::nullopt;
    request_->sortDescriptors = queryConditions_;
    return context_->executeFetchRequest(*request_);
}
