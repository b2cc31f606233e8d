/*
 * Turns the news services' dictionaries into NewsRecord values and gives the texts that list rows
 * show. KeyValueFiller fills the text fields, while the ID is taken separately to keep its
 * original form.
 */
#include "records/NewsRecord.h"

#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "platform/core/UserDefaults.h"

namespace news_record {

Signing signing() {
    Signing s{SignedInMember::stored().memberNumber, SignedInAccount::mobile(),
              pf::UserDefaults::standard().stringForKey("Rand")};
    // Without a member number the mobile is dropped as well, so the two go out empty together;
    // rand stays as stored.
    if (!s.HYBH) s.HYBH = s.password = std::string();
    return s;
}

}  // namespace news_record

std::optional<KeptScalar> KeptScalar::of(const pf::Value* value) {
    if (!value || !(value->string() || value->isNumber())) return std::nullopt;
    return KeptScalar{*value};
}

namespace {
std::string newsCountOf(const NewsRecord::Text& count) { return count && !count->empty() ? *count : "0"; }
}  // namespace

NewsRecord NewsRecord::read(const pf::Value& record) {
    NewsRecord read = KeyValueFiller::fill<NewsRecord>(record);
    read.ID = KeptScalar::of(record.get("ID"));
    return read;
}

std::vector<NewsRecord> NewsRecord::readList(const pf::Array& list) {
    std::vector<NewsRecord> records;
    records.reserve(list.size());
    for (const pf::Value& element : list)
        if (element.isDict()) records.push_back(read(element));
    return records;
}

NewsRecord NewsRecord::withID(const std::string& id) {
    NewsRecord record;
    record.ID = KeptScalar::ofText(id);
    return record;
}

std::string NewsRecord::shownDate() const {
    const std::string time = Time.value_or("");
    // "2016-05-03 10:22" gives "2016-05-03". With no blank, find() returns npos and substr() takes
    // the whole text.
    return time.substr(0, time.find(' '));
}

std::string NewsRecord::favouriteCount() const { return newsCountOf(Favorite.Count); }

std::string NewsRecord::shareCount() const { return newsCountOf(FXCS); }
