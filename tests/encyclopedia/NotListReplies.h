#pragma once
// Replies that are none of a list method's own: a list screen takes each for a failed
// exchange, never for a list without rows.
#include <string>
#include <vector>

#include "tests/support/SoapReplies.h"

namespace baike_test {

struct NotListReply {
    const char* kind;
    std::string body;
};

inline std::vector<NotListReply> notListReplies() {
    return {{"no XML at all", "no xml at all"},
            {"a gateway's page", "<html><body>502 Bad Gateway</body></html>"},
            {"another method's reply", pf::test::soapReply("GetYDFLList", pf::test::statusBlock(0, "成功"))},
            {"a SOAP fault",
             "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
             "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault><faultcode>soap:Server"
             "</faultcode><faultstring>Server was unable to process request.</faultstring></soap:Fault></soap:Body>"
             "</soap:Envelope>"}};
}

}  // namespace baike_test
