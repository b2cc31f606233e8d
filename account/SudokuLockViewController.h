#pragma once
// The gesture lock screen, presented over the whole application in one of four modes:
//   0 verify (start-up)  tip "请绘制解锁密码"  the stored pattern unlocks; forget button
//   1 create             tip "创建手势密码"   draw a new pattern twice
//   2 modify             tip "请绘制原来的密码" the old pattern, then a new one twice
//   3 clear              tip "请绘制密码以清除密码" the stored pattern removes it
// Five wrong patterns are allowed in all (verify, clear and the old-pattern step of modify
// share the count, which the pattern store keeps until a right pattern, so neither leaving
// the screen nor a restart gives fresh tries); the fifth wrong one removes the pattern,
// signs the member out and shows the main interface. "点击此处以重新开始" starts a new pattern over; the small indicator shows
// the first drawing while the second is awaited. The pattern lives in the secure store
// (GesturePasswordStore).
//
// Entry point for the start-up: the shell's AppDelegate::showSudokuLockViewController(0)
// makes it through ShellScreens::makeLockScreen (verify shows the forget button instead of
// cancel: showForgetInsteadOfCancel()) and presents it over the root screen, not animated.
// Without the shell (a screen shown on its own), presentOver does the same.
//
// Verify can only be left by the right pattern, the forget button or the sign-out after the
// fifth wrong one: the screen is modal in its presentation (nothing goes back from it), and
// the shell builds the member's screens only once it has been passed.
#include <memory>
#include <optional>
#include <string>

#include "screens/BasesViewController.h"
#include "platform/ui/ModalInPresentation.h"
#include "platform/ui/components/GestureLockView.h"

namespace pf {
class Button;
class ImageView;
class Label;
}  // namespace pf

class SudokuLockViewController : public BasesViewController,
                                 public pf::GestureLockViewDelegate,
                                 public pf::ModalInPresentation {
public:
    enum Mode { kVerify = 0, kCreate = 1, kModify = 2, kClear = 3 };
    static constexpr int kRetryTimes = 5;

    // No bar: the lock covers the whole screen.
    SudokuLockViewController() : BasesViewController(ScreenBar{.fullScreen = true}) {}
    static std::shared_ptr<SudokuLockViewController> initWithType(int type);
    std::string className() const override { return "SudokuLockViewController"; }

    // Presents a new lock screen of the mode over the root screen, not animated, with a
    // cross-dissolve; nothing (null) when that root already presents a screen.
    static std::shared_ptr<SudokuLockViewController> presentOver(pf::ViewController& root, int mode);
    // The same over the key window's root screen.
    static std::shared_ptr<SudokuLockViewController> presentOverApplication(int mode);

    int nLockViewType() const { return mode_; }
    void setNLockViewType(int mode) { mode_ = mode; }
    int nRetryTimesRemain() const { return retries_; }
    const std::optional<std::string>& savedPassword() const { return saved_; }
    const std::string& passwordOld() const { return old_; }
    const std::string& passwordNew() const { return new_; }
    const std::string& passwordconfirm() const { return confirm_; }
    const std::string& tip1() const { return tip1_; }
    const std::string& tip2() const { return tip2_; }
    const std::string& tip3() const { return tip3_; }

    pf::Label& tipLable() { return *tipLabel_; }
    pf::Button& tipButton() { return *tipButton_; }
    pf::GestureLockView& lockview() { return *lockView_; }
    pf::GestureLockIndicator& indecator() { return *indicator_; }
    pf::Button* cancelBtn() const { return cancelBtn_.get(); }
    pf::Button* forgetBtn() const { return forgetBtn_.get(); }
    // What the shell does for verify at start-up: the forget button instead of cancel.
    void showForgetInsteadOfCancel();

    void viewWillAppear(bool animated) override;
    // Verify guards the application: only its pattern and its sign-outs take it away.
    bool isModalInPresentation() const override { return mode_ == kVerify; }

    // A finished pattern, by mode (the gesture pad's report).
    void gestureLockViewDidFinish(pf::GestureLockView& view, const std::string& pattern) override;
    void checkPassword(const std::string& pattern);
    void createPassword(const std::string& pattern);

    void setTip(const std::string& text);
    void setErrorTip(const std::string& text, const std::string& pattern);
    void shakeAnimationForView(pf::View& view);
    void updateTipButtonStatus();
    void tipButtonPressed();
    // Create and modify save the new pattern, clear removes it, verify shows the main
    // interface; then the screen goes, not animated.
    void hide();
    void showAlert(const std::string& text);
    void backSet();
    // Forgotten pattern: signs out, removes the pattern, shows the main interface.
    void forget();
    // The lock's sign-out: the account's sign-in keys reset (see the source).
    void CloseLogin();

private:
    void buildViews() override;
    void setTips(std::string tip1, std::string tip2 = "", std::string tip3 = "");
    void tooManyTries();
    static void showMainInterface();

    int mode_ = kVerify;
    int retries_ = kRetryTimes;
    std::optional<std::string> saved_;
    std::string old_, new_, confirm_;
    std::string tip1_, tip2_, tip3_;
    std::shared_ptr<pf::Label> tipLabel_;
    std::shared_ptr<pf::Button> tipButton_;
    std::shared_ptr<pf::GestureLockView> lockView_;
    std::shared_ptr<pf::GestureLockIndicator> indicator_;
    std::shared_ptr<pf::Button> cancelBtn_, forgetBtn_;
    std::shared_ptr<pf::ImageView> preSnapImageView_, currentSnapImageView_;
};
