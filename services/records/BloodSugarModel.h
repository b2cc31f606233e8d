#pragma once
// One blood-sugar reading. Every field is text and absent until set; times are server
// times "yyyy-MM-dd'T'HH:mm:ss" (Asia/Shanghai). keyID is "0" until the server assigned
// an id; state is the level text (偏低, 正常, 偏高); measure is mmol/L; measureTime is the
// measuring kind ("0" fasting, "1" to "3" hours after a meal); source "L" means typed in;
// equipmentID "0" for a typed reading; iseffective "Y" valid or "N" voided.
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/core/Value.h"
#include "services/records/ServerRecordText.h"

class BloodSugarModel {
public:
    // A reading from one WLW_SBCL_XT record of a reply, filed under the account's member
    // number and the family member's number. Each element is taken as text; a missing or
    // empty one becomes "(null)". CYID and CJSJ are not read.
    static BloodSugarModel fromServerRecord(const pf::Value& record, const std::optional<std::string>& HYBH,
                                            const std::optional<std::string>& CYBH) {
        return server_record::fromParsedRecord<BloodSugarModel>(record, HYBH, CYBH);
    }
    // The elements of a record (WLW_SBCL_XT) and the fields they fill; CYID and CJSJ are not read.
    static std::span<const server_record::Field<BloodSugarModel>> serverFields();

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
    const std::optional<std::string>& measure() const { return measure_; }
    void setMeasure(std::optional<std::string> v) { measure_ = std::move(v); }
    const std::optional<std::string>& measureTime() const { return measureTime_; }
    void setMeasureTime(std::optional<std::string> v) { measureTime_ = std::move(v); }
    const std::optional<std::string>& source() const { return source_; }
    void setSource(std::optional<std::string> v) { source_ = std::move(v); }
    const std::optional<std::string>& equipmentID() const { return equipmentID_; }
    void setEquipmentID(std::optional<std::string> v) { equipmentID_ = std::move(v); }
    const std::optional<std::string>& iseffective() const { return iseffective_; }
    void setIseffective(std::optional<std::string> v) { iseffective_ = std::move(v); }
    const std::optional<std::string>& addtionStr() const { return addtionStr_; }
    void setAddtionStr(std::optional<std::string> v) { addtionStr_ = std::move(v); }

private:
    std::optional<std::string> mainKey_;
    std::optional<std::string> keyID_;
    std::optional<std::string> checkTime_;
    std::optional<std::string> createTime_;
    std::optional<std::string> userID_;
    std::optional<std::string> personID_;
    std::optional<std::string> state_;
    std::optional<std::string> measure_;
    std::optional<std::string> measureTime_;
    std::optional<std::string> source_;
    std::optional<std::string> equipmentID_;
    std::optional<std::string> iseffective_;
    std::optional<std::string> addtionStr_;
};

inline std::span<const server_record::Field<BloodSugarModel>> BloodSugarModel::serverFields() {
    static constexpr server_record::Field<BloodSugarModel> kFields[] = {
        {"XTPID", &BloodSugarModel::keyID_},
        {"JCSJ", &BloodSugarModel::checkTime_},
        {"XGSJ", &BloodSugarModel::createTime_},
        {"JGTS", &BloodSugarModel::state_},
        {"XTZ", &BloodSugarModel::measure_},
        {"XTZLX", &BloodSugarModel::measureTime_},
        {"LRBZ", &BloodSugarModel::source_},
        {"SBID", &BloodSugarModel::equipmentID_},
        {"YXBZ", &BloodSugarModel::iseffective_},
    };
    return kFields;
}
