#pragma once
// 填写姓名 for the medical records of the partner medical-record system: the operator's
// service names the partner visits under the typed name and the account's own mobile
// number, and each visit's record is then asked of the partner system, all at once. Each
// record found is stored under the account and filed under the account holder (member "0"
// when the account has none), its whole record kept as the row's cached detail (replaced
// when found again), with "添加成功"; a partner reply without the record says "数据错误".
//
// The busy indicator stays until every visit's reply has come; 2 s later the screen returns
// to the root when at least one record was stored, else it stays with the failures told.
#include <string>

#include "reports/clinical/ChemicalCheckNameViewController.h"

class MedicalCheckNameViewController : public ChemicalCheckNameViewController {
public:
    std::string className() const override { return "MedicalCheckNameViewController"; }
    void checkLoginOrRegister() override;

    const std::string& HYBH() const { return HYBH_; }
    const std::string& CYBH() const { return CYBH_; }

private:
    void downloadData(const std::vector<clinical_calls::PartnerVisit>& visits);
    std::string HYBH_, CYBH_;
};
