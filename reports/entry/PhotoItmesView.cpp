/*
 * Splits its frame between a keyword table and a text section, and passes the section's edit
 * requests on to the owner through delegates_. Two flags drive the layout: both true is the split
 * view, and both false means one section is expanded, from which a tap on either title bar goes
 * back to the split. While the text is typed keyboardOpen_ is set and the two flags differ. Sizes
 * come from the panel's current width and height; the examples below take a height of 504.
 */
#include "reports/entry/PhotoItmesView.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

// The frame is set before build, which measures with W() and H(). top_ is the y that
// PhotoResultViewResumeViews puts the panel back to, so it has to match the frame's own: an offset
// of 20 gives 64.
std::shared_ptr<PhotoItmesView> PhotoItmesView::initWithFrame(pf::Rect frame, double statusBarOffset) {
    auto view = std::make_shared<PhotoItmesView>();
    view->setFrame(frame);
    view->top_ = statusBarOffset + 44;
    view->build();
    return view;
}

void PhotoItmesView::build() {
    const double w = W(), h = H();
    setBackgroundColor(pf::Color::whiteColor());
    background_ = std::make_shared<pf::Control>(bounds());
    // Closing the keyboard can already lead to PhotoResultViewResumeViews through the text view's
    // end of editing; the flag is read afterwards, so the views are restored here only if it is
    // still set.
    background_->addTarget(this, [this](pf::Control&) {
        resultView_->closeUserEditTextViewKeyboard();
        if (keyboardOpen_) PhotoResultViewResumeViews();
    }, pf::ControlEvents::TouchUpInside);
    addSubview(background_);
    auto bar = std::make_shared<pf::ImageView>(pf::Rect(0, 0, w, kTitleHeight));
    bar->setImage(pf::Image::imageNamed("PhotoItmesTitleBackImage.png"));
    auto title = std::make_shared<pf::Label>(bar->bounds());
    title->setText("    关键字解读");
    title->setFont(pf::Font::boldSystemFont(16));
    title->setTextColor(pf::Color::whiteColor());
    bar->addSubview(title);
    addSubview(bar);
    titleControl_ = std::make_shared<pf::Control>(pf::Rect(0, 0, w, kTitleHeight));
    titleControl_->addTarget(this, [this](pf::Control&) { tapKeywordTitle(); }, pf::ControlEvents::TouchUpInside);
    addSubview(titleControl_);
    // At height 504 the table runs from 35 to 336, and the text section takes the last 168.
    table_ = std::make_shared<pf::TableView>(pf::Rect(0, kTitleHeight, w, 2 * h / 3 - kTitleHeight));
    table_->setBackgroundColor(pf::Color::whiteColor());
    table_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
    addSubview(table_);
    resultView_ = PhotoResultView::initWithFrame(pf::Rect(0, 2 * h / 3, w, h / 3), "");
    resultView_->setDelegates(this);
    resultView_->titleImageView()->setUserInteractionEnabled(true);
    resultView_->titleImageView()->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { tapTextTitle(); }));
    addSubview(resultView_);
}

void PhotoItmesView::FitstPhotoItmesViewRefreshViewWithModel(const ImageReportAnswer& answer) {
    resultView_->firstRefreshMyViewWithModel(answer.recognisedText);
    PhotoItmesViewRefreshViewWithModel(answer.rows);
}

void PhotoItmesView::PhotoItmesViewRefreshViewWithModel(std::vector<entry_calls::PictureRow> rows) {
    sourceArray_ = std::move(rows);
    pf::Rect f = table_->frame();
    f.size.height = 2 * H() / 3 - kTitleHeight;
    table_->setFrame(f);
    table_->reloadData();
}

int PhotoItmesView::numberOfRows(pf::TableView&, int) { return int(sourceArray_.size()); }

std::shared_ptr<pf::TableViewCell> PhotoItmesView::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = tv.dequeueReusableCellWithIdentifier("cellMark");
    if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, "cellMark");
    const entry_calls::PictureRow& row = sourceArray_.at(std::size_t(path.row));
    // A reused cell still carries its former row, so text and colours are set on every call.
    cell->textLabel()->setText(row.GJZ.value_or(""));
    cell->textLabel()->setFont(pf::Font::systemFont(13));
    cell->textLabel()->setTextColor(pf::Color::black());
    cell->setAccessoryType(pf::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setBackgroundColor(path.row % 2 ? pf::Color::rgb(245, 246, 251) : pf::Color::whiteColor());
    return cell;
}

