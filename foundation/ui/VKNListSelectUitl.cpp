/*
 * Shows a short list in place of the keyboard, using a panel made once in the constructor and
 * measured again by each layoutView call. The object is its own table's data source and delegate:
 * the table's questions are passed on to dataSource_, and a tapped row to delegate_. Set
 * dataSource_ and topView_ before showInTextView, or call layoutView afterwards, because the
 * setters alone move nothing. Cancel, the dimmed layer and a row tap all end in closeTheKeyBoard.
 */
#include "foundation/ui/VKNListSelectUitl.h"

#include <algorithm>

#include "foundation/ui/DimmingLayer.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/TableViewCell.h"

namespace {
constexpr int kRowLabelTag = 299;
}  // namespace

VKNListSelectUitl::VKNListSelectUitl() {
    const double sw = pf::Screen::main().size().width;
    std::weak_ptr<bool> alive = alive_;
    halfView_ = DimmingLayer::screenSized([this, alive] {
        if (alive.lock()) closeTheKeyBoard();
    });
    customView_ = std::make_shared<pf::View>(pf::Rect(0, 0, sw, 216));
    customView_->setBackgroundColor(pf::Color::whiteColor());
    tableView_ = std::make_shared<pf::TableView>(pf::Rect(0, 0, sw, 80), pf::TableViewStyle::Plain);
    tableView_->setBackgroundColor(pf::Color::whiteColor());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::SingleLine);
    tableView_->setSeparatorColor(pf::Color::rgb(242, 242, 242));
    customView_->addSubview(tableView_);
    lineView_ = std::make_shared<pf::View>(pf::Rect(0, 0, sw, 1));
    lineView_->setBackgroundColor(pf::Color::rgb(84, 184, 238));
    customView_->addSubview(lineView_);
    const pf::Color text = pf::Color::rgb(57, 57, 57);
    cancelBtn_ = VKNCommonUtil::buttonWithFrame(pf::Rect(0, 0, sw, kRowHeight), "取 消",
                                                pf::Font::fontWithName("Helvetica", 15), text, text);
    cancelBtn_->addTarget(
        this, [this, alive](pf::Control&) {
            if (alive.lock()) cancelbuttonClik();
        },
        pf::ControlEvents::TouchUpInside);
    customView_->addSubview(cancelBtn_);
}

// The table and the button are shared and can outlive the chooser, so their links back to it are
// cut here; otherwise the table could ask a destroyed object for rows.
VKNListSelectUitl::~VKNListSelectUitl() {
    tableView_->setDataSource(nullptr);
    tableView_->setDelegate(nullptr);
    cancelBtn_->removeTarget(this);
}

void VKNListSelectUitl::showInTextView(std::shared_ptr<pf::TextField> field) {
    textField_ = std::move(field);
    if (!textField_) return;
    textField_->setInputView(customView_);
    textField_->setInputAccessoryView(halfView_);
    textField_->setClearButtonMode(pf::TextFieldViewMode::Never);
    layoutView();
}

void VKNListSelectUitl::layoutView() {
    const long n = dataSource_ ? dataSource_->numberOfRowInListUitl(*this) : 0;
    // The list is held between 10 and 171 points. Three rows take 3 * 45 = 135; four would take
    // 180 and are cut to 171, so the last one has to be scrolled into full view. No rows gives 10.
    double list = double(n) * kRowHeight;
    if (list > 171) list = 171;
    if (list <= 10) list = 10;
    const double top = topView_ ? topView_->frame().height() : 0;
    // With neither rows nor a top view there is nothing to show, so the field's input view is
    // cleared. A later call that finds rows puts the panel back.
    if (textField_) textField_->setInputView(!topView_ && n == 0 ? nullptr : customView_);
    const double sw = pf::Screen::main().size().width;
    // A top view 50 high with two rows gives a list of 90 and a panel of 50 + 90 + 45 = 185; the
    // table then starts at 50 and the cancel row at 140.
    customView_->setFrame(pf::Rect(0, 0, sw, list + top + kRowHeight));
    double y = 0;
    if (top > 0) {
        // Only the origin changes: the height the owner gave the top view is the one counted in
        // the panel above.
        topView_->setFrame(pf::Rect(pf::Point{}, topView_->frame().size));
        customView_->addSubview(topView_);
        y = top;
    }
    tableView_->setFrame(pf::Rect(0, y, sw, list));
    lineView_->setFrame(pf::Rect(0, y + list, sw, 1));
    cancelBtn_->setFrame(pf::Rect(0, y + list, sw, kRowHeight));
    tableView_->reloadData();
}

void VKNListSelectUitl::cancelbuttonClik() { closeTheKeyBoard(); }

void VKNListSelectUitl::closeTheKeyBoard() {
    if (textField_) textField_->resignFirstResponder();
}

// This count is asked for separately from the one in layoutView, so the data source should give
// the same answer to both, or the panel's height will not match its rows. No source or a negative
// count means an empty list.
int VKNListSelectUitl::numberOfRows(pf::TableView&, int) {
    return dataSource_ ? int(std::max(0L, dataSource_->numberOfRowInListUitl(*this))) : 0;
}

std::shared_ptr<pf::TableViewCell> VKNListSelectUitl::cellForRow(pf::TableView& table, const pf::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier("Cell");
    // Only a new cell gets a label. A reused one already carries it under kRowLabelTag, and its
    // text is replaced below on each pass, so the text of an earlier row does not remain.
    if (!cell) {
        cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Value2, "Cell");
        cell->setSelectionStyle(pf::TableViewCellSelectionStyle::Gray);
        auto label = VKNCommonUtil::labelWithFrame(pf::Rect(0, 0, pf::Screen::main().size().width, 44), "",
                                                   pf::Color::rgb(57, 57, 57), pf::Font::fontWithName("Helvetica", 15),
                                                   pf::TextAlignment::Center);
        label->setTag(kRowLabelTag);
        cell->contentView()->addSubview(label);
    }
    if (auto* label = dynamic_cast<pf::Label*>(cell->contentView()->viewWithTag(kRowLabelTag)))
        label->setText(dataSource_ ? dataSource_->listUitl_textForRow(*this, path.row) : std::string());
    return cell;
}

void VKNListSelectUitl::didSelectRow(pf::TableView&, const pf::IndexPath& path) {
    // The panel closes before the choice is reported. Closing can run code that releases this
    // chooser, so the token is tested before delegate_ is touched.
    std::weak_ptr<bool> alive = alive_;
    closeTheKeyBoard();
    if (alive.lock() && delegate_) delegate_->listUitl_SelectDidForRow(*this, path.row);
}
