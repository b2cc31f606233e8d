#pragma once
// 填写姓名 for gene-test reports: the reports under the typed name and the account's own
// mobile number, stored under the account (kind "基因报告"); 2 s after "添加成功" the screen
// returns to the root.
#include "reports/clinical/ChemicalCheckNameViewController.h"

class GeneCheckNameViewController : public ChemicalCheckNameViewController {
public:
    std::string className() const override { return "GeneCheckNameViewController"; }
    void checkLoginOrRegister() override;
};
