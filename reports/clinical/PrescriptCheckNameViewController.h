#pragma once
// 填写姓名 for outpatient prescriptions of the partner medical-record system: the
// operator's service names the partner visits under the typed name and the account's own
// mobile number, and each visit's prescription is then asked of the partner system, all at
// once. Each prescription found is stored under the account (kind "门诊处方", marked as a
// partner row) and filed under the account holder (member "0" when the account has none),
// with "添加成功"; the reply of the list's last visit, when it stores, takes the screen to the
// root 2 s later. A partner reply without a prescription says so and stores nothing.
#include <string>

#include "reports/clinical/ChemicalCheckNameViewController.h"

class PrescriptCheckNameViewController : public ChemicalCheckNameViewController {
public:
    static constexpr const char* kNoVisits = "未能添加电子病历,请检查姓名是否输入正确";
    std::string className() const override { return "PrescriptCheckNameViewController"; }
    void checkLoginOrRegister() override;

    const std::string& HYBH() const { return HYBH_; }
    const std::string& CYBH() const { return CYBH_; }

private:
    void downloadData(const std::vector<clinical_calls::PartnerVisit>& visits);
    std::string HYBH_, CYBH_;
};
