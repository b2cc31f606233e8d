/*
 * Keeps the one community session of the process and ties it to the account's member number. The
 * getters for id, nickname and sign-in state call followAccount first, so a change of account is
 * noticed at the next read and need not be announced.
 */
#include "community/circles/ShareData.h"

#include "foundation/SignedInAccount.h"
#include "platform/core/TestResets.h"

namespace {
[[maybe_unused]] const bool kShareDataReset = pf::TestResets::add([] { ShareData::resetForTesting(); });
}

ShareData& ShareData::sharedData() {
    static ShareData instance;
    return instance;
}

void ShareData::followAccount() {
    // Without a sign-in there is nothing to drop, and an id still unset stays unset instead of
    // turning into "0".
    if (signedIn_ && member_ != SignedInAccount::memberNumber()) reset();
}

const std::optional<std::string>& ShareData::userId() {
    followAccount();
    return userId_;
}

const std::optional<std::string>& ShareData::isSetName() {
    followAccount();
    return isSetName_;
}

bool ShareData::isSignedIn() {
    followAccount();
    return signedIn_;
}

void ShareData::setUserId(std::optional<std::string> v) {
    member_ = SignedInAccount::memberNumber();
    signedIn_ = member_.has_value() && v.has_value();
    userId_ = std::move(v);
}

void ShareData::setIsSetName(std::optional<std::string> v) { isSetName_ = std::move(v); }

bool ShareData::storeSignIn(const std::optional<std::string>& member, std::string userId, std::string nickName) {
    // Checked before any field is written, so a late reply leaves the present session untouched.
    if (!member || member != SignedInAccount::memberNumber()) return false;
    member_ = member;
    signedIn_ = true;
    userId_ = std::move(userId);
    isSetName_ = std::move(nickName);
    return true;
}

void ShareData::reset() {
    userId_ = "0";
    isSetName_ = "";
    member_.reset();
    signedIn_ = false;
}

void ShareData::resetForTesting() {
    ShareData& s = sharedData();
    // Unlike reset(), this leaves id and nickname unset, as in a fresh process.
    s.userId_.reset();
    s.isSetName_.reset();
    s.member_.reset();
    s.signedIn_ = false;
    s.emojiArray_.clear();
}
