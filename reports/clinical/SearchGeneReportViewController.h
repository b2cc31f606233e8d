#pragma once
// Gene-test reports by account: the institution is fixed (国家人类基因组南方研究中心, its
// field cannot be changed); the member types the account and password it gave him and taps
// 下一步. The password travels as typed, as the gene-test service asks it. Every report
// found is stored under the account (kind "基因报告") and, 2 s after "添加成功", the screen
// returns to the root.
#include <string>

#include "platform/core/WeakHandles.h"
#include "screens/SearchReportViewController.h"
#include "reports/clinical/ClinicalCalls.h"
#include "reports/clinical/ClinicalFinding.h"

class SearchGeneReportViewController : public SearchReportViewController {
public:
    static constexpr const char* kInstitution = "国家人类基因组南方研究中心";
    static constexpr const char* kInstitutionNumber = "625";
    std::string className() const override { return "SearchGeneReportViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void checkLoginOrRegister() override;

    // A gene search's result (the reports found as rows): the reports stored under the
    // account; what the member sees.
    static clinical_finding::Outcome reportsFound(const ServiceResult<clinical_calls::Rows>& result, const std::string& account,
                                                  const char* notFound);

private:
    pf::WeakHandles handles_{this};
};
