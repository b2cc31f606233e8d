/*
 * Sends a dictionary of fields as one blocking multipart POST and turns the answer into a parsed
 * JSON value or nothing. The body builder and the request header share one boundary constant,
 * which is how the receiver finds the parts. A parsed reply is shown to ServiceStore before the
 * caller gets it, so a lost sign-in is already noted when the call returns. The network test is
 * separate: the POST does not consult it.
 */
#include "services/HttpService.h"
#include "services/ServiceStore.h"

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/net/Http.h"
#include "platform/net/Reachability.h"

// The opening delimiter is written once and each field ends with the next one, so whatever follows
// a field starts directly with its part headers. A part added after "picture" would have to write
// its own delimiter first.
pf::Bytes HttpService::multipartBody(const pf::Dict& Parameter) {
    const std::string crlf = "\r\n";
    const std::string boundary = kBoundary;
    std::string body = crlf + "--" + boundary + crlf;
    auto field = [&](const std::string& name, const std::string& value) {
        body += "Content-Disposition: form-data; name=\"" + name + "\"" + crlf + crlf + value + crlf + "--" +
                boundary + crlf;
    };
    for (const auto& [key, value] : Parameter) field(key, pf::format("%@", value));
    field("title", "iOSRequest");
    body += "Content-Disposition: form-data; name=\"picture\"; filename=\"test\"" + crlf;
    body += "Content-Type: application/octet-stream" + crlf;
    body += "Content-Transfer-Encoding: binary" + crlf;
    body += "Content-Length: " + std::to_string(body.size()) + crlf + crlf;
    // The headers were closed by the blank line above, so this line break belongs to the closing
    // delimiter and the picture has no content.
    body += crlf + "--" + boundary + "--" + crlf;
    return pf::Bytes(body.begin(), body.end());
}

std::optional<pf::Value> HttpService::requestWithURL(const std::optional<std::string>& url,
                                                     const std::optional<pf::Dict>& Parameter) {
    // An empty dictionary is not an absent one: it is still sent, with just the "title" and
    // "picture" parts.
    if (!url || !Parameter) return std::nullopt;
    // Credentials can ride in a query: the log shows the address up to it.
    pf::Log::write("RequestUrl:" + url->substr(0, url->find_first_of("?#")));
    for (const auto& [key, value] : *Parameter) pf::Log::write("field:" + key);

    pf::HttpRequest request(*url, "POST");
    request.addHeader("Content-Type", std::string("multipart/form-data; boundary=") + kBoundary);
    request.body = multipartBody(*Parameter);
    request.maxBodyBytes = Configuration::shared().bytes(ConfigKey::kReplyLimitApi);
    // An error status is no reply, whatever its body holds.
    pf::HttpResponse response = pf::Http::sendSynchronous(request);
    if (!response.succeeded()) return std::nullopt;
    const pf::Bytes& reply = response.body;
    if (reply.empty()) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(reply.data()), reply.size());
    if (!pf::Text::isValidUtf8(text)) return std::nullopt;
    auto json = pf::Json::parse(text);
    // A reply saying the sign-in is lost ends the session, as every client's does.
    if (json) ServiceStore::noteReply(*json);
    return json;
}

// Unknown flags count as not connected. With both Reachable and ConnectionRequired set the answer
// is false too, because a connection would have to be set up first.
bool HttpService::connectedToNetwork() {
    const auto flags = pf::Reachability::shared().flags();
    if (!flags) {
        pf::Log::write("Error. Could not recover network reachability flags");
        return false;
    }
    const bool reachable = (*flags & pf::ReachabilityFlags::Reachable) != 0;
    const bool needsConnection = (*flags & pf::ReachabilityFlags::ConnectionRequired) != 0;
    return reachable && !needsConnection;
}
