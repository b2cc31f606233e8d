/*
 * Puts a strip of titles above a pager and keeps the two in step. A call from the strip turns the
 * pager, a call from the pager selects a title, and a choice in the drop-down list does both. The
 * strip, the pager and the list all take their titles from titleArray(), so a list row equals its
 * page number, and the title's tag is that number plus TopScrollVIew::kFirstTag. The handlers use
 * both views without a null check, so buildViews has to run before them.
 */
#include "reports/clinical/GeneticPEViewController.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "reports/clinical/gene/GeneTheme.h"
#include "screens/Theme.h"

namespace {

const pf::Color kBackground = theme::kScreenBackground;
const pf::Color kStripLine = pf::Color::rgb(103, 191, 239);
constexpr double kGeneStripHeight = TopScrollVIew::kHeight;
constexpr const char* kListCell = "geneSectionCell";

}  // namespace

const std::vector<std::string>& GeneticPEViewController::titleArray() {
    if (titleArray_.empty()) titleArray_ = {"结果总览", "DNA测序结果", "质量控制", "检测信息", "科普知识"};
    return titleArray_;
}

// The strip and the pager must exist before their delegates are set. The button is added last so
// that it lies over the right end of the strip.
void GeneticPEViewController::buildViews() {
    view()->setBackgroundColor(kBackground);
    contentView()->setBackgroundColor(kBackground);
    initTopScrollView();
    initRsultOverallView();
    addOveralButton();
    mainScrollView_->setMainDelegate(this);
    topScrollView_->setTopViewDelegate(this);
}

void GeneticPEViewController::initTopScrollView() {
    const double W = contentView()->bounds().width();
    // The frame spans all the titles plus one column for the drop-down button, so with five titles
    // it is 5 * titleWidth + kDropDownColumn.
    const double width = double(titleArray().size()) * TopScrollVIew::titleWidth(W) + TopScrollVIew::kDropDownColumn;
    topScrollView_ = std::make_shared<TopScrollVIew>(pf::Rect(0, 0, width, kGeneStripHeight), titleArray());
    topScrollView_->setDelegate(this);
    topScrollView_->setBackgroundColor(pf::Color::whiteColor());
    topScrollView_->addSubview(gene_theme::line(pf::Rect(0, 0, width, 1), kStripLine));
    topScrollView_->addSubview(gene_theme::line(pf::Rect(0, kGeneStripHeight - 1, width, 1), kStripLine));
    contentView()->addSubview(topScrollView_);
}

void GeneticPEViewController::initRsultOverallView() {
    const pf::Rect content = contentView()->bounds();
    mainScrollView_ = std::make_shared<MainScrollView>(
        pf::Rect(0, kGeneStripHeight, content.width(), content.height() - kGeneStripHeight), titleArray());
    // The row goes in before initWithSubViews, so it is already there when the pager builds its
    // pages.
    mainScrollView_->setReportRow(reportRow_);
    mainScrollView_->initWithSubViews();
    // The factor 5 is the number of titles; a sixth page would need a longer line here.
    mainScrollView_->addSubview(gene_theme::line(pf::Rect(0, 0, 5 * content.width(), 2), gene_theme::kLine));
    contentView()->addSubview(mainScrollView_);
}

