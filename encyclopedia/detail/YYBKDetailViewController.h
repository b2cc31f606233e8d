#pragma once
// The page of one medicine, read like a package insert: its name as the title, the head
// block (picture, name, pack size, kind badges), twelve openable sections of insert
// text from 主要成分 to 性状, all closed at first, the bottom block of five facts, and the
// collect-and-share bar over the foot of the page. The openers (a category's or a name's
// medicine list, the server search, the collected entries) set the medicine's number and
// name and push the page.
//
// Loading shows "正在努力加载" and asks for the medicine's record with the member's number.
// A reply without the record builds the page empty (placeholder picture, blank sections,
// every fact "暂未更新，敬请期待", not collected); a failed request, or a reply that cannot be
// read, shows "网络不给力" and leaves the page empty.
//
// Measures: the head block 1 point under the bar, the first title row 10 points under it,
// rows 40 high; an open text 10 under its row and the next row 10 under the text; a closed
// text has no height and the next row follows directly; the bottom block 15 points under
// the last text, and the content 40 points beyond it.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/detail/EncyDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailBottomView.h"
#include "encyclopedia/detail/YYBKDetailHeadView.h"
#include "encyclopedia/detail/ZZBKDetailCell.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class YYBKDetailCenterCell : public ZZBKDetailCell {
public:
    static constexpr double kHeight = 40;
    YYBKDetailCenterCell(const std::string& title, int tag);
    std::string className() const override { return "YYBKDetailCenterCell"; }
};

class YYBKDetailViewController : public EncyDetailViewController {
public:
    static constexpr const char* kCollectType = "2";
    static constexpr const char* kShareType = "4";
    static constexpr int kSections = 12;

    YYBKDetailViewController();
    std::string className() const override { return "YYBKDetailViewController"; }

    const std::optional<std::string>& YPXXBH() const { return YPXXBH_; }
    void setYPXXBH(std::optional<std::string> v) { YPXXBH_ = std::move(v); }
    const std::optional<std::string>& YPMC() const { return YPMC_; }
    void setYPMC(std::optional<std::string> v) { YPMC_ = std::move(v); }

    static const std::array<const char*, kSections>& titleArray();
    pf::ScrollView* backScrollView() const { return backScrollView_.get(); }
    pf::View* containerView() const { return containerView_.get(); }
    YYBKDetailHeadView* headView() const { return headView_.get(); }
    YYBKDetailBottomView* bottomView() const { return bottomView_.get(); }
    YYBKDetailCenterCell* titleRow(int i) const { return rows_[std::size_t(i)].get(); }
    pf::Label* textLabel(int i) const { return texts_[std::size_t(i)].get(); }

    void toggleSection(int i);

private:
    void buildViews() override;
    std::optional<std::string> entryNumber() const override { return YPXXBH_; }
    void showRecord(const MedicineDetail& record);
    void layoutContent();

    std::optional<std::string> YPXXBH_, YPMC_;
    std::shared_ptr<pf::ScrollView> backScrollView_;
    std::shared_ptr<pf::View> containerView_;
    std::shared_ptr<YYBKDetailHeadView> headView_;
    std::shared_ptr<YYBKDetailBottomView> bottomView_;
    std::array<std::shared_ptr<YYBKDetailCenterCell>, kSections> rows_;
    std::array<std::shared_ptr<pf::Label>, kSections> texts_;
    pf::WeakHandles handles_{this};
};
