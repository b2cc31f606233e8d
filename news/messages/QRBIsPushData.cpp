/*
 * Keeps counts of pushed messages in a single SQLite store shared by its callers. shareDataBase
 * builds the store under a mutex, and its constructor creates the table if needed. resetForTesting
 * drops the store under the same mutex, so the next call opens the file again.
 */
#include "news/messages/QRBIsPushData.h"

#include <mutex>

#include "foundation/SqliteResultSet.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/TestResets.h"

namespace {

std::mutex& slotMutex() {
    // A local static is set up on first use, so the lock is ready even if another global asks for
    // it during start-up.
    static std::mutex m;
    return m;
}

std::unique_ptr<QRBIsPushData>& slot() {
    static std::unique_ptr<QRBIsPushData> shared;
    return shared;
}

[[maybe_unused]] const bool kIsPushDataReset = pf::TestResets::add([] { QRBIsPushData::resetForTesting(); });

}  // namespace

QRBIsPushData& QRBIsPushData::shareDataBase() {
    std::lock_guard lock(slotMutex());
    auto& shared = slot();
    if (!shared) {
        const auto file = pf::AppHome::documents() / "ispush.db";
        pf::Log::write(file.string());
        pf::AppHome::makePrivateFile(file);
        // The constructor is private, which rules out make_unique.
        shared.reset(new QRBIsPushData(file.string()));
    }
    return *shared;
}

void QRBIsPushData::resetForTesting() {
    std::lock_guard lock(slotMutex());
    // References handed out earlier are no longer valid after this.
    slot().reset();
}

QRBIsPushData::QRBIsPushData(std::string path) : queue_(std::move(path)) {
    const bool opened = queue_.inDatabase([](SqliteConnection& db) { db.executeStatements(kCreateTable); });
    if (!opened) pf::Log::write("打开数据库失败!");
}

std::string QRBIsPushData::addIspushType(const std::string& type, const std::string& count) {
    // Starts as false, so a transaction whose body never runs is also answered as a failure.
    bool inserted = false;
    queue_.inTransaction([&](SqliteConnection& db, bool& rollback) {
        // The null lets SQLite number the row itself.
        inserted = db.executeUpdate("insert into isPushTable values(null,?,?)", pf::Array{pf::Value(type), pf::Value(count)});
        rollback = !inserted;
    });
    return inserted ? "插入成功" : "插入失败";
}

std::string QRBIsPushData::selectIspushType(const std::string& type) {
    queue_.inDatabase([&](SqliteConnection& db) {
        auto rows = db.executeQuery("select * from isPushTable  where ispushType = ?", pf::Array{pf::Value(type)});
        while (rows && rows->next()) {
        }
    });
    return "";
}

std::string QRBIsPushData::deleteIspushType(const std::string& type) {
    (void)type;
    return "";
}

std::string QRBIsPushData::updataIspushType(const std::string& type) {
    (void)type;
    return "";
}
