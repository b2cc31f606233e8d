/*
 * Gathers four star scores, praise tags and a comment into form_ and sends them as one doctor
 * evaluation. buildViews() wires the controls; star rows report through saveStarValue(), tag
 * buttons through clickAction() and the text box through its delegate methods, so form_ is the
 * only source submit() reads. The bar button asks first, then submit() checks, sets sending_ and
 * calls send(), and answered() clears the flag and either leaves or shows the failure. A subclass
 * can change the doctor, the call, the busy text and the way back through the virtual methods.
 * Keyboard observers live only between appearing and disappearing.
 */
#include "consultation/ViewController.h"

#include <cstdlib>

#include "doors/AccountDoors.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/components/KeyboardManager.h"
#include "platform/ui/components/ProgressHUD.h"

// The captions double as keys: score() looks a row up in stars by its caption. Their order matters
// too, because submit() assigns rows 0 to 3 to ZHPJ, TJZS, FWTD and YSSP by position.
const std::array<const char*, 4> EvaluationForm::kRows = {"综合指数:", "推荐指数:", "服务态度:", "医生水平:"};
// A position here is also the index into chosen and tagButtons_, so the three must keep the same
// length and order.
const std::array<const char*, 6> EvaluationForm::kTags = {"回复非常及时", "态度很好", "医生一流",
                                                         "意见很有帮助", "专业很强", "服务很好"};

namespace {

constexpr double kMargin = 10, kRowStep = 43, kRowHeight = 40, kCorner = 5;
constexpr int kFirstTagTag = 100;
constexpr double kTagLeft = 15, kTagTop = 10, kTagHeight = 30, kTagRowStep = 40, kTagGap = 25;
const pf::Color kTagSelected = pf::Color::rgb(0x26, 0xAD, 0xDF);
const pf::Color kGrey = pf::Color::rgb(0x80, 0x80, 0x80);
const pf::Color kDarkGrey = pf::Color::rgb(0x55, 0x55, 0x55);

// The first units of a text, never splitting a character that takes two.
std::string cutToUnits(const std::string& text, std::size_t maxUnits) {
    // Units are UTF-16 units, the measure textViewDidChange() checks with, while at counts bytes
    // of UTF-8.
    std::size_t units = 0, at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the length of a UTF-8 sequence, so at moves from one character start
        // to the next in well-formed text.
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Four-byte characters lie outside the basic plane and take a surrogate pair. With 199
        // units used and a limit of 200, such a character would make 201, so the loop stops and
        // 199 are kept.
        const std::size_t width = bytes == 4 ? 2 : 1;
        if (units + width > maxUnits) break;
        units += width;
        at += bytes;
    }
    return text.substr(0, at);
}

}  // namespace

// Each band includes its upper end: "3" gives 60 and "3.5" gives 80. strtod reads a leading number
// and ignores what follows it.
std::int64_t EvaluationForm::starStringToScore(const std::string& value) {
    const char* begin = value.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // strtod leaves end at the start when it finds no number, which tells unreadable text from a
    // real "0", scored 20.
    if (end == begin) return 100;
    if (v >= 0 && v <= 1) return 20;
    if (v > 1 && v <= 2) return 40;
    if (v > 2 && v <= 3) return 60;
    if (v > 3 && v <= 4) return 80;
    return 100;
}

// A missing caption or a value that is not a string counts as full marks. A row outside 0 to 3
// makes at() throw.
std::int64_t EvaluationForm::score(int row) const {
    const pf::Value* v = stars.find(kRows.at(std::size_t(row)));
    return v && v->isString() ? starStringToScore(*v->string()) : 100;
}

// Joins the chosen tags in the order of kTags, whatever order they were tapped in. Tags 0 and 4
// give "回复非常及时#专业很强"; with none chosen the result is empty.
std::string EvaluationForm::BQPL() const {
    std::string out;
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        if (!chosen[i]) continue;
        if (!out.empty()) out += "#";
        out += kTags[i];
    }
    return out;
}

ViewController::ViewController() : QRBCustomNavigationViewController(ScreenBar{"评价", true, "提交"}) {}

