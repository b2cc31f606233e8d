/*
 * Lets a member type in report results item by item and hands the collected ones to the details
 * screen. Loading the screen builds a hidden table, copies the saved items of an edited report
 * into inputDataDict_ and fetches the template, whose reply builds the card of category chips.
 * Card and table take turns: a chip tap or a search hit hides the card and points the one table at
 * the category in chooseNum_, and enteringMore swaps them back. Rows report through
 * recordDataWithIdentify into inputDataDict_, which cells read again when they are redrawn and
 * which enterNext passes on.
 */
#include "reports/entry/ExpandTxtReportViewController.h"

#include <cmath>

#include "foundation/SignedInAccount.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/KeyboardManager.h"
#include "reports/entry/EnteringInfoViewController.h"
#include "reports/entry/EntryCalls.h"
#include "screens/ExpandCategoryView.h"
#include "doors/ReadingDoors.h"
#include "screens/Theme.h"

namespace {

const pf::Color kBackground = pf::Color::rgb(220, 220, 220);
const pf::Color kOddRow = pf::Color::rgb(238, 239, 243);
constexpr double kGridTop = 1;  // 65 points below the top of the screen, under the bar
// The search field ends at 15 + 45 = 60 points, 20 above the first chips at kChipsTop. A chip is
// 28 high in a row of 40, which leaves 12 points between rows.
constexpr double kSide = 15, kSearchHeight = 45, kChipWidth = 82, kChipHeight = 28, kChipRow = 40,
                 kChipsTop = 80, kChipLeft = 20;
constexpr double kFooterHeight = 50, kFooterButtonWidth = 100, kFooterButtonHeight = 30, kFooterButtonTop = 10;
constexpr const char* kTemplateVersion = "1.1";

std::shared_ptr<pf::Button> footerButton(const std::string& title) {
    auto b = std::make_shared<pf::Button>();
    b->setTitle(title, pf::ControlState::Normal);
    b->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    b->setBackgroundColor(theme::kAccent);
    b->layer().setCornerRadius(8);
    return b;
}

}  // namespace

// flagToken_ is filled in buildViews, so a screen whose views were never built has no observer to
// take off.
ExpandTxtReportViewController::~ExpandTxtReportViewController() {
    if (flagToken_) SingleCaseJudgeKeyOpen::shareInstance().removeObserver(*flagToken_);
}

// Gives null for an index without a chip; showCategory stores the result as it is, and
// enteringMore checks it before use.
CategoryNameView* ExpandTxtReportViewController::chip(std::size_t i) const {
    return i < chips_.size() ? chips_[i].get() : nullptr;
}

void ExpandTxtReportViewController::buildViews() {
    view()->setBackgroundColor(kBackground);
    contentView()->setBackgroundColor(kBackground);
    if (auto analytics = pf::Analytics::shared()) analytics->event("TableInformeDetail", pf::Dict{{"EditCount", "录入"}});
    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds(), pf::TableViewStyle::Plain);
    tableView_->setBackgroundColor(kBackground);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    // cellForRow casts the dequeued cell to SingleExcelView without a check, which holds because
    // this factory is registered under the same identifier.
    tableView_->registerClass(
        [](const std::string& id) { return std::make_shared<SingleExcelView>(pf::TableViewCellStyle::Default, id); },
        SingleExcelView::kReuseIdentifier);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setHidden(true);
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);

    const double W = contentView()->bounds().width();
    bottomView_ = std::make_shared<pf::View>(pf::Rect(0, 0, W, kFooterHeight));
    auto more = footerButton("填写更多");
    // The buttons are centred on one quarter and three quarters of the width: at 375 points this
    // one starts at 187.5 - 93.75 - 50 = 43.75 and the next at 231.25.
    more->setFrame(pf::Rect(W / 2 - W / 4 - kFooterButtonWidth / 2, kFooterButtonTop, kFooterButtonWidth,
                            kFooterButtonHeight));
    more->addTarget(this, [this](pf::Control&) { enteringMore(); }, pf::ControlEvents::TouchUpInside);
    auto next = footerButton("下一步");
    next->setFrame(pf::Rect(W / 2 + W / 4 - kFooterButtonWidth / 2, kFooterButtonTop, kFooterButtonWidth,
                            kFooterButtonHeight));
    next->addTarget(this, [this](pf::Control&) { enterNext(); }, pf::ControlEvents::TouchUpInside);
    bottomView_->addSubview(more);
    bottomView_->addSubview(next);
    tableView_->setTableFooterView(bottomView_);
    contentView()->addSubview(tableView_);

    // Registered only once the table exists, because keyboardFlagChanged goes through layoutTable,
    // which uses tableView_ without a null check.
    flagToken_ = SingleCaseJudgeKeyOpen::shareInstance().addObserver(
        handles_.bind([this](bool open) { keyboardFlagChanged(open); }));
    // The saved items of the report being edited count as entered.
    if (oldDataSource_) {
        // Stored under the item's own number, with the saved map's key standing in when it has
        // none, since cellForRow and recordDataWithIdentify look entries up by XMBH.
        for (const auto& [key, item] : *oldDataSource_) inputDataDict_.set(item.XMBH.value_or(key), item);
    }
    // Asked for last, because the reply handler reloads tableView_ and builds the card on top of
    // it.
    getDataSource();
}

