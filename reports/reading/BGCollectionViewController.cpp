#include "reports/reading/BGCollectionViewController.h"

#include <algorithm>

#include "screens/Theme.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "reports/archive/CAReportCollectionViewCell.h"
#include "reports/archive/HReportSql3.h"
#include "reports/archive/HandleHRSQL.h"
#include "reports/reading/ReadingCardView.h"
#include "reports/reading/ReadingSupport.h"

namespace {

// The card each report is shown with.
using ReportCard = CAReportCollectionViewCell;

bool isExamKind(const std::optional<std::string>& kind) {
    return !kind || kind->empty() || *kind == "(null)" || *kind == "<null>";
}

}  // namespace

void BGCollectionViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    titleLbl()->setText(kTitle);
    leftBarButton()->setImage(pf::Image::imageNamed("OB_BackBtn_N"), pf::ControlState::Normal);
    const pf::Size screen = pf::Screen::main().size();
    collection_ = std::make_shared<pf::CollectionView>(
        pf::Rect(0, kBarHeight, screen.width, screen.height - kBarHeight - kButtonBarHeight));
    collection_->setBackgroundColor(theme::kScreenBackground);
    collection_->registerClass<ReportCard>(kCardIdentifier);
    collection_->setDataSource(this);
    collection_->setDelegate(this);
    view()->addSubview(collection_);

    emptyLabel_ = ReadingCardView::textLabel("还没有可以对比的报告", 15, pf::Color::rgb(150, 150, 150));
    emptyLabel_->setTextAlignment(pf::TextAlignment::Center);
    emptyLabel_->setFrame(pf::Rect(0, kBarHeight + 60, screen.width, 30));
    view()->addSubview(emptyLabel_);

    auto bar = std::make_shared<pf::View>(
        pf::Rect(0, screen.height - kButtonBarHeight, screen.width, kButtonBarHeight));
    bar->setBackgroundColor(pf::Color::whiteColor());
    compareButton_ = std::make_shared<pf::Button>(pf::Rect(15, 10, screen.width - 30, kButtonBarHeight - 20));
    compareButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    compareButton_->titleLabel()->setFont(pf::Font::systemFont(17));
    compareButton_->layer().setCornerRadius(6);
    compareButton_->addTarget(this, [this](pf::Control&) { compare(); }, pf::ControlEvents::TouchUpInside);
    bar->addSubview(compareButton_);
    view()->addSubview(bar);

    loadReports();
    render();
}

void BGCollectionViewController::loadReports() {
    const auto account = pf::UserDefaults::standard().stringForKey("SQL__LOCAL_HYBH");
    reports_.clear();
    if (account && !account->empty()) {
        const bool exam = isExamKind(BGLX_);
        for (HRInfo& row : HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(account)) {
            if (exam ? isExamKind(row.YLZD4()) : row.YLZD4() == BGLX_) reports_.push_back(std::move(row));
        }
    }
    flags_.assign(reports_.size(), true);
    collection_->reloadData();
}

std::size_t BGCollectionViewController::chosenCount() const {
    return std::size_t(std::count(flags_.begin(), flags_.end(), false));
}

void BGCollectionViewController::render() {
    const std::size_t n = chosenCount();
    compareButton_->setTitle(n ? "对比分析（已选" + std::to_string(n) + "份）" : "对比分析", pf::ControlState::Normal);
    compareButton_->setBackgroundColor(n >= 2 ? theme::kBrand : pf::Color::rgb(180, 200, 215));
    emptyLabel_->setHidden(!reports_.empty());
}

int BGCollectionViewController::numberOfItems(pf::CollectionView&, int) { return int(reports_.size()); }

std::shared_ptr<pf::CollectionViewCell> BGCollectionViewController::cellForItem(pf::CollectionView& cv,
                                                                               const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<ReportCard>(cv.dequeueReusableCellWithReuseIdentifier(kCardIdentifier, path));
    const auto i = std::size_t(path.item());
    cell->setModelDic(HandleHRSQL::HRSQLInitDictionaryUseHRInfo(reports_.at(i)));
    cell->setHidden(flags_.at(i));
    cell->setIndexPath(path);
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
    const double w = (cv.bounds().width() - 30) / 2;
    return pf::Size{w, w * 1.3};
}

void BGCollectionViewController::compare() {
    const std::size_t n = chosenCount();
    if (n < 2) {
        ReadingSupport::toast(*view(), "请至少选择两份报告进行对比分析");
        return;
    }
    std::string dates;
    for (std::size_t i = 0; i < reports_.size(); ++i)
        if (!flags_[i]) dates += (dates.empty() ? "" : "、") + reports_[i].TJRQ().value_or("");
    ReadingSupport::toast(*view(), "已选择" + std::to_string(n) + "份报告（" + dates + "）");
}
