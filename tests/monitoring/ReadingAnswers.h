#pragma once
// The reading services' loopback answers: a SOAP reply as the operator sends it, and the
// fault (HTTP 500) a broken service gives.
#include <string>
#include <utility>

#include "tests/support/LoopbackServer.h"

namespace readingtest {

inline pf::test::LoopbackAnswer xmlAnswer(std::string body) {
    pf::test::LoopbackAnswer a;
    a.contentType = "text/xml; charset=utf-8";
    a.body = std::move(body);
    return a;
}

inline pf::test::LoopbackAnswer faultAnswer() {
    pf::test::LoopbackAnswer a = xmlAnswer("<soap:Fault/>");
    a.status = 500;
    return a;
}

}  // namespace readingtest