// While this screen shows, the keyboard manager is off and layoutTable makes the room for the
// keyboard. Both settings are read before they are changed: read afterwards they would be false,
// and viewWillDisappear would leave the manager off for other screens.
void ExpandTxtReportViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    auto& keyboard = pf::KeyboardManager::shared();
    keyboardManagerWas_ = keyboard.isEnabled();
    keyboardToolbarWas_ = keyboard.isEnableAutoToolbar();
    keyboard.setEnable(false);
    keyboard.setEnableAutoToolbar(false);
}

void ExpandTxtReportViewController::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    // The screens that follow get the keyboard manager as it was.
    auto& keyboard = pf::KeyboardManager::shared();
    keyboard.setEnable(keyboardManagerWas_);
    keyboard.setEnableAutoToolbar(keyboardToolbarWas_);
}

// A template that was read leads on to the card. A transport failure, or a refusal that gave a
// status, ends after its toast, so no card is built and the table stays hidden. Other failures
// toast and still go on, with template_ as it was.
void ExpandTxtReportViewController::getDataSource() {
    showBusy();
    entry_calls::reportTemplate(
        SignedInAccount::memberNumber(), std::string(kTemplateVersion),
        handles_.bind([this](ServiceResult<ReportTemplate> result) {
            hideBusy();
            if (ReportTemplate* read = result.value()) {
                template_ = std::move(*read);
            } else if (result.transportError()) {
                return toast(kNetworkFailure);
            } else {
                toast(result.failureText());
                if (result.refusal() && result.refusal()->statusGiven) return;
            }
            // A reply that could not be read leaves the search field alone on the card.
            createCategoryViewWithCategoryList();
            tableView_->reloadData();
        }));
}

