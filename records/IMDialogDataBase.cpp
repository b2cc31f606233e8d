#include "records/IMDialogDataBase.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>

#include "foundation/SqliteDatabaseQueue.h"
#include "foundation/SqliteResultSet.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/TestResets.h"

namespace {

constexpr const char* kCreateDialogue =
    "create table if not exists dialogue_table(_id integer primary key autoincrement,HYBH text,sessionId text,"
    "strIcon text,strTime text,strName text,strContent text,strWJXZDZ text,JLXH text,ZXBH text,msgID text,"
    "type text,fromUser text,toUserID text,bigImageUrl text,msgSendState text,recordTime text,processing text,"
    "showDateLabel text,GLBH text)";
constexpr const char* kCreateBase =
    "create table if not exists base_table(_id integer primary key autoincrement,HYBH text,sessionId text,"
    "strIcon text,strTime text,strName text,strContent text,ZXBH text,type text,doctorName text,"
    "doctorImageURL text,doctorKeshi text,doctorZhicheng text,doctorID text,doctorHospital text)";
// A message's extra data (the mark of a doctor's read-once picture) has a column of its own,
// added to a file written before it: its older rows read it as ''.
constexpr const char* kExtraDataColumn = "extraData";
constexpr const char* kAddExtraDataColumn = "alter table dialogue_table add column extraData text default ''";
constexpr const char* kInsertMessage =
    "insert into dialogue_table(HYBH,sessionId,strIcon,strTime,strName,strContent,strWJXZDZ,JLXH,ZXBH,msgID,type,"
    "fromUser,toUserID,bigImageUrl,msgSendState,recordTime,processing,showDateLabel,GLBH,extraData) "
    "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr const char* kInsertBase =
    "insert into base_table(HYBH,sessionId,strIcon,strTime,strName,strContent,ZXBH,type,doctorName,doctorImageURL,"
    "doctorKeshi,doctorZhicheng,doctorID,doctorHospital) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
// A message already stored in its dialogue (a delivery again) takes the new texts and state
// and keeps its time, so its place, and the file address its download wrote.
constexpr const char* kUpdateDeliveredMessage =
    "update dialogue_table set strIcon=?,strName=?,strContent=?,JLXH=?,ZXBH=?,type=?,fromUser=?,toUserID=?,"
    "bigImageUrl=?,msgSendState=?,recordTime=?,processing=?,showDateLabel=?,GLBH=?,extraData=? "
    "where HYBH=? and sessionId=? and msgID=? and msgID<>''";  // the last term lets it use the index
// One row per message of a dialogue. A file written before the rule keeps its first row of
// each message; the index is made once, in the transaction that folds the repeats.
constexpr const char* kMessageIndex = "dialogue_message";
constexpr const char* kFoldRepeatedMessages =
    "delete from dialogue_table where msgID<>'' and _id not in "
    "(select min(_id) from dialogue_table where msgID<>'' group by HYBH,sessionId,msgID)";
constexpr const char* kCreateMessageIndex =
    "create unique index dialogue_message on dialogue_table(HYBH,sessionId,msgID) where msgID<>''";
// A send cannot outlive the process that started it: what is still sending when the store
// opens has failed, and the chat offers to send it again.
constexpr const char* kFailInterruptedSends = "update dialogue_table set msgSendState='-1' where msgSendState='1'";
// A dialogue's pages are read newest first through this index, each from where the last
// one ended; the rowid every index entry carries orders the messages of one moment. A time
// that is NULL (never written so) reads as '' so that a page can start below it.
constexpr const char* kPageIndex = "dialogue_page";
constexpr const char* kCreatePageIndex =
    "create index if not exists dialogue_page on dialogue_table(sessionId,HYBH,strTime)";
constexpr const char* kBlankNullTimes = "update dialogue_table set strTime='' where strTime is null";
constexpr const char* kDialogueRows = "dialogue_table where sessionId=?1 and HYBH=?2";
constexpr const char* kNewestFirst = "order by strTime desc, rowid desc";
constexpr const char* kBaseOfDialogue = "base_table where sessionId=? and HYBH=?";
constexpr const char* kDeleteBase = "delete from base_table where sessionId=? and HYBH=?";
constexpr const char* kDeleteDialogue = "delete from dialogue_table where sessionId=? and HYBH=?";

std::mutex gSharedLock;
std::shared_ptr<IMDialogDataBase> gShared;

[[maybe_unused]] const bool kIMDialogDataBaseReset = pf::TestResets::add([] { IMDialogDataBase::resetForTesting(); });

pf::Value dialogDataBaseText(const std::string& s) { return pf::Value(s); }
pf::Value number(int n) { return pf::Value(std::to_string(n)); }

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
    {"GLBH", &IMMessageObject::GLBH},               {"extraData", &IMMessageObject::extraData}};
