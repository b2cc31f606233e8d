#pragma once
// One blood-sugar reading (see ServerReading): state is the level text (偏低, 正常, 偏高);
// measure is mmol/L; measureTime is the measuring kind ("0" fasting, "1" to "3" hours after
// a meal).
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/core/Value.h"
#include "services/records/ServerReading.h"
#include "services/records/ServerRecordText.h"

class BloodSugarModel : public ServerReading {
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

    const std::optional<std::string>& measure() const { return measure_; }
    void setMeasure(std::optional<std::string> v) { measure_ = std::move(v); }
    const std::optional<std::string>& measureTime() const { return measureTime_; }
    void setMeasureTime(std::optional<std::string> v) { measureTime_ = std::move(v); }

private:
    std::optional<std::string> measure_;
    std::optional<std::string> measureTime_;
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
