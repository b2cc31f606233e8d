/*
 * Runs the gesture lock. A finished drawing arrives in gestureLockViewDidFinish, which sets the
 * tips for the mode and passes the pattern to checkPassword or createPassword. Which drawing is
 * awaited follows from which of old_, new_ and confirm_ are still empty; viewWillAppear empties
 * them and reloads the stored pattern and the tries left. A completed run leaves through hide,
 * while used-up tries and a forgotten pattern sign out, taking the lock away before the main
 * interface is built.
 */
#include "account/SudokuLockViewController.h"

#include <algorithm>

#include "account/AccountRequests.h"
#include "account/GestureLockHost.h"
#include "account/GesturePasswordStore.h"
#include "account/CancelLogin.h"
#include "account/LoginAccount.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/gfx/Layer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

const pf::Color kBrand = pf::Color::rgb(36, 157, 216);
const pf::Color kErrorRed = pf::Color::rgb(230, 60, 60);
constexpr double kPadSide = 300, kIndicatorSide = 40;
// From the top of the screen: the indicator, the tip, the tip button and the pad.
constexpr double kIndicatorTop = 64, kTipTop = 110, kTipButtonTop = 142, kPadTop = 176;
// The cancel and forget buttons: their distance from the foot of the screen.
constexpr double kBottomButtonRise = 70;

}  // namespace

// The mode has to be set before the screen appears: viewWillAppear picks the first tip from it,
// and isModalInPresentation depends on it.
std::shared_ptr<SudokuLockViewController> SudokuLockViewController::initWithType(int type) {
    auto vc = std::make_shared<SudokuLockViewController>();
    vc->setNLockViewType(type);
    return vc;
}

std::shared_ptr<SudokuLockViewController> SudokuLockViewController::presentOver(pf::ViewController& root, int mode) {
    // A root that already presents something gets no second screen, so a repeated request cannot
    // stack two locks.
    if (root.presentedViewController()) return nullptr;
    auto lock = initWithType(mode);
    root.presentViewController(lock, false);
    return lock;
}


void SudokuLockViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    const auto& root = contentView();
    const double w = root->bounds().width(), h = root->bounds().height();

    preSnapImageView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, w, h));
    preSnapImageView_->setHidden(true);
    root->addSubview(preSnapImageView_);
    currentSnapImageView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, w, h));
    currentSnapImageView_->setHidden(true);
    root->addSubview(currentSnapImageView_);

    indicator_ = std::make_shared<pf::GestureLockIndicator>(
        pf::Rect((w - kIndicatorSide) / 2, kIndicatorTop, kIndicatorSide, kIndicatorSide));
    root->addSubview(indicator_);

    tipLabel_ = std::make_shared<pf::Label>(pf::Rect(10, kTipTop, w - 20, 30));
    tipLabel_->setFont(pf::Font::systemFont(17));
    tipLabel_->setTextAlignment(pf::TextAlignment::Center);
    root->addSubview(tipLabel_);

    tipButton_ = std::make_shared<pf::Button>(pf::Rect((w - 200) / 2, kTipButtonTop, 200, 30));
    tipButton_->titleLabel()->setFont(pf::Font::systemFont(14));
    tipButton_->setTitleColor(kBrand, pf::ControlState::Normal);
    tipButton_->addTarget(this, [this](pf::Control&) { tipButtonPressed(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(tipButton_);

    lockView_ = std::make_shared<pf::GestureLockView>(pf::Rect((w - kPadSide) / 2, kPadTop, kPadSide, kPadSide));
    lockView_->setDelegate(this);
    root->addSubview(lockView_);

    // Cancel and forget share this one rectangle, so just one of them may be visible at a time;
    // cancel is shown until showForgetInsteadOfCancel swaps them.
    const pf::Rect bottom((w - 160) / 2, h - kBottomButtonRise, 160, 40);
    cancelBtn_ = std::make_shared<pf::Button>(bottom);
    cancelBtn_->setTitle("取消", pf::ControlState::Normal);
    cancelBtn_->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
    cancelBtn_->setBackgroundColor(pf::Color::rgb(36, 157, 216, 0.5));
    cancelBtn_->layer().setCornerRadius(5);
    cancelBtn_->addTarget(this, [this](pf::Control&) { backSet(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(cancelBtn_);

    forgetBtn_ = std::make_shared<pf::Button>(bottom);
    forgetBtn_->setTitle("忘记手势密码", pf::ControlState::Normal);
    forgetBtn_->setTitleColor(kBrand, pf::ControlState::Normal);
    forgetBtn_->setHidden(true);
    forgetBtn_->addTarget(this, [this](pf::Control&) { forget(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(forgetBtn_);
}

void SudokuLockViewController::showForgetInsteadOfCancel() {
    // Called for its side effect: the buttons are created with the view and are null before that.
    view();
    cancelBtn_->setHidden(true);
    forgetBtn_->setHidden(false);
}

void SudokuLockViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    static const char* const kFirstTips[] = {"请绘制解锁密码", "创建手势密码", "请绘制原来的密码", "请绘制密码以清除密码"};
    setTip(mode_ >= kVerify && mode_ <= kClear ? kFirstTips[mode_] : kFirstTips[kClear]);
    // The wrong patterns drawn before (on an earlier screen or before a restart) still count.
    retries_ = kRetryTimes - std::min(GesturePasswordStore::wrongTries(), kRetryTimes);
    // An appearance starts at the first step again, so a pattern half drawn before is dropped; in
    // modify an empty old_ means the old pattern is asked for first.
    old_.clear();
    new_.clear();
    confirm_.clear();
    saved_ = GesturePasswordStore::loadPassword();
    updateTipButtonStatus();
}

void SudokuLockViewController::setTips(std::string tip1, std::string tip2, std::string tip3) {
    tip1_ = std::move(tip1);
    tip2_ = std::move(tip2);
    tip3_ = std::move(tip3);
}

// The tips are set before the pattern is handled, because checkPassword and createPassword read
// them. In modify, old_ is filled only by a right old pattern, so it marks the step: empty means
// check, filled means create.
void SudokuLockViewController::gestureLockViewDidFinish(pf::GestureLockView&, const std::string& pattern) {
    // The handlers can dismiss the screen, which may drop its last owner, and
    // updateTipButtonStatus still runs on it afterwards.
    auto keep = shared_from_this();
    switch (mode_) {
        case kCreate:
            setTips("创建解锁密码", "请再次绘制解锁密码", "解锁密码创建成功");
            createPassword(pattern);
            break;
        case kModify:
            if (old_.empty()) {
                setTips("请绘制原来的密码");
                checkPassword(pattern);
            } else {
                setTips("请绘制新的密码", "请再次绘制密码", "密码修改成功");
                createPassword(pattern);
            }
            break;
        case kVerify:
            setTips("请绘制解锁密码");
            checkPassword(pattern);
            break;
        default:
            setTips("请绘制密码以清除密码", "清除密码成功");
            checkPassword(pattern);
            break;
    }
    updateTipButtonStatus();
}

void SudokuLockViewController::checkPassword(const std::string& pattern) {
    // An empty pattern costs no try.
    if (pattern.empty()) return;
    // Tries used up before a sign-out could finish (the application ended in between): the
    // sign-out comes first, whatever is drawn.
    if (retries_ < 1) return tooManyTries();
    // Compared only after the check for used-up tries, so with none left even the right pattern
    // leads to the sign-out.
    if (saved_ && pattern == *saved_) {
        GesturePasswordStore::setWrongTries(0);
        if (mode_ == kClear) {
            GesturePasswordStore::savePassword(std::nullopt);
            hide();
            showAlert(tip2_);
        } else if (mode_ == kModify) {
            old_ = pattern;
            setTip("请绘制新的手势");
        } else {
            hide();
        }
        return;
    }
    // From a fresh 5, the first wrong pattern leaves 4 and stores 1; the fourth leaves 1 and shows
    // the last-chance text; the fifth finds before at 1, stores 5 and signs out.
    const int before = retries_;
    retries_ = before - 1;
    // Kept before anything is shown, so that leaving the screen or the application gives
    // no fresh tries.
    GesturePasswordStore::setWrongTries(kRetryTimes - retries_);
    if (before < 2) return tooManyTries();
    setErrorTip(retries_ == 1 ? std::string("最后的机会咯>_<!")
                              : "密码错误，还可以再输入" + std::to_string(retries_) + "次",
                pattern);
}

void SudokuLockViewController::tooManyTries() {
    // The dismissal below may release the screen, which still has the sign-out and the notice to
    // do.
    auto keep = shared_from_this();
    dismissViewControllerAnimated(false);
    GesturePasswordStore::savePassword(std::nullopt);
    CloseLogin();
    // The main interface first, so that the notice stands over it.
    showMainInterface();
    showAlert("超过最大次数，为保护用户隐私，已自动注销登录");
}

void SudokuLockViewController::createPassword(const std::string& pattern) {
    if (new_.empty() && confirm_.empty()) {
        new_ = pattern;
        setTip(tip2_);
        return;
    }
    if (!new_.empty() && confirm_.empty()) {
        confirm_ = pattern;
        // On a match hide saves new_ again, which is the same pattern. A mismatch drops only the
        // second drawing, so the member repeats against the first until it matches or the tip
        // button starts over.
        if (new_ == confirm_) {
            GesturePasswordStore::savePassword(pattern);
            showAlert(tip3_);
            hide();
        } else {
            confirm_.clear();
            setTip(tip2_);
            setErrorTip("与上一次绘制不一致，请重新绘制", pattern);
        }
    }
}

void SudokuLockViewController::setTip(const std::string& text) {
    tipLabel_->setText(text);
    // Black undoes the red of an earlier error tip. The fade holds the label and not the screen,
    // so it does not depend on the screen still being there.
    tipLabel_->setTextColor(pf::Color::black());
    tipLabel_->setAlpha(0);
    pf::View::animate(0.8, [label = tipLabel_] { label->setAlpha(1); });
}

void SudokuLockViewController::setErrorTip(const std::string& text, const std::string& pattern) {
    lockView_->showErrorPattern(pattern);
    tipLabel_->setText(text);
    tipLabel_->setTextColor(kErrorRed);
    // createPassword calls setTip just before, which leaves the label transparent at the start of
    // its fade; the error has to be visible at once.
    tipLabel_->setAlpha(1);
    shakeAnimationForView(*tipLabel_);
}

// Swings the centre 10 points to either side, 3 times there and back: 3 x 2 x 0.08 = 0.48 seconds.
void SudokuLockViewController::shakeAnimationForView(pf::View& v) {
    const pf::Rect f = v.frame();
    auto shake = pf::LayerAnimation::animationWithKeyPath("position");
    shake->fromValue = pf::Point{f.midX() - 10, f.midY()};
    shake->toValue = pf::Point{f.midX() + 10, f.midY()};
    shake->timingFunction = "easeInEaseOut";
    shake->autoreverses = true;
    shake->duration = 0.08;
    shake->repeatCount = 3;
    v.layer().addAnimation(shake, "shake");
}

void SudokuLockViewController::updateTipButtonStatus() {
    tipButton_->setTitle("点击此处以重新开始", pf::ControlState::Normal);
    // The button is hidden through its alpha and shows once a first new drawing exists. After a
    // mismatch confirm_ is empty again, so the indicator goes on showing the first drawing to
    // copy.
    tipButton_->setAlpha((mode_ == kCreate || mode_ == kModify) && !new_.empty() ? 1 : 0);
    const bool preview = !new_.empty() && confirm_.empty();
    indicator_->setPattern(preview ? new_ : "");
    indicator_->setHidden(!preview);
}

void SudokuLockViewController::tipButtonPressed() {
    // old_ is kept, so in modify the member does not have to draw the old pattern again.
    new_.clear();
    confirm_.clear();
    setTip(tip1_);
    lockView_->clear();
    updateTipButtonStatus();
}

// In create and modify new_ must be complete, because it overwrites the stored pattern here;
// verify leaves the store as it is.
void SudokuLockViewController::hide() {
    auto keep = shared_from_this();
    if (mode_ == kCreate || mode_ == kModify) GesturePasswordStore::savePassword(new_);
    else if (mode_ != kVerify) GesturePasswordStore::savePassword(std::nullopt);
    dismissViewControllerAnimated(false);
    // The main interface comes once the lock has gone, so it is never laid over it.
    if (mode_ == kVerify) showMainInterface();
}

void SudokuLockViewController::showAlert(const std::string& text) {
    pf::AlertView::create(std::nullopt, text, nullptr, "确定")->show();
}

// Saves nothing: a new pattern drawn only once is lost and the stored one stays valid.
void SudokuLockViewController::backSet() { dismissViewControllerAnimated(true); }

// Follows the order of tooManyTries: lock away, pattern removed, signed out, main interface, then
// the notice on top. This way out also removes the sign-in password and the IS_ThirdLogin key
// itself.
void SudokuLockViewController::forget() {
    auto keep = shared_from_this();
    dismissViewControllerAnimated(false);
    pf::SecureStore::shared().remove(SignInKey::kPassword);
    pf::UserDefaults::standard().removeObjectForKey("IS_ThirdLogin");
    GesturePasswordStore::savePassword(std::nullopt);
    CloseLogin();
    showMainInterface();
    pf::AlertView::create("已注销该用户登录，手势密码已重置", std::nullopt, nullptr, "确定")->show();
}

// The stored pattern is not handled here; both callers remove it before the call.
void SudokuLockViewController::CloseLogin() { CancelLogin::signOut(CancelLogin::gestureLockVariant()); }

std::shared_ptr<SudokuLockViewController> SudokuLockViewController::presentOverApplication(int mode) {
    auto* window = pf::Application::shared().keyWindow();
    auto root = window ? pf::rootViewController(*window) : nullptr;
    return root ? presentOver(*root, mode) : nullptr;
}

void SudokuLockViewController::showMainInterface() {
    if (auto* shell = GestureLockHost::current()) shell->createCustomTabBar();
}
