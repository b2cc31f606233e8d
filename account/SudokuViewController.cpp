/*
 * Shows three fixed rows, for creating, changing and clearing the gesture pattern, and hides those
 * that do not apply by giving them no height. viewWillAppear asks the store whether a pattern
 * exists and sets the heights, the reload makes the table read them through heightForRow, and
 * didSelectRow turns the row into a lock mode. Row order therefore ties titles, heights and modes
 * together.
 */
#include "account/SudokuViewController.h"

#include "account/GestureLockHost.h"
#include "account/GesturePasswordStore.h"
#include "screens/ShellTabBars.h"
#include "account/SudokuLockViewController.h"
#include <algorithm>

#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

namespace {
const pf::Color kRowColor = pf::Color::rgb(38, 173, 223);
const char* const kTitles[] = {"创建密码", "修改密码", "清除密码"};
constexpr int kBandTag = 7301;
}  // namespace

void SudokuViewController::viewDidLoad() {
    BasesViewController::viewDidLoad();
    navBarTitleShowWithTitle("九宫格隐私密码");
    addSudokuTableView();
}

void SudokuViewController::addSudokuTableView() {
    auto root = view();
    const double w = root->bounds().width(), h = root->bounds().height();
    table_ = std::make_shared<pf::TableView>(pf::Rect(w / 2 - 100, h / 2 - 70, 200, 180), pf::TableViewStyle::Grouped);
    table_->setBackgroundColor(pf::Color::clear());
    table_->setSeparatorColor(pf::Color::clear());
    table_->setDataSource(this);
    table_->setDelegate(this);
    root->addSubview(table_);

    textView_ = std::make_shared<pf::TextView>(pf::Rect(w / 2 - 150, 110, 300, 40));
    textView_->setText("您可以创建一个解锁图案，保护您的个人隐私，支持一点及多点手势");
    textView_->setFont(pf::Font::systemFont(13));
    textView_->setTextColor(pf::Color::rgb(0, 0, 0, 0.5));
    textView_->setTextAlignment(pf::TextAlignment::Center);
    textView_->setBackgroundColor(pf::Color::clear());
    textView_->setEditable(false);
    textView_->setTextContainerInset(pf::EdgeInsets{2, 0, 0, 0});
    root->addSubview(textView_);
}

void SudokuViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    ShellTabBars::hideTabBars();
    // The three rows stay in the table, so row numbers keep their meaning: with a pattern, 0, 50,
    // 50 shows change and clear; without one, 50, 0, 0 shows create. The heights have to be in
    // place before reloadData.
    if (GesturePasswordStore::hasPassword()) heightArr_ = {"0.0", "50.0", "50.0"};
    else heightArr_ = {"50.0", "0.0", "0.0"};
    table_->reloadData();
}

int SudokuViewController::numberOfRows(pf::TableView&, int) { return 3; }

double SudokuViewController::heightForRow(pf::TableView&, const pf::IndexPath& path) {
    // at throws for a row past the end, so heightArr_ must hold as many entries as numberOfRows
    // reports.
    return pf::Text::doubleValue(heightArr_.at(std::size_t(path.row)));
}

std::shared_ptr<pf::TableViewCell> SudokuViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = tv.dequeueReusableCellWithIdentifier("SettingCell");
    if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, "SettingCell");
    cell->textLabel()->setText(kTitles[std::min(path.row, 2)]);
    cell->textLabel()->setFont(pf::Font::systemFont(13));
    cell->textLabel()->setTextAlignment(pf::TextAlignment::Center);
    cell->textLabel()->setTextColor(kRowColor);
    // Clipping is what makes a row of height 0 vanish; its label and band could otherwise be drawn
    // outside it.
    cell->setClipsToBounds(true);
    cell->layer().setCornerRadius(6);
    // A reused cell already carries its band, found by the tag, so it gets no second one.
    if (!cell->viewWithTag(kBandTag)) {
        auto band = std::make_shared<pf::View>(pf::Rect(0, 0, 200, 10));
        band->setTag(kBandTag);
        band->setBackgroundColor(kRowColor);
        cell->addSubview(band);
    }
    return cell;
}

void SudokuViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    const int mode = path.row == 0   ? SudokuLockViewController::kCreate
                     : path.row == 1 ? SudokuLockViewController::kModify
                                     : SudokuLockViewController::kClear;
    // The shell's way comes first; without a shell the lock is presented directly over the key
    // window's root.
    if (auto* shell = GestureLockHost::current()) shell->showSudokuLockViewController(mode);
    else SudokuLockViewController::presentOverApplication(mode);
}
