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

namespace {
std::string textOf(const pf::Value* value) {
    if (!value || !(value->isString() || value->isNumber())) return {};
    return value->description();
}
std::string countOf(const pf::Value* value) {
    std::string shown = textOf(value);
    return shown.empty() ? "0" : shown;
}
}  // namespace

std::string text(const pf::Value& record, const char* key) { return textOf(record.get(key)); }

std::string nested(const pf::Value& record, const char* outer, const char* inner) {
    const pf::Value* box = record.get(outer);
    return box ? textOf(box->get(inner)) : std::string();
}

std::string shownDate(const pf::Value& record) {
    const std::string time = text(record, "Time");
    return time.substr(0, time.find(' '));
}

std::string favouriteCount(const pf::Value& record) {
    const pf::Value* favourite = record.get("Favorite");
    return countOf(favourite ? favourite->get("Count") : nullptr);
}

std::string shareCount(const pf::Value& record) { return countOf(record.get("FXCS")); }

}  // namespace news_record
