#include "services/MyHTTPRequest.h"

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/net/HttpRequestOperation.h"
#include "services/ServiceStore.h"

MyHTTPRequest& MyHTTPRequest::shareInstance() {
    static MyHTTPRequest* instance = new MyHTTPRequest();
    return *instance;
}

void MyHTTPRequest::requestDataWithUrl(const std::string& url, std::int64_t tag) {
    pf::HttpRequest request(url, "GET");
    request.timeoutSeconds = timeoutSeconds_;
    request.maxBodyBytes = Configuration::shared().bytes(ConfigKey::kReplyLimitApi);
    // Each request answers the delegate of the moment it started.
    std::weak_ptr<MyHTTPRequestDelegate> delegate = delegate_;
    auto deliver = [delegate, tag](const pf::Bytes& body, bool succeeded) {
        const auto reply = pf::Json::parse(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
        if (auto d = delegate.lock()) d->parseDataWithJsonDictionary(reply, tag);
        if (reply && succeeded) ServiceStore::noteReply(*reply);
    };
    pf::HttpRequestOperation::start(
        std::move(request), [deliver](const pf::HttpResponse& response) { deliver(response.body, true); },
        [deliver, delegate](const pf::HttpError&, const pf::HttpResponse* response) {
            // An error status is still an answer: its body is read like any other.
            if (response) {
                deliver(response->body, false);
                return;
            }
            pf::Log::write(">>>>>request fail");
            if (auto d = delegate.lock()) d->baikeRequestFailed();
        });
}
