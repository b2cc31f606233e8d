#pragma once
// The shop web kit: registers the member with the outside shop platform, makes the page
// scripts that sign the member into a shop page, and reads the requests shop pages send to
// the application through the kit's own URL scheme. ShopWebKit::shared() is the installed
// kit; by default an InProcessShopWebKit that records what it was handed and answers as a
// test (or the runner) scripts it. Keys come from the caller's configuration.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace pf {

struct ShopUser {
    std::string userId;
    std::string userName;
    std::string nickName;
    std::string gender;
    std::string avatar;
    std::string telephone;
    bool operator==(const ShopUser&) const = default;
};

struct ShopKitSetup {
    bool debugLog = false;
    std::string userAgentKey;
    std::string version;
    std::string appId;
    std::string appSecret;
    std::string wxPayClientAddress;
};

class ShopWebKit {
public:
    // The scheme of requests that shop pages send to the application.
    static constexpr const char* kScheme = "shopkit";
    // message, failure flag (0: registered).
    using RegisterCompletion = std::function<void(const std::string& message, int failure)>;

    virtual ~ShopWebKit() = default;
    static std::shared_ptr<ShopWebKit> shared();
    static void setShared(std::shared_ptr<ShopWebKit> kit);
    static void resetForTesting();

    virtual void setUp(const ShopKitSetup& setup) = 0;
    // The user agent the shop pages expect from a web view ("" before setUp).
    virtual std::string userAgent() const = 0;

    // Registration answers later, on the main queue.
    virtual void registerUser(const ShopUser& user, RegisterCompletion completion) = 0;
    // A page script that signs the member in; values are written as script literals.
    virtual std::string loginScript(const ShopUser& user) const = 0;
    // The action a web-view request names ("check_login", "share_data", "web_ready",
    // "wx_pay"...), or nothing when the address is not a shop request.
    virtual std::optional<std::string> parseAction(const std::string& url) const = 0;
    // {"title", "link"} of a "share_data" request (empty texts for missing values).
    virtual Dict shareData(const std::string& url) const = 0;
    virtual std::string pageLoadedScript() const = 0;
    virtual std::string shareButtonScript() const = 0;
    virtual void handleWxPay(const std::string& url, std::function<void()> completion) = 0;
    // Signs the member out of the shop pages of a screen; true when signed out.
    virtual bool logout(const void* owner) = 0;
};

class InProcessShopWebKit : public ShopWebKit {
public:
    static std::shared_ptr<InProcessShopWebKit> installed();

    void setUp(const ShopKitSetup& setup) override;
    std::string userAgent() const override;
    void registerUser(const ShopUser& user, RegisterCompletion completion) override;
    std::string loginScript(const ShopUser& user) const override;
    std::optional<std::string> parseAction(const std::string& url) const override;
    Dict shareData(const std::string& url) const override;
    std::string pageLoadedScript() const override;
    std::string shareButtonScript() const override;
    void handleWxPay(const std::string& url, std::function<void()> completion) override;
    bool logout(const void* owner) override;

    // What it was handed.
    std::optional<ShopKitSetup> setup() const;
    std::vector<ShopUser> registrations() const;
    std::vector<std::string> wxPayRequests() const;
    std::vector<const void*> logouts() const;
    std::size_t pendingRegistrations() const;

    // Scripted answers: the oldest registration (on the main queue; false when none
    // waits), and what the next sign-outs answer (true by default).
    bool answerRegistration(int failure, const std::string& message = {});
    void setLogoutAnswer(bool signedOut);

    // A request address of the kit's scheme, as a shop page would send it.
    static std::string requestUrl(const std::string& action, const Dict& query = {});

private:
    mutable std::mutex mutex_;
    std::optional<ShopKitSetup> setup_;
    std::vector<ShopUser> registrations_;
    std::vector<RegisterCompletion> pending_;
    std::vector<std::string> wxPay_;
    std::vector<const void*> logouts_;
    bool logoutAnswer_ = true;
};

}  // namespace pf
