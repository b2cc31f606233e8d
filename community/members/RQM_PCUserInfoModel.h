#pragma once
// A member's community profile: his community user id, sex, popularity, signature, nickname,
// circle count and avatar address. The profile editor fills every field; the circle details
// fill only the id, the nickname and the avatar of a circle's owner and manager. Texts are
// "" until known, numbers 0.
#include <cstdint>
#include <string>

class RQM_PCUserInfoModel {
public:
    // The keys of the profile editor's reply, for KeyValueFiller (the nickname apart).
    template <class Fill>
    void fields(const Fill& fill) {
        fill("id", userID_);
        fill("remark", userRemark_);
        fill("logoUrl", logoUrl_);
        fill("sex", userSex_);
        fill("fanshot", userFanshot_);
        fill("cricleCount", cricleCount_);
    }

    const std::string& userID() const { return userID_; }
    void setUserID(std::string v) { userID_ = std::move(v); }
    // Any non-zero value is a man (男), 0 a woman (女).
    std::int64_t userSex() const { return userSex_; }
    void setUserSex(std::int64_t v) { userSex_ = v; }
    // The popularity count other lists show after "人气:".
    std::int64_t userFanshot() const { return userFanshot_; }
    void setUserFanshot(std::int64_t v) { userFanshot_ = v; }
    // The signature (个性签名).
    const std::string& userRemark() const { return userRemark_; }
    void setUserRemark(std::string v) { userRemark_ = std::move(v); }
    const std::string& userName() const { return userName_; }
    void setUserName(std::string v) { userName_ = std::move(v); }
    std::int64_t cricleCount() const { return cricleCount_; }
    void setCricleCount(std::int64_t v) { cricleCount_ = v; }
    const std::string& logoUrl() const { return logoUrl_; }
    void setLogoUrl(std::string v) { logoUrl_ = std::move(v); }

private:
    std::string userID_;
    std::int64_t userSex_ = 0, userFanshot_ = 0;
    std::string userRemark_, userName_;
    std::int64_t cricleCount_ = 0;
    std::string logoUrl_;
};
