#pragma once
// The pushed-message item as the message lists read it: a page of a message list asked
// for, the item made from one element of its reply, its read flag read as a number, the read
// mark of a report message, and what a tap on a report-list message opens.
#include <cstdint>
#include <functional>

#include "records/QRBHistoryObject.h"
#include "platform/core/Value.h"
#include "services/NewsListNetWorkService.h"

namespace pf {
class NavigationController;
}

namespace message_items {

inline constexpr const char* kReportPath = "MobilePush/List";
inline constexpr const char* kNoticePath = "apiGene/History/HistoryList";

// Asks for a page of the signed-in member's pushed messages: the report messages
// (kReportPath by "u.HYBH") or the notices (kNoticePath by "UserID"), signed with the member's
// number, mobile, "Rand" and the login key.
void fetchHistoryPage(bool reports, std::int64_t page, NewsListNetWorkService::Done done);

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

// A tap on a message of a report list (the message centre's, the report messages of the
// push histories). A report message ("Report") stores "1" under "YHNL_UserName_AddReport"
// for the report search, has `markUnread` send its read mark when it is unread, and opens
// the report search by name; any other message opens its address in the titled web page.
void openReportListMessage(pf::NavigationController& nav, const QRBHistoryObject& item,
                           const std::function<void()>& markUnread);

}  // namespace message_items
