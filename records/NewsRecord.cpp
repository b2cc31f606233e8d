#include "records/NewsRecord.h"

#include "foundation/SignedInAccount.h"
#include "platform/core/UserDefaults.h"

namespace news_record {

Signing signing() {
    Signing s{SignedInAccount::signInReplyOrNull().text("HYBH"), SignedInAccount::mobile(),
              pf::UserDefaults::standard().stringForKey("Rand")};
    if (!s.HYBH) s.HYBH = s.password = std::string();
    return s;
}

std::string text(const pf::Value& record, const char* key) {
    const pf::Value* value = record.get(key);
    if (!value || !(value->isString() || value->isNumber())) return {};
    return value->description();
}

}  // namespace news_record

namespace {
std::string newsCountOf(const NewsRecord::Text& count) { return count && !count->empty() ? *count : "0"; }
}  // namespace

std::string NewsRecord::shownDate() const {
    const std::string time = Time.value_or("");
    return time.substr(0, time.find(' '));
}

std::string NewsRecord::favouriteCount() const { return newsCountOf(Favorite.Count); }

std::string NewsRecord::shareCount() const { return newsCountOf(FXCS); }
