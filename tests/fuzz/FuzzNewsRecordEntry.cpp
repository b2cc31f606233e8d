#include "tests/fuzz/FuzzEntries.h"

#include <filesystem>

#include "news/NewsCalls.h"
#include "news/NewsDataBase.h"
#include "records/NewsRecord.h"
#include "platform/core/Json.h"

namespace fuzz {

namespace {

bool sameRow(const NewsInfomation& a, const NewsInfomation& b) {
    return a.paperID == b.paperID && a.pagecategory == b.pagecategory && a.title == b.title &&
           a.content == b.content && a.author == b.author && a.favorite == b.favorite && a.share == b.share && a.time == b.time &&
           a.imageUrl == b.imageUrl;
}

// What a list row and the article page show of a record.
void show(const NewsRecord& shown) {
    check(shown.shownDate().find(' ') == std::string::npos);
    check(!shown.favouriteCount().empty() && !shown.shareCount().empty());
    // A record stands for its cache row, and the row for the same record again.
    const NewsInfomation row = NewsDataBase::rowOf(shown);
    check(sameRow(NewsDataBase::rowOf(NewsDataBase::recordOf(row)), row));
}

}  // namespace

// A news reply read as a list page (its records shown, the first page put into the list
// cache in place of the category's rows and read back from it) and as an article page (the
// record under "DSZXXX" of the first data element and its related news under "XGZX").
void newsRecord(const std::uint8_t* data, std::size_t size) {
    const auto reply = pf::Json::parse(textOf(data, size));
    if (!reply) return;
    const pf::Value* list = reply->get("data");
    const std::vector<NewsRecord> items =
        list && list->array() ? NewsRecord::readList(*list->array()) : std::vector<NewsRecord>{};
    for (const NewsRecord& record : items) show(record);

    if (!items.empty()) {
        const NewsRecord::Text& category = items.front().CategoryID;
        const std::int64_t id = category ? pf::Value(*category).intValue() : 0;
        std::vector<NewsInfomation> rows;
        for (const NewsRecord& record : items) rows.push_back(NewsDataBase::rowOf(record));
        auto& cache = NewsDataBase::shareNewsDataBase();
        cache.replaceCategory(id, rows);
        std::size_t cached = 0;
        for (const NewsInfomation& info : cache.allInformations()) {
            ++cached;
            show(NewsDataBase::recordOf(info));
        }
        check(cached <= rows.size());
        // The next input starts from an empty cache.
        std::filesystem::remove(cache.path());
        NewsDataBase::resetForTesting();
    }

    const ServiceResult<news_calls::Article> read = news_calls::readArticle(*reply);
    if (const news_calls::Article* article = read.value()) {
        if (article->record) show(*article->record);
        for (const NewsRecord& record : article->related) show(record);
    }
}

}  // namespace fuzz
