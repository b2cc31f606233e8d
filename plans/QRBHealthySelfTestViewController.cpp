/*
 * Keeps the plan list on screen in step with the store. Each appearance hands the preset table to
 * the store, reads all plans back into plans_ and reloads the table, whose rows are indexes into
 * plans_. Taps use their row at once, but a long press remembers its row in pressedRow_, because
 * the sheet and the deletion question answer later. Those later steps check the remembered row
 * again before they use it.
 */
#include "plans/QRBHealthySelfTestViewController.h"

#include <cstdio>

#include "plans/DeletionQuestion.h"
#include "plans/QDAddPlanViewController.h"
#include "plans/QDEditPlanViewController.h"
#include "plans/QRBHealthySelfTestCellTableViewCell.h"
#include "plans/QRBPlanInfoViewController.h"
#include "platform/core/Text.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr const char* kCellId = "QRBHealthySelfTestCell";
constexpr int kDialogTag = 100;
constexpr const char* kRing = "clockRing";
constexpr const char* kEveryDay = "每天";
constexpr const char* kOff = "0";

// Pads the number to two digits: 3 gives "plan_03" and 12 gives "plan_12". The result is the image
// name stored with the plan.
std::string planPicture(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "plan_%.2d", number);
    return name;
}

}  // namespace

// The position in this table decides a plan's number: the first entry is plan 1 and "读书", the
// eighth, is plan 8 with picture "plan_08". The detail screen picks its text by the same number,
// so reordering entries would pair plans with the wrong text. The number of entries must also stay
// equal to kPresetCount, which marks where the member's own rows begin.
const std::vector<QRBHealthySelfTestViewController::Preset>& QRBHealthySelfTestViewController::presets() {
    static const std::vector<Preset> kPresets = {
        {"每天喝水", "每天2000CC，百病不侵容颜美",
         {{"06:30", "喝点水排毒养颜"},
          {"08:30", "喝点水体贴健康"},
          {"11:00", "喝点水解乏放松"},
          {"12:50", "喝点水减负减肥"},
          {"15:30", "喝点水提神醒脑"},
          {"17:30", "喝点水消化又吸收"},
          {"22:00", "喝点水解毒排泄，消化增进血液循环"}}},
        {"每天7点之前起床", "每天早起，精神倍儿爽", {{"07:00", "是在上班上学的途中，还是在品味着美味的早餐呢"}}},
        {"每天23点之前睡觉", "告别做夜猫", {{"23:00", "在忙碌中我们结束了充实的一天，期待着在梦里等你的那个人"}}},
        {"每天吃水果", "选择合适的时间吃水果", {}},
        {"每天吃早餐", "一日之计在于晨，忽略早餐可不成", {}},
        {"每天运动30分钟", "运动给身体带来很多好处", {}},
        {"每天健康慢跑", "有氧移动新时尚，燃烧你的脂肪", {}},
        {"读书", "书籍是人类进步的阶梯", {}},
    };
    return kPresets;
}

QRBHealthySelfTestViewController::QRBHealthySelfTestViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

void QRBHealthySelfTestViewController::buildViews() {
    const pf::Rect bar = navigationView()->bounds();
    // The button is placed from the bar's bottom right corner: it ends 5 points before the right
    // edge and 10 points above the bottom.
    createButton_ = std::make_shared<pf::Button>(pf::Rect(bar.width() - 65, bar.height() - 30, 60, 20));
    createButton_->setTitle(std::string("创建计划"), pf::ControlState::Normal);
    createButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    createButton_->titleLabel()->setFont(pf::Font::systemFont(14));
    createButton_->addTarget(this, [this](pf::Control&) { rightBtnClick(); }, pf::ControlEvents::TouchUpInside);
    navigationView()->addSubview(createButton_);

    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds());
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->registerClass<QRBHealthySelfTestCellTableViewCell>(kCellId);
    tableView_->setRowHeight(QRBHealthySelfTestCellTableViewCell::kHeight);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    contentView()->addSubview(tableView_);
}

void QRBHealthySelfTestViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    // The reload belongs here and not in buildViews, since the plans may have changed while
    // another screen was on top.
    seedAndReload();
}

void QRBHealthySelfTestViewController::seedAndReload() {
    MyhealthDataBase& store = MyhealthDataBase::shareDataBase();
    const auto& all = presets();
    std::vector<MyhealthDataBase::PlanRow> plans;
    std::vector<MyhealthDataBase::ClockRow> clocks;
    // Here i is the plan number, one above the table index. For i = 2 the entry is all[1], which
    // adds plan "2" and one clock at 07:00 that carries the same "2" to tie it to its plan.
    for (int i = 1; i <= int(all.size()); ++i) {
        plans.push_back({std::to_string(i), planPicture(i), all[i - 1].title, "", all[i - 1].info});
        for (const PresetClock& clock : all[i - 1].clocks)
            clocks.push_back({std::to_string(i), kRing, kOff, clock.time, kEveryDay, clock.label});
    }
    // Only a store without plan 8 takes the clocks: the first run on this file. Plans and
    // clocks go in together, so a run ended half-way seeds them whole the next time.
    store.seedPlans(plans, clocks);
    // The list is read back whatever the seeding did, so the screen shows what the store holds and
    // not what was offered to it.
    plans_ = store.selectALL();
    if (tableView_) tableView_->reloadData();
}

