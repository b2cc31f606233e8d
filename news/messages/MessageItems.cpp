/*
 * Fetches pages of the member's pushed messages, turns them into history items and handles their
 * read marks. A reply to fetchHistoryPage goes through readHistoryPage, which builds each item
 * with itemOf; the same reports flag picks the address, the member key and the name of the total,
 * so request and reading must agree on it. The read state travels as text in the item, and
 * readFlag turns it into a number.
 */
#include "news/messages/MessageItems.h"

#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "news/NewsCalls.h"
#include "news/messages/TitleeViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "doors/ArchiveDoors.h"
#include "services/JSONParser.h"
#include "services/LoginParameter.h"

namespace message_items {

namespace {

// An absent key and a null value both give nullopt, so a missing field stays distinct from one
// that is present.
std::optional<std::string> textOf(const pf::Value& element, const char* key) {
    const pf::Value* v = element.get(key);
    if (!v || v->isNull()) return std::nullopt;
    return v->description();
}

}  // namespace

// Refusals are ruled out before any field is read. An absent or null "List" leaves the items
// unset, while an empty one gives an empty vector; a "List" that is not an array of records fails
// the whole page.
ServiceResult<HistoryPage> readHistoryPage(const pf::Value& reply, bool reports) {
    if (auto refused = news_calls::refusalIn(reply)) return *refused;
    if (reply.get("error")) return ServiceRefusal::refused(reply.text("error"), reply);
    HistoryPage page;
    const pf::Value* total = reply.get(reports ? "TotalRecord" : "Recordcount");
    page.total = total ? total->intValue() : 0;
    if (const pf::Value* list = reply.get("List"); list && !list->isNull()) {
        if (!list->array() || !news_calls::allRecords(*list->array())) return ServiceRefusal::unjudged(std::nullopt, reply);
        page.items.emplace();
        page.items->reserve(list->array()->size());
        for (const pf::Value& element : *list->array()) page.items->push_back(itemOf(element));
    }
    return page;
}

void fetchHistoryPage(bool reports, std::int64_t page, ServiceCallback<HistoryPage> done) {
    NewsListNetWorkService::shareNewsListNetWorkService().getHistoryMessageWithHYBH(
        SignedInMember::stored().memberNumber, SignedInAccount::mobile(),
        pf::UserDefaults::standard().stringForKey("Rand"), page, LoginParameter::getRightGUID(),
        JSONParser::apiAddress(reports ? kReportPath : kNoticePath), std::string(reports ? "u.HYBH" : "UserID"),
        readingInto(std::move(done), [reports](const pf::Value& reply) { return readHistoryPage(reply, reports); }));
}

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

// A message without a flag counts as unread.
std::int64_t readFlag(const QRBHistoryObject& item) {
    return item.oisread ? pf::Value(*item.oisread).intValue() : 0;
}

// Works on the reply before returning, and marks the item only when the status reads "3";
// otherwise the item is unchanged and the caller can keep it unread.
bool sendReadMark(QRBHistoryObject& item) {
    const pf::Dict reply = JSONParser::jsonParser().commitNotificationURLGiveWebServiceUseUrl(
        item.ourlstr, SignedInMember::stored().memberNumber, SignedInAccount::mobile(),
        pf::UserDefaults::standard().stringForKey("Rand"));
    const pf::Value* status = reply.find("Web_Service_Status");
    if (!status || status->description() != "3") return false;
    item.oisread = "1";
    return true;
}

// The callback hears whether the request succeeded, not which status the reply carries.
void sendReadMarkLater(const std::optional<std::string>& address, std::function<void(bool answered)> done) {
    NewsListNetWorkService::shareNewsListNetWorkService().commitNotificationURLGiveWebServiceUseUrl(
        address, SignedInMember::stored().memberNumber, SignedInAccount::mobile(),
        pf::UserDefaults::standard().stringForKey("Rand"),
        [done = std::move(done)](const ServiceResult<pf::Value>& result) { done(result.ok()); });
}

// Any type other than "Report", a missing one included, opens as a page at the item's address and
// never calls markUnread. For an unread report markUnread runs before this returns, so callers may
// capture locals by reference and look at the outcome afterwards.
void openReportListMessage(pf::NavigationController& nav, const QRBHistoryObject& item,
                           const std::function<void()>& markUnread) {
    if (item.oistype.value_or("") != "Report")
        return nav.pushViewController(TitleeViewController::initWIthURLString(item.ourlstr), true);
    // Stored before the search screen is opened below, so the value is already in place by then.
    pf::UserDefaults::standard().setObject(pf::Value("1"), "YHNL_UserName_AddReport");
    pf::UserDefaults::standard().synchronize();
    if (readFlag(item) == 0) markUnread();
    archive_doors::installed().openReportSearchByName(nav);
}

}  // namespace message_items
