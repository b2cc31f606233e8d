#pragma once
// What the account screens share around the blocking web services: reading a reply's
// status, the toasts and alerts they answer with, the SMS-code request for a registered
// number, and the analytics events of the account flows; and the two requests of the social
// sign-in.
//
// A reply that brought nothing usable is a transport error (the mild network-failure toast), a failure
// answer a refusal (the method's "ReturnMsg" is shown), see SoapReply::blocking.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "account/AccountFlow.h"
#include "account/SmsCodeCountdown.h"
#include "platform/core/Value.h"
#include "services/ServiceResult.h"

namespace pf {
class Button;
class View;
}

// Element 0 of the blocking client's shared result array, copied (the next request
// refills that array), and how SoapReply::blocking judged it.
struct AccountReply {
    pf::Value reply;
    ServiceResult<pf::Value> judged = ServiceRefusal{};

    static AccountReply take(pf::Array& resultArray);
    bool noConnection() const { return judged.transportError() != nullptr; }
    bool failed() const { return judged.refusedAs(ServiceRefusal::Kind::Refused); }
    bool succeeded() const { return judged.ok(); }
    // A text of the method's result element ("GetVerifyCodeResult" ...).
    std::optional<std::string> resultText(const std::string& resultElement, const std::string& key) const;
    // What its failure is told with: the ReturnMsg of the member dictionary holding the
    // status when it says something, else the weak-network text.
    std::string failureText(const std::string& statusMember) const;
};

// What the social sign-in and the binding answer, read as it came (these services say
// success their own way, see `accepted`).
struct SocialSignInAnswer {
    // ReturnSuccess is an integer other than 0.
    bool accepted = false;
    // HYBH: the account bound to the social account; empty when none is.
    std::string HYBH;
    std::optional<std::string> ReturnMsg;
    // HYJBXX, the account's sign-in to store as it came, when it is a record with its HYBH.
    std::optional<pf::Value> account;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("HYBH", HYBH);
        fill("ReturnMsg", ReturnMsg);
    }
    static SocialSignInAnswer read(const pf::Value& reply);
};

namespace account {

// An alert with one button "确定" and no delegate.
void alert(const std::optional<std::string>& title, const std::optional<std::string>& message);

// Asks the operator for an SMS code to a number (YZLB "1"): IsRegisterByMobile first
// (failure answer: an alert "提示" with its message), then GetVerifyCode (failure answer: a
// toast of its message). With requireRegistered, a number the operator does not know is
// refused with "该手机号还未注册,请先注册". Removes "Register_Send_Message_Already" and
// sends the event "Regist3" once the number is confirmed. The system number (XTBH) of the
// code on success, nothing otherwise (the reason shown on the view).
std::optional<std::string> requestCode(pf::View& view, const std::string& number, bool requireRegistered);

// Where a code screen keeps the code's system number and the time it came (two user-defaults
// keys), so that the screen opened again within a minute still has it.
struct StoredCode {
    const char* codeKey;
    const char* timeKey;

    // The code, and now as its time.
    void store(const std::string& code) const;
    // The stored code when it came less than 60 seconds ago.
    std::optional<std::string> recent() const;
    // Removes the code and its time.
    void forget() const;
};

// What a code screen does once requestCode answered: the send button is disabled and the
// countdown starts (onTick gets each count, see SmsCodeCountdown); the code is stored when
// a place is given; "获取验证码成功" shows on the view.
void codeSent(pf::View& view, const std::string& code, pf::Button& sendButton, SmsCodeCountdown& countdown,
              std::function<void(int count)> onTick, std::optional<StoredCode> store = std::nullopt);

// ResetPassword from a code screen: the password typed is kept as the new one
// (SignInKey::kNewPassword) and sent for the number, confirmed by the SMS code and the code's
// system number, which the code that came within the last minute at `stored` takes the place
// of (systemCode is updated; absent when none is known). On success the password is stored as
// the account's, the event "Regist4" sent and the stored code forgotten. The reply, and the
// password as sent.
struct PasswordReset {
    AccountReply reply;
    std::string password;
};
PasswordReset resetPassword(const std::string& number, const std::string& typedPassword, const std::string& code,
                            std::optional<std::string>& systemCode, const StoredCode& stored);

// The social quick sign-in (the platform's code DLType, its token and the member's identity
// there, sex, name and picture) and the binding of a mobile number to a social account (the
// SMS code and its system number), each answering one callback: the answer read, which its
// screen judges by its own rules of success; a failed exchange a transport error.
void socialSignIn(std::int64_t DLType, const std::string& accessToken, const std::string& openId,
                  const std::string& sex, const std::optional<std::string>& nickName,
                  const std::optional<std::string>& picture, ServiceCallback<SocialSignInAnswer> done);
void bindMobile(std::int64_t DLType, const std::string& openId, const std::string& mobile, const std::string& code,
                const std::optional<std::string>& systemCode, ServiceCallback<SocialSignInAnswer> done);

}  // namespace account
