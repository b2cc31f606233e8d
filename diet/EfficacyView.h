#pragma once
// The efficacy page "功效选择", the diet home's first page: one white box per keyword group
// of the diet service (GetCXLBList), titled "<group>关键词" in red, its keywords as
// EfficacyButtons four to a row ((W - 20) / 4 wide, (W - 20) / 8 high), and a white bottom
// bar with the hint and the search button "cz".
//
// A tap on a keyword ticks it (its text appended to the choice) or unticks it (one entry
// of its text taken out), so the choice keeps the order of choosing. The search button
// hands the choice to the delegate; with nothing chosen it shows the alert "提示" /
// "请选择一个或者多个关键字" / "确定". The choice is kept for the page's life.
//
// The groups are asked for once, when the page is made. A reply with groups builds the
// page and is kept under "k_efficacy_gjz_array"; a reply without groups (an empty or absent
// list, whatever status it carries) builds nothing and says nothing; no answer, or a reply
// that does not read, builds the page from the kept groups, or, with none kept, says
// "网络不给力" over the page with "重新加载", which asks again.
#include <memory>
#include <string>
#include <vector>

#include "diet/DietRecords.h"
#include "foundation/ui/QRBPointOutView.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class EfficacyButton;

class EfficacyViewDelegate {
public:
    virtual ~EfficacyViewDelegate() = default;
    virtual void searchButtonClcik(pf::Button* sender, const std::vector<std::string>& params) = 0;
};

class EfficacyView : public pf::View, public QRBPointOutViewDelegate {
public:
    static constexpr const char* kStoreKey = "k_efficacy_gjz_array";
    static constexpr const char* kHint = "选功效找食材，可多选，来试一试吧！";
    static constexpr double kBottomBar = 45, kScrollFoot = 40, kSearchWidth = 80;

    EfficacyView();
    std::string className() const override { return "EfficacyView"; }
    EfficacyViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(EfficacyViewDelegate* d) { delegate_.set(d); }

    const std::vector<diet::KeywordGroup>& dataArray() const { return dataArray_; }
    const std::vector<std::string>& paramArray() const { return paramArray_; }
    pf::ScrollView* scrollView() const { return scrollView_.get(); }
    pf::View* container() const { return container_.get(); }
    pf::View* bottomView() const { return bottomView_.get(); }
    pf::Button* searchButton() const { return searchButton_.get(); }
    // The group boxes, in page order.
    const std::vector<std::shared_ptr<pf::View>>& boxes() const { return boxes_; }
    void layoutSubviews() override;
    // "重新加载" on the failure panel.
    void refurbishValue() override;

private:
    void supportingData();
    void initSubView();
    void showFailure(const std::string& text);
    void addSectionView(const diet::KeywordGroup& group);
    void addBottomView();
    void buttonClick(EfficacyButton& button);
    void searchButtonTapped(pf::Button& button);

    std::vector<diet::KeywordGroup> dataArray_;
    std::vector<std::string> paramArray_;
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::shared_ptr<pf::View> container_, lastView_, bottomView_;
    std::shared_ptr<pf::Button> searchButton_;
    std::shared_ptr<QRBPointOutView> failureView_;
    std::vector<std::shared_ptr<pf::View>> boxes_;
    pf::DelegateRef<EfficacyViewDelegate> delegate_;
    pf::WeakHandles handles_{this};
};