void GeneticPEViewController::addOveralButton() {
    const double W = contentView()->bounds().width();
    // Starting at y 1 leaves the strip's upper line visible above the button. On a 320 wide screen
    // it covers x 277 to 320.
    overalBtn_ = std::make_shared<pf::Button>(pf::Rect(W - 43, 1, 43, 42));
    overalBtn_->setBackgroundColor(pf::Color::whiteColor());
    overalBtn_->setImage(pf::Image::imageNamed("基因new_03.png"), pf::ControlState::Normal);
    overalBtn_->setImage(pf::Image::imageNamed("基因new_03.png"), pf::ControlState::Selected);
    overalBtn_->setImage(pf::Image::imageNamed("22-ios_03.png"), pf::ControlState::Highlighted);
    overalBtn_->addTarget(this, [this](pf::Control& c) { overalBtnAction(static_cast<pf::Button&>(c)); },
                          pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(overalBtn_);
}

// The button's selected flag is the open state of the list, so it is flipped first and then read.
// The shade and the list are made on the first opening and reused afterwards. The shade is added
// before the list, which therefore lies on top and receives its own taps.
void GeneticPEViewController::overalBtnAction(pf::Button& button) {
    button.setSelected(!button.isSelected());
    if (!button.isSelected()) return hidenShelterView();
    const pf::Rect content = contentView()->bounds();
    if (!shelterView_) {
        shelterView_ = std::make_shared<pf::View>(
            pf::Rect(0, kGeneStripHeight, content.width(), content.height() - kGeneStripHeight));
        shelterView_->setBackgroundColor(pf::Color::black().withAlpha(0.5));
        shelterView_->addGestureRecognizer(
            std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { hidenShelterView(); }));
        const double T = TopScrollVIew::titleWidth(content.width());
        // The height of 220 fits exactly five rows of 44; another title would make the list
        // scroll.
        tableView_ = std::make_shared<pf::TableView>(pf::Rect(content.width() - T, kGeneStripHeight, T, kDropDownHeight),
                                                     pf::TableViewStyle::Plain);
        tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
        tableView_->setDataSource(this);
        tableView_->setDelegate(this);
    }
    contentView()->addSubview(shelterView_);
    contentView()->addSubview(tableView_);
}

// May run before the list was ever opened, hence the null checks. Clearing the flag matters: left
// set, the next tap on the button would count as a closing one.
void GeneticPEViewController::hidenShelterView() {
    if (shelterView_) shelterView_->removeFromSuperview();
    if (tableView_) tableView_->removeFromSuperview();
    if (overalBtn_) overalBtn_->setSelected(false);
}

void GeneticPEViewController::mainViewSetScrollViewContentOffsetToPage(std::int64_t page) {
    mainScrollView_->setScrollViewContentOffsetToPage(page);
}

void GeneticPEViewController::mainScrollViewScrollWithTag(std::int64_t tag) {
    topScrollView_->setScrollViewContentOffsetToTopBtnTag(tag);
}

void GeneticPEViewController::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    mainScrollView_->setScrollViewContentOffsetToPage(0);
    topScrollView_->setScrollViewContentOffsetToTopBtnTag(TopScrollVIew::kFirstTag);
}

// Only x returns to 0; the other frame values are kept.
void GeneticPEViewController::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    pf::Rect f = topScrollView_->frame();
    topScrollView_->setFrame(pf::Rect(0, f.y(), f.width(), f.height()));
}

int GeneticPEViewController::numberOfRows(pf::TableView&, int) { return int(titleArray().size()); }

std::shared_ptr<pf::TableViewCell> GeneticPEViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = tv.dequeueReusableCellWithIdentifier(kListCell);
    if (!cell) {
        cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, kListCell);
        const double T = tv.bounds().width();
        auto label = std::make_shared<pf::Label>(pf::Rect(0, 0, T, 43));
        label->setTag(1);
        label->setTextAlignment(pf::TextAlignment::Center);
        label->setFont(pf::Font::boldSystemFont(13));
        cell->contentView()->addSubview(label);
        cell->contentView()->addSubview(gene_theme::line(pf::Rect(0, 43, T, 1), gene_theme::kLine));
    }
    // The text is set outside the creation branch because a reused cell still carries the title of
    // its earlier row.
    if (auto* label = dynamic_cast<pf::Label*>(cell->contentView()->viewWithTag(1)))
        label->setText(titleArray()[std::size_t(path.row)]);
    return cell;
}

// Row 2, for example, selects the title tagged kFirstTag + 2 and turns the pager to page 2.
void GeneticPEViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    hidenShelterView();
    topScrollView_->setScrollViewContentOffsetToTopBtnTag(TopScrollVIew::kFirstTag + path.row);
    mainScrollView_->setScrollViewContentOffsetToPage(path.row);
}
