/*
 * Stores chat messages in one SQLite table and, in a second one, the summaries from which
 * dialogues can be listed without reading their messages. Storing a message also rewrites its
 * dialogue's summary, in the same transaction. The instance methods run their SQL in blocks on the
 * queue the object owns. A dialogue is named by sessionId and HYBH together, and rows travel as
 * IMMessageObject, read back through tables that pair a column name with a member.
 */
#include "chat/IMDialogDataBase.h"

#include <mutex>

#include "foundation/SqliteDatabaseQueue.h"
#include "foundation/SqliteResultSet.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/TestResets.h"

namespace {

// An existing table is left as it is, so a column added here would not reach a database file that
// already holds the table. _id, an integer primary key, is SQLite's rowid, by which the message
// queries order rows of equal time.
constexpr const char* kCreateDialogue =
    "create table if not exists dialogue_table(_id integer primary key autoincrement,HYBH text,sessionId text,"
    "strIcon text,strTime text,strName text,strContent text,strWJXZDZ text,JLXH text,ZXBH text,msgID text,"
    "type text,fromUser text,toUserID text,bigImageUrl text,msgSendState text,recordTime text,processing text,"
    "showDateLabel text,GLBH text)";
constexpr const char* kCreateBase =
    "create table if not exists base_table(_id integer primary key autoincrement,HYBH text,sessionId text,"
    "strIcon text,strTime text,strName text,strContent text,ZXBH text,type text,doctorName text,"
    "doctorImageURL text,doctorKeshi text,doctorZhicheng text,doctorID text,doctorHospital text)";
// Values are bound by position: the columns here, the question marks and the list in
// addItemWithModel must keep the same order and number.
constexpr const char* kInsertMessage =
    "insert into dialogue_table(HYBH,sessionId,strIcon,strTime,strName,strContent,strWJXZDZ,JLXH,ZXBH,msgID,type,"
    "fromUser,toUserID,bigImageUrl,msgSendState,recordTime,processing,showDateLabel,GLBH) "
    "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr const char* kInsertBase =
    "insert into base_table(HYBH,sessionId,strIcon,strTime,strName,strContent,ZXBH,type,doctorName,doctorImageURL,"
    "doctorKeshi,doctorZhicheng,doctorID,doctorHospital) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
// strTime is text and is compared character by character, so this is time order only for times
// written in one form of equal length: "999" would sort above "1000".
constexpr const char* kSelectBase = "select * from base_table where sessionId=? and HYBH=? order by strTime desc limit 0,1";
constexpr const char* kDeleteBase = "delete from base_table where sessionId=? and HYBH=?";
constexpr const char* kDeleteDialogue = "delete from dialogue_table where sessionId=? and HYBH=?";

std::mutex gSharedLock;
std::shared_ptr<IMDialogDataBase> gShared;

[[maybe_unused]] const bool kReset = pf::TestResets::add([] { IMDialogDataBase::resetForTesting(); });

pf::Value text(const std::string& s) { return pf::Value(s); }
pf::Value number(int n) { return pf::Value(std::to_string(n)); }

// Copies a column into the field only when it holds a non-empty text.
void readText(const SqliteResultSet& rs, const char* column, std::string& field) {
    // A null or empty column leaves the field as the new record was built, unlike selectBase,
    // which writes an empty text over it.
    auto v = rs.stringForColumn(column);
    if (v && !v->empty()) field = *v;
}

using TextField = std::string IMMessageObject::*;
struct Column {
    const char* name;
    TextField field;
};
// The text columns both tables share, then those of each table alone.
constexpr Column kSharedColumns[] = {
    {"HYBH", &IMMessageObject::HYBH},       {"sessionId", &IMMessageObject::sessionId},
    {"strIcon", &IMMessageObject::strIcon}, {"strTime", &IMMessageObject::strTime},
    {"strName", &IMMessageObject::strName}, {"strContent", &IMMessageObject::strContent},
    {"ZXBH", &IMMessageObject::ZXBH}};
constexpr Column kSummaryColumns[] = {
    {"doctorName", &IMMessageObject::doctorName},         {"doctorImageURL", &IMMessageObject::doctorImageURL},
    {"doctorKeshi", &IMMessageObject::doctorKeshi},       {"doctorZhicheng", &IMMessageObject::doctorZhicheng},
    {"doctorID", &IMMessageObject::doctorID},             {"doctorHospital", &IMMessageObject::doctorHospital}};
constexpr Column kMessageColumns[] = {
    {"strWJXZDZ", &IMMessageObject::strWJXZDZ},     {"JLXH", &IMMessageObject::JLXH},
    {"msgID", &IMMessageObject::msgID},             {"toUserID", &IMMessageObject::toUserID},
    {"bigImageUrl", &IMMessageObject::bigImageUrl}, {"msgSendState", &IMMessageObject::msgSendState},
    {"recordTime", &IMMessageObject::recordTime},   {"processing", &IMMessageObject::processing},
    {"GLBH", &IMMessageObject::GLBH}};

// A message row or a summary row read back into a new record.
IMMessageObject readRow(const SqliteResultSet& rs, bool summary) {
    IMMessageObject m;
    for (const Column& c : kSharedColumns) readText(rs, c.name, m.*c.field);
    m.type = rs.intForColumn("type");
    // The flag must fit the table queried, true for base_table and false for dialogue_table, as
    // each has columns the other lacks.
    if (summary) {
        for (const Column& c : kSummaryColumns) readText(rs, c.name, m.*c.field);
        return m;
    }
    for (const Column& c : kMessageColumns) readText(rs, c.name, m.*c.field);
    m.from = rs.intForColumn("fromUser");
    m.showDateLabel = rs.boolForColumn("showDateLabel");
    return m;
}

std::vector<IMMessageObject> readRows(SqliteConnection& db, const std::string& sql, const pf::Array& values,
                                      bool summary) {
    std::vector<IMMessageObject> rows;
    auto rs = db.executeQuery(sql, values);
    while (rs && rs->next()) rows.push_back(readRow(*rs, summary));
    return rows;
}

// Reads the newest summary without the doctor's columns, which stay as in a new record. With no
// summary stored the result is an untouched new record, and addItemWithModel recognises that case
// by the empty sessionId.
IMMessageObject selectBase(SqliteConnection& db, const IMMessageObject& model) {
    IMMessageObject found;
    auto rs = db.executeQuery(kSelectBase, {text(model.sessionId), text(model.HYBH)});
    if (rs && rs->next()) {
        for (const Column& c : kSharedColumns) found.*c.field = rs->stringForColumn(c.name).value_or("");
        found.type = rs->intForColumn("type");
    }
    return found;
}

bool insertBase(SqliteConnection& db, const IMMessageObject& m) {
    return db.executeUpdate(kInsertBase, {text(m.HYBH), text(m.sessionId), text(m.strIcon), text(m.strTime),
                                          text(m.strName), text(m.strContent), text(m.ZXBH), number(m.type),
                                          text(m.doctorName), text(m.doctorImageURL), text(m.doctorKeshi),
                                          text(m.doctorZhicheng), text(m.doctorID), text(m.doctorHospital)});
}

// Removes all summaries of the dialogue, not just the newest one that selectBase would return.
bool deleteBase(SqliteConnection& db, const IMMessageObject& m) {
    return db.executeUpdate(kDeleteBase, {text(m.sessionId), text(m.HYBH)});
}

}  // namespace

