#pragma once
// The instant-messaging sign-in record of the process: whether the application is signed
// in to the messaging service (the chat screens sign in again before use when it is not),
// and the member's display name and avatar address shown in the chat. Made on first use;
// main thread only.
#include <optional>
#include <string>

#include "platform/core/TestResets.h"

class IMGlobalInfo {
public:
    using Text = std::optional<std::string>;

    static IMGlobalInfo& sharedLoginInfo() {
        static IMGlobalInfo info;
        return info;
    }
    static void resetForTesting() { sharedLoginInfo() = IMGlobalInfo(); }

    bool isAutoLogin() const { return isAutoLogin_; }
    void setIsAutoLogin(bool v) { isAutoLogin_ = v; }
    const Text& userName() const { return userName_; }
    void setUserName(Text v) { userName_ = std::move(v); }
    const Text& userIcon() const { return userIcon_; }
    void setUserIcon(Text v) { userIcon_ = std::move(v); }

private:
    bool isAutoLogin_ = false;
    Text userName_;
    Text userIcon_;
};

// Tests start without the shared state.
[[maybe_unused]] inline const bool kIMGlobalInfoTestReset = pf::TestResets::add([] { IMGlobalInfo::resetForTesting(); });