void PhotoItmesView::didSelectRow(pf::TableView&, const pf::IndexPath& path) {
    // Only an open keyboard is put away: the keywords stay in view.
    if (keyboardOpen_) PhotoResultViewResumeViews();
    resultView_->closeUserEditTextViewKeyboard();
    if (delegates_ && std::size_t(path.row) < sourceArray_.size())
        delegates_->PhotoItmesViewSelectedModel(sourceArray_[std::size_t(path.row)]);
}

// The text view is found by its tag and sized apart from the section, because a collapsed section
// keeps its h / 3 height though only its title bar shows.
void PhotoItmesView::setTextSection(pf::Rect frame, double textHeight) {
    resultView_->setFrame(frame);
    if (auto* text = dynamic_cast<pf::TextView*>(resultView_->viewWithTag(PhotoResultView::kTextTag)))
        text->setFrame(pf::Rect(0, PhotoResultView::kTitleHeight, W(), textHeight));
}

// With the keyboard open a tap only closes it; otherwise it toggles the table. Expanded, the table
// gets 504 - 70 = 434 and the text section moves to y 469, where just its 35-point title bar lies
// inside the panel.
void PhotoItmesView::tapKeywordTitle() {
    if (keyboardOpen_) {
        resultView_->closeUserEditTextViewKeyboard();
        return;
    }
    const double w = W(), h = H();
    if (!tableViewShowStatus_) {
        table_->setHidden(false);
        table_->setFrame(pf::Rect(0, kTitleHeight, w, 2 * h / 3 - kTitleHeight));
        setTextSection(pf::Rect(0, 2 * h / 3, w, h / 3), h / 3 - kTitleHeight);
        tableViewShowStatus_ = lowViewOpenOrClose_ = true;
    } else {
        table_->setHidden(false);
        table_->setFrame(pf::Rect(0, kTitleHeight, w, h - 2 * kTitleHeight));
        setTextSection(pf::Rect(0, h - kTitleHeight, w, h / 3), h / 3 - kTitleHeight);
        tableViewShowStatus_ = lowViewOpenOrClose_ = false;
    }
}

void PhotoItmesView::tapTextTitle() {
    const double w = W(), h = H();
    if (!lowViewOpenOrClose_) {
        table_->setHidden(false);
        table_->setFrame(pf::Rect(0, kTitleHeight, w, 2 * h / 3 - kTitleHeight));
        setTextSection(pf::Rect(0, 2 * h / 3, w, h / 3), h / 3 - kTitleHeight);
        tableViewShowStatus_ = true;
    } else {
        table_->setHidden(true);
        setTextSection(pf::Rect(0, kTitleHeight, w, h - kTitleHeight), h - 2 * kTitleHeight);
        tableViewShowStatus_ = false;
    }
    // Flipped only after the branch above has read it. The keyboard is closed last: if it was
    // open, PhotoResultViewResumeViews lays out the same full-height text and also leaves this
    // flag false.
    lowViewOpenOrClose_ = !lowViewOpenOrClose_;
    resultView_->closeUserEditTextViewKeyboard();
}

// Without an owner the save counts as failed, so PhotoResultView goes back to the server's text.
bool PhotoItmesView::PhotoResultViewRefreshViewWithModel(const std::string& text) {
    return delegates_ ? delegates_->PhotoItmesViewRefreshedByUserEditedWithModel(text) : false;
}

std::string PhotoItmesView::PhotoResultViewUserCopyImageBasesContent() {
    return delegates_ ? delegates_->PhotoItmesViewUserCopyImageBasesContent() : std::string();
}

// Can run twice for one edit, from the edit button and from the text view's start of editing; it
// sets fixed values, so the second run changes nothing. At height 504 the section gets 504 - 35 -
// 216 - 40 = 213 and its text 178.
void PhotoItmesView::PhotoResultViewUpRemoveView() {
    keyboardOpen_ = lowViewOpenOrClose_ = true;
    tableViewShowStatus_ = false;
    table_->setHidden(true);
    const double height = H() - kTitleHeight - kKeyboardHeight - 40;
    setTextSection(pf::Rect(0, kTitleHeight, W(), height), height - PhotoResultView::kTitleHeight);
}

// Gives the text the whole panel below the keyword title (469, of which 434 for the text) rather
// than bringing back an earlier split. After typing both layout flags are then false, so the next
// tap on either title bar restores the split.
void PhotoItmesView::PhotoResultViewResumeViews() {
    const double w = W(), h = H();
    pf::View::animate(0.3, [this, w, h] {
        setTextSection(pf::Rect(0, kTitleHeight, w, h - kTitleHeight), h - 2 * kTitleHeight);
        setFrame(pf::Rect(0, top_, w, h));
    });
    lowViewOpenOrClose_ = keyboardOpen_ = false;
}
