/*
 * Stores and reads the pictures of a report as one store object per picture, tied to the report
 * only by its id. Reading, replacing and deleting all begin with objectsOf, and its unsorted
 * result gives the display order. Changes are made on the store's objects first and written by one
 * saveEntity at the end. If the store could not be opened, the methods find nothing and change
 * nothing.
 */
#include "records/PhsicalImageManager.h"

#include "foundation/StoreValue.h"
#include "platform/core/TestResets.h"

namespace {
// The function-local static is built on first call, so the reset registered at the end of the file
// does not depend on the initialisation order of other sources.
std::unique_ptr<PhsicalImageManager>& phsicalImageManagerSlot() {
    static std::unique_ptr<PhsicalImageManager> slot;
    return slot;
}
}  // namespace

PhsicalImageManager& PhsicalImageManager::sharedManager() {
    auto& slot = phsicalImageManagerSlot();
    if (!slot) slot.reset(new PhsicalImageManager());
    return *slot;
}

// Destroys the manager, so references taken from sharedManager earlier dangle; the next
// sharedManager call opens the store again.
void PhsicalImageManager::resetForTesting() { phsicalImageManagerSlot().reset(); }

PhsicalImageManager::PhsicalImageManager() : sqlite_(ReportSQlite::initCoredataSqlite(ReportSQlite::PhsicalImage)) {}

std::vector<std::shared_ptr<ManagedObject>> PhsicalImageManager::objectsOf(const Text& reportId) {
    if (!sqlite_) return {};
    // Without a sort key the store gives objects in the order they were made: display order.
    sqlite_->QueryDBInit();
    sqlite_->QueryDBSetPredicate(StorePredicate::predicateWithFormat("reportId == %@", {storeValue(reportId)}));
    return sqlite_->QueryDBExecute().value_or(std::vector<std::shared_ptr<ManagedObject>>{});
}

// Gives null rather than an empty list when no picture is stored, so callers must test the
// pointer.
std::shared_ptr<PhysicalImageInfo> PhsicalImageManager::physicalImageWithReportId(const Text& reportId) {
    const auto objects = objectsOf(reportId);
    if (objects.empty()) return nullptr;
    auto info = std::make_shared<PhysicalImageInfo>();
    for (const auto& object : objects) {
        ThumbInfo thumb;
        thumb.setName(object->stringForKey("name"));
        thumb.setUrl(object->stringForKey("url"));
        thumb.setImagePath(object->stringForKey("imagePath"));
        thumb.setImageMD5(object->stringForKey("imageMD5"));
        thumb.setD_upload_type(object->integerForKey("d_upload_type"));
        thumb.setD_reserve1(object->stringForKey("d_reserve1"));
        thumb.setD_reserve2(object->stringForKey("d_reserve2"));
        thumb.setD_reserve3(object->stringForKey("d_reserve3"));
        thumb.setD_reserve4(object->stringForKey("d_reserve4"));
        info->thumbList().push_back(std::move(thumb));
    }
    return info;
}

void PhsicalImageManager::setPhysicalImageInfo(const PhysicalImageInfo& info, const Text& reportId) {
    if (!sqlite_) return;
    // Old objects are deleted and new ones made, not rewritten in place, because creation order is
    // the display order. Replacing a, b with b, a makes b first and then a, which is how they are
    // read back. The lookup must run before the loop, or it would also find the new objects.
    sqlite_->deleteEntities(objectsOf(reportId));
    for (const ThumbInfo& thumb : info.thumbList()) {
        auto object = sqlite_->createEntity();
        if (!object) return;
        object->setValue(storeValue(reportId), "reportId");
        object->setValue(storeValue(thumb.name()), "name");
        object->setValue(storeValue(thumb.url()), "url");
        object->setValue(storeValue(thumb.imagePath()), "imagePath");
        object->setValue(storeValue(thumb.imageMD5()), "imageMD5");
        object->setValue(pf::Value(thumb.d_upload_type()), "d_upload_type");
        object->setValue(storeValue(thumb.d_reserve1()), "d_reserve1");
        object->setValue(storeValue(thumb.d_reserve2()), "d_reserve2");
        object->setValue(storeValue(thumb.d_reserve3()), "d_reserve3");
        object->setValue(storeValue(thumb.d_reserve4()), "d_reserve4");
    }
    sqlite_->saveEntity();
}

void PhsicalImageManager::deletePhysicalImageWithReportId(const Text& reportId) {
    if (!sqlite_) return;
    const auto objects = objectsOf(reportId);
    if (objects.empty()) return;
    sqlite_->deleteEntities(objects);
    sqlite_->saveEntity();
}

// Tests start without the shared state.
namespace {
// The constant exists only to run the registration during static initialisation; its value is not
// read.
[[maybe_unused]] const bool kPhsicalImageManagerReset = pf::TestResets::add([] { PhsicalImageManager::resetForTesting(); });
}  // namespace
