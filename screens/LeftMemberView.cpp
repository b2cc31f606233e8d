/*
 * Builds all its views once in the constructor, places them in layoutSubviews and serves as the
 * table's data source and delegate. Rows are drawn from two parallel lists by cellForRow, while
 * oldIndexPathRow_ remembers which row is marked. Both cellForRow and didSelectRow paint through
 * applyLook, so a row looks the same whether it was just tapped or has just been built again. Taps
 * on a row, a foot button or the backdrop end as calls on the delegate, and without a delegate
 * they go no further.
 */
#include "screens/LeftMemberView.h"

#include "screens/MemberListTableViewCell.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/QRBTools.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
const pf::Color kPanel = pf::Color::rgb(255, 250, 250);
const pf::Color kSelectedBadge = pf::Color::rgb(226, 93, 51);
const pf::Color kLine = pf::Color::rgb(238, 239, 243);
const pf::Color kText = pf::Color::rgb(101, 101, 101);
// Height of one foot button. The two together make the 100 points that layoutSubviews takes off
// the table's height, so the two values must change together.
constexpr double kFootRow = 50;
constexpr double kIcon = 34;
constexpr const char* kCellId = "memberlistCell";

// A member without a stored portrait gives an empty text, which the cell answers with its default
// picture.
std::string accountPhoto() {
    return SignedInMember::stored().portrait.value_or("");
}
}  // namespace

LeftMemberView::LeftMemberView(pf::Rect frame, std::vector<std::string> dataSource, std::vector<std::string> countArr)
    : pf::View(frame), dataSource_(std::move(dataSource)), countArr_(std::move(countArr)) {
    backdrop_ = std::make_shared<pf::View>();
    backdrop_->setBackgroundColor(pf::Color::black());
    backdrop_->setAlpha(0.5);
    backdrop_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { selfHidden(); }));
    // Goes in before the side panel, so the panel is drawn over the dimmed backdrop and not under
    // it.
    addSubview(backdrop_);

    sidePanel_ = std::make_shared<pf::View>();
    sidePanel_->setBackgroundColor(kPanel);
    addSubview(sidePanel_);

    tableView_ = std::make_shared<pf::TableView>();
    tableView_->setBackgroundColor(kPanel);
    tableView_->registerClass<MemberListTableViewCell>(kCellId);
    // From here on the table asks this object for its rows, and both lists were already filled by
    // the initializers.
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    QRBTools::setSeparatorWithTableView(*tableView_);
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    sidePanel_->addSubview(tableView_);

    // footButton adds the button to sidePanel_, so the panel must exist before this call.
    addButton_ = footButton("memListAdd", "添加成员");
    addButton_->addTarget(this, [this](pf::Control&) { addPerson(); }, pf::ControlEvents::TouchUpInside);
    modifyButton_ = footButton("edit_member_firstpage", "修改");
    modifyButton_->addTarget(this, [this](pf::Control&) { editPerson(); }, pf::ControlEvents::TouchUpInside);
}

// Makes a foot button of three subviews without frames and adds it to the side panel. The tags 1
// (line), 2 (icon) and 3 (label) are the only handle layoutSubviews has on them, so a tag changed
// here must be changed there too.
std::shared_ptr<pf::Button> LeftMemberView::footButton(const std::string& imageName, const std::string& title) {
    auto button = pf::Button::buttonWithType(pf::ButtonType::System);
    auto line = std::make_shared<pf::View>();
    line->setBackgroundColor(kLine);
    line->setTag(1);
    button->addSubview(line);
    auto icon = std::make_shared<pf::ImageView>(pf::Image::imageNamed(imageName));
    icon->layer().setCornerRadius(kIcon / 2);
    icon->setClipsToBounds(true);
    icon->setTag(2);
    button->addSubview(icon);
    auto label = std::make_shared<pf::Label>();
    label->setText(title);
    label->setFont(pf::Font::systemFont(14));
    label->setTextColor(kText);
    label->setNumberOfLines(0);
    label->setTag(3);
    button->addSubview(label);
    sidePanel_->addSubview(button);
    return button;
}

