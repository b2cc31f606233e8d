#pragma once
// The share and social-sign-in kit. ShareKit::shared() is the installed kit; by default an
// InProcessShareKit that keeps every call and lets a test (or the runner) give the
// answers the outside services would: share results, sheet closing, authorisation codes
// and member profiles. Answers arrive on the main queue. Keys are passed in, never built in.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/gfx/Image.h"

namespace pf {

// Target names of the kit.
namespace share_target {
inline constexpr const char* WechatSession = "wechat_session";
inline constexpr const char* WechatTimeline = "wechat_timeline";
inline constexpr const char* WechatFavorite = "wechat_favorite";
inline constexpr const char* QQ = "qq";
inline constexpr const char* Qzone = "qzone";
inline constexpr const char* Sina = "sina";
inline constexpr const char* TencentWeibo = "tencent_weibo";
inline constexpr const char* Renren = "renren";
inline constexpr const char* Email = "email";
inline constexpr const char* Sms = "sms";
}  // namespace share_target

enum class ShareResult { Success, Fail, Cancel };

// Per-target part of the share data.
struct ShareTargetData {
    std::string title;
    std::string url;
    std::string appName;   // the application name some targets show
    bool operator==(const ShareTargetData&) const = default;
};

// What a share sends: common title, text, picture and link, plus per-target data.
struct ShareContent {
    std::string title;
    std::string text;
    std::shared_ptr<Image> image;
    std::string url;
    int wechatMessageType = 0;   // 4: web page
    int qqMessageType = 0;       // 0: news message with text, picture and link
    std::map<std::string, ShareTargetData> targets;
};

struct PlatformKeys {
    std::string appId;
    std::string appSecret;
    std::string url;           // the web address registered with the platform
};

class ShareKit {
public:
    using ShareCallback = std::function<void(ShareResult result, const std::string& error)>;
    // Authorisation answers with a response code (200 success).
    using AuthorizeCallback = std::function<void(int responseCode)>;
    // Profile of the signed-in member: "access_token", "uid", "screen_name",
    // "profile_image_url", "gender".
    using ProfileCallback = std::function<void(int responseCode, const Dict& profile)>;

    struct SheetCallbacks {
        std::function<void(const std::string& target, ShareResult result)> onResult;
        std::function<void()> onClose;
    };

    virtual ~ShareKit() = default;

    static std::shared_ptr<ShareKit> shared();
    static void setShared(std::shared_ptr<ShareKit> kit);
    static void resetForTesting();

    virtual void setAppKey(const std::string& appKey) = 0;
    virtual void registerPlatform(const std::string& platform, const PlatformKeys& keys) = 0;
    virtual void openSingleSignOn(const std::string& platform, const std::string& redirectUrl) = 0;

    // The process-wide default data that every share starts from.
    virtual ShareContent& defaultContent() = 0;

    virtual bool isInstalled(const std::string& platform) const = 0;
    virtual bool supportsSignIn(const std::string& platform) const = 0;

    // Shares content to one target.
    virtual void share(const std::string& target, const ShareContent& content, ShareCallback callback) = 0;
    // Presents the kit's sheet over a screen with a text, a picture and targets in order;
    // the member picks a target there. An empty appKey uses the registered one.
    virtual void presentShareSheet(const void* presenter, const std::string& appKey, const std::string& text,
                                   std::shared_ptr<Image> image, const std::vector<std::string>& targets,
                                   SheetCallbacks callbacks) = 0;

    virtual void authorize(const std::string& platform, const void* presenter, AuthorizeCallback callback) = 0;
    virtual void requestProfile(const std::string& platform, ProfileCallback callback) = 0;
};

class InProcessShareKit : public ShareKit {
public:
    struct ShareCall {
        std::string target;
        ShareContent content;
    };
    struct SheetCall {
        const void* presenter = nullptr;
        std::string appKey;
        std::string text;
        std::shared_ptr<Image> image;
        std::vector<std::string> targets;
        ShareContent defaults;   // the default data at the moment the sheet opened
    };

    static std::shared_ptr<InProcessShareKit> installed();

    void setAppKey(const std::string& appKey) override;
    void registerPlatform(const std::string& platform, const PlatformKeys& keys) override;
    void openSingleSignOn(const std::string& platform, const std::string& redirectUrl) override;
    ShareContent& defaultContent() override { return defaults_; }
    bool isInstalled(const std::string& platform) const override;
    bool supportsSignIn(const std::string& platform) const override;
    void share(const std::string& target, const ShareContent& content, ShareCallback callback) override;
    void presentShareSheet(const void* presenter, const std::string& appKey, const std::string& text,
                           std::shared_ptr<Image> image, const std::vector<std::string>& targets,
                           SheetCallbacks callbacks) override;
    void authorize(const std::string& platform, const void* presenter, AuthorizeCallback callback) override;
    void requestProfile(const std::string& platform, ProfileCallback callback) override;

    // What was configured.
    std::string appKey() const;
    std::optional<PlatformKeys> keys(const std::string& platform) const;
    std::optional<std::string> singleSignOnRedirect(const std::string& platform) const;

    // Which platform applications the device has (none by default).
    void setInstalled(const std::string& platform, bool installed);

    // Recorded requests.
    std::vector<ShareCall> shares() const;
    std::vector<SheetCall> sheets() const;
    bool isSheetOpen() const;
    std::vector<std::string> authorizations() const;    // platforms asked, in order
    std::vector<std::string> profileRequests() const;

    // Answers, each to the oldest pending request of its kind, on the main queue; false
    // when nothing is pending. Picking a sheet target reports the result and closes it.
    bool answerShare(ShareResult result, const std::string& error = {});
    bool pickSheetTarget(const std::string& target, ShareResult result);
    bool closeSheet();
    bool answerAuthorization(int responseCode);
    bool answerProfile(int responseCode, const Dict& profile);

private:
    mutable std::mutex mutex_;
    std::string appKey_;
    std::map<std::string, PlatformKeys> keys_;
    std::map<std::string, std::string> sso_;
    std::set<std::string> installed_;
    ShareContent defaults_;
    std::vector<ShareCall> shares_;
    std::vector<SheetCall> sheets_;
    std::vector<std::string> authorizations_, profileRequests_;
    std::vector<ShareCallback> pendingShares_;
    std::optional<SheetCallbacks> openSheet_;
    std::vector<AuthorizeCallback> pendingAuth_;
    std::vector<ProfileCallback> pendingProfiles_;
};

}  // namespace pf
