#pragma once
// Told by the sign-in screen after a password sign-in (the argument is always empty).
#include <any>

class LoginSuccessDelegate {
public:
    virtual ~LoginSuccessDelegate() = default;
    virtual void loginSuccess(const std::any& object) { (void)object; }
};
