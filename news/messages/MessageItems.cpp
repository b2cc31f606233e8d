#include "news/messages/MessageItems.h"

#include "foundation/SignedInAccount.h"
#include "platform/core/UserDefaults.h"
#include "services/JSONParser.h"

namespace message_items {

namespace {

std::optional<std::string> textOf(const pf::Value& element, const char* key) {
    const pf::Value* v = element.get(key);
    if (!v || v->isNull()) return std::nullopt;
    return v->description();
}

}  // namespace

QRBHistoryObject itemOf(const pf::Value& element, bool withReadFlag) {
    QRBHistoryObject item;
    item.otitlestr = textOf(element, "n_title");
    item.oInfostr = textOf(element, "n_content");
    item.otimestr = textOf(element, "time");
    item.oistype = textOf(element, "n_extras_YS");
    item.ourlstr = textOf(element, "n_extras_WZ");
    if (withReadFlag) item.oisread = textOf(element, "readed");
    return item;
}

std::int64_t readFlag(const QRBHistoryObject& item) {
    return item.oisread ? pf::Value(*item.oisread).intValue() : 0;
}

bool sendReadMark(QRBHistoryObject& item) {
    const pf::Dict reply = JSONParser::jsonParser().commitNotificationURLGiveWebServiceUseUrl(
        item.ourlstr, SignedInAccount::signInReplyOrNull().text("HYBH"), SignedInAccount::mobile(),
        pf::UserDefaults::standard().stringForKey("Rand"));
    const pf::Value* status = reply.find("Web_Service_Status");
    if (!status || status->description() != "3") return false;
    item.oisread = "1";
    return true;
}

}  // namespace message_items