// Opens the database on first use and hands out the same object afterwards; the lock is held
// throughout, so two first callers cannot open it twice. gShared is set only once the file is
// prepared and both tables exist. A failure before that returns null and keeps nothing, so the
// next call starts again.
std::shared_ptr<IMDialogDataBase> IMDialogDataBase::shareIMDialogDataBase() {
    std::lock_guard<std::mutex> lock(gSharedLock);
    if (gShared) return gShared;
    const auto path = pf::AppHome::documents() / "dialogue.db";
    if (!pf::AppHome::makePrivateFile(path)) return nullptr;
    auto queue = std::make_unique<SqliteDatabaseQueue>(path.string());
    bool created = false;
    queue->inDatabase([&](SqliteConnection& db) {
        created = db.executeStatements(kCreateDialogue) && db.executeStatements(kCreateBase);
    });
    if (!created) return nullptr;
    pf::Log::write("对话的数据库路径===" + path.string());
    gShared = std::make_shared<IMDialogDataBase>(std::move(queue));
    return gShared;
}

void IMDialogDataBase::resetForTesting() {
    std::lock_guard<std::mutex> lock(gSharedLock);
    gShared.reset();
}

IMDialogDataBase::IMDialogDataBase(std::unique_ptr<SqliteDatabaseQueue> queue) : queue_(std::move(queue)) {}
IMDialogDataBase::~IMDialogDataBase() = default;

// Stores the message and makes it the dialogue's summary. The summary is built wholly from m,
// doctor fields included, and takes nothing from the old one, so m must carry them. For a
// dialogue's first message the empty sessionId skips the delete; for later ones the old summary is
// deleted first. The result tells whether the message row was written.
bool IMDialogDataBase::addItemWithModel(IMMessageObject& m) {
    bool inserted = false;
    queue_->inTransaction([&](SqliteConnection& db, bool& rollback) {
        const IMMessageObject current = selectBase(db, m);
        // The old summary goes first; if it cannot be deleted it stays and no second is written.
        if (current.sessionId.empty() || deleteBase(db, m)) insertBase(db, m);
        inserted = db.executeUpdate(
            kInsertMessage,
            {text(m.HYBH), text(m.sessionId), text(m.strIcon), text(m.strTime), text(m.strName), text(m.strContent),
             text(m.strWJXZDZ), text(m.JLXH), text(m.ZXBH), text(m.msgID), number(m.type), number(m.from),
             text(m.toUserID), text(m.bigImageUrl), text(m.msgSendState), text(m.recordTime), text(m.processing),
             number(m.showDateLabel ? 1 : 0), text(m.GLBH)});
        // A summary never names a message that was not stored.
        rollback = !inserted;
    });
    return inserted;
}

