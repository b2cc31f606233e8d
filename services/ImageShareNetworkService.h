#pragma once
// Asks the API host for a public address under which content can be shared: a news
// article or encyclopedia entry ("ShareLink") or a photographed report's pictures
// ("ImageLink"). The request is a form POST whose one field, pramList, carries the
// parameter text {"SBBH": login key, "ZXBH", "ZXLB", "FXLB"} (written by the JSON writer)
// enciphered under the endpoint's configured key name. Each request keeps its own
// callbacks and reply buffer, so overlapping shares each get their own answer exactly
// once, on the main queue: success with the parsed reply (absent when the reply is not
// JSON, whatever the HTTP status) or failure with the connection's error (no network,
// refused, 10-second time-out).
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/net/Http.h"
#include "services/ServiceResult.h"

class ImageShareNetworkService {
public:
    using Success = std::function<void(const std::optional<pf::Value>& reply)>;
    using Failure = std::function<void(const pf::HttpError& error)>;

    static ImageShareNetworkService& shareNetworkService();

    // paramList: "ZXBH", "ZXLB", "FXLB" (texts or numbers; "SBBH" is not read).
    // MD5_key: the endpoint, "ShareLink" or "ImageLink".
    void shareImageWithParamList(const pf::Value& paramList, const std::string& MD5_key, Success success,
                                 Failure failure);
    // The same with one callback: the parsed reply as the value (judged by its reader); a
    // reply that is not JSON a refusal without a verdict, a failed exchange a transport error.
    using Done = ServiceCallback<pf::Value>;
    void shareImageWithParamList(const pf::Value& paramList, const std::string& MD5_key, Done done);

    // The shared address the endpoint gave: a reply whose "success" is true and whose "URL" is a
    // non-empty text gives that text; any other reply (refused, empty, null, "URL" of another
    // kind, not JSON) is a refusal without a verdict, a failed exchange a transport error.
    void shareLink(const pf::Value& paramList, const std::string& MD5_key, ServiceCallback<std::string> done);
    // How shareLink reads a reply that arrived.
    static ServiceResult<std::string> readShareLink(const pf::Value& reply);

    // The parameter text for a login key and the caller's dictionary.
    static std::string parameterText(const std::string& loginKey, const pf::Value& paramList);

    double timeoutSeconds() const { return timeoutSeconds_; }
    void setTimeoutSeconds(double seconds) { timeoutSeconds_ = seconds; }

private:
    ImageShareNetworkService() = default;
    double timeoutSeconds_ = 10.0;
};