enum class Read { Head, Summary, Message };

// The columns a read names, in the order readRow takes them: the shared texts and type, then
// the summary's texts, or the message's texts, fromUser and showDateLabel.
std::string columnList(Read read) {
    std::string list;
    auto add = [&](const char* name) { list.append(list.empty() ? "" : ",").append(name); };
    for (const Column& c : kSharedColumns) add(c.name);
    add("type");
    if (read == Read::Head) return list;
    if (read == Read::Summary) {
        for (const Column& c : kSummaryColumns) add(c.name);
    } else {
        for (const Column& c : kMessageColumns) add(c.name);
        add("fromUser");
        add("showDateLabel");
    }
    return list;
}

const std::string& columnsOf(Read read) {
    static const std::string lists[] = {columnList(Read::Head), columnList(Read::Summary), columnList(Read::Message)};
    return lists[int(read)];
}

// Moves a column's text into the field only when it holds a non-empty text.
void readText(const SqliteResultSet& rs, std::size_t column, std::string& field) {
    auto v = rs.stringForColumnIndex(int(column));
    if (v && !v->empty()) field = std::move(*v);
}

// An integer column as SQLite reads the integers this store writes (decimal text or
// integer); NULL and text that is no number read 0.
std::int64_t readInteger(const SqliteResultSet& rs, std::size_t column) {
    const auto v = rs.stringForColumnIndex(int(column));
    return v ? std::strtoll(v->c_str(), nullptr, 10) : 0;
}

// A row read with the columns of columnList into an empty record.
void readRow(const SqliteResultSet& rs, Read read, IMMessageObject& m) {
    std::size_t at = 0;
    for (const Column& c : kSharedColumns) readText(rs, at++, m.*c.field);
    m.type = int(readInteger(rs, at++));
    if (read == Read::Head) return;
    if (read == Read::Summary) {
        for (const Column& c : kSummaryColumns) readText(rs, at++, m.*c.field);
        return;
    }
    for (const Column& c : kMessageColumns) readText(rs, at++, m.*c.field);
    m.from = int(readInteger(rs, at++));
    m.showDateLabel = readInteger(rs, at) != 0;
}

// The rows of "select <the read's columns> from <where>" with the rows' room made first: the
// count of "select count(*) from <where>", or `most` when the read takes no more (a list
// grown row by row moves every record it holds at each doubling and leaves the large
// blocks it gave up to be faulted in again by the next read).
std::vector<IMMessageObject> readRows(SqliteConnection& db, Read read, const std::string& where,
                                      const std::string& order, const pf::Array& values,
                                      std::size_t most = std::size_t(-1)) {
    std::vector<IMMessageObject> rows;
    if (most == std::size_t(-1)) {
        if (auto count = db.executeQuery("select count(*) from " + where, values); count && count->next())
            most = std::size_t(std::max<long long>(0, std::strtoll(count->stringForColumnIndex(0).value_or("0").c_str(), nullptr, 10)));
        else
            most = 0;
    }
    rows.reserve(most);
    auto rs = db.executeQuery("select " + columnsOf(read) + " from " + where + " " + order, values);
    while (rs && rs->next()) readRow(*rs, read, rows.emplace_back());
    return rows;
}

