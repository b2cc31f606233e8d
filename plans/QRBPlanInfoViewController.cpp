/*
 * Shows one plan as a table: its text in the sections, its clocks as cards in the table header.
 * reloadPage is the centre: it loads the sections into dataArr_, reads the clocks into clockArr_,
 * rebuilds the cards and reloads the table, and it runs on each appearance and after each stored
 * change. A clock's index in clockArr_ is also its switch's tag and, with kCardTagBase added, its
 * card's tag, so events find their clock by number. The model has to be set before the views are
 * built.
 */
#include "plans/QRBPlanInfoViewController.h"

#include <fstream>
#include <sstream>

#include "foundation/ui/NSString_Extension.h"
#include "foundation/ui/QRBTools.h"
#include "plans/DeletionQuestion.h"
#include "plans/QDAddClockViewController.h"
#include "platform/core/AppHome.h"
#include "platform/core/Text.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "screens/Theme.h"

namespace {

constexpr const char* kCellId = "cell_G";
constexpr double kParagraphFontSize = 12;
// This is taken off the table's width when a paragraph is measured, to allow for the margins
// around the cell's text.
constexpr double kParagraphInset = 16;

// A file that can't be opened gives an empty text, which leaves the page without sections but with
// its clock cards.
std::string readResourceText(const std::string& key) {
    std::ifstream in(pf::AppHome::resources() / "plans" / (key + ".json"), std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

QRBPlanInfoViewController::QRBPlanInfoViewController()
    : QRBCustomNavigationViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Hidden}) {}

// Plan numbers start at 1: 1 gives "drinkWater", 8 gives "read", and 0 or 9 gives an empty key.
// The order must match the preset table of the plan list.
std::string QRBPlanInfoViewController::presetResourceKey(int planNumber) {
    static const char* const kKeys[] = {"drinkWater", "getUp", "sleep", "eatingFruit",
                                        "breakfast",  "sports", "jogging", "read"};
    return planNumber >= 1 && planNumber <= 8 ? kKeys[planNumber - 1] : "";
}

// The padding grows in steps with the text, and each limit belongs to the next step: 99 gives 119,
// 100 gives 140, 500 gives 560 and 1000 gives 1080.
double QRBPlanInfoViewController::rowHeightForTextHeight(double height) {
    if (height < 100) return height + 20;
    if (height < 500) return height + 40;
    if (height < 1000) return height + 60;
    return height + 80;
}

void QRBPlanInfoViewController::buildViews() {
    // The title is read once, here; reloadPage doesn't refresh it.
    const std::string title = model_ ? model_->hplanTitle : std::string();
    setTitle(title);
    setBarTitle(title);
    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds());
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->registerClass<pf::TableViewCell>(kCellId);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    contentView()->addSubview(tableView_);
}

void QRBPlanInfoViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    reloadPage();
}

// The order matters: the cards are made from clockArr_, and the final reload asks for sections and
// rows out of dataArr_, so both must be filled before it.
void QRBPlanInfoViewController::reloadPage() {
    if (!model_ || !tableView_) return;
    loadSections();
    clockArr_ = MyhealthDataBase::shareDataBase().selectALLClock(model_->hplanId);
    buildCards();
    tableView_->reloadData();
}

void QRBPlanInfoViewController::loadSections() {
    dataArr_.clear();
    // Rows above 7 are the member's own plans, which have no resource text. Their title and
    // description become one section with one paragraph, so the table code needs no second case.
    if (isType_ > 7) {
        auto section = std::make_shared<QRBHealthySelfTestModle>();
        section->hplanTitle = model_->hplanTitle;
        auto paragraph = std::make_shared<QRBHealthySelfTestModle>();
        paragraph->hplanInfo = model_->hplanInfo;
        section->infoArr.push_back(std::move(paragraph));
        dataArr_.push_back(std::move(section));
        return;
    }
    // Presets go by the stored plan number and not by the row: id "3" gives the key "sleep".
    const std::string key = presetResourceKey(pf::Text::intValue(model_->hplanId));
    if (!key.empty()) dataArr_ = QRBHealthySelfTestModle::sectionsFromJson(readResourceText(key));
}