// Lays the boxes out from top to bottom, each placed from the bottom edge of the one before, so
// the order of these blocks can't change freely.
void ViewController::buildViews() {
    auto root = view();
    const double W = root->bounds().size.width, H = root->bounds().size.height, N = kBarHeight;
    bigScrollView_ = std::make_shared<pf::ScrollView>();
    bigScrollView_->setFrame(pf::Rect(kMargin, N + kMargin, W - 2 * kMargin, H - N - 2 * kMargin));
    // The content is as tall as the whole view while the frame is shorter by the bar and two
    // margins, which leaves room to scroll.
    bigScrollView_->setContentSize(pf::Size{W - 2 * kMargin, H});
    bigScrollView_->setShowsVerticalScrollIndicator(false);
    root->addSubview(bigScrollView_);
    const double inner = bigScrollView_->frame().size.width;

    auto starBox = std::make_shared<pf::View>();
    starBox->setBackgroundColor(pf::Color::whiteColor());
    starBox->layer().setCornerRadius(kCorner);
    starBox->setClipsToBounds(true);
    for (std::size_t i = 0; i < EvaluationForm::kRows.size(); ++i) {
        auto row = std::make_shared<LSView>(pf::Rect(5, kRowStep * double(i), W - 10, kRowHeight));
        row->setDelegate(static_cast<SaveStarValuedelegate*>(this));
        row->countOfstars(1, EvaluationForm::kRows[i]);
        starBox->addSubview(row);
        rows_.push_back(row);
    }
    // Height follows the last row: four rows start at 0, 43, 86 and 129, the last ends at 169, and
    // the box is 174 high.
    starBox->setFrame(pf::Rect(0, 0, inner, rows_.back()->frame().maxY() + 5));
    bigScrollView_->addSubview(starBox);

    auto tagBox = std::make_shared<pf::View>();
    tagBox->setBackgroundColor(pf::Color::whiteColor());
    tagBox->layer().setCornerRadius(kCorner);
    tagBox->setClipsToBounds(true);
    double x = kTagLeft, y = kTagTop;
    const auto font = pf::Font::systemFont(12);
    for (std::size_t i = 0; i < EvaluationForm::kTags.size(); ++i) {
        const double w = pf::TextMeasure::sizeWithFont(EvaluationForm::kTags[i], font).width + 10;
        // A button that would pass the limit starts a new line: x returns to 15 and y grows by 40.
        // At W = 320, a button 80 wide at x = 235 needs 325 and so wraps.
        if (x + w + 10 > W) y += kTagRowStep, x = kTagLeft;
        auto button = std::make_shared<pf::Button>(pf::Rect(x, y, w, kTagHeight), pf::ButtonType::System);
        button->setTag(kFirstTagTag + int(i));
        button->setTitle(EvaluationForm::kTags[i], pf::ControlState::Normal);
        button->setTitleColor(kGrey, pf::ControlState::Normal);
        button->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Selected);
        button->titleLabel()->setFont(font);
        button->layer().setBorderWidth(0.6);
        button->layer().setBorderColor(kDarkGrey);
        button->layer().setCornerRadius(4);
        // The index is captured by value, so the handler depends on the position in kTags and not
        // on the button's tag.
        button->addTarget(this, [this, i](pf::Control&) { clickAction(int(i)); }, pf::ControlEvents::TouchUpInside);
        tagBox->addSubview(button);
        tagButtons_.push_back(button);
        x += w + kTagGap;
    }
    // Measured from the last button, so the box grows with however many lines the tags wrapped to.
    tagBox->setFrame(pf::Rect(0, starBox->frame().maxY() + 5, inner, tagButtons_.back()->frame().maxY() + 10));
    bigScrollView_->addSubview(tagBox);

    commentView_ = std::make_shared<pf::TextView>(pf::Rect(0, tagBox->frame().maxY() + 5, inner, H / 3));
    commentView_->layer().setCornerRadius(kCorner);
    commentView_->setClipsToBounds(true);
    // The placeholder is ordinary text in the box, so the editing callbacks have to take it out
    // and put it back, and PJNR() turns it into an empty comment.
    commentView_->setText(form_.comment);
    commentView_->setTextColor(kDarkGrey);
    commentView_->setDelegate(static_cast<pf::TextViewDelegate*>(this));
    bigScrollView_->addSubview(commentView_);
}