IMMessageObject selectBase(SqliteConnection& db, const IMMessageObject& model) {
    auto rows = readRows(db, Read::Head, kBaseOfDialogue, "order by strTime desc limit 0,1",
                         {dialogDataBaseText(model.sessionId), dialogDataBaseText(model.HYBH)}, 1);
    return rows.empty() ? IMMessageObject{} : std::move(rows.front());
}

bool insertBase(SqliteConnection& db, const IMMessageObject& m) {
    return db.executeUpdate(kInsertBase, {dialogDataBaseText(m.HYBH), dialogDataBaseText(m.sessionId), dialogDataBaseText(m.strIcon), dialogDataBaseText(m.strTime),
                                          dialogDataBaseText(m.strName), dialogDataBaseText(m.strContent), dialogDataBaseText(m.ZXBH), number(m.type),
                                          dialogDataBaseText(m.doctorName), dialogDataBaseText(m.doctorImageURL), dialogDataBaseText(m.doctorKeshi),
                                          dialogDataBaseText(m.doctorZhicheng), dialogDataBaseText(m.doctorID), dialogDataBaseText(m.doctorHospital)});
}

bool deleteBase(SqliteConnection& db, const IMMessageObject& m) {
    return db.executeUpdate(kDeleteBase, {dialogDataBaseText(m.sessionId), dialogDataBaseText(m.HYBH)});
}

bool hasExtraDataColumn(SqliteConnection& db) {
    auto rs = db.executeQuery("select 1 from pragma_table_info('dialogue_table') where name=?",
                              {dialogDataBaseText(kExtraDataColumn)});
    return rs && rs->next();
}

bool hasIndex(SqliteConnection& db, const char* name) {
    auto rs = db.executeQuery("select 1 from sqlite_master where type='index' and name=?", {dialogDataBaseText(name)});
    return rs && rs->next();
}

// What opening the file puts right: repeated messages of an older file folded under the
// index, and sends a kill interrupted marked failed. The store opens even when this fails.
void repairOnOpen(SqliteDatabaseQueue& queue) {
    const bool ok = queue.inTransaction([](SqliteConnection& db, bool& rollback) {
        if (!hasIndex(db, kMessageIndex))
            rollback = !db.executeUpdate(kFoldRepeatedMessages) || !db.executeStatements(kCreateMessageIndex);
        rollback = rollback || !db.executeUpdate(kFailInterruptedSends);
        // Times are written as text; only a file from before the page index holds NULL ones.
        if (!rollback && !hasIndex(db, kPageIndex))
            rollback = !db.executeUpdate(kBlankNullTimes) || !db.executeStatements(kCreatePageIndex);
    });
    if (!ok) pf::Log::write("对话的数据库整理失败");
}

}  // namespace

std::shared_ptr<IMDialogDataBase> IMDialogDataBase::shareIMDialogDataBase() {
    std::lock_guard<std::mutex> lock(gSharedLock);
    if (gShared) return gShared;
    const auto path = pf::AppHome::documents() / "dialogue.db";
    if (!pf::AppHome::makePrivateFile(path)) return nullptr;
    auto queue = std::make_unique<SqliteDatabaseQueue>(path.string());
    bool created = false;
    queue->inDatabase([&](SqliteConnection& db) {
        created = db.executeStatements(kCreateDialogue) && db.executeStatements(kCreateBase) &&
                  (hasExtraDataColumn(db) || db.executeStatements(kAddExtraDataColumn));
    });
    if (!created) return nullptr;
    repairOnOpen(*queue);
    pf::Log::write("对话的数据库路径===" + path.string());
    gShared = std::make_shared<IMDialogDataBase>(std::move(queue));
    return gShared;
}

void IMDialogDataBase::resetForTesting() {
    std::lock_guard<std::mutex> lock(gSharedLock);
    gShared.reset();
}

std::optional<std::vector<IMMessageObject>> IMDialogDataBase::dialoguesOf(const std::string& member) {
    auto store = shareIMDialogDataBase();
    if (!store) return std::nullopt;
    return store->selectAllItemsWithHYBH(member);
}

