#pragma once
// The pushed-message item as the message lists read it: a page of a message list asked
// for, the item made from one element of its reply, its read flag read as a number, the read
// mark of a report message, and what a tap on a report-list message opens.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/QRBHistoryObject.h"
#include "platform/core/Value.h"
#include "services/NewsListNetWorkService.h"
#include "services/ServiceResult.h"

namespace pf {
class NavigationController;
}

namespace message_items {

inline constexpr const char* kReportPath = "MobilePush/List";
inline constexpr const char* kNoticePath = "apiGene/History/HistoryList";

// A page of pushed messages as its reply gives it: the items of its "List" (nothing when the
// reply holds none) and the server's count (the reports' "TotalRecord", the notices'
// "Recordcount", read as an integer: 0 when missing). A reply that refuses (an "error", or as
// news_calls::refusalIn reads it) is a refusal with its words, and one whose "List" is no
// list of messages (a value of another kind, or entries that are not objects) a reply that
// does not read: neither is a page without messages.
struct HistoryPage {
    std::optional<std::vector<QRBHistoryObject>> items;
    std::int64_t total = 0;
};
ServiceResult<HistoryPage> readHistoryPage(const pf::Value& reply, bool reports);

// Asks for a page of the signed-in member's pushed messages: the report messages
// (kReportPath by "u.HYBH") or the notices (kNoticePath by "UserID"), signed with the member's
// number, mobile, "Rand" and the login key; a reply that came is read (readHistoryPage), a
// failed exchange is a transport error.
void fetchHistoryPage(bool reports, std::int64_t page, ServiceCallback<HistoryPage> done);

// The item of one "List" element ("n_title", "n_content", "time", "n_extras_YS",
// "n_extras_WZ" and, when asked, "readed"); numbers come over as their decimal text.
QRBHistoryObject itemOf(const pf::Value& element, bool withReadFlag = true);

// The integer value of the read flag (0 when there is none).
std::int64_t readFlag(const QRBHistoryObject& item);

// Requests the read-mark address of a report message, signed for the signed-in member,
// and waits for the answer. The item turns read ("1") only when the mark was taken
// (status "3"); an address off the operator hosts is not requested and leaves it unread.
// Answers whether the item turned read.
bool sendReadMark(QRBHistoryObject& item);
// The same without waiting, for a message's address: done hears whether the mark was
// answered (a failed exchange, or an address off the operator hosts, which is never sent
// to, is not).
void sendReadMarkLater(const std::optional<std::string>& address, std::function<void(bool answered)> done);

// A tap on a message of a report list (the message centre's, the report messages of the
// push histories). A report message ("Report") stores "1" under "YHNL_UserName_AddReport"
// for the report search, has `markUnread` send its read mark when it is unread, and opens
// the report search by name; any other message opens its address in the titled web page.
void openReportListMessage(pf::NavigationController& nav, const QRBHistoryObject& item,
                           const std::function<void()>& markUnread);

}  // namespace message_items
