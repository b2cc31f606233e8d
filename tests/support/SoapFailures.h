#pragma once
// The ways a web method's answer goes wrong, one row each, for a screen test's table of
// failure kinds, as the runner's demo service plays them for the failure crawl: no answer, a
// refusal with and without a message, the lost sign-in, an empty body, a result holding
// nothing, a body cut off, an ordinary refusal (ReturnSuccess 1). A refusal (ReturnSuccess
// -1, as the operator refuses, or 1) carries its fields both flat in the result and in a
// Status element, so that it reads as one whichever a method uses.
#include <string>
#include <vector>

#include "tests/support/OperatorStub.h"
#include "tests/support/SoapReplies.h"

namespace pf::test {

struct SoapFailure {
    const char* name;
    OperatorStub::Reply reply;
    // What the member is told of it where the screen's failure text is `fallback`.
    std::string toldWith(const std::string& fallback) const { return message.empty() ? fallback : message; }
    std::string message;  // the refusal's own message, "" where there is none
};

inline constexpr const char* kSoapFailureRefusal = "服务暂停，请稍后再试";
inline constexpr const char* kSoapFailureSignInLost = "登录已失效，请重新登录";

inline std::vector<SoapFailure> soapFailures(const std::string& method) {
    auto refusal = [&](int returnSuccess, const std::string& message) {
        const std::string fields = "<ReturnSuccess>" + std::to_string(returnSuccess) + "</ReturnSuccess>" +
                                   (message.empty() ? std::string() : "<ReturnMsg>" + message + "</ReturnMsg>");
        return soapReply(method, fields + "<Status>" + fields + "</Status>");
    };
    const std::string whole = soapReply(method, statusBlock(0, "成功"));
    return {
        {"no answer", {"service unavailable", 0, 503}, ""},
        {"refused", {refusal(-1, kSoapFailureRefusal)}, kSoapFailureRefusal},
        {"refused silently", {refusal(-1, "")}, ""},
        {"signed out", {refusal(-1, kSoapFailureSignInLost)}, kSoapFailureSignInLost},
        {"empty", {""}, ""},
        {"null", {soapReply(method, "")}, ""},
        {"garbled", {whole.substr(0, whole.size() / 2)}, ""},
        // The services' ordinary refusal (ReturnSuccess 1), which says no as surely as -1.
        {"refused ordinarily", {refusal(1, kSoapFailureRefusal)}, kSoapFailureRefusal},
    };
}

}  // namespace pf::test
