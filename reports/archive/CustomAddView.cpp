/*
 * Builds the add-report popup once, in its constructor, and then only reports what was tapped. The
 * three lists of images, titles and texts feed the table, and the index of a tapped row goes to
 * the delegate unchanged as the choice. The close button takes the same way out with -1. Without a
 * delegate, taps have no effect.
 */
#include "reports/archive/CustomAddView.h"

#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "screens/Theme.h"
#include "reports/archive/QRBAddReportTableViewCell.h"

namespace {
const char* const kCellId = "cell_strId";
}

CustomAddView::CustomAddView(pf::Rect frame) : pf::View(frame) {
    // The children are laid out from the screen's size, not from `frame`. On a 375 by 667 screen
    // the table is 335 by 467 and the button starts at y 597.
    const pf::Size screen = pf::Screen::main().size();
    const double W = screen.width, H = screen.height;
    setBackgroundColor(pf::Color::rgb(238, 239, 243, 0.97));

    topLbl_ = std::make_shared<pf::Label>(pf::Rect(W / 2 - 100, 40, 200, 30));
    topLbl_->setText("添加报告");
    topLbl_->setTextColor(theme::kAccent);
    topLbl_->setBackgroundColor(pf::Color::clear());
    topLbl_->setTextAlignment(pf::TextAlignment::Center);
    topLbl_->setFont(pf::Font::systemFont(28));
    addSubview(topLbl_);

    tableView_ = std::make_shared<pf::TableView>(pf::Rect(20, 100, W - 40, H - 200), pf::TableViewStyle::Plain);
    tableView_->setBackgroundColor(pf::Color::clear());
    // With scrolling off, the three 100-point rows need a table at least 300 high, hence a screen
    // of at least 500.
    tableView_->setScrollEnabled(false);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->registerClass<QRBAddReportTableViewCell>(kCellId);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    addSubview(tableView_);

    downbtn_ = std::make_shared<pf::Button>(pf::Rect((W - 60) / 2, H - 70, 60, 60));
    downbtn_->setImage(pf::Image::imageNamed("close_img"), pf::ControlState::Normal);
    downbtn_->layer().setCornerRadius(25);
    downbtn_->addTarget(this, [this](pf::Control&) { dimisClick(); }, pf::ControlEvents::TouchUpInside);
    addSubview(downbtn_);

    // The lists are read with one row index, so they must keep equal length and order.
    images_ = {"AddHealthReport1.png", "ReportImageIcons.png", "TxtReportInput.png"};
    titles_ = {"查报告", "拍报告", "录报告"};
    infos_ = {"账号密码关联体检中心和医院报告", "纸质报告拍照保存,解读对比分析", "纸质报告录入保存,解读对比分析"};
    // The table got its data source while the lists were still empty, so it is asked again now.
    tableView_->reloadData();
}

void CustomAddView::dimisClick() {
    if (delegate_) delegate_->hideReportView(-1);
}

int CustomAddView::numberOfRows(pf::TableView&, int) { return static_cast<int>(titles_.size()); }

std::shared_ptr<pf::TableViewCell> CustomAddView::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<QRBAddReportTableViewCell>(tv.dequeueReusableCellWithIdentifier(kCellId, path));
    cell->setBackgroundColor(pf::Color::clear());
    const auto row = static_cast<std::size_t>(path.row);
    cell->img(images_[row], titles_[row], infos_[row]);
    return cell;
}

void CustomAddView::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    if (delegate_) delegate_->hideReportView(path.row);
}