void IMDialogDataBase::forgetDialogue(const IMMessageObject& dialogue) {
    if (auto store = shareIMDialogDataBase()) store->deleteOneDialogueWithModel(dialogue);
}

IMDialogDataBase::IMDialogDataBase(std::unique_ptr<SqliteDatabaseQueue> queue) : queue_(std::move(queue)) {}
IMDialogDataBase::~IMDialogDataBase() = default;

bool IMDialogDataBase::addItemWithModel(IMMessageObject& m) {
    bool inserted = false;
    queue_->inTransaction([&](SqliteConnection& db, bool& rollback) {
        if (!m.msgID.empty()) {
            // Delivered again: the stored row is updated and the summary stays as it is.
            const bool ran = db.executeUpdate(
                kUpdateDeliveredMessage,
                {dialogDataBaseText(m.strIcon), dialogDataBaseText(m.strName), dialogDataBaseText(m.strContent), dialogDataBaseText(m.JLXH), dialogDataBaseText(m.ZXBH), number(m.type),
                 number(m.from), dialogDataBaseText(m.toUserID), dialogDataBaseText(m.bigImageUrl), dialogDataBaseText(m.msgSendState), dialogDataBaseText(m.recordTime),
                 dialogDataBaseText(m.processing), number(m.showDateLabel ? 1 : 0), dialogDataBaseText(m.GLBH), dialogDataBaseText(m.extraData),
                 dialogDataBaseText(m.HYBH), dialogDataBaseText(m.sessionId),
                 dialogDataBaseText(m.msgID)});
            if (!ran || db.changes() > 0) {
                inserted = ran;
                rollback = !ran;
                return;
            }
        }
        const IMMessageObject current = selectBase(db, m);
        // The old summary goes first; if it cannot be deleted it stays and no second is written.
        if (current.sessionId.empty() || deleteBase(db, m)) insertBase(db, m);
        inserted = db.executeUpdate(
            kInsertMessage,
            {dialogDataBaseText(m.HYBH), dialogDataBaseText(m.sessionId), dialogDataBaseText(m.strIcon), dialogDataBaseText(m.strTime), dialogDataBaseText(m.strName), dialogDataBaseText(m.strContent),
             dialogDataBaseText(m.strWJXZDZ), dialogDataBaseText(m.JLXH), dialogDataBaseText(m.ZXBH), dialogDataBaseText(m.msgID), number(m.type), number(m.from),
             dialogDataBaseText(m.toUserID), dialogDataBaseText(m.bigImageUrl), dialogDataBaseText(m.msgSendState), dialogDataBaseText(m.recordTime), dialogDataBaseText(m.processing),
             number(m.showDateLabel ? 1 : 0), dialogDataBaseText(m.GLBH), dialogDataBaseText(m.extraData)});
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
        db.executeUpdate("update dialogue_table set msgSendState=? where sessionId=? and msgID=?",
                         {dialogDataBaseText(state), dialogDataBaseText(sessionId), dialogDataBaseText(oldMsgId)});
        // A row already under the new id is the same message: it gives way.
        db.executeUpdate("update or replace dialogue_table set msgID=? where sessionId=? and msgID=?",
                         {dialogDataBaseText(newMsgId), dialogDataBaseText(sessionId), dialogDataBaseText(oldMsgId)});
    });
}

bool IMDialogDataBase::updateMessageLocalPath(const std::string& msgId, const std::string& path,
                                              const std::string& /*downloadState*/, const std::string& /*sessionId*/) {
    bool ok = false;
    queue_->inDatabase([&](SqliteConnection& db) {
        ok = db.executeUpdate("update dialogue_table set strWJXZDZ=? where msgID=?", {dialogDataBaseText(path), dialogDataBaseText(msgId)});
    });
    return ok;
}

