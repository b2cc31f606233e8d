#pragma once
// The editor of a fixed-item report ("编辑报告"), opened from the report's reading screen:
// the report header form (member, kind preset "体检报告", exam date, institution) above the
// 13-line grid with a field ("点击输入", decimal pad) in each line's result column, filled
// from the report. A tap on a line opens its item's interpretation; a touch on the grid
// closes the keyboard, and the scroll view lifts the field being edited clear of it.
// "保存" hands the 13 values (empty texts for empty fields) to the base's save road.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "reports/entry/VKNEditReportBaseViewController.h"

class VKNExcelView;

class VKNTxtEditReportViewController : public VKNEditReportBaseViewController, public pf::TextFieldDelegate {
public:
    static constexpr double kKeyboardLift = 226;

    explicit VKNTxtEditReportViewController(std::shared_ptr<PersonPhysicalReportInfo> report)
        : VKNEditReportBaseViewController(std::move(report)) {}
    std::string className() const override { return "VKNTxtEditReportViewController"; }

    const std::vector<std::shared_ptr<pf::TextField>>& editList() const { return editList_; }
    pf::ScrollView* custView() const { return custView_.get(); }
    VKNExcelView* excelView() const { return excelView_.get(); }

    void refreshReportData() override;
    void doSaveButtionClik() override;

    bool textFieldShouldBeginEditing(pf::TextField&) override { return true; }
    void textFieldDidBeginEditing(pf::TextField& field) override;
    void textFieldDidEndEditing(pf::TextField& field) override;
    bool textFieldShouldReturn(pf::TextField& field) override;

private:
    void buildViews() override;
    void layoutView();
    void labelTap(int lineTag);
    void animateTextField(pf::TextField& field, bool up);

    std::shared_ptr<pf::ScrollView> custView_;
    std::shared_ptr<VKNExcelView> excelView_;
    std::vector<std::shared_ptr<pf::TextField>> editList_;
    pf::TextField* actionTextField_ = nullptr;
};