// The card is built once: a second call returns at once, so chips_ keeps one chip per group and
// the indexes bound into the chip taps keep matching template_.groups.
void ExpandTxtReportViewController::createCategoryViewWithCategoryList() {
    if (chooseCategoryView_) return;
    const double W = contentView()->bounds().width();
    const std::size_t n = template_.groups.size();
    // Rounds up to whole rows: 7 categories give 3 rows and 3 * 40 + 80 = 200 points, where
    // integer division would give 2 rows and cut the last chip off. With no categories, 80 points
    // remain for the search field.
    const double height = std::ceil(double(n) / 3) * kChipRow + kChipsTop;
    chooseCategoryView_ = std::make_shared<pf::View>(pf::Rect(0, kGridTop, W, height));
    chooseCategoryView_->setBackgroundColor(pf::Color::whiteColor());

    searchField_ = std::make_shared<pf::TextField>(pf::Rect(kSide, kSide, W - 2 * kSide, kSearchHeight));
    searchField_->setBackgroundColor(theme::kScreenBackground);
    searchField_->layer().setCornerRadius(8);
    searchField_->setClearsOnBeginEditing(true);
    searchField_->setReturnKeyType(pf::ReturnKeyType::Search);
    searchField_->setPlaceholder("请输入需要搜索的参数");
    searchField_->setTextLimit(typed_limits::kSearch);
    searchField_->setFont(pf::Font::systemFont(14));
    searchField_->setDelegate(this);
    auto magnifier = std::make_shared<pf::ImageView>(pf::Image::imageNamed("seach_for_report"));
    magnifier->setFrame(pf::Rect(0, 0, 20, 24));
    magnifier->setContentMode(pf::ContentMode::AspectFit);
    searchField_->setLeftView(magnifier);
    searchField_->setLeftViewMode(pf::TextFieldViewMode::Always);
    auto search = std::make_shared<pf::Button>(pf::Rect(0, 0, 40, kSearchHeight));
    search->setTitle(std::string("搜索"), pf::ControlState::Normal);
    search->setTitleColor(pf::Color::lightGray(), pf::ControlState::Normal);
    search->titleLabel()->setFont(pf::Font::boldSystemFont(14));
    auto separator = std::make_shared<pf::View>(pf::Rect(0, 5, 0.5, 35));
    separator->setBackgroundColor(pf::Color::lightGray());
    separator->setUserInteractionEnabled(false);
    search->addSubview(separator);
    search->addTarget(this, [this](pf::Control&) { searchKeyWord(); }, pf::ControlEvents::TouchUpInside);
    searchField_->setRightView(search);
    searchField_->setRightViewMode(pf::TextFieldViewMode::Always);
    chooseCategoryView_->addSubview(searchField_);

    // Category names of the saved items, one per item and so possibly repeated. A chip starts out
    // marked when its category name equals one of them exactly.
    std::vector<std::string> saved;
    if (oldDataSource_)
        for (const auto& [key, item] : *oldDataSource_) saved.push_back(item.FLMC.value_or(""));
    for (std::size_t i = 0; i < n; ++i) {
        auto chipView = entryCategoryChip(template_.groups[i].FLMC, handles_.bind([this, i] { clickCategory(i); }));
        chipView->setTag(kChipTag + int(i));
        // Chips fill three columns row by row: at a width of 375, chip 4 is in column 1 of row 1,
        // at x = 1 * 125 + 20 = 145 and y = 1 * 40 + 80 = 120.
        chipView->setFrame(pf::Rect(double(i % 3) * (W / 3) + kChipLeft, double(i / 3) * kChipRow + kChipsTop,
                                    kChipWidth, kChipHeight));
        const std::string name = template_.nameOf(i);
        if (std::find(saved.begin(), saved.end(), name) != saved.end()) chipView->setMarked(true);
        chooseCategoryView_->addSubview(chipView);
        chips_.push_back(chipView);
    }
    contentView()->addSubview(chooseCategoryView_);
}

// Chip taps and search hits both open a category here. Editing ends before chooseNum_ and
// singleChanged_ change, so a value handed over at that moment is not counted for the category
// being opened. The reload must follow the new chooseNum_, as the rows and header are read through
// it.
void ExpandTxtReportViewController::showCategory(std::size_t index) {
    view()->endEditing(true);
    chooseNum_ = index;
    oldCateogryView_ = chip(index);
    singleChanged_ = 0;
    if (chooseCategoryView_) chooseCategoryView_->setHidden(true);
    tableView_->setHidden(false);
    setBarTitle(template_.nameOf(index));
    tableView_->reloadData();
    tableView_->setContentOffset(pf::Point{0, 0});  // a category opens at its first item
}

void ExpandTxtReportViewController::clickCategory(std::size_t index) { showCategory(index); }

// Opens the one category the template finds for the text, just as a tap on its chip would; with no
// hit the card stays and only the toast shows.
void ExpandTxtReportViewController::searchKeyWord() {
    const std::string text = searchField_ ? searchField_->text() : "";
    if (auto found = template_.search(text)) return showCategory(*found);
    toast("没有搜索到该项目");
}

bool ExpandTxtReportViewController::textFieldShouldReturn(pf::TextField&) {
    searchKeyWord();
    return true;
}

// Ends editing first, so that a value handed over by the last field is in singleChanged_ before
// the chip is judged. The mark is only ever set here, not removed. oldCateogryView_ is a plain
// pointer that stays valid because chips_ owns the chips for as long as the screen lives.
void ExpandTxtReportViewController::enteringMore() {
    view()->endEditing(true);
    if (chooseCategoryView_) chooseCategoryView_->setHidden(false);
    setBarTitle(kTitle);
    tableView_->setHidden(true);
    // judgeInputData: the category got values while it was open.
    if (singleChanged_ > 0 && oldCateogryView_) oldCateogryView_->setMarked(true);
}

// Editing ends before the emptiness check, so a value handed over by the field still being edited
// counts as entered and travels with the rest.
void ExpandTxtReportViewController::enterNext() {
    view()->endEditing(true);
    if (inputDataDict_.empty()) return toast("您还没有填入任何信息");
    auto details = std::make_shared<EnteringInfoViewController>();
    details->setDataSource(inputDataDict_);
    details->setPerson(person_);
    details->setOldReportInfo(oldReportInfo_);
    if (auto* nav = navigationController()) nav->pushViewController(details, true);
}

