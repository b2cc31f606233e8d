/*
 * Enciphers a small parameter text, posts it to the API host and hands the reply to the caller's
 * callbacks. The two-callback method does the sending; the one-callback form wraps it, and
 * shareLink wraps that form again to reduce the reply to its link. Each call makes its own
 * ShareRequest, which collects the bytes as they arrive and lets go of itself when the connection
 * finishes or fails. The service object itself holds only the time-out, which is read when a
 * request is built.
 */
#include "services/ImageShareNetworkService.h"

#include <memory>

#include "foundation/Configuration.h"
#include "foundation/ParameterCipher.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/net/UrlConnection.h"
#include "services/LoginParameter.h"
#include "services/ReplyContracts.h"
#include "services/NewsListNetWorkService.h"
#include "services/QueryItems.h"
#include "services/ServiceStore.h"

namespace {

// One share request: its callbacks, its reply buffer, and itself kept alive until the
// connection has ended.
class ShareRequest : public pf::UrlConnectionDelegate, public std::enable_shared_from_this<ShareRequest> {
public:
    ShareRequest(ImageShareNetworkService::Success success, ImageShareNetworkService::Failure failure)
        : success_(std::move(success)), failure_(std::move(failure)) {}

    // The connection gets only a weak reference to its delegate, and the caller's shared pointer
    // ends with the calling method. self_ therefore has to be set before the connection is made,
    // or the request would be gone before its reply came. The object must already be owned by a
    // shared_ptr for this to work.
    void start(pf::HttpRequest request) {
        self_ = shared_from_this();
        connection_ = pf::UrlConnection::connection(std::move(request), weak_from_this());
    }

    // Bytes collected before a new response belong to an earlier one and must not be joined to its
    // body.
    void didReceiveResponse(pf::UrlConnection&, const pf::HttpResponse&) override { receiveData_.clear(); }
    void didReceiveData(pf::UrlConnection&, const pf::Bytes& data) override {
        receiveData_.insert(receiveData_.end(), data.begin(), data.end());
    }
    void didFailWithError(pf::UrlConnection&, const pf::HttpError& error) override {
        // Moving self_ out breaks the object's reference to itself, while the local keeps the
        // object alive until the callback has returned.
        auto keep = std::move(self_);
        if (failure_) failure_(error);
    }
    void didFinishLoading(pf::UrlConnection&) override {
        auto keep = std::move(self_);
        const auto reply = pf::Json::parse(std::string_view(reinterpret_cast<const char*>(receiveData_.data()),
                                                            receiveData_.size()));
        // The callback runs before the session check, so the caller sees the reply first and any
        // sign-out follows.
        if (success_) success_(reply);
        // A share link asked with a lost sign-in ends the session as every other reply does.
        if (reply) ServiceStore::noteReply(*reply);
    }

private:
    ImageShareNetworkService::Success success_;
    ImageShareNetworkService::Failure failure_;
    pf::Bytes receiveData_;
    std::shared_ptr<pf::UrlConnection> connection_;
    std::shared_ptr<ShareRequest> self_;
};

// Any endpoint other than "ImageLink" gets the share-link key name, so a new endpoint with its own
// key needs a case here.
std::string keyNameSettingFor(const std::string& endpoint) {
    return endpoint == "ImageLink" ? ConfigKey::kCipherImageLink : ConfigKey::kCipherShareLink;
}

}  // namespace

// The instance is never deleted, so it stays usable while other static objects are being destroyed
// at exit.
ImageShareNetworkService& ImageShareNetworkService::shareNetworkService() {
    static ImageShareNetworkService* instance = new ImageShareNetworkService();
    return *instance;
}

// Each member is formatted as text, so a number 5 is written as "5". A missing member is formatted
// from a null value instead of being dropped, so the text has the same four keys whatever the
// caller gave.
std::string ImageShareNetworkService::parameterText(const std::string& loginKey, const pf::Value& paramList) {
    auto member = [&](const std::string& key) {
        const pf::Value* v = paramList.get(key);
        return pf::Value(pf::format("%@", v ? *v : pf::Value()));
    };
    pf::Dict text;
    text.set("SBBH", loginKey);
    text.set("ZXBH", member("ZXBH"));
    text.set("ZXLB", member("ZXLB"));
    text.set("FXLB", member("FXLB"));
    return pf::Json::write(pf::Value(std::move(text)));
}

void ImageShareNetworkService::shareImageWithParamList(const pf::Value& paramList, const std::string& MD5_key,
                                                       Success success, Failure failure) {
    // Only the first of the login values, the login key, is needed here.
    const std::string loginKey = LoginParameter::getFourBasicLoginParameterUseFunName("DoDudozi")[0];
    const std::string cipher = ParameterCipher::encipher(parameterText(loginKey, paramList),
                                                         Configuration::shared().string(keyNameSettingFor(MD5_key)));
    QueryItems form;
    // The cipher text is already URL-encoded at this point, hence addEscaped: escaping it again
    // would turn each "%" into "%25" and the server would decode to the wrong text.
    form.addEscaped("pramList", *NewsListNetWorkService::URLEncode(cipher));
    const std::string body = form.str();

    pf::HttpRequest request(Configuration::shared().string(ConfigKey::kApiHost) + "apiGene/News/" + MD5_key, "POST");
    request.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalCacheData;
    request.timeoutSeconds = timeoutSeconds_;
    request.maxBodyBytes = Configuration::shared().bytes(ConfigKey::kReplyLimitApi);
    request.setBody(body);
    request.addHeader("Content-Type", "application/x-www-form-urlencoded");
    request.addHeader("Content-Length", std::to_string(body.size()));

    auto share = std::make_shared<ShareRequest>(std::move(success), std::move(failure));
    share->start(std::move(request));
}

void ImageShareNetworkService::shareImageWithParamList(const pf::Value& paramList, const std::string& MD5_key,
                                                       Done done) {
    // Both lambdas need the one callback, and either may be the one to run, so they share
    // ownership of it instead of moving it into one of them.
    auto shared = std::make_shared<Done>(std::move(done));
    shareImageWithParamList(
        paramList, MD5_key,
        [shared](const std::optional<pf::Value>& reply) {
            if (!*shared) return;
            if (reply) return (*shared)(ServiceResult<pf::Value>(*reply));
            (*shared)(ServiceResult<pf::Value>(ServiceRefusal{}));
        },
        [shared](const pf::HttpError& error) {
            if (*shared) (*shared)(ServiceResult<pf::Value>(NewsListNetWorkService::transportError(error)));
        });
}

// The verdict is judged before the link is looked for, so a refused reply stays a refusal even if
// it has a "URL". A "URL" that is a number or null gives no string and ends as a refusal as well.
ServiceResult<std::string> ImageShareNetworkService::readShareLink(const pf::Value& reply) {
    const ServiceResult<pf::Value> judged = reply_contracts::judged(reply, reply_contracts::kJsonApi);
    if (!judged) return judged.failureAs<std::string>();
    const pf::Value* url = reply.get("URL");
    const std::string* link = url ? url->string() : nullptr;
    // An answer without its link is no answer.
    if (!link || link->empty()) return ServiceRefusal{};
    return *link;
}

void ImageShareNetworkService::shareLink(const pf::Value& paramList, const std::string& MD5_key,
                                         ServiceCallback<std::string> done) {
    shareImageWithParamList(paramList, MD5_key, readingInto(std::move(done), &readShareLink));
}
