#pragma once
// A loopback operator service for the report archive's screen tests: the configuration
// points at it, a fresh login key is stored, and SOAP calls are answered by web method
// (the SOAPAction's last part) from a table the test fills; JSON calls by path.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/Configuration.h"
#include "platform/core/Text.h"
#include "services/GetGUID.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OperatorConfiguration.h"

namespace archive_test {

inline constexpr const char* kNamespace = "http://ws.example-operator.cn/";

inline std::string soap(const std::string& method, const std::string& inner) {
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><") +
           method + "Response xmlns=\"" + kNamespace + "\"><" + method + "Result>" + inner + "</" + method +
           "Result></" + method + "Response></soap:Body></soap:Envelope>";
}

inline std::string ok(const std::string& message = "成功") {
    return "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>" + message + "</ReturnMsg></Status>";
}
inline std::string refused(const std::string& message) {
    return "<Status><ReturnSuccess>-1</ReturnSuccess><ReturnMsg>" + message + "</ReturnMsg></Status>";
}

class OperatorService {
public:
    // Answers a request to a web method: the body and an optional delay; nothing: HTTP 500.
    struct Soap {
        std::string body;
        double delay = 0;
        int status = 200;
    };
    using SoapHandler = std::function<std::optional<Soap>(const pf::test::RecordedRequest&)>;

    OperatorService() {
        server.setFallback([this](const pf::test::RecordedRequest& r) { return answer(r); });
    }

    // Points the configuration at the server and stores a fresh login key; call it after the
    // test's application state was reset (in SetUp).
    void start() {
        pf::test::pointServicesAt(server, kNamespace);
        GetGUID::RefreshGUIDWithString("GUID-TEST");
    }

    std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
            const std::string action = r.header("SOAPAction").value_or("");
            std::string method = action.substr(action.find_last_of('/') + 1);
            if (!method.empty() && method.back() == '"') method.pop_back();
            SoapHandler handler;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                auto it = soap_.find(method.empty() ? r.path : method);
                if (it == soap_.end()) return std::nullopt;
                handler = it->second;
            }
            auto reply = handler(r);
            if (!reply) return pf::test::LoopbackAnswer{500, "text/plain", "fault", {}, 0};
            const bool json = method.empty();
            return pf::test::LoopbackAnswer{reply->status,
                                            json ? "application/json; charset=utf-8" : "text/xml; charset=utf-8",
                                            reply->body, {}, reply->delay};
    }

    // A web method's answers (SOAP), or a path's (JSON, e.g. "/InterFace/WebService/WebApi.aspx").
    void on(const std::string& methodOrPath, SoapHandler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        soap_[methodOrPath] = std::move(handler);
    }
    void always(const std::string& methodOrPath, const std::string& body) {
        on(methodOrPath, [body](const pf::test::RecordedRequest&) { return Soap{body}; });
    }
    std::vector<pf::test::RecordedRequest> callsOf(const std::string& method) const {
        std::vector<pf::test::RecordedRequest> out;
        for (auto& r : server.requests())
            if (pf::Text::hasSuffix(r.header("SOAPAction").value_or(""), method + "\"") ||
                pf::Text::hasSuffix(r.header("SOAPAction").value_or(""), "/" + method))
                out.push_back(r);
        return out;
    }

private:
    std::mutex mutex_;
    std::map<std::string, SoapHandler> soap_;

public:
    // Declared last, so it stops (and joins the threads answering from soap_) first.
    pf::test::LoopbackServer server;
};

}  // namespace archive_test