// Worked for a view of 320 x 568: the side panel is 160 x 567.5, the table 467.5 high, the add
// button runs from 467.5 to 517.5 and the modify button from there to 567.5.
void LeftMemberView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    backdrop_->setFrame(b);
    const pf::Rect side(0, 0.5, b.width() / 2, b.height() - 0.5);
    sidePanel_->setFrame(side);
    // The clamp keeps the height from going negative while the panel is less than 100 points high,
    // for instance when it still has an empty frame.
    tableView_->setFrame(pf::Rect(0, 0, side.width(), std::max(0.0, side.height() - 100)));
    addButton_->setFrame(pf::Rect(0, tableView_->frame().maxY(), side.width(), kFootRow));
    modifyButton_->setFrame(pf::Rect(0, side.height() - kFootRow, side.width(), kFootRow));
    for (auto* button : {addButton_.get(), modifyButton_.get()}) {
        const double w = button->bounds().width();
        button->viewWithTag(1)->setFrame(pf::Rect(0, 0, w, 1));
        button->viewWithTag(2)->setFrame(pf::Rect(5, (kFootRow - kIcon) / 2, kIcon, kIcon));
        // 5 + 34 + 5 puts the label at 44, which leaves it 116 points in a button 160 wide.
        const double labelX = 5 + kIcon + 5;
        button->viewWithTag(3)->setFrame(pf::Rect(labelX, 0, std::max(0.0, w - labelX), kFootRow));
    }
}

// oldIndexPathRow_ is left alone, so the mark stays on the row number and not on the person: if
// the order changes, another member takes it. The plain setters store a list without this reload.
void LeftMemberView::reloadData(std::vector<std::string> dataSource, std::vector<std::string> countArr) {
    dataSource_ = std::move(dataSource);
    countArr_ = std::move(countArr);
    tableView_->reloadData();
}

void LeftMemberView::addPerson() {
    if (auto* d = delegate()) d->addPerson();
}

void LeftMemberView::editPerson() {
    if (auto* d = delegate()) d->editPerson();
}

void LeftMemberView::selfHidden() {
    if (auto* d = delegate()) d->hiddenSelf();
}

// The names alone decide the number of rows; surplus counts are ignored.
int LeftMemberView::numberOfRows(pf::TableView&, int) { return int(dataSource_.size()); }

// Paints the cell and its content view alike, so neither shows the other's colour. The badge
// exists only in MemberListTableViewCell, hence the checked cast from the general cell type.
void LeftMemberView::applyLook(pf::TableViewCell& cell, bool selected) {
    cell.setBackgroundColor(selected ? pf::Color::whiteColor() : kPanel);
    cell.contentView()->setBackgroundColor(selected ? pf::Color::whiteColor() : kPanel);
    if (auto* row = dynamic_cast<MemberListTableViewCell*>(&cell))
        row->countLabel()->setBackgroundColor(selected ? kSelectedBadge : pf::Color::lightGray());
}

std::shared_ptr<pf::TableViewCell> LeftMemberView::cellForRow(pf::TableView& tableView, const pf::IndexPath& path) {
    // The unchecked cast relies on the constructor having registered MemberListTableViewCell under
    // kCellId. Cells are reused, so the texts, the picture and the look are all set again here.
    auto cell = std::static_pointer_cast<MemberListTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellId, path));
    cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    QRBTools::setSeparatorWithTableViewCell(*cell);
    const auto row = std::size_t(path.row);
    const std::string name = row < dataSource_.size() ? dataSource_[row] : "";
    // A count list shorter than the names gives an empty badge text instead of a read past its
    // end.
    const std::string count = row < countArr_.size() ? countArr_[row] : "";
    // Only row 0, the account holder, gets a portrait; the other rows pass an empty address.
    cell->loadDataToViewWithName(name, count, row == 0 ? accountPhoto() : "");
    applyLook(*cell, path.row == oldIndexPathRow_);
    return cell;
}

// Moves the mark, for example from row 0 to row 2, without a reload. The old row is cleared before
// the new one is painted, so a tap on the row already marked leaves it marked. A row the table has
// no cell for is skipped and gets its look from cellForRow later.
void LeftMemberView::didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) {
    if (auto old = tableView.cellForRowAtIndexPath(pf::IndexPath::forRow(int(oldIndexPathRow_), 0))) applyLook(*old, false);
    if (auto tapped = tableView.cellForRowAtIndexPath(path)) applyLook(*tapped, true);
    // Stored before the delegate is told, so a reload started from that call already marks the new
    // row.
    oldIndexPathRow_ = path.row;
    if (auto* d = delegate()) d->selectMemberWithRow(path.row);
}
