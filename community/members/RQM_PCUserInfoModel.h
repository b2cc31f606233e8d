#pragma once
// A member of the community as the member screens show him: his community user id, his
// display name and his avatar's address, all texts ("" until known).
#include <string>

class RQM_PCUserInfoModel {
public:
    const std::string& userID() const { return userID_; }
    void setUserID(std::string v) { userID_ = std::move(v); }
    const std::string& userName() const { return userName_; }
    void setUserName(std::string v) { userName_ = std::move(v); }
    const std::string& logoUrl() const { return logoUrl_; }
    void setLogoUrl(std::string v) { logoUrl_ = std::move(v); }

private:
    std::string userID_, userName_, logoUrl_;
};
