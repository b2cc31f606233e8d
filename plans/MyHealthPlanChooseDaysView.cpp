/*
 * Runs an overlay in which weekdays are marked for repeating. The constructor builds the veil,
 * title, table and two buttons once, layoutSubviews places them, and the table asks this view for
 * its rows. The marks live in isSelectArr_, parallel to dataSource_ by row index; the cells only
 * mirror them, so a method here that changes marks also reloads the table. Loading a repeat text
 * replaces the marks, a row tap or the select-all button edits them, and confirming only signals
 * the delegate, which then reads them back.
 */
#include "plans/MyHealthPlanChooseDaysView.h"

#include "plans/QDChooseDaysTableViewCell.h"
#include "platform/core/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"

namespace {

// Two buttons of 99.5 in a panel of 200 leave a gap of 1 between them, where the dimmed background
// shows as a divider.
constexpr double kPanelWidth = 200, kTitleHeight = 40, kTitleTop = 100, kTitleFont = 18;
constexpr double kButtonWidth = 99.5, kButtonHeight = 40;
const pf::Color kVeil = pf::Color::rgb(101, 101, 101, 0.5);

std::shared_ptr<pf::Button> panelButton(const char* title, std::function<void()> action) {
    auto button = std::make_shared<pf::Button>(pf::ButtonType::System);
    button->setTitle(title, pf::ControlState::Normal);
    button->setBackgroundColor(pf::Color::whiteColor());
    button->addTarget(button.get(), [action = std::move(action)](pf::Control&) { action(); },
                      pf::ControlEvents::TouchUpInside);
    return button;
}

}  // namespace

// Built on first use and handed out by reference. The spelling matters, because
// loadOldDataWithOldStr compares stored pieces with these names exactly.
const std::vector<std::string>& MyHealthPlanChooseDaysView::weekNames() {
    static const std::vector<std::string> names = {"星期一", "星期二", "星期三", "星期四",
                                                   "星期五", "星期六", "星期日"};
    return names;
}

MyHealthPlanChooseDaysView::MyHealthPlanChooseDaysView() {
    setBackgroundColor(kVeil);
    veil_ = std::make_shared<pf::View>();
    // The recognizer sits on a separate view added before the panel's parts, so it lies beneath
    // them and a tap on the title, a row or a button is not meant for it.
    veil_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { hideSelf(); }));
    addSubview(veil_);
    // Both vectors are filled before the table gets this view as its data source, since its row
    // count and cells come from them.
    dataSource_ = weekNames();
    isSelectArr_.assign(dataSource_.size(), false);

    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setText("重复周期设置");
    titleLabel_->setTextAlignment(pf::TextAlignment::Center);
    titleLabel_->setTextColor(pf::Color::whiteColor());
    titleLabel_->setFont(pf::Font::systemFont(kTitleFont));
    titleLabel_->setBackgroundColor(theme::kAccent);
    addSubview(titleLabel_);

    weekTableView_ = std::make_shared<pf::TableView>(pf::Rect(0, 0, kPanelWidth, kRowHeight * 7));
    weekTableView_->setBackgroundColor(pf::Color::whiteColor());
    weekTableView_->setScrollEnabled(false);
    weekTableView_->setDataSource(this);
    weekTableView_->setDelegate(this);
    addSubview(weekTableView_);

    allSelectButton_ = panelButton("全选", [this] { allSelect(); });
    addSubview(allSelectButton_);
    confirmButton_ = panelButton("确定", [this] { confirm(); });
    addSubview(confirmButton_);
}

void MyHealthPlanChooseDaysView::layoutSubviews() {
    pf::View::layoutSubviews();
    // In a view 320 wide the panel starts at 60: title from 100 to 140, seven rows from 140 to
    // 420, buttons below at 60 and 160.5.
    const pf::Rect b = bounds();
    veil_->setFrame(b);
    const double left = (b.width() - kPanelWidth) / 2;
    titleLabel_->setFrame(pf::Rect(left, kTitleTop, kPanelWidth, kTitleHeight));
    const double listHeight = kRowHeight * double(dataSource_.size());
    weekTableView_->setFrame(pf::Rect(left, titleLabel_->frame().maxY(), kPanelWidth, listHeight));
    const double buttonsTop = weekTableView_->frame().maxY();
    allSelectButton_->setFrame(pf::Rect(left, buttonsTop, kButtonWidth, kButtonHeight));
    confirmButton_->setFrame(pf::Rect(left + kPanelWidth - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight));
}

std::shared_ptr<pf::TableViewCell> MyHealthPlanChooseDaysView::cellForRow(pf::TableView& table,
                                                                          const pf::IndexPath& path) {
    // The cast gives null when no cell waits for reuse, and a new one is made. A reused cell still
    // carries another row's content, so title and mark are both set each time.
    auto reused = std::dynamic_pointer_cast<QDChooseDaysTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellId));
    auto cell = reused ? reused
                       : std::make_shared<QDChooseDaysTableViewCell>(pf::TableViewCellStyle::Default, kCellId);
    const bool marked = path.row >= 0 && path.row < int(isSelectArr_.size()) && isSelectArr_[path.row];
    cell->loadDataToViewWithTitle(path.row < int(dataSource_.size()) ? dataSource_[path.row] : std::string(), marked);
    return cell;
}

void MyHealthPlanChooseDaysView::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    if (path.row < 0 || path.row >= int(isSelectArr_.size())) return;
    isSelectArr_[path.row] = !isSelectArr_[path.row];
    table.reloadData();
}

void MyHealthPlanChooseDaysView::allSelect() {
    isSelectArr_.assign(dataSource_.size(), true);
    weekTableView_->reloadData();
}

void MyHealthPlanChooseDaysView::confirm() {
    // The chooser does not hide itself here; that is left to the delegate.
    if (delegate_) delegate_->clickCancelButton();
}

void MyHealthPlanChooseDaysView::hideSelf() { setHidden(true); }

void MyHealthPlanChooseDaysView::loadOldDataWithOldStr(const std::string& text) {
    // Clearing first makes the text replace the old marks instead of adding to them. "星期一、星期三"
    // marks rows 0 and 2; a piece that matches no name, such as "永不", is skipped.
    isSelectArr_.assign(dataSource_.size(), false);
    for (const std::string& piece : pf::Text::split(text, "、")) {
        for (std::size_t i = 0; i < dataSource_.size(); ++i) {
            if (dataSource_[i] == piece) {
                isSelectArr_[i] = true;
                break;
            }
        }
    }
    weekTableView_->reloadData();
}
