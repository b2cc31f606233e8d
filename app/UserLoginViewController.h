#pragma once
// The sign-in screen, made with the plain initialiser and pushed. After a password sign-in it tells
// loginDelegate and, when no return code applies, calls loginBlock with the shop-member cache.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "app/QRBCustomNavigationViewController.h"
#include "platform/core/DelegateRef.h"

// Told after a password sign-in.
class LoginSuccessDelegate {
public:
    virtual ~LoginSuccessDelegate() = default;
    virtual void loginSuccess(const std::any& object) { (void)object; }
};

class UserLoginViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "登录";
    UserLoginViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "UserLoginViewController"; }
    void viewDidLoad() override;

    LoginSuccessDelegate* loginDelegate() const { return loginDelegate_.get(); }
    void setLoginDelegate(LoginSuccessDelegate* v) { loginDelegate_.set(v); }
    void setLoginDelegate(std::weak_ptr<LoginSuccessDelegate> v) { loginDelegate_.set(std::move(v)); }
    const std::function<void(const std::any&)>& loginBlock() const { return loginBlock_; }
    void setLoginBlock(std::function<void(const std::any&)> v) { loginBlock_ = std::move(v); }

private:
    pf::DelegateRef<LoginSuccessDelegate> loginDelegate_;
    std::function<void(const std::any&)> loginBlock_;
};
