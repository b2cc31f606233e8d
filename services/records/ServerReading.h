#pragma once
// What every reading the server keeps holds, whatever it measures. Every field is text and
// absent until set; times are server times "yyyy-MM-dd'T'HH:mm:ss" (Asia/Shanghai). keyID
// is "0" until the server assigned an id; state is the reading's level; source "L" means
// typed in; equipmentID "0" for a typed reading; iseffective "Y" valid or "N" voided;
// userID and personID are the account's and the family member's numbers.
#include <optional>
#include <string>
#include <utility>

class ServerReading {
public:
    const std::optional<std::string>& mainKey() const { return mainKey_; }
    void setMainKey(std::optional<std::string> v) { mainKey_ = std::move(v); }
    const std::optional<std::string>& keyID() const { return keyID_; }
    void setKeyID(std::optional<std::string> v) { keyID_ = std::move(v); }
    const std::optional<std::string>& checkTime() const { return checkTime_; }
    void setCheckTime(std::optional<std::string> v) { checkTime_ = std::move(v); }
    const std::optional<std::string>& createTime() const { return createTime_; }
    void setCreateTime(std::optional<std::string> v) { createTime_ = std::move(v); }
    const std::optional<std::string>& userID() const { return userID_; }
    void setUserID(std::optional<std::string> v) { userID_ = std::move(v); }
    const std::optional<std::string>& personID() const { return personID_; }
    void setPersonID(std::optional<std::string> v) { personID_ = std::move(v); }
    const std::optional<std::string>& state() const { return state_; }
    void setState(std::optional<std::string> v) { state_ = std::move(v); }
    const std::optional<std::string>& source() const { return source_; }
    void setSource(std::optional<std::string> v) { source_ = std::move(v); }
    const std::optional<std::string>& equipmentID() const { return equipmentID_; }
    void setEquipmentID(std::optional<std::string> v) { equipmentID_ = std::move(v); }
    const std::optional<std::string>& iseffective() const { return iseffective_; }
    void setIseffective(std::optional<std::string> v) { iseffective_ = std::move(v); }
    const std::optional<std::string>& addtionStr() const { return addtionStr_; }
    void setAddtionStr(std::optional<std::string> v) { addtionStr_ = std::move(v); }

protected:
    std::optional<std::string> mainKey_, keyID_, checkTime_, createTime_, userID_, personID_, state_, source_,
        equipmentID_, iseffective_, addtionStr_;
};
