#pragma once
// "登录": the sign-in screen, made with the plain initialiser and pushed. The member signs
// in with a mobile number and a password, or with QQ or Sina Weibo through the share kit.
//
// Password road: an 11-character number and a password of at least 6 characters (else
// "手机号码或者密码格式不正确"); the number is checked with IsRegisterByMobile (blocking) and,
// where the check allows, ConsultantLogin runs asynchronously under a progress view. After
// success the screen tells loginDelegate and goes on by "LoginAccount_Success_Back" (2 the
// root, 1 the report home, 3 stay, 6 the archive picker); with no code it calls loginBlock
// and pops itself.
//
// Social road: the kit authorises and hands back the member's profile; QuickLogin answers
// with the bound account (signed in one second after "登录成功!", then back to the root or
// by the code) or with no account (the mobile-binding screen). "IS_ThirdLogin", "OpenId",
// "DLType" and the access token (secure store) are written only when QuickLogin succeeded.
//
// Replies hold the screen weakly; a reply for a closed screen is dropped, except that a
// social sign-in already announced is stored all the same.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/QRBCustomNavigationViewController.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "records/LoginSuccessDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DialogView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/components/ProgressHUD.h"


struct SocialSignInAnswer;

class UserLoginViewController : public QRBCustomNavigationViewController,
                                public pf::TextFieldDelegate,
                                public pf::AlertViewDelegate,
                                public pf::DialogViewDelegate {
public:
    static constexpr const char* kTitle = "登录";
    static constexpr int kPasswordTag = 888;
    static constexpr int kClearPasswordAlertTag = 1477;
    static constexpr int kFirstSocialTag = 333;

    UserLoginViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "UserLoginViewController"; }

    LoginSuccessDelegate* loginDelegate() const { return loginDelegate_.get(); }
    void setLoginDelegate(LoginSuccessDelegate* v) { loginDelegate_.set(v); }
    void setLoginDelegate(std::weak_ptr<LoginSuccessDelegate> v) { loginDelegate_.set(std::move(v)); }
    // Called after a password sign-in when no return code applies (the sign-in's stored
    // notice has been posted by then).
    const std::function<void()>& loginBlock() const { return loginBlock_; }
    void setLoginBlock(std::function<void()> v) { loginBlock_ = std::move(v); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void leftBarButtonClick(pf::Button& button) override;

    // Password road.
    void userlogin();
    void judgeUserPhoneNumber();
    void loginWithPassword();
    void successLoginWithDic(const pf::Value& dic, const std::string& SJHM, const std::string& MM);
    void forgetPassWord();
    void registerNewAccount();
    // Has the stored account signed in to instant messaging too: posts
    // AccountDoors::kDidSignInNotification, on which the chat signs in.
    void loginVudereveruState();
    std::shared_ptr<pf::View> createDemoView();

    // Social road.
    void creatBottomLoginView();
    void thirdLogin(pf::Button& button);
    void loginThirdAccountUpdateIconTag(int tag);
    void thirdLoginSuccessWithDic(const pf::Value& dic, const std::string& SJHM);

    std::shared_ptr<pf::Button> buttonWithUnderLineRect(pf::Rect frame, const std::string& title, pf::Color titleColor,
                                                        const pf::Font& titleFont, pf::EdgeInsets imageInsets);
    static double labelWidthWithStr(const std::string& text, const pf::Font& font);

    void clickedButtonAtIndex(pf::AlertView& alert, int buttonIndex) override;
    void dialogButtonTouchUpInside(pf::DialogView& dialog, int buttonIndex) override;

    std::shared_ptr<pf::TextField> phoneNumberTF() const { return phoneNumberTF_; }
    std::shared_ptr<pf::TextField> passWordTF() const { return passWordTF_; }
    std::shared_ptr<pf::ScrollView> backScrollView() const { return backScrollView_; }
    bool hideQQButton() const { return hideQQButton_; }
    const std::vector<std::string>& arrThirdAppText() const { return arrThirdAppText_; }

private:
    void buildViews() override;
    void showProgress();
    void hideProgressViews();
    // Code 2 and the codes of the shared table; false for any other code.
    bool goOnByCode(std::int64_t code);
    // The platform of a social button: "qq" or "sina"; nothing for another tag.
    std::optional<std::string> platformForTag(int tag) const;
    void answerQuickLogin(const SocialSignInAnswer& answer, int tag, const std::string& accessToken,
                          const std::string& uid);

    pf::DelegateRef<LoginSuccessDelegate> loginDelegate_;
    std::function<void()> loginBlock_;

    std::shared_ptr<pf::ScrollView> backScrollView_;
    std::shared_ptr<pf::View> containerView_;
    std::shared_ptr<pf::ImageView> backView_, headerIconView_;
    std::shared_ptr<pf::TextField> phoneNumberTF_, passWordTF_;
    std::shared_ptr<pf::Button> registerButton_, loginButton_;
    std::shared_ptr<pf::Label> showOtherLogLabel_;
    std::vector<std::string> arrThirdAppIcon_, arrThirdAppText_;
    std::shared_ptr<pf::ProgressHUD> loginhud_;
    std::shared_ptr<pf::DialogView> dialog_;
    bool hideQQButton_ = false;
    pf::WeakHandles handles_{this};
};
