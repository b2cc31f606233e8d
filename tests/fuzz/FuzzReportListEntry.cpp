#include "tests/fuzz/FuzzEntries.h"

#include "reports/archive/LoginAccount_ReportList.h"

// The report-list synchronisation writes into the report stores, so its target links the
// whole application.
namespace fuzz {

void reportList(const std::uint8_t* data, std::size_t size) {
    // The reply's text, read and stored as the application does; the account holder (member
    // tag 0) and a family member (tag 1) take different paths.
    const pf::Bytes reply(data, data + size);
    LoginAccount_ReportList::storeReportListReply(reply, std::string("HY1"), std::string("0"), std::string("HY1"), 0);
    LoginAccount_ReportList::storeReportListReply(reply, std::string("HY1"), std::string("CY1"), std::string("HY2"), 1);
}

}  // namespace fuzz
