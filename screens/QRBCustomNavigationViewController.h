#pragma once
// The base screen that draws its own blue bar instead of the navigation stack's (the
// stacks that carry it keep their own bar hidden): a 64-point bar across the top of the
// view (20 points of status band, 44 of bar) with a back button at the left, an action
// button at the right, a centred white title and an empty centred image place.
//
// A screen made with a bar description (BasesViewController.h) gets its title, the back
// picture "OB_BackBtn_N" on the left button and its right item from it, and lays its
// content out in contentView(). A screen that needs the right button gives it a title or
// picture and overrides rightBarButtonClick, or sets a delegate that answers rightButten.
// A screen that must do more than pop overrides leftBarButtonClick.
//
// Every appearance hides the shell's tab bars (ShellTabBars); a tab root described as
// one shows its custom tab bar again.
#include <memory>
#include <string>

#include "screens/BasesViewController.h"
#include "screens/Theme.h"
#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

class QRBNavigationViewControllerDelegate {
public:
    virtual ~QRBNavigationViewControllerDelegate() = default;
    // The right bar button was tapped.
    virtual void rightButten(pf::Button& button) { (void)button; }
};

class QRBCustomNavigationViewController : public BaseScreen {
public:
    static constexpr double kBarHeight = theme::kTopBarHeight;
    QRBCustomNavigationViewController() { hidesTabBarsAlways_ = true; }
    explicit QRBCustomNavigationViewController(ScreenBar bar) : BaseScreen(std::move(bar)) {
        hidesTabBarsAlways_ = true;
    }
    std::string className() const override { return "QRBCustomNavigationViewController"; }

    // Where a back button stands in a 64-point bar, the drawn bar's own and the one of every
    // bar a screen draws itself alike, so that the back arrow lies in one place on every
    // screen: 5 points in from the left edge and 24 down, 38 points square, its picture
    // centred in it. The stack bar's back item lies there too (BasesViewController).
    static pf::Rect backButtonFrame();
    // Puts a screen's back button (a picture, no title) where the back buttons stand.
    static void placeBackButton(pf::Button& back);

    // Ends editing in the view, then pops this screen, animated.
    virtual void leftBarButtonClick(pf::Button& button);
    // Tells the delegate (rightButten) when one is set; otherwise nothing.
    virtual void rightBarButtonClick(pf::Button& button);

    const std::shared_ptr<pf::View>& navigationView() const { return navigationView_; }
    void setNavigationView(std::shared_ptr<pf::View> v) { navigationView_ = std::move(v); }
    const std::shared_ptr<pf::Button>& leftBarButton() const { return leftBarButton_; }
    void setLeftBarButton(std::shared_ptr<pf::Button> b) { leftBarButton_ = std::move(b); }
    const std::shared_ptr<pf::Button>& rightBarButton() const { return rightBarButton_; }
    void setRightBarButton(std::shared_ptr<pf::Button> b) { rightBarButton_ = std::move(b); }
    const std::shared_ptr<pf::Label>& titleLbl() const { return titleLbl_; }
    void setTitleLbl(std::shared_ptr<pf::Label> l) { titleLbl_ = std::move(l); }
    const std::shared_ptr<pf::ImageView>& centerImgView() const { return centerImgView_; }
    void setCenterImgView(std::shared_ptr<pf::ImageView> v) { centerImgView_ = std::move(v); }
    QRBNavigationViewControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(QRBNavigationViewControllerDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<QRBNavigationViewControllerDelegate> d) { delegate_.set(std::move(d)); }

protected:
    // Builds the bar, in this order: left button, right button, title, centre image.
    void makeBar() override;
    void showBar(const ScreenBar& bar) override;
    void showBarTitle(const std::string& title) override { titleLbl_->setText(title); }

private:
    std::shared_ptr<pf::Button> makeBarButton(double fontSize);

    std::shared_ptr<pf::View> navigationView_;
    std::shared_ptr<pf::Button> leftBarButton_, rightBarButton_;
    std::shared_ptr<pf::Label> titleLbl_;
    std::shared_ptr<pf::ImageView> centerImgView_;
    pf::DelegateRef<QRBNavigationViewControllerDelegate> delegate_;
};
