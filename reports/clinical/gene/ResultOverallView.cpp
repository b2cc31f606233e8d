/*
 * Shows a report's diseases in four lists, one per tab, beside a column of tab buttons. The
 * diseases are filed into lists_ once they arrive, and userSelectBtnTag_ decides which list the
 * table reads. Row counts, cells and detail taps all go through selectedList, so a change of tab
 * is a new tag followed by a reload. A tap in a cell comes back through the delegate call as a
 * tag, which is turned into a place in that same list.
 */
#include "reports/clinical/gene/ResultOverallView.h"

#include "foundation/ui/UIView_Addtion.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "reports/clinical/gene/DetailViewController.h"
#include "reports/clinical/gene/GeneTheme.h"

namespace {

using namespace gene_theme;

const pf::Color kTabBlock = pf::Color::rgb(231, 231, 231);
const pf::Color kTabText = pf::Color::rgb(82, 82, 82);
const pf::Color kTabSelected = pf::Color::rgb(84, 184, 238);
// kTabStep is kTabHeight + kSeparator, 75 + 5; change them together or the tabs and the separators
// drift apart.
constexpr double kTabColumn = 35, kBlockHeight = 37, kSeparator = 5, kTabHeight = 75, kTabStep = 80;
constexpr const char* kIdentifier = "overallCell";

std::shared_ptr<pf::ImageView> picture(const char* name, pf::Rect frame) {
    auto v = std::make_shared<pf::ImageView>(frame);
    v->setImage(pf::Image::imageNamed(name));
    return v;
}

}  // namespace

ResultOverallView::ResultOverallView(pf::Rect frame) : pf::View(frame) {
    const pf::Size screen = pf::Screen::main().size();
    const double W = screen.width, pageHeight = frame.height();
    setBackgroundColor(kPageBackground);

    auto column = std::make_shared<pf::View>(pf::Rect(0, 0, kTabColumn, pageHeight));
    column->setBackgroundColor(pf::Color::clear());
    auto block = line(pf::Rect(0, 0, kTabColumn, kBlockHeight), kTabBlock);
    block->addSubview(picture("5.png", pf::Rect(8, 8, 19, 25)));
    column->addSubview(block);
    column->addSubview(picture("0.png", pf::Rect(0, kBlockHeight, kTabColumn, kSeparator)));
    // The first tab starts at 37 + 5 = 42, so the four tabs have their tops at 42, 122, 202 and
    // 282.
    const double first = kBlockHeight + kSeparator;
    for (std::size_t i = 0; i < 4; ++i) {
        const double y = first + kTabStep * double(i);
        auto tab = std::make_shared<pf::Button>(pf::Rect(0, y, kTabColumn, kTabHeight));
        // The tag carries the list's index: selectedList subtracts kFirstTab to find the list
        // again.
        tab->setTag(int(kFirstTab + std::int64_t(i)));
        // The narrow column wraps the title at its blanks, one character a line.
        tab->setTitle(kTabTitles[i], pf::ControlState::Normal);
        tab->titleLabel()->setNumberOfLines(3);
        tab->titleLabel()->setTextAlignment(pf::TextAlignment::Center);
        tab->titleLabel()->setFont(pf::Font::boldSystemFont(16));
        tab->setTitleColor(kTabText, pf::ControlState::Normal);
        tab->setTitleColor(kTabSelected, pf::ControlState::Highlighted);
        tab->setTitleColor(kTabSelected, pf::ControlState::Selected);
        tab->setBackgroundColor(kTabBlock);
        tab->setBackgroundImage(pf::Image::imageNamed("结果总览1.png"), pf::ControlState::Selected);
        // This has to agree with the starting value of userSelectBtnTag_, which is kFirstTab.
        tab->setSelected(i == 0);
        tab->addTarget(this, [this](pf::Control& c) { riskAction(static_cast<pf::Button&>(c)); },
                       pf::ControlEvents::TouchUpInside);
        column->addSubview(tab);
        column->addSubview(picture("0.png", pf::Rect(0, y + kTabHeight, kTabColumn, kSeparator)));
        tabs_[i] = tab;
    }
    // Continues the column's grey below the last separator, from 42 + 4 * 80 = 362.
    column->addSubview(line(pf::Rect(0, first + 4 * kTabStep, kTabColumn, screen.height - 400), kTabBlock));
    addSubview(column);

    // The table starts 5 points right of the 35-point column and ends 5 points before the screen's
    // edge: on a width of 320 it runs from 40 to 315. ResultOverallCell uses the same W - 45 for
    // its columns.
    const pf::Rect table(40, 10, W - 45, pageHeight - 10);
    tableView_ = std::make_shared<pf::TableView>(table, pf::TableViewStyle::Plain);
    tableView_->setBackgroundColor(pf::Color::whiteColor());
    tableView_->setAllowsSelection(false);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    tableView_->registerClass<ResultOverallCell>(kIdentifier);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    addSubview(tableView_);
    addSubview(line(pf::Rect(table.x() - 1, table.y(), 1, table.height()), kLine));
    addSubview(line(pf::Rect(table.maxX() + 1, table.y(), 1, table.height()), kLine));
    addSubview(line(pf::Rect(table.x(), table.y() - 1, table.width(), 1), kLine));
}