std::vector<IMMessageObject> IMDialogDataBase::selectItemsWithSessionID(const std::string& sessionId,
                                                                        const std::string& HYBH, int pageIndex,
                                                                        int pageSize) {
    std::vector<IMMessageObject> rows;
    if (pageIndex < 0 || pageSize <= 0) return rows;
    const long long offset = static_cast<long long>(pageIndex) * pageSize;
    const std::string order =
        std::string(kNewestFirst) + " limit " + std::to_string(offset) + "," + std::to_string(pageSize);
    queue_->inDatabase([&](SqliteConnection& db) {
        rows = readRows(db, Read::Message, kDialogueRows, order, {dialogDataBaseText(sessionId), dialogDataBaseText(HYBH)},
                        std::size_t(std::min(pageSize, 1000)));
    });
    return rows;
}

std::string IMDialogDataBase::olderItemsStatement(bool belowMark, int pageSize) {
    // Below the mark: an earlier time, or the same time and an earlier row. The bare bound on
    // the time lets the index start the page at the mark.
    return "select " + columnsOf(Read::Message) + ",rowid from " + kDialogueRows +
           (belowMark ? " and strTime<=?3 and (strTime<?3 or rowid<?4) " : " ") + kNewestFirst + " limit " +
           std::to_string(pageSize);
}

std::vector<IMMessageObject> IMDialogDataBase::selectOlderItems(const std::string& sessionId, const std::string& HYBH,
                                                                int pageSize, PageMark& mark) {
    std::vector<IMMessageObject> rows;
    if (pageSize <= 0) return rows;
    const bool belowMark = mark.rowId > 0;
    pf::Array values{dialogDataBaseText(sessionId), dialogDataBaseText(HYBH)};
    if (belowMark) values.insert(values.end(), {dialogDataBaseText(mark.strTime), pf::Value(mark.rowId)});
    const std::string sql = olderItemsStatement(belowMark, pageSize);
    queue_->inDatabase([&](SqliteConnection& db) {
        rows.reserve(std::size_t(std::min(pageSize, 1000)));
        auto rs = db.executeQuery(sql, values);
        std::int64_t last = 0;
        while (rs && rs->next()) {
            readRow(*rs, Read::Message, rows.emplace_back());
            last = readInteger(*rs, std::size_t(rs->columnCount() - 1));
        }
        if (!rows.empty()) mark = PageMark{rows.back().strTime, last};
    });
    return rows;
}

std::vector<IMMessageObject> IMDialogDataBase::selectImageItemsWithSessionID(const std::string& sessionId,
                                                                             const std::string& HYBH) {
    std::vector<IMMessageObject> rows;
    queue_->inDatabase([&](SqliteConnection& db) {
        rows = readRows(db, Read::Message, "dialogue_table where sessionId=? and type=? and HYBH=?",
                        "order by strTime desc, rowid desc", {dialogDataBaseText(sessionId), dialogDataBaseText("1"), dialogDataBaseText(HYBH)});
    });
    return rows;
}

std::vector<IMMessageObject> IMDialogDataBase::selectAllItemsWithHYBH(const std::string& HYBH) {
    std::vector<IMMessageObject> rows;
    queue_->inDatabase([&](SqliteConnection& db) {
        rows = readRows(db, Read::Summary, "base_table where HYBH=?", "order by strTime desc", {dialogDataBaseText(HYBH)});
    });
    return rows;
}

bool IMDialogDataBase::deleteOneDialogueWithModel(const IMMessageObject& model) {
    bool ok = false;
    queue_->inDatabase([&](SqliteConnection& db) {
        ok = deleteBase(db, model);
        db.executeUpdate(kDeleteDialogue, {dialogDataBaseText(model.sessionId), dialogDataBaseText(model.HYBH)});
    });
    return ok;
}

bool IMDialogDataBase::deleteIMItemWithSessionID(const std::string& sessionId, const std::string& msgId) {
    bool ok = false;
    queue_->inDatabase([&](SqliteConnection& db) {
        ok = db.executeUpdate("delete from dialogue_table where sessionId=? and msgID=?", {dialogDataBaseText(sessionId), dialogDataBaseText(msgId)});
    });
    return ok;
}
