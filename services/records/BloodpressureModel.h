#pragma once
// One blood-pressure reading. Every field is text and absent until set; the fields mean
// what they mean in a blood-sugar reading, except state (grade "1" to "6"), systolic and
// diastolic (mmHg) and heartrate (beats per minute).
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/core/Value.h"
#include "services/records/ServerRecordText.h"

class BloodpressureModel {
public:
    // A reading from one WLW_SBCL_XY record of a reply, as BloodSugarModel reads its own.
    static BloodpressureModel fromServerRecord(const pf::Value& record, const std::optional<std::string>& HYBH,
                                               const std::optional<std::string>& CYBH) {
        return server_record::fromParsedRecord<BloodpressureModel>(record, HYBH, CYBH);
    }
    // The elements of a record (WLW_SBCL_XY) and the fields they fill; CYID and CJSJ are not read.
    static std::span<const server_record::Field<BloodpressureModel>> serverFields();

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
    const std::optional<std::string>& systolic() const { return systolic_; }
    void setSystolic(std::optional<std::string> v) { systolic_ = std::move(v); }
    const std::optional<std::string>& diastolic() const { return diastolic_; }
    void setDiastolic(std::optional<std::string> v) { diastolic_ = std::move(v); }
    const std::optional<std::string>& heartrate() const { return heartrate_; }
    void setHeartrate(std::optional<std::string> v) { heartrate_ = std::move(v); }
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
    std::optional<std::string> systolic_;
    std::optional<std::string> diastolic_;
    std::optional<std::string> heartrate_;
    std::optional<std::string> source_;
    std::optional<std::string> equipmentID_;
    std::optional<std::string> iseffective_;
    std::optional<std::string> addtionStr_;
};

inline std::span<const server_record::Field<BloodpressureModel>> BloodpressureModel::serverFields() {
    static constexpr server_record::Field<BloodpressureModel> kFields[] = {
        {"XYPID", &BloodpressureModel::keyID_},
        {"JCSJ", &BloodpressureModel::checkTime_},
        {"XGSJ", &BloodpressureModel::createTime_},
        {"XYDJID", &BloodpressureModel::state_},
        {"SSY", &BloodpressureModel::systolic_},
        {"SZY", &BloodpressureModel::diastolic_},
        {"ML", &BloodpressureModel::heartrate_},
        {"LRBZ", &BloodpressureModel::source_},
        {"SBID", &BloodpressureModel::equipmentID_},
        {"YXBZ", &BloodpressureModel::iseffective_},
    };
    return kFields;
}
