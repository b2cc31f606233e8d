#pragma once
// The news list cache: "news.db" in Documents, one table "informations" holding the first
// page of every news category, so that the news tab can show a category offline. A news
// record is stored at most once (its "ID" is the row key, also across categories). Rows
// carry no member number: the cache is the device's. Every operation opens the file, runs
// its one statement with bound values and closes it again. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SqliteDatabase.h"
#include "records/NewsRecord.h"

// One cached news record between the store and the news tab; numbers as decimal texts.
struct NewsInfomation {
    std::optional<std::string> paperID, pagecategory, title, content, author, favorite, share, time, imageUrl, HTML;
};

class NewsDataBase {
public:
    static constexpr const char* kCreate =
        "create table if not exists informations(paperID integer primary key autoincrement, pagecategory "
        "integer,title text, content text, author text, favorite text,time text,imageurl text,detail text)";
    // The share count's column, added after the others (to a store made before it too).
    static constexpr const char* kAddShare = "alter table informations add column share text";

    // The shared store, made on first use (the table created when missing).
    static NewsDataBase& shareNewsDataBase();
    static void resetForTesting();

    // True when the row was written; a paperID stored already (under any category) is refused.
    bool addInformation(const NewsInfomation& info);
    // Every row, by ascending paperID (HTML not read).
    std::vector<NewsInfomation> allInformations();
    bool deleteInformationsWithCategory(std::int64_t category);
    // A category's first page in place of its rows, in one transaction on one opening: the
    // category's rows deleted, then each row inserted (one stored already under another
    // category is refused and left out). False when the file cannot be opened or the
    // transaction not committed (the old rows then stay).
    bool replaceCategory(std::int64_t category, const std::vector<NewsInfomation>& rows);
    bool updateInformation(std::int64_t paperID, const std::string& html);
    // All columns of one row; a row object with nothing set when there is none.
    NewsInfomation selectCellData(std::int64_t paperID);

    const std::string& path() const { return db_.filename(); }

    // A news record as its cache row ("ID", "CategoryID", "Title", "Style", "Author",
    // "Favorite" > "Count", "FXCS", "Time", "Images" > "Small"), and a row as the record it
    // stands for: numbers as texts, the small picture as both sizes.
    static NewsInfomation rowOf(const NewsRecord& record);
    static NewsRecord recordOf(const NewsInfomation& row);

private:
    explicit NewsDataBase(std::string path);
    static pf::Array valuesOf(const NewsInfomation& info);
    bool hasShareColumn();
    SqliteDatabase db_;
};
