#pragma once
// Replies and readers for the food search screens: the groups and categories of a first
// search reply, the pages of later ones, the keyword lists, and a request's parameter
// text deciphered with its own method's key name.
#include <string>

#include "tests/diet/DetailTestSupport.h"

namespace diettest {

inline std::string cat(const std::string& FLBH, const std::string& FLMC, int JLS) {
    return "<YYCF_FLXX><FLBH>" + FLBH + "</FLBH><FLMC>" + FLMC + "</FLMC><JLS>" + std::to_string(JLS) +
           "</JLS></YYCF_FLXX>";
}
inline std::string group(const std::string& FLMC, int JLS, const std::string& cats) {
    return "<YYCF_FLLB><FLMC>" + FLMC + "</FLMC><JLS>" + std::to_string(JLS) + "</JLS><FLXX>" + cats +
           "</FLXX></YYCF_FLLB>";
}
// A first reply (GetFLListByGJZ or GetFLList); groups "none" leaves FLLBList out.
inline std::string firstReply(const std::string& method, const std::string& rows, const std::string& groups) {
    return soapReply(method, statusBlock(0, "成功") + "<SWXXList>" + rows + "</SWXXList>" +
                                 (groups == "none" ? "" : "<FLLBList>" + groups + "</FLLBList>"));
}
inline std::string pageReply(const std::string& method, const std::string& rows) {
    return soapReply(method, statusBlock(0, "成功") + "<SWXXList>" + rows + "</SWXXList>");
}
// n foods numbered from `from`, named prefix + number.
inline std::string foodsFrom(int from, int n, const std::string& prefix, const std::string& FLDH = "2") {
    std::string rows;
    for (int i = from; i < from + n; ++i) rows += food("F" + std::to_string(i), prefix + std::to_string(i), "", FLDH);
    return rows;
}
inline std::string keywordReply(const std::string& records, int returnSuccess = 0) {
    return soapReply("GetCXGJZList", statusBlock(returnSuccess, "成功") + "<GJZList>" + records + "</GJZList>");
}
inline std::string keyword(const std::string& text) { return "<YYCF_QJGJZ><GJZMC>" + text + "</GJZMC></YYCF_QJGJZ>"; }
inline std::string efficacyGroup(const std::string& LBMC, const std::string& keywords) {
    return "<YYCF_CXGJZLB><LBMC>" + LBMC + "</LBMC><GJZList>" + keywords + "</GJZList></YYCF_CXGJZLB>";
}
inline std::string efficacyKeyword(const std::string& text) {
    return "<YYCF_CXGJZ><GJZMC>" + text + "</GJZMC></YYCF_CXGJZ>";
}
inline std::string efficacyReply(const std::string& groups) {
    return soapReply("GetCXLBList", statusBlock(0, "成功") + "<CXLBList>" + groups + "</CXLBList>");
}

}  // namespace diettest