// The clock cards are stacked from the top and the add card comes last. With three clocks and 55
// points a card, the header is 220 high, the clocks start at 0, 55 and 110, and the add card at
// 165. Without clocks the add card stands alone at 0.
void QRBPlanInfoViewController::buildCards() {
    const double w = tableView_->bounds().width();
    const double h = QRBCustomAddClockView::kHeight;
    const int n = int(clockArr_.size());
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, w, h * n + h));
    // A switch rebuilds the cards from inside its own action: the old ones stay alive until
    // the next rebuild.
    retiredHeader_ = tableView_->tableHeaderView();
    retiredCards_ = std::move(cards_);
    // A vector that has been moved from may hold anything valid, so it is emptied before new cards
    // are appended.
    cards_.clear();
    auto add = std::make_shared<QRBCustomAddClockView>(pf::Rect(0, h * n, w, h));
    add->setModel(model_);
    add->addClockView();
    header->addSubview(add);
    for (int i = 0; i < n; ++i) {
        const QRBClockModel& clock = *clockArr_[i]->hclockModel;
        auto card = std::make_shared<QRBCustomAddClockView>(pf::Rect(0, h * i, w, h));
        // Each record from the clock table carries one clock, at index 0 of every list. An empty
        // list would make at() throw.
        card->awoketime(clock.clockTimeArr.at(0), clock.clockMArr.at(0), clock.clockTypeArr.at(0));
        card->setTag(kCardTagBase + i);
        card->setDelegate(this);
        // awoketime creates the switch, so its tag can only be set after that call. It is the
        // plain index, as switchIsOn expects, while the card's own tag has the base added.
        card->switchView()->setTag(i);
        // The tag is captured by value, so each card reports its own number after the loop has
        // moved on.
        card->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
            [this, tag = kCardTagBase + i](pf::GestureRecognizer&) { tapClick(tag); }));
        header->addSubview(card);
        cards_.push_back(card);
    }
    tableView_->setTableHeaderView(header);
}

// The store is written first and everything else follows from its answer: a failed write turns the
// switch back and leaves the reminders alone. After a successful write the page is reloaded and
// the reminder set from the record just read.
void QRBPlanInfoViewController::switchIsOn(bool on, int tag) {
    if (tag < 0 || tag >= int(clockArr_.size())) return;
    MyhealthDataBase& store = MyhealthDataBase::shareDataBase();
    if (!store.updateClockType(on ? "1" : "0", clockArr_[tag]->hclockModel->clockIdArr.at(0))) {
        // The store kept the old state: the switch shows it again.
        if (tag < int(cards_.size())) cards_[tag]->switchView()->setOn(!on);
        return;
    }
    toast(on ? "闹钟已打开" : "闹钟已关闭");
    reloadPage();
    // reloadPage has replaced clockArr_, so the index is checked again and the references below
    // are taken only now. The same tag finds the same clock as long as the store returns the
    // clocks in the same order.
    if (tag >= int(clockArr_.size())) return;
    const QRBClockModel& clock = *clockArr_[tag]->hclockModel;
    const std::string& id = clock.clockIdArr.at(0);
    // Off first, so that a clock switched on rings once per day whatever was scheduled before.
    QRBTools::postLocalNotification(id, "", "", "", "", false);
    if (on)
        QRBTools::postLocalNotification(id, clock.clockTimeArr.at(0), clock.clockMArr.at(0), clock.clockRingArr.at(0),
                                        clock.clockTagArr.at(0), true);
}

// The card's tag is kept because the sheet answers later. Its actions subtract the base again, so
// kCardTagBase + 2 leads to clockArr_[2].
void QRBPlanInfoViewController::tapClick(int cardTag) {
    rowIndex_ = cardTag;
    auto sheet = pf::ActionSheet::create("闹钟编辑", nullptr, std::nullopt, std::nullopt);
    sheet->addDestructiveButton("删除", handles_.bind([this] { confirmClockDeletion(); }));
    sheet->addButton("编辑", handles_.bind([this] {
        const int index = rowIndex_ - kCardTagBase;
        if (index < 0 || index >= int(clockArr_.size())) return;
        auto editor = std::make_shared<QDAddClockViewController>();
        editor->setModel(clockArr_[index]);
        editor->setIsEdit(true);
        if (auto* nav = navigationController()) nav->pushViewController(editor, true);
    }));
    sheet->addCancelButton("取消");
    sheet->setTag(kDialogTag);
    sheet->showInView(view().get());
}

