/*
 * Turns a web method's name, service file and parameters into a POST and runs it, either blocking
 * or asynchronously. message() brings the envelope, address and SOAPAction together, make() turns
 * those strings into a request, and sendBlocking() or start() sends it. When message() gives
 * nothing, refuse() takes the place of the sending, so the caller still hears of a failure. Host,
 * namespace, time-out and reply limit are read from the shared Configuration at each use.
 */
#include "services/SoapRequest.h"

#include "foundation/Configuration.h"
#include "platform/core/RunLoop.h"
#include "services/ServiceStore.h"

std::string SoapRequest::serviceBaseAddress() {
    // No slash is added between the two parts, so the configured host has to end in one: "h/"
    // gives "h/InterFace/WebService/".
    return Configuration::shared().string(ConfigKey::kServiceHost) + "InterFace/WebService/";
}

std::string SoapRequest::soapActionFor(const std::string& method) {
    return Configuration::shared().string(ConfigKey::kServiceNamespace) + method;
}

std::optional<std::string> SoapRequest::envelope(const std::string& method, const XmlFragment& params,
                                  const std::optional<AuthValues>& auth, bool xmlDeclaration) {
    return SoapEnvelope::write(Configuration::shared().string(ConfigKey::kServiceNamespace), method, params, auth,
                               xmlDeclaration);
}

std::optional<SoapRequest::Message> SoapRequest::message(const std::string& serviceFile, const std::string& method,
                                                         const XmlFragment& params,
                                                         const std::optional<AuthValues>& auth, bool xmlDeclaration) {
    auto written = envelope(method, params, auth, xmlDeclaration);
    if (!written) return std::nullopt;
    return Message{std::move(*written), serviceBaseAddress() + serviceFile, soapActionFor(method)};
}

pf::HttpRequest SoapRequest::make(const std::string& url, const std::string& soapMessage,
                                  const std::string& soapAction) {
    pf::HttpRequest request(url, "POST");
    request.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    request.timeoutSeconds = Configuration::shared().seconds(ConfigKey::kRequestTimeoutSeconds);
    request.maxBodyBytes = Configuration::shared().bytes(ConfigKey::kReplyLimitService);
    request.addHeader("Content-Type", "text/xml; charset=utf-8");
    // size() counts bytes, which is what Content-Length means: an "é" in UTF-8 counts 2.
    request.addHeader("Content-Length", std::to_string(soapMessage.size()));
    request.addHeader("SOAPAction", soapAction);
    request.setBody(soapMessage);
    return request;
}

void SoapRequest::refuse(Failure failure) {
    if (!failure) return;
    pf::dispatchMainAsync([failure = std::move(failure)] {
        pf::HttpError error;
        error.code = pf::HttpErrorCode::Unknown;
        error.message = "Request refused: a value holds characters XML cannot carry";
        // No exchange took place, so the response pointer is null and a handler must test it
        // before use.
        failure(error, nullptr);
    });
}

std::optional<pf::Bytes> SoapRequest::sendBlocking(const pf::HttpRequest& request) {
    pf::HttpResponse response = pf::Http::sendSynchronous(request);
    if (!response.ok()) return std::nullopt;
    if (!response.succeeded()) return pf::Bytes{};
    // body is a member, not a whole local, so without the move it would be copied into the
    // optional.
    return std::move(response.body);
}

void SoapRequest::start(pf::HttpRequest request, Success success, Failure failure) {
    pf::HttpRequestOperation::start(
        std::move(request),
        [success = std::move(success)](const pf::HttpResponse& response) {
            if (success) success(response, response.body);
            // Runs even when no success handler was given, so a lost sign-in is noticed for
            // callers that ignore the reply.
            ServiceStore::noteSoapReply(response.body);
        },
        [failure = std::move(failure)](const pf::HttpError& error, const pf::HttpResponse* response) {
            if (failure) failure(error, response);
        });
}
