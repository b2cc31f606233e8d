#include "news/NewsDataBase.h"

#include <sqlite3.h>

#include "foundation/SqliteDataReader.h"
#include "foundation/SqliteResultSet.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/TestResets.h"
#include "records/NewsRecord.h"

namespace {

std::unique_ptr<NewsDataBase>& newsDataBaseSlot() {
    static std::unique_ptr<NewsDataBase> shared;
    return shared;
}

[[maybe_unused]] const bool kNewsDataBaseReset = pf::TestResets::add([] { NewsDataBase::resetForTesting(); });

pf::Value integerOrNull(const std::optional<std::string>& text) {
    if (!text) return pf::Value();
    return pf::Value(pf::Value(*text).intValue());
}

pf::Value textOrNull(const std::optional<std::string>& text) { return text ? pf::Value(*text) : pf::Value(); }

std::optional<std::string> integerText(const SqliteResultSet& row, const char* column) {
    if (row.columnIsNull(column)) return std::nullopt;
    return std::to_string(row.longForColumn(column));
}

NewsInfomation readRow(const SqliteResultSet& row, bool withHtml) {
    NewsInfomation info;
    info.paperID = integerText(row, "paperID");
    info.pagecategory = integerText(row, "pagecategory");
    info.title = row.stringForColumn("title");
    info.content = row.stringForColumn("content");
    info.author = row.stringForColumn("author");
    info.favorite = row.stringForColumn("favorite");
    if (!row.columnIsNull("share")) info.share = row.stringForColumn("share");
    info.time = row.stringForColumn("time");
    info.imageUrl = row.stringForColumn("imageurl");
    if (withHtml) info.HTML = row.stringForColumn("detail");
    return info;
}

}  // namespace

NewsDataBase& NewsDataBase::shareNewsDataBase() {
    auto& shared = newsDataBaseSlot();
    if (!shared) {
        const auto file = pf::AppHome::documents() / "news.db";
        pf::AppHome::makePrivateFile(file);
        shared.reset(new NewsDataBase(file.string()));
    }
    return *shared;
}

void NewsDataBase::resetForTesting() { newsDataBaseSlot().reset(); }

namespace {
constexpr const char* kInsert =
    "insert into informations(paperID,pagecategory,title,content,author,favorite,time,imageurl,share) "
    "values(?,?,?,?,?,?,?,?,?)";
}  // namespace

NewsDataBase::NewsDataBase(std::string path) : db_(std::move(path)) {
    pf::Log::write("==========资讯的数据库==" + db_.filename() + "======");
    db_.executeNonQuery(kCreate);
    // The share counts are kept beside the other columns; a store made before has its
    // column added, its rows without counts until the next refresh.
    if (!hasShareColumn()) db_.executeNonQuery(kAddShare);
}

bool NewsDataBase::hasShareColumn() {
    bool found = false;
    if (db_.open() != SQLITE_OK) return found;
    if (auto reader = db_.executeQuery("pragma table_info(informations)")) {
        SqliteResultSet set(reader);
        while (set.next() && !found) found = set.stringForColumn("name") == std::optional<std::string>("share");
    }
    db_.close();
    return found;
}

bool NewsDataBase::replaceCategory(std::int64_t category, const std::vector<NewsInfomation>& rows) {
    if (db_.open() != SQLITE_OK) return false;
    bool ok = db_.executeNonQuery("begin transaction", false, nullptr) == SQLITE_OK;
    ok = ok && db_.executeNonQuery("delete from informations where pagecategory=?", pf::Array{pf::Value(category)},
                                   false, nullptr) == SQLITE_OK;
    if (ok)
        for (const NewsInfomation& info : rows) db_.executeNonQuery(kInsert, valuesOf(info), false, nullptr);
    ok = ok && db_.executeNonQuery("commit transaction", false, nullptr) == SQLITE_OK;
    if (!ok) db_.executeNonQuery("rollback transaction", false, nullptr);
    db_.close();
    return ok;
}

bool NewsDataBase::addInformation(const NewsInfomation& info) {
    return db_.executeNonQuery(kInsert, valuesOf(info)) == SQLITE_OK;
}

pf::Array NewsDataBase::valuesOf(const NewsInfomation& info) {
    return pf::Array{integerOrNull(info.paperID), integerOrNull(info.pagecategory), textOrNull(info.title),
                     textOrNull(info.content),    textOrNull(info.author),          textOrNull(info.favorite),
                     textOrNull(info.time),       textOrNull(info.imageUrl),        textOrNull(info.share)};
}

std::vector<NewsInfomation> NewsDataBase::allInformations() {
    std::vector<NewsInfomation> rows;
    if (db_.open() != SQLITE_OK) return rows;
    if (auto reader = db_.executeQuery("select * from informations")) {
        SqliteResultSet set(reader);
        while (set.next()) rows.push_back(readRow(set, false));
    }
    db_.close();
    return rows;
}

bool NewsDataBase::deleteInformationsWithCategory(std::int64_t category) {
    return db_.executeNonQuery("delete from informations where pagecategory=?", pf::Array{pf::Value(category)}) ==
           SQLITE_OK;
}

bool NewsDataBase::updateInformation(std::int64_t paperID, const std::string& html) {
    return db_.executeNonQuery("update informations set detail=? where paperID=?",
                               pf::Array{pf::Value(html), pf::Value(paperID)}) == SQLITE_OK;
}

NewsInfomation NewsDataBase::selectCellData(std::int64_t paperID) {
    NewsInfomation info;
    if (db_.open() != SQLITE_OK) return info;
    if (auto reader = db_.executeQuery("select * from informations where paperID=?", pf::Array{pf::Value(paperID)})) {
        SqliteResultSet set(reader);
        if (set.next()) info = readRow(set, true);
    }
    db_.close();
    return info;
}

NewsInfomation NewsDataBase::rowOf(const NewsRecord& record) {
    NewsInfomation info;
    if (record.ID) info.paperID = record.ID->text();
    info.pagecategory = record.CategoryID;
    info.title = record.Title;
    info.content = record.Style;
    info.author = record.Author;
    info.favorite = record.Favorite.Count;
    info.share = record.FXCS;
    info.time = record.Time;
    info.imageUrl = record.Images.Small;
    return info;
}

NewsRecord NewsDataBase::recordOf(const NewsInfomation& row) {
    NewsRecord record;
    if (row.paperID) record.ID = KeptScalar::ofText(*row.paperID);
    record.CategoryID = row.pagecategory;
    record.Title = row.title;
    record.Style = row.content;
    record.Author = row.author;
    record.Favorite.Count = row.favorite;
    record.FXCS = row.share;
    record.Time = row.time;
    record.Images.Small = record.Images.Large = row.imageUrl;
    return record;
}
