#pragma once
// The reading of a fixed-item report: the report's information header over the 13-line
// grid with the stored values in the result column (an empty value shows nothing). A report
// that arrived with the report list carries no values yet: they are fetched once
// (GetReportDetial, items XMBH 1-13), shown and stored; a failure shows the network-failure text. The
// title is the kind the opener passes; "编辑" opens the fixed-item editor; back returns to
// the root of the stack.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WeakHandles.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "reports/entry/VKNReportBaseViewController.h"

class VKNExcelView;

class VKNTxtReportViewController : public VKNReportBaseViewController {
public:
    explicit VKNTxtReportViewController(std::shared_ptr<PersonPhysicalReportInfo> report)
        : VKNReportBaseViewController(std::move(report)) {}
    static std::shared_ptr<VKNTxtReportViewController> initWithReport(std::shared_ptr<PersonPhysicalReportInfo> report) {
        return std::make_shared<VKNTxtReportViewController>(std::move(report));
    }
    std::string className() const override { return "VKNTxtReportViewController"; }

    void setReportInfo(std::shared_ptr<PersonPhysicalReportInfo> report) override;
    // The value shown in line i.
    std::string valueText(std::size_t i) const;

private:
    void buildViews() override;
    void placeHeader();
    void showValues();
    void fetchValues();

    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<VKNExcelView> excelView_;
    std::vector<std::shared_ptr<pf::Label>> values_;
    pf::WeakHandles handles_{this};
};
