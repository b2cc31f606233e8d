#pragma once
// Outpatient prescriptions by hospital account: the member chooses the hospital, types the
// query account and password and taps 下一步 (the password leaves only as its digest). Every
// prescription found is stored under the account (kind "门诊处方") and, 2 s after "添加成功",
// the screen returns to the root. None found, a refusal or no reply is told and the screen
// stays.
#include <string>

#include "platform/core/WeakHandles.h"
#include "screens/SearchReportViewController.h"

class SearchPrescriptReportViewController : public SearchReportViewController {
public:
    std::string className() const override { return "SearchPrescriptReportViewController"; }
    void checkLoginOrRegister() override;

private:
    pf::WeakHandles handles_{this};
};