// Repaints only the tag buttons from form_.chosen; the star rows and the comment box are left as
// they are.
void ViewController::render() {
    for (std::size_t i = 0; i < tagButtons_.size(); ++i) {
        const bool on = form_.chosen[i];
        tagButtons_[i]->setSelected(on);
        tagButtons_[i]->setBackgroundColor(on ? kTagSelected : pf::Color::clear());
        tagButtons_[i]->setTintColor(on ? kTagSelected : pf::Color::clear());
    }
}

// Flips one tag, so a second tap takes it back and several can be on together. The form changes
// first because render() reads it.
void ViewController::clickAction(int index) {
    form_.chosen.at(std::size_t(index)) = !form_.chosen.at(std::size_t(index));
    render();
}

// Merges the report into stars: captions it does not carry keep their earlier value.
void ViewController::saveStarValue(const pf::Dict& savaData) {
    for (const auto& [caption, value] : savaData) form_.stars.set(caption, value);
}

bool ViewController::textViewShouldBeginEditing(pf::TextView& textView) {
    if (textView.text() == EvaluationForm::kPlaceholder) textView.setText("");
    // Stored after the placeholder is cleared, so the form holds what the box shows.
    form_.comment = textView.text();
    return true;
}

bool ViewController::textViewShouldEndEditing(pf::TextView& textView) {
    if (textView.text().empty()) textView.setText(EvaluationForm::kPlaceholder);
    form_.comment = textView.text();
    return true;
}

void ViewController::textViewDidChange(pf::TextView& textView) {
    // The limit counts UTF-16 units and not bytes: 200 Chinese characters fit although they take
    // 600 bytes.
    if (pf::Text::utf16Length(textView.text()) > EvaluationForm::kMaxComment) {
        textView.setText(cutToUnits(textView.text(), EvaluationForm::kMaxComment));
        toast("最多输入200字");
    }
    // Taken after any cut, so the form never keeps the text beyond the limit.
    form_.comment = textView.text();
}

void ViewController::rightBarButtonClick(pf::Button& button) {
    QRBCustomNavigationViewController::rightBarButtonClick(button);
    // Editing ends before the question is shown, giving the text delegate its chance to store the
    // comment.
    view()->endEditing(true);
    auto alert = pf::AlertView::create(std::nullopt, "确定要提交您的评价吗?", nullptr, "我要修改");
    alert->setTag(1212);
    alert->addButton("提交", handles_.bind(this, &ViewController::submit));
    alert->show();
}

std::string ViewController::doctorNumber() const {
    return YSBH_;
}

// An override must see that done is called on failure as well, since sending_ is cleared only in
// answered() and submit() ignores calls until then.
void ViewController::send(const doctor_calls::DoctorEvaluation& e, ServiceCallback<doctor_calls::Accepted> done) {
    doctor_calls::evaluateConsultation(e, std::move(done));
}

void ViewController::submit() {
    // The early returns below all come before sending_ is set, so a missing member or doctor
    // number does not block a later attempt.
    if (sending_) return;
    const auto member = doctor_calls::signedInMember();
    if (!member) return AccountDoors::installed().openSignIn(*this);
    doctor_calls::DoctorEvaluation e;
    e.YSBH = doctorNumber();
    if (e.YSBH.empty()) return toast("暂时无法评价，请稍后再试");
    e.HYBH = *member;
    e.ZXBH = ZXBH_;
    e.ZXLB = ZXLB_;
    e.ZHPJ = form_.score(0), e.TJZS = form_.score(1), e.FWTD = form_.score(2), e.YSSP = form_.score(3);
    e.BQPL = form_.BQPL();
    e.PJNR = form_.PJNR();
    sending_ = true;
    // The indicator sits on bigScrollView_, and answered() has to hide it on that same view.
    auto hud = pf::ProgressHUD::showHUDAddedTo(*bigScrollView_, true);
    // busyText() is empty here, so the else branch applies; an override with text gets it as the
    // title above the waiting line.
    if (!busyText().empty()) hud->setLabelText(busyText()), hud->setDetailsLabelText(kPleaseWait);
    else hud->setDetailsLabelText("评价提交中...");
    send(e, handles_.bind([this](ServiceResult<doctor_calls::Accepted> result) { answered(result); }));
}

