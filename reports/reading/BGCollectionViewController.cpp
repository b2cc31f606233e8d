/*
 * Lists the signed-in account's reports of one kind as cards and lets the member mark those to
 * compare. loadReports fills reports_ and flags_ together, and the cells and compare read both by
 * the same index. A flag is true while its report is not chosen, so a tap flips it, reloads that
 * card and calls render to bring the button up to date.
 */
#include "reports/reading/BGCollectionViewController.h"

#include <algorithm>

#include "foundation/SignedInAccount.h"
#include "screens/Theme.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "records/HandleHRSQL.h"
#include "screens/CAReportCollectionViewCell.h"
#include "reports/reading/ReadingCardView.h"
#include "reports/reading/ReadingSupport.h"

namespace {

// A report kind may be missing, empty or the text of a printed null; these four forms count as one
// kind.
bool isExamKind(const std::optional<std::string>& kind) {
    return !kind || kind->empty() || *kind == "(null)" || *kind == "<null>";
}

}  // namespace

void BGCollectionViewController::buildViews() {
    auto root = contentView();
    const pf::Size screen = root->bounds().size;
    collection_ = std::make_shared<pf::CollectionView>(pf::Rect(0, 0, screen.width, screen.height - kButtonBarHeight));
    collection_->setBackgroundColor(theme::kScreenBackground);
    collection_->registerClass<CAReportCollectionViewCell>(kCardIdentifier);
    collection_->setDataSource(this);
    collection_->setDelegate(this);
    root->addSubview(collection_);

    emptyLabel_ = ReadingCardView::textLabel("还没有可以对比的报告", 15, theme::kNoteText);
    emptyLabel_->setTextAlignment(pf::TextAlignment::Center);
    emptyLabel_->setFrame(pf::Rect(0, 60, screen.width, 30));
    root->addSubview(emptyLabel_);

    auto bar = std::make_shared<pf::View>(
        pf::Rect(0, screen.height - kButtonBarHeight, screen.width, kButtonBarHeight));
    bar->setBackgroundColor(pf::Color::whiteColor());
    compareButton_ = std::make_shared<pf::Button>(pf::Rect(15, 10, screen.width - 30, kButtonBarHeight - 20));
    compareButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    compareButton_->titleLabel()->setFont(pf::Font::systemFont(17));
    compareButton_->layer().setCornerRadius(6);
    compareButton_->addTarget(this, [this](pf::Control&) { compare(); }, pf::ControlEvents::TouchUpInside);
    bar->addSubview(compareButton_);
    root->addSubview(bar);
    loadReports();
}

void BGCollectionViewController::loadReports() {
    const auto account = SignedInAccount::memberNumber();
    reports_.clear();
    if (account && !account->empty()) {
        const bool exam = isExamKind(BGLX_);
        for (HRInfo& row : HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(account)) {
            // With "(null)" asked for, a row whose kind is empty matches too; any other kind must
            // be exactly equal, so a row without a kind is then left out.
            if (exam ? isExamKind(row.YLZD4()) : row.YLZD4() == BGLX_) reports_.push_back(std::move(row));
        }
    }
    // The flags are set anew before the reload, because cellForItem reads both lists with at(),
    // which throws past the end. Earlier choices are dropped here.
    flags_.assign(reports_.size(), true);
    collection_->reloadData();
}

std::size_t BGCollectionViewController::chosenCount() const {
    return std::size_t(std::count(flags_.begin(), flags_.end(), false));
}

void BGCollectionViewController::render() {
    const std::size_t n = chosenCount();
    compareButton_->setTitle(n ? "对比分析（已选" + std::to_string(n) + "份）" : "对比分析", pf::ControlState::Normal);
    // Below two choices the button changes just its colour and can still be tapped; compare()
    // answers such a tap with a message.
    compareButton_->setBackgroundColor(n >= 2 ? theme::kBrand : pf::Color::rgb(180, 200, 215));
    emptyLabel_->setHidden(!reports_.empty());
}

int BGCollectionViewController::numberOfItems(pf::CollectionView&, int) { return int(reports_.size()); }

std::shared_ptr<pf::CollectionViewCell> BGCollectionViewController::cellForItem(pf::CollectionView& cv,
                                                                               const pf::IndexPath& path) {
    auto cell = cv.dequeueReusableCellWithReuseIdentifier(kCardIdentifier, path);
    const auto i = std::size_t(path.item());
    auto& card = static_cast<CAReportCollectionViewCell&>(*cell);
    card.setModelDic(HandleHRSQL::HRSQLInitDictionaryUseHRInfo(reports_.at(i)));
    card.setHidden(flags_.at(i));
    card.setIndexPath(path);
    return cell;
}

void BGCollectionViewController::didSelectItem(pf::CollectionView& cv, const pf::IndexPath& path) {
    const auto i = std::size_t(path.item());
    if (i >= flags_.size()) return;
    flags_[i] = !flags_[i];
    cv.reloadItemsAtIndexPaths({path});
    render();
}

pf::Size BGCollectionViewController::sizeForItem(pf::CollectionView& cv, const pf::IndexPath&) {
    // The 30 is the left inset, the right inset and the gap between two cards, 10 each: a view 320
    // wide gives cards 145 wide and 188.5 high.
    const double w = (cv.bounds().width() - 30) / 2;
    return pf::Size{w, w * 1.3};
}

void BGCollectionViewController::compare() {
    const std::size_t n = chosenCount();
    if (n < 2) {
        toast("请至少选择两份报告进行对比分析");
        return;
    }
    // The separator goes in once there is text before it: A and B become A、B. A report without an
    // exam date adds an empty text.
    std::string dates;
    for (std::size_t i = 0; i < reports_.size(); ++i)
        if (!flags_[i]) dates += (dates.empty() ? "" : "、") + reports_[i].TJRQ().value_or("");
    toast("已选择" + std::to_string(n) + "份报告（" + dates + "）");
}
