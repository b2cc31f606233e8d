#pragma once
// The HTTP side of a SOAP exchange, shared by the synchronous catalogue and the
// asynchronous services: where a web method lives, the envelope of a call, the POST with
// its SOAP headers, and the asynchronous start.
#include <functional>
#include <optional>
#include <string>

#include "platform/net/Http.h"
#include "platform/net/HttpRequestOperation.h"
#include "services/SoapEnvelope.h"

class SoapRequest {
public:
    using Success = std::function<void(const pf::HttpResponse& response, const pf::Bytes& data)>;
    using Failure = std::function<void(const pf::HttpError& error, const pf::HttpResponse* response)>;

    // "<service host>InterFace/WebService/".
    static std::string serviceBaseAddress();
    // "<namespace><method>".
    static std::string soapActionFor(const std::string& method);
    // The envelope of a call of a web method in the configured namespace; nothing when a
    // value in it is refused (see SoapEnvelope), and then nothing may be sent.
    static std::optional<std::string> envelope(const std::string& method, const XmlFragment& params,
                                const std::optional<AuthValues>& auth, bool xmlDeclaration);

    // One call of a web method in the configured namespace: its envelope, the address of
    // its service file and its SOAPAction value.
    struct Message {
        std::string envelope;
        std::string url;
        std::string soapAction;
    };
    // Nothing when the envelope is refused.
    static std::optional<Message> message(const std::string& serviceFile, const std::string& method, const XmlFragment& params,
                           const std::optional<AuthValues>& auth, bool xmlDeclaration);

    // A POST of the envelope to url: no caching, the configured time-out (13 seconds unless
    // the deployment says otherwise), and the "Content-Type", "Content-Length" and
    // "SOAPAction" headers, in that order.
    static pf::HttpRequest make(const std::string& url, const std::string& soapMessage,
                                const std::string& soapAction);

    // Runs the exchange on the calling thread (the blocking clients): the body of a reply
    // with a success status; an empty body when the server answered with an error status
    // (its page is never the reply asked for, whatever it holds, and reads as a reply
    // holding nothing); nothing when the exchange failed (no connection, time-out).
    static std::optional<pf::Bytes> sendBlocking(const pf::HttpRequest& request);

    // Starts the exchange; success (HTTP 200-299, with the reply bytes) or failure runs
    // later, each only when given. A reply saying the sign-in is lost ends the session
    // (ServiceStore::noteSoapReply) once success has read it.
    static void start(pf::HttpRequest request, Success success, Failure failure);
    // The failure of a request whose envelope was refused: runs later on the main queue, as
    // a failed exchange would, with an error of its own; nothing is sent.
    static void refuse(Failure failure);
};
