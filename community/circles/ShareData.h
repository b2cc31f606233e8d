#pragma once
// The community session of the signed-in member: the community user id and nickname, both
// unknown until the community server has been asked. Signing out forgets them
// (signOutOfCommunity), so the next member never acts as the previous one.
#include <optional>
#include <string>

class ShareData {
public:
    static ShareData& sharedData();

    const std::optional<std::string>& userId() const { return userId_; }
    void setUserId(std::optional<std::string> v) { userId_ = std::move(v); }
    const std::optional<std::string>& isSetName() const { return isSetName_; }
    void setIsSetName(std::optional<std::string> v) { isSetName_ = std::move(v); }

    // Forgets the community identity.
    void reset();
    static void resetForTesting();

private:
    ShareData() = default;
    std::optional<std::string> userId_, isSetName_;
};