void ViewController::answered(const ServiceResult<doctor_calls::Accepted>& result) {
    // Cleared whatever the outcome, so a refused evaluation can be submitted again.
    sending_ = false;
    if (result.value()) {
        // The opener is told at once, before the delays, and may be absent.
        if (auto* d = successDelegate()) d->evalutionSuccess();
        pf::dispatchAfter(1, handles_.bind([this] {
            pf::ProgressHUD::hideAllHUDsForView(*bigScrollView_, true);
            toast("评价成功,感谢您的评价!");
            pf::dispatchAfter(1, handles_.bind([this] { leave(); }));
        }));
        return;
    }
    pf::ProgressHUD::hideAllHUDsForView(*bigScrollView_, true);
    // A result that endedSession() accepts gets no failure toast here.
    if (!doctor_calls::endedSession(result)) toast(result.failureText());
}

void ViewController::leftBarButtonClick(pf::Button&) { leave(); }

void ViewController::leave() {
    auto* nav = navigationController();
    if (!nav) return;
    const auto& stack = nav->viewControllers();
    // With fewer than three controllers, size() - 3 would wrap round, being unsigned. With four,
    // [root, A, opener, this], the target is index 1, A.
    if (stack.size() < 3) {
        nav->popToRootViewControllerAnimated(true);
        return;
    }
    auto target = stack[stack.size() - 3];
    nav->popToViewController(target.get(), true);
}

ViewController::~ViewController() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

void ViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    auto& nc = pf::NotificationCenter::defaultCenter();
    // Removing first keeps a repeated appearance from registering the observers twice.
    nc.removeObserver(this);
    nc.addObserver(this, "UIKeyboardDidShowNotification",
                   handles_.bind([this](const pf::Notification& n) { keyboardWillShow(n.userInfo); }));
    nc.addObserver(this, "UIKeyboardWillHideNotification",
                   handles_.bind([this](const pf::Notification&) { keyboardWillBeHidden(); }));
    // The boxes move themselves: the keyboard manager would lift the whole screen as well.
    // What it was doing is kept for the screens after this one.
    auto& keyboard = pf::KeyboardManager::shared();
    // Saved only once per visit: a second appearance without a disappearance would otherwise
    // record this screen's own settings as the ones to restore.
    if (!keyboardFound_) keyboardFound_ = {keyboard.isEnabled(), keyboard.shouldResignOnTouchOutside()};
    keyboard.setEnable(false);
    keyboard.setShouldResignOnTouchOutside(true);
}

void ViewController::viewDidDisappear(bool animated) {
    QRBCustomNavigationViewController::viewDidDisappear(animated);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (!keyboardFound_) return;
    auto& keyboard = pf::KeyboardManager::shared();
    keyboard.setEnable(keyboardFound_->enabled);
    keyboard.setShouldResignOnTouchOutside(keyboardFound_->resignOnTouchOutside);
    // Emptied so that the next appearance takes a fresh reading.
    keyboardFound_.reset();
}

void ViewController::keyboardWillShow(const pf::Value& userInfo) {
    auto end = pf::Application::rectFromUserInfo(userInfo, "UIKeyboardFrameEndUserInfoKey");
    if (!end || !commentView_) return;
    keyboardHeight_ = int(end->height());
    commentDistance_ = view()->bounds().height() - commentView_->frame().maxY();
    // Scrolls by the part of the keyboard that reaches above the comment's bottom, plus the bar,
    // because commentView_'s frame is measured inside the scroll view, which starts below the bar.
    // View height 568, bottom 500 and keyboard 253 give 253 - 68 = 185 plus kBarHeight.
    bigScrollView_->setContentOffset(pf::Point{0, keyboardHeight_ - commentDistance_ + kBarHeight}, true);
}

void ViewController::keyboardWillBeHidden() {
    if (bigScrollView_) bigScrollView_->setContentOffset(pf::Point{0, 0}, true);
}