// The lists are filled before the reload because the table reads them through selectedList. The
// chosen tab stays as it is.
void ResultOverallView::fileSicknesses(std::vector<Sickness> sicknessList) {
    lists_.file(std::move(sicknessList));
    tableView_->reloadData();
}

// Maps tags 10 to 13 to lists 0 to 3 without a range check, so userSelectBtnTag_ must hold the tag
// of a tab. The result refers into lists_ and is not a copy.
const std::vector<Sickness>& ResultOverallView::selectedList() const {
    return lists_.tabs[std::size_t(userSelectBtnTag_ - kFirstTab)];
}

// The button must be one of tabs_, since its tag becomes the index of the list.
void ResultOverallView::riskAction(pf::Button& button) {
    if (button.tag() == userSelectBtnTag_) return;
    for (const auto& tab : tabs_) tab->setSelected(tab.get() == &button);
    // The tag must change before the reload, or the table would read the old list again.
    userSelectBtnTag_ = button.tag();
    tableView_->reloadData();
}

// The extra row is the title, so an empty list still shows one row.
int ResultOverallView::numberOfRows(pf::TableView&, int) { return int(selectedList().size()) + 1; }

// Cells are reused between title and disease rows, so both branches set isTitle, and the delegate,
// tag and shade are set anew each time.
std::shared_ptr<pf::TableViewCell> ResultOverallView::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<ResultOverallCell>(tv.dequeueReusableCellWithIdentifier(kIdentifier, path));
    cell->setDetailDelegate(this);
    cell->detailBtn().setTag(path.row + 100);
    cell->setBackgroundColor(rowShade(path.row));
    if (path.row == 0) {
        cell->setIsTitle(true);
        cell->nameLabel().setText("疾病名称");
        cell->riskLabel().setText("遗传风险值%");
        cell->detailLabel().setText("详情");
        return cell;
    }
    const Sickness& sickness = selectedList()[std::size_t(path.row - 1)];
    cell->setIsTitle(false);
    // The risk type is the position of the chosen tab, not a value read from the record.
    cell->setRiskType(userSelectBtnTag_ - kFirstTab);
    cell->nameLabel().setText(shown(sickness.SickName));
    cell->riskLabel().setText(shown(sickness.Incidence));
    return cell;
}

// Undoes the row + 100 tag of cellForRow and the title row's offset: tag 101 is index 0 and tag
// 103 index 2. The title row's tag 100 gives -1 and is turned away, as is an index past the list's
// end.
void ResultOverallView::turnToResultOveralDetailViewControllerFromBtnTag(std::int64_t tag) {
    const auto& list = selectedList();
    const std::int64_t index = tag - 101;
    if (index < 0 || index >= std::int64_t(list.size())) return;
    // A view has no navigation stack of its own, so it is reached through the controller that
    // shows this view; without one, nothing opens.
    pf::ViewController* owner = UIView_Addtion::viewController(*this);
    pf::NavigationController* nav = owner ? owner->navigationController() : nullptr;
    if (!nav) return;
    const Sickness& sickness = list[std::size_t(index)];
    auto detail = std::make_shared<DetailViewController>();
    detail->setSickness(sickness);
    // The detail screen gets its genotypes and advice before it is pushed.
    detail->geneTestResultsArray() = sickness.GenotypicTestResults;
    for (auto& text : adviceTexts(sickness)) detail->healthAdviceArray().push_back(std::move(text));
    nav->pushViewController(detail, true);
}