IMMessageObject IMDialogDataBase::selectDialogueBaseInformationWithSessionID(const IMMessageObject& model) {
    IMMessageObject found;
    queue_->inDatabase([&](SqliteConnection& db) { found = selectBase(db, model); });
    return found;
}

// Adds a summary without looking for an earlier one, and the table has no unique key to refuse a
// second; to replace one, deleteItemInBaseData has to come first.
bool IMDialogDataBase::addBaseDialogueInformationWithData(IMMessageObject& model) {
    bool ok = false;
    queue_->inDatabase([&](SqliteConnection& db) { ok = insertBase(db, model); });
    return ok;
}

bool IMDialogDataBase::deleteItemInBaseData(const IMMessageObject& model) {
    bool ok = false;
    queue_->inDatabase([&](SqliteConnection& db) { ok = deleteBase(db, model); });
    return ok;
}

void IMDialogDataBase::updateMessageSendState(const std::string& state, const std::string& sessionId,
                                              const std::string& newMsgId, const std::string& oldMsgId) {
    queue_->inDatabase([&](SqliteConnection& db) {
        // The state is written first because both statements find the row by its old id. With old
        // id "a" and new id "b", renaming first would leave no row "a" for the state update to
        // match.
        db.executeUpdate("update dialogue_table set msgSendState=? where sessionId=? and msgID=?",
                         {text(state), text(sessionId), text(oldMsgId)});
        db.executeUpdate("update dialogue_table set msgID=? where sessionId=? and msgID=?",
                         {text(newMsgId), text(sessionId), text(oldMsgId)});
    });
}

bool IMDialogDataBase::updateMessageLocalPath(const std::string& msgId, const std::string& path,
                                              const std::string& /*downloadState*/, const std::string& /*sessionId*/) {
    bool ok = false;
    queue_->inDatabase([&](SqliteConnection& db) {
        ok = db.executeUpdate("update dialogue_table set strWJXZDZ=? where msgID=?", {text(path), text(msgId)});
    });
    return ok;
}

std::vector<IMMessageObject> IMDialogDataBase::selectItemsWithSessionID(const std::string& sessionId,
                                                                        const std::string& HYBH, int pageIndex,
                                                                        int pageSize) {
    std::vector<IMMessageObject> rows;
    // Pages count from 0. The check also keeps a negative size out of the SQL, which SQLite would
    // take as no limit.
    if (pageIndex < 0 || pageSize <= 0) return rows;
    // Widened before multiplying so that a large page number cannot overflow int. Page 2 of size
    // 10 gives "limit 20,10": the 20 newest rows are skipped and the next 10 returned, newest
    // first.
    const long long offset = static_cast<long long>(pageIndex) * pageSize;
    // Of messages with the same strTime the one stored later comes first; without the rowid such
    // rows would have no fixed order, and one could turn up on two pages.
    const std::string sql = "select * from dialogue_table where sessionId=? and HYBH=? order by strTime desc, rowid desc limit " +
                            std::to_string(offset) + "," + std::to_string(pageSize);
    queue_->inDatabase([&](SqliteConnection& db) { rows = readRows(db, sql, {text(sessionId), text(HYBH)}, false); });
    return rows;
}

std::vector<IMMessageObject> IMDialogDataBase::selectImageItemsWithSessionID(const std::string& sessionId,
                                                                             const std::string& HYBH) {
    std::vector<IMMessageObject> rows;
    queue_->inDatabase([&](SqliteConnection& db) {
        rows = readRows(db, "select * from dialogue_table where sessionId=? and type=? and HYBH=? order by strTime desc, rowid desc",
                        {text(sessionId), text("1"), text(HYBH)}, false);
    });
    return rows;
}

std::vector<IMMessageObject> IMDialogDataBase::selectAllItemsWithHYBH(const std::string& HYBH) {
    std::vector<IMMessageObject> rows;
    queue_->inDatabase([&](SqliteConnection& db) {
        rows = readRows(db, "select * from base_table where HYBH=? order by strTime desc", {text(HYBH)}, true);
    });
    return rows;
}

bool IMDialogDataBase::deleteOneDialogueWithModel(const IMMessageObject& model) {
    bool ok = false;
    queue_->inDatabase([&](SqliteConnection& db) {
        ok = deleteBase(db, model);
        db.executeUpdate(kDeleteDialogue, {text(model.sessionId), text(model.HYBH)});
    });
    return ok;
}

// Removes a single message and leaves the dialogue's summary as it is, whereas
// deleteOneDialogueWithModel clears both tables.
bool IMDialogDataBase::deleteIMItemWithSessionID(const std::string& sessionId, const std::string& msgId) {
    bool ok = false;
    queue_->inDatabase([&](SqliteConnection& db) {
        ok = db.executeUpdate("delete from dialogue_table where sessionId=? and msgID=?", {text(sessionId), text(msgId)});
    });
    return ok;
}
