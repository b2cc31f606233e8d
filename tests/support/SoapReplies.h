#pragma once
// Replies of the operator's web methods as its services write them, for the operator stub of
// the tests and the runner's demo service.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace pf::test {

// The namespace of the operator's web methods.
inline constexpr const char* kOperatorNamespace = "http://ws.example-operator.cn/";

// The SOAP envelope of a web method's answer: <M Response><M Result>inner</...>.
inline std::string soapReply(const std::string& method, const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body><" +
           method + "Response xmlns=\"" + kOperatorNamespace + "\"><" + method + "Result>" + inner + "</" + method +
           "Result></" + method + "Response></soap:Body></soap:Envelope>";
}

// A Status element: <Status><ReturnSuccess>n</ReturnSuccess><ReturnMsg>m</ReturnMsg></Status>.
inline std::string statusBlock(int returnSuccess, const std::string& message) {
    return "<Status><ReturnSuccess>" + std::to_string(returnSuccess) + "</ReturnSuccess><ReturnMsg>" + message +
           "</ReturnMsg></Status>";
}

// The flat result fields: ReturnSuccess, ReturnMsg and, when there is one, ReturnValue.
inline std::string returnFields(int returnSuccess, const std::string& message,
                                const std::optional<std::string>& value = std::nullopt) {
    return "<ReturnSuccess>" + std::to_string(returnSuccess) + "</ReturnSuccess><ReturnMsg>" + message +
           "</ReturnMsg>" + (value ? "<ReturnValue>" + *value + "</ReturnValue>" : std::string());
}

// A web method's answer whose result holds the flat fields (ReturnValue always there).
inline std::string flatReply(const std::string& method, int returnSuccess, const std::string& message,
                             const std::string& value = "") {
    return soapReply(method, returnFields(returnSuccess, message, value));
}

// Login of "Authentication.asmx": a new web-service login key.
inline std::string loginKeyReply(const std::string& key, const std::string& message = "成功") {
    return flatReply("Login", 0, message, key);
}

// A web method's request as the application posts it to a service file below
// "InterFace/WebService/" ("YHJK_BGLR.asmx"), for asking a demo reply directly.
inline RecordedRequest soapRequest(const std::string& file, const std::string& method, const std::string& inner) {
    RecordedRequest r;
    r.method = "POST";
    r.target = r.path = "/InterFace/WebService/" + file;
    r.headers.push_back({"SOAPAction", "\"" + std::string(kOperatorNamespace) + method + "\""});
    const std::string body = "<soap:Envelope><soap:Body><" + method + ">" + inner + "</" + method + "></soap:Body></soap:Envelope>";
    r.body = Bytes(body.begin(), body.end());
    return r;
}

}  // namespace pf::test