int QRBHealthySelfTestViewController::numberOfRows(pf::TableView&, int) { return int(plans_.size()); }

double QRBHealthySelfTestViewController::heightForRow(pf::TableView&, const pf::IndexPath&) {
    return QRBHealthySelfTestCellTableViewCell::kHeight;
}

std::shared_ptr<pf::TableViewCell> QRBHealthySelfTestViewController::cellForRow(pf::TableView& table,
                                                                                const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<QRBHealthySelfTestCellTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kCellId, path));
    cell->setAccessoryType(pf::TableViewCellAccessoryType::DisclosureIndicator);
    if (path.row >= 0 && path.row < int(plans_.size())) cell->loadDataToViewWithModel(*plans_[path.row]);
    // Rows are reused, so the recognizer is added only to a cell that has none; otherwise one
    // press on a reused row would be handled several times.
    if (cell->contentView()->gestureRecognizers().empty()) {
        auto press = std::make_shared<pf::LongPressGestureRecognizer>();
        press->addTarget(this, [this](pf::GestureRecognizer& g) { longPressedAct(g); });
        cell->contentView()->addGestureRecognizer(press);
    }
    return cell;
}

void QRBHealthySelfTestViewController::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || path.row >= int(plans_.size())) return;
    auto detail = std::make_shared<QRBPlanInfoViewController>();
    // The row index starts at 0, so presets pass 0 to 7 and the member's own plans 8 and up. The
    // detail screen chooses its source of text by this value.
    detail->setIsType(path.row);
    detail->setModel(plans_[path.row]);
    if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

void QRBHealthySelfTestViewController::longPressedAct(pf::GestureRecognizer& press) {
    // A long press goes through several states; acting on the first alone opens one sheet per
    // press.
    if (press.state() != pf::GestureState::Began) return;
    // The row comes from the press position and not from the cell, so it stays right when a cell
    // has been reused for another plan.
    const auto path = tableView_->indexPathForRowAtPoint(press.locationInView(tableView_.get()));
    // Index 8 is the first row let through. A press outside the rows gives no path and ends here
    // too.
    if (!path || path->row < kPresetCount || path->row >= int(plans_.size())) return;
    pressedRow_ = path->row;
    showPlanSheet();
}

void QRBHealthySelfTestViewController::showPlanSheet() {
    auto sheet = pf::ActionSheet::create("计划编辑", nullptr, std::nullopt, std::nullopt);
    sheet->addDestructiveButton("删除", handles_.bind([this] { confirmDeletion(); }));
    sheet->addButton("编辑", handles_.bind([this] {
        // The list may have been read again since the press, so the remembered row is checked
        // against its present size.
        if (pressedRow_ < 0 || pressedRow_ >= int(plans_.size())) return;
        auto editor = std::make_shared<QDEditPlanViewController>();
        editor->setModel(plans_[pressedRow_]);
        if (auto* nav = navigationController()) nav->pushViewController(editor, true);
    }));
    sheet->addCancelButton("取消");
    sheet->setTag(kDialogTag);
    sheet->showInView(view().get());
}

void QRBHealthySelfTestViewController::confirmDeletion() {
    plans_dialogs::askDeletion(kDialogTag, handles_.bind([this] { deleteRememberedPlan(); }));
}

// Runs after the member confirms. The plan's id is taken from the list before the reload replaces
// it; a failed deletion leaves list and rows as they were.
void QRBHealthySelfTestViewController::deleteRememberedPlan() {
    if (pressedRow_ < 0 || pressedRow_ >= int(plans_.size())) return;
    const bool deleted = MyhealthDataBase::shareDataBase().deletePlan(plans_[pressedRow_]->hplanId);
    toast(deleted ? "删除成功！" : "删除失败！");
    if (deleted) seedAndReload();
}

// The top plan is read at each tap, so the new number follows earlier additions and deletions.
// With just the eight presets, the top id "8" gives 9.
void QRBHealthySelfTestViewController::rightBtnClick() {
    const auto top = MyhealthDataBase::shareDataBase().selectTopPlan();
    auto editor = std::make_shared<QDAddPlanViewController>();
    // An empty store (the presets could not be stored) starts the numbers at 1.
    editor->setPlanID(top.empty() ? 1 : pf::Text::intValue(top.front()->hplanId) + 1);
    if (auto* nav = navigationController()) nav->pushViewController(editor, true);
}
