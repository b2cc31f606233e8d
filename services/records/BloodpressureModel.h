#pragma once
// One blood-pressure reading (see ServerReading): state is the grade ("1" to "6"),
// systolic and diastolic are mmHg, heartrate beats per minute.
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/core/Value.h"
#include "services/records/ServerReading.h"
#include "services/records/ServerRecordText.h"

class BloodpressureModel : public ServerReading {
public:
    // A reading from one WLW_SBCL_XY record of a reply, as BloodSugarModel reads its own.
    static BloodpressureModel fromServerRecord(const pf::Value& record, const std::optional<std::string>& HYBH,
                                               const std::optional<std::string>& CYBH) {
        return server_record::fromParsedRecord<BloodpressureModel>(record, HYBH, CYBH);
    }
    // The elements of a record (WLW_SBCL_XY) and the fields they fill; CYID and CJSJ are not read.
    static std::span<const server_record::Field<BloodpressureModel>> serverFields();

    const std::optional<std::string>& systolic() const { return systolic_; }
    void setSystolic(std::optional<std::string> v) { systolic_ = std::move(v); }
    const std::optional<std::string>& diastolic() const { return diastolic_; }
    void setDiastolic(std::optional<std::string> v) { diastolic_ = std::move(v); }
    const std::optional<std::string>& heartrate() const { return heartrate_; }
    void setHeartrate(std::optional<std::string> v) { heartrate_ = std::move(v); }

private:
    std::optional<std::string> systolic_;
    std::optional<std::string> diastolic_;
    std::optional<std::string> heartrate_;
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
