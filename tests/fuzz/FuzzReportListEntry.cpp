#include "tests/fuzz/FuzzEntries.h"

#include "platform/core/XmlDictionary.h"
#include "reports/archive/LoginAccount_ReportList.h"

// The report-list synchronisation writes into the report stores, so its target links the
// whole application.
namespace fuzz {

void reportList(const std::uint8_t* data, std::size_t size) {
    const auto doc = pf::XmlDictionary::dictionaryFromXml(textOf(data, size));
    if (!doc) return;
    const pf::Value* v = doc->get("soap:Envelope");
    for (const char* key : {"soap:Body", "GetReportListResponse", "GetReportListResult"}) v = v ? v->get(key) : nullptr;
    if (!v) return;
    // The account holder (member tag 0) and a family member (tag 1) take different paths.
    LoginAccount_ReportList::sortReportListWithReturnDict(*v, std::string("HY1"), std::string("0"),
                                                          std::string("HY1"), 0);
    LoginAccount_ReportList::sortReportListWithReturnDict(*v, std::string("HY1"), std::string("CY1"),
                                                          std::string("HY2"), 1);
}

}  // namespace fuzz
