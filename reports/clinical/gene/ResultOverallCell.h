#pragma once
// One row of the gene report's result overview: the disease name, the member's index and,
// on disease rows, an arrow over a transparent button that opens the disease. The title
// row shows 疾病名称 / 遗传风险值% / 详情 in #5FB8EE with no arrow or button; a disease row
// shows its name in #746666 and its index in the colour of its tab (riskType 0 高风险
// #F04E57, 1 中风险 #64B77E, 2 低风险 #49A2F1, 3 能力 #746666). The button's tag is the
// row + 100; a tap tells detailDelegate that tag. The delegate is held without owning it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ResultOveralDetailDelegate {
public:
    virtual ~ResultOveralDetailDelegate() = default;
    virtual void turnToResultOveralDetailViewControllerFromBtnTag(std::int64_t tag) { (void)tag; }
};

class ResultOverallCell : public pf::TableViewCell {
public:
    static constexpr double kRowHeight = 40;
    ResultOverallCell(pf::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "ResultOverallCell"; }

    bool isTitle() const { return isTitle_; }
    void setIsTitle(bool t) { isTitle_ = t; setNeedsLayout(); }
    std::int64_t riskType() const { return riskType_; }
    void setRiskType(std::int64_t t) { riskType_ = t; setNeedsLayout(); }
    void setDetailDelegate(ResultOveralDetailDelegate* d) { detailDelegate_.set(d); }
    void setDetailDelegate(std::weak_ptr<ResultOveralDetailDelegate> d) { detailDelegate_.set(std::move(d)); }

    pf::Label& nameLabel() const { return *nameLabel_; }
    pf::Label& riskLabel() const { return *riskLabel_; }
    pf::Label& detailLabel() const { return *detailLabel_; }
    pf::Button& detailBtn() const { return *detailBtn_; }
    pf::ImageView& arrowImg() const { return *arrowImg_; }

    void layoutSubviews() override;
    void detailBtnAction(pf::Button& button);

private:
    void loadSubView();

    bool isTitle_ = false;
    std::int64_t riskType_ = 0;
    std::shared_ptr<pf::View> leftLine_, rightLine_, horiLine_, line1_, line2_;
    std::shared_ptr<pf::Label> nameLabel_, riskLabel_, detailLabel_;
    std::shared_ptr<pf::Button> detailBtn_;
    std::shared_ptr<pf::ImageView> arrowImg_;
    pf::DelegateRef<ResultOveralDetailDelegate> detailDelegate_;
};
