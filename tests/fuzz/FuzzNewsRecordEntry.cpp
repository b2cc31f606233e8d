#include "tests/fuzz/FuzzEntries.h"

#include <filesystem>

#include "news/NewsDataBase.h"
#include "records/NewsRecord.h"
#include "platform/core/Json.h"

namespace fuzz {

namespace {

bool sameRow(const NewsInfomation& a, const NewsInfomation& b) {
    return a.paperID == b.paperID && a.pagecategory == b.pagecategory && a.title == b.title &&
           a.content == b.content && a.author == b.author && a.favorite == b.favorite && a.time == b.time &&
           a.imageUrl == b.imageUrl;
}

// What a list row and the article page show of a record.
void show(const pf::Value& record) {
    const NewsRecord shown = NewsRecord::read(record);
    check(shown.shownDate().find(' ') == std::string::npos);
    check(!shown.favouriteCount().empty() && !shown.shareCount().empty());
    // A record stands for its cache row, and the row for the same record again.
    const NewsInfomation row = NewsDataBase::rowOf(record);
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
    const pf::Array items = list && list->array() ? *list->array() : pf::Array{};
    for (const pf::Value& record : items) show(record);

    if (!items.empty()) {
        const pf::Value* category = items.front().get("CategoryID");
        const std::int64_t id = category ? category->intValue() : 0;
        std::vector<NewsInfomation> rows;
        for (const pf::Value& record : items) rows.push_back(NewsDataBase::rowOf(record));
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

    const pf::Value* first = list && list->array() && !list->array()->empty() ? &list->array()->front() : nullptr;
    if (!first) return;
    if (const pf::Value* record = first->get("DSZXXX"); record && record->isDict()) show(*record);
    if (const pf::Value* related = first->get("XGZX"); related && related->array())
        for (const pf::Value& record : *related->array()) show(record);
    first->text("HTML");
}

}  // namespace fuzz
