#pragma once
// One exam item on a reading screen: the item's name (with its reference range under it
// in small grey type when there is one), the result with its unit at the right, and for
// an abnormal result a mark beside it ("↑" or "异常" in red, "↓" in blue) on a light red
// row. Rows that open the item's interpretation end in a grey ">" and report taps.
#include <functional>
#include <memory>
#include <string>

#include "screens/Theme.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "records/HospitalReportDetail.h"

class ExamItemRowView : public pf::View {
public:
    static constexpr double kHeight = 50;

    struct Row {
        std::string name, range, result;
        ExamItemFlag flag = ExamItemFlag::Normal;
        bool opensInterpretation = true;
    };

    ExamItemRowView();
    std::string className() const override { return "ExamItemRowView"; }

    void show(const Row& row);
    const Row& row() const { return row_; }
    pf::Label* resultLabel() const { return result_.get(); }
    pf::Label* flagLabel() const { return flag_.get(); }

    static pf::Color abnormalRed() { return theme::kAbnormalHigh; }
    static pf::Color lowBlue() { return theme::kAbnormalLow; }

    std::function<void(const Row&)> onTap;

    pf::Size sizeThatFits(pf::Size size) const override { return pf::Size{size.width, kHeight}; }
    void layoutSubviews() override;

private:
    Row row_;
    std::shared_ptr<pf::Label> name_, range_, result_, flag_, chevron_;
    std::shared_ptr<pf::View> line_;
};
