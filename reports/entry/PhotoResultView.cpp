/*
 * Switches one text view between showing, editing and the unedited recognition, and keeps three
 * texts behind it: the server's, the unedited one fetched on demand, and the member's last.
 * userEditStatus_ decides whether the edit button starts editing or saves. endEditing is the way
 * out for both buttons and copies the view's text into editedStr_, so it has to run before other
 * text is put into the view. The delegate makes room for the keyboard, restores the layout, and
 * fetches or saves.
 */
#include "reports/entry/PhotoResultView.h"

#include "foundation/ui/TypedTextLimits.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/UserDefaults.h"
#include "reports/entry/VKNInfoHeaderView.h"

namespace {

// The words "(null)" and "<null>" count as no text too, so they are passed over as a start for
// editing and asked for again as unedited text.
bool emptyText(const std::string& t) { return t.empty() || t == "(null)" || t == "<null>"; }

std::shared_ptr<pf::Label> barLabel(pf::Rect frame, const std::string& text, pf::TextAlignment alignment) {
    auto label = std::make_shared<pf::Label>(frame);
    label->setText(text);
    label->setFont(pf::Font::boldSystemFont(16));
    label->setTextColor(pf::Color::whiteColor());
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace

std::shared_ptr<PhotoResultView> PhotoResultView::initWithFrame(pf::Rect frame, const std::string& text) {
    auto view = std::make_shared<PhotoResultView>();
    view->setFrame(frame);
    view->build(text);
    return view;
}

void PhotoResultView::build(const std::string& text) {
    const double w = frame().width(), h = frame().height();
    setBackgroundColor(pf::Color::whiteColor());
    titleImageView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, w, kTitleHeight));
    titleImageView_->setImage(pf::Image::imageNamed("PhotoResultTitleBackImage.png"));
    titleImageView_->addSubview(barLabel(titleImageView_->bounds(), "    识别结果", pf::TextAlignment::Left));
    addSubview(titleImageView_);
    serverReturnLabel_ = barLabel(pf::Rect(w - 120, 0, 60, kTitleHeight), "原文", pf::TextAlignment::Center);
    serverReturnLabel_->setBackgroundColor(pf::Color::rgb(55, 178, 106));
    editedLabel_ = barLabel(pf::Rect(w - 60, 0, 60, kTitleHeight), "编辑", pf::TextAlignment::Center);
    editedLabel_->setBackgroundColor(pf::Color::rgb(55, 178, 106));
    addSubview(serverReturnLabel_);
    addSubview(editedLabel_);
    // The button lies over its label and takes the taps; at width 320 it spans 200 to 260, and the
    // edit button 260 to 320.
    serverBtn_ = std::make_shared<pf::Button>(pf::Rect(w - 120, 0, 60, kTitleHeight));
    serverBtn_->addTarget(this, [this](pf::Control&) { clickGetServerReturn(); }, pf::ControlEvents::TouchUpInside);
    addSubview(serverBtn_);
    VKNCommonUtil::drawLineInView(*this, pf::Color::whiteColor(), {w - 60, 1}, {w - 60, 34});
    const auto shown = pf::UserDefaults::standard().stringForKey("Example_Clicked_PhotosIndentifer");
    // For the demo report editBtn_ stays null, so users of editBtn() must allow for that.
    if (shown.value_or("") != VKNInfoHeaderView::kDemoPhotoReport) {
        editBtn_ = std::make_shared<pf::Button>(pf::Rect(w - 60, 0, 60, kTitleHeight));
        editBtn_->addTarget(this, [this](pf::Control&) { clickUserEdit(); }, pf::ControlEvents::TouchUpInside);
        addSubview(editBtn_);
    }
    textView_ = std::make_shared<pf::TextView>(pf::Rect(0, kTitleHeight, w, h - kTitleHeight));
    textView_->setBackgroundColor(pf::Color::whiteColor());
    textView_->setFont(pf::Font::systemFont(13));
    textView_->setTextColor(pf::Color::black());
    textView_->setText(text);
    textView_->setEditable(false);
    // PhotoItmesView::setTextSection finds the text view by this tag; without it the text would
    // not follow the section's size.
    textView_->setTag(kTextTag);
    textView_->setTextLimit(typed_limits::kReportText);
    textView_->setDelegate(this);
    addSubview(textView_);
    serverRetunStr_ = text;
}

void PhotoResultView::layoutSubviews() {
    pf::View::layoutSubviews();
    titleImageView_->setFrame(pf::Rect(0, 0, bounds().width(), kTitleHeight));
}

void PhotoResultView::firstRefreshMyViewWithModel(const std::string& text) {
    textView_->setText(text);
    textView_->setEditable(false);
    serverRetunStr_ = text;
    serverBasesReturnStr_.clear();
    editedStr_.clear();
}

// Closing the keyboard does not leave editing: userEditStatus_ stays true, so the next tap on 保存
// still saves.
void PhotoResultView::closeUserEditTextViewKeyboard() { textView_->resignFirstResponder(); }

void PhotoResultView::clickGetServerReturn() {
    // An empty answer is not final: the next tap asks again.
    if (emptyText(serverBasesReturnStr_) && delegates_)
        serverBasesReturnStr_ = delegates_->PhotoResultViewUserCopyImageBasesContent();
    // Comes before setText because it stores the view's text as the member's; the other way round
    // the unedited text would take its place.
    endEditing();
    textView_->setText(serverBasesReturnStr_);
}

void PhotoResultView::endEditing() {
    textView_->setEditable(false);
    editedLabel_->setText("编辑");
    if (delegates_) delegates_->PhotoResultViewResumeViews();
    userEditStatus_ = false;
    textView_->resignFirstResponder();
    editedStr_ = textView_->text();
}

void PhotoResultView::clickUserEdit() {
    if (!userEditStatus_) {
        editedLabel_->setText("保存");
        userEditStatus_ = true;
        textView_->setEditable(true);
        textView_->setText(emptyText(editedStr_) ? serverRetunStr_ : editedStr_);
        textView_->becomeFirstResponder();
        if (delegates_) delegates_->PhotoResultViewUpRemoveView();
        return;
    }
    endEditing();
    if (!delegates_) return;
    const std::string text = editedStr_;
    // After a failed save the next edit starts from the server's text again. A successful one
    // leaves serverRetunStr_ as it was and keeps the typed text beside it.
    editedStr_ = delegates_->PhotoResultViewRefreshViewWithModel(text) ? text : serverRetunStr_;
}

void PhotoResultView::textViewDidBeginEditing(pf::TextView&) {
    if (delegates_) delegates_->PhotoResultViewUpRemoveView();
}

void PhotoResultView::textViewDidEndEditing(pf::TextView&) {
    if (delegates_) delegates_->PhotoResultViewResumeViews();
}

// Only a lone line break is refused; a pasted "a\nb" is not equal to "\n" and is let through.
bool PhotoResultView::shouldChangeTextInRange(pf::TextView& view, pf::TextRange, const std::string& replacement) {
    if (replacement != "\n") return true;
    view.resignFirstResponder();
    return false;
}
