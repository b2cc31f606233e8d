#pragma once
// 填写姓名 for lab sheets: the member types the name he registered at the hospital; the
// lab-sheet service finds the sheets under that name and the account's own mobile number.
// Every sheet found is stored under the account (kind "检验单") and the first one opens; the
// server's message is shown first; nothing found, a refusal or no reply is told and the
// screen stays. The base of the other find-by-name screens of the clinical kinds, which
// keep its name field and replace the search.
#include <functional>
#include <string>

#include "platform/core/WeakHandles.h"
#include "screens/HealthCheckNameViewController.h"
#include "reports/clinical/ClinicalCalls.h"
#include "reports/clinical/ClinicalFinding.h"
#include "services/ServiceResult.h"

class ChemicalCheckNameViewController : public HealthCheckNameViewController {
public:
    static constexpr const char* kPlaceholder = "请输入在医院登记的姓名";
    std::string className() const override { return "ChemicalCheckNameViewController"; }
    void addNavBarBelowView() override;
    void checkLoginOrRegister() override;

    // The reply of a lab-sheet search (QueryJYDByPWD or QueryJYDByMobile, judged by its
    // "Status"): the sheets found stored under the account, and what the member sees.
    static clinical_finding::Outcome sheetsFound(const ServiceResult<clinical_calls::LabSheetsFound>& result,
                                                 const std::string& account,
                                                 const char* notFound);

protected:
    // The typed name as it stands (spaces kept); "" after the toast asking for it.
    std::string typedName();
    // The partner system's visits under the typed name and the account's mobile number
    // (QueryBLList), with the busy indicator showing; `download` runs with them on this
    // screen. No visits, a refusal or no reply is told (`noVisits` for none) and the
    // indicator removed.
    void findPartnerVisits(const char* noVisits,
                           std::function<void(const std::vector<clinical_calls::PartnerVisit>&)> download);
    pf::WeakHandles handles_{this};
};