// A hidden card means a category is open, so back leads to the chips and asks nothing. From the
// chips, or when no card was built, the question depends on inputDataDict_ alone; the saved items
// of an edited report are in it from the start and bring the question up too.
void ExpandTxtReportViewController::leftBarButtonClick(pf::Button& button) {
    view()->endEditing(true);
    if (chooseCategoryView_ && chooseCategoryView_->isHidden()) return enteringMore();
    if (inputDataDict_.empty()) return QRBCustomNavigationViewController::leftBarButtonClick(button);
    auto alert = pf::AlertView::create(std::string(""), std::string("要保存填写的内容吗"), nullptr, std::nullopt);
    alert->addCancelButton("继续退出", handles_.bind([this] {
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
    }));
    alert->addButton("保存", handles_.bind([this] { enterNext(); }));
    alert->show();
}

// Rows call this with a text to store, or with nothing to take the item's value back. The whole
// item is stored with its JGZ replaced, so the details screen gets its other fields as well. From
// an empty category, entering two items and clearing one leaves singleChanged_ at 1 and the chip
// gets marked; clearing both leaves 0 and it does not.
void ExpandTxtReportViewController::recordDataWithIdentify(const EntryItem& identify,
                                                           const std::optional<std::string>& value) {
    const std::string number = identify.XMBH.value_or("");
    if (value) {
        EntryItem entered = identify;
        entered.JGZ = *value;
        inputDataDict_.set(number, std::move(entered));
        ++singleChanged_;
    } else if (inputDataDict_.erase(number)) {
        --singleChanged_;  // only a value that was there is taken back: leaving an empty field changes nothing
    }
}

void ExpandTxtReportViewController::clickItemGetItemText(const std::string& name) {
    if (auto* nav = navigationController()) reading_doors::installed().openInterpretation(*nav, name);
}

// Rows, header and cells all go by chooseNum_, which is 0 until a category is opened; the table is
// hidden during that time.
int ExpandTxtReportViewController::numberOfRows(pf::TableView&, int) {
    return static_cast<int>(template_.itemsOf(chooseNum_).size());
}

double ExpandTxtReportViewController::heightForHeader(pf::TableView&, int) { return ExpandCategoryView::kHeight; }

std::shared_ptr<pf::View> ExpandTxtReportViewController::viewForHeader(pf::TableView&, int) {
    auto header = std::make_shared<ExpandCategoryView>();
    header->loadDataToView(template_.nameOf(chooseNum_), false);
    return header;
}

std::shared_ptr<pf::TableViewCell> ExpandTxtReportViewController::cellForRow(pf::TableView& table,
                                                                            const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<SingleExcelView>(
        table.dequeueReusableCellWithIdentifier(SingleExcelView::kReuseIdentifier, path));
    const std::vector<EntryItem>& items = template_.itemsOf(chooseNum_);
    const auto row = static_cast<std::size_t>(path.row);
    // A row past the category's items gets the cell without data rather than a read beyond the
    // vector.
    if (row >= items.size()) return cell;
    const EntryItem& item = items[row];
    // Cells are reused, so both colours are set explicitly; otherwise a white row could keep the
    // grey of the row the cell showed before.
    cell->setBackgroundColor(row % 2 == 1 ? kOddRow : pf::Color::whiteColor());
    cell->setDelegate(this);
    cell->setClickItemDelegate(this);
    cell->setDataSource(item);
    const std::string number = item.XMBH.value_or("");
    std::optional<std::string> old;
    // Looked up by item number and not taken from the cell, which may have shown another item.
    // What was entered on this screen comes before the report's saved value.
    if (const EntryItem* entered = inputDataDict_.find(number)) old = entered->JGZ;
    else if (const EntryItem* saved = oldDataSource_ ? oldDataSource_->find(number) : nullptr) old = saved->JGZ;
    cell->loadDataToViewForEditWithDict(item, false, old);
    return cell;
}

void ExpandTxtReportViewController::keyboardFlagChanged(bool open) {
    keyboardUp_ = open;
    layoutTable();
}

// Starts from the full content bounds each time, so repeated keyboard reports do not shrink the
// table further. With the keyboard up, a height of 603 becomes 603 - 246 = 357, and content lower
// than 246 gives 0 instead of a negative height.
void ExpandTxtReportViewController::layoutTable() {
    pf::Rect frame = contentView()->bounds();
    if (keyboardUp_) frame.size.height = std::max(0.0, frame.size.height - kTableLift);
    tableView_->setFrame(frame);
}