// Gives null when the remembered tag matches no present clock. The pointer belongs to clockArr_
// and is good only until the next reload.
const QRBHealthySelfTestModle* QRBPlanInfoViewController::tappedClock() const {
    const int index = rowIndex_ - kCardTagBase;
    return index >= 0 && index < int(clockArr_.size()) ? clockArr_[index].get() : nullptr;
}

void QRBPlanInfoViewController::confirmClockDeletion() {
    plans_dialogs::askDeletion(kDialogTag, handles_.bind([this] { deleteTappedClock(); }));
}

void QRBPlanInfoViewController::deleteTappedClock() {
    const QRBHealthySelfTestModle* clock = tappedClock();
    if (!clock) return;
    // The id is used before reloadPage replaces the records; clock must not be touched after that
    // call.
    if (MyhealthDataBase::shareDataBase().deleteClock(clock->hclockModel->clockIdArr.at(0))) {
        toast("删除成功！");
        reloadPage();
    } else {
        toast("删除失败！");
    }
}

int QRBPlanInfoViewController::numberOfSections(pf::TableView&) { return int(dataArr_.size()); }

int QRBPlanInfoViewController::numberOfRows(pf::TableView&, int section) {
    // A section outside the list counts as empty, whereas cellForRow and heightForRow use at() and
    // rely on being asked only for rows counted here.
    return section >= 0 && section < int(dataArr_.size()) ? int(dataArr_[section]->infoArr.size()) : 0;
}

std::shared_ptr<pf::TableViewCell> QRBPlanInfoViewController::cellForRow(pf::TableView& table,
                                                                         const pf::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellId, path);
    cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    cell->textLabel()->setFont(pf::Font::systemFont(kParagraphFontSize));
    cell->textLabel()->setTextColor(theme::kDarkText);
    // Zero lines means no limit, so a long paragraph wraps instead of being cut.
    cell->textLabel()->setNumberOfLines(0);
    cell->textLabel()->setText(dataArr_.at(path.section)->infoArr.at(path.row)->hplanInfo);
    return cell;
}

// The text is measured in the font cellForRow uses, and the two must stay the same or paragraphs
// would be cut or leave gaps. A 320 point table measures at a width of 304, and the 1e7 height is
// in effect no limit. A text 30 high gives a row of 50.
double QRBPlanInfoViewController::heightForRow(pf::TableView& table, const pf::IndexPath& path) {
    const std::string& text = dataArr_.at(path.section)->infoArr.at(path.row)->hplanInfo;
    const pf::Size size = NSString_Extension::sizeWithFont(text, pf::Font::systemFont(kParagraphFontSize),
                                                           pf::Size{table.bounds().width() - kParagraphInset, 1e7});
    return rowHeightForTextHeight(size.height);
}

double QRBPlanInfoViewController::heightForHeader(pf::TableView&, int) { return kSectionHeaderHeight; }

std::shared_ptr<pf::View> QRBPlanInfoViewController::viewForHeader(pf::TableView&, int section) {
    // On a 320 point screen the header is 315 wide and its label runs from 10 to 315, so both end
    // at the same edge.
    const double w = view()->bounds().width() - 5;
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, w, kSectionHeaderHeight));
    header->setBackgroundColor(pf::Color::whiteColor());
    auto label = std::make_shared<pf::Label>(pf::Rect(10, 0, w - 10, kSectionHeaderHeight));
    label->setFont(pf::Font::systemFont(13));
    label->setTextColor(theme::kBrand);
    if (section >= 0 && section < int(dataArr_.size())) label->setText(dataArr_[section]->hplanTitle);
    header->addSubview(label);
    return header;
}
