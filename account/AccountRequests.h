#pragma once
// The account screens' requests to the blocking web services, each read into a typed answer
// here so that no screen reads a reply: the number check, the SMS code and its confirmation,
// the sign-in, the registrations, the password reset, the profile and photo updates; the
// SMS-code request for a registered number and the analytics events of the account flows;
// and the two requests of the social sign-in.
//
// Each blocking request is judged by SoapReply::blocking with its status member: success only
// on the client's explicit success; a reply that brought nothing usable is a transport error
// (the mild network-failure toast), a failure answer a refusal carrying the method's
// "ReturnMsg", anything else a refusal without a verdict.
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

// What the social sign-in and the binding answer, read as it came (these services say
// success their own way, see `accepted`).
struct SocialSignInAnswer {
    // ReturnSuccess is an integer above 0 (0 is the interface's refusal).
    bool accepted = false;
    // HYBH: the account bound to the social account; empty when none is.
    std::string HYBH;
    std::optional<std::string> ReturnMsg;
    // HYJBXX, the account's sign-in to store as it came, when it is a record with its HYBH.
    std::optional<pf::Value> account;
    // The account's mobile number (SJHM of HYJBXX), "" when it gave none.
    std::string mobile;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("HYBH", HYBH);
        fill("ReturnMsg", ReturnMsg);
    }
    static SocialSignInAnswer read(const pf::Value& reply);
    // The answer judged by the interface's verdict (reply_contracts::kSocialSignIn): its own
    // refusal (ReturnSuccess 0) is an answer the screens tell in their words; an answer without
    // the verdict, or the operator's refusal (below 0, told with its words), is a failure.
    static ServiceResult<SocialSignInAnswer> readJudged(const pf::Value& reply);
    // The binding's answer, judged alike: one that binds carries the account (an answer
    // without it is refused, with the server's ReturnMsg when that is text); 0 is the answer
    // that the code was wrong.
    static ServiceResult<SocialSignInAnswer> readBinding(const pf::Value& reply);
};

// The member's profile as a social platform's kit answered it: the platform's token and the
// member's identity there, sex ("男"/"女" for Sina Weibo by its gender 1; the gender as it came
// for the others), name and picture.
struct SocialProfile {
    std::string accessToken;
    std::string uid;
    std::string sex;
    std::optional<std::string> nickName;
    std::optional<std::string> picture;
    static SocialProfile read(const pf::Dict& profile, bool sina);
};

namespace account {

// IsRegisterByMobile's answer: whether the operator knows the number (its ReturnValue "Y" or
// "N"; anything else says neither) and whether it has already sent a code to it (its
// ReturnMsg "已发验证码").
struct NumberCheck {
    enum class Known { Yes, No, Unsaid };
    Known known = Known::Unsaid;
    bool codeAlreadySent = false;

    bool registered() const { return known == Known::Yes; }
    bool unregistered() const { return known == Known::No; }
    // The result element's answer.
    static NumberCheck read(const pf::Value& result);
};

// GetVerifyCode's answer: the system number (XTBH) of the code sent, its ReturnValue; absent
// when the reply gave none.
struct VerifyCode {
    std::optional<std::string> XTBH;
};

// The account's base information as UpdateConsultorBaseInfo takes it (absent: sent empty).
struct BaseInfo {
    std::optional<std::string> HYBH, NC, XM, XB, CSRQ, SSDQ, SJHM, HYMM;
};

// The blocking requests. The sign-in, the registrations and the reset answer with the
// sign-in reply as it came, to be stored whole (LoginAccount).
ServiceResult<NumberCheck> checkNumber(const std::string& number);
// A code of kind YZLB ("1" registration, "2" a change) to the number, for the member XM / HZBH.
ServiceResult<VerifyCode> sendVerifyCode(const std::string& YZLB, const std::optional<std::string>& XM,
                                         const std::string& number, const std::optional<std::string>& HZBH);
// VerifyCode: the code typed, for the system number of the code sent.
ServiceResult<Accepted> confirmCode(const std::optional<std::string>& systemCode, const std::string& code);
ServiceResult<Accepted> updateBaseInfo(const BaseInfo& info);
// UploadPersonPhoto: the picture as Base64 text, its kind HYLX, for the member HYBH, as a JPG;
// the address of the picture stored (its ReturnValue, empty when none was given).
ServiceResult<std::string> uploadPhoto(const std::string& photo, const std::string& kind,
                                       const std::optional<std::string>& HYBH);
// ConsultantLogin with the password and the mobile number.
ServiceResult<pf::Value> signIn(const std::string& password, const std::string& mobile);
// ConsultantRegV2: a new account by mobile number, confirmed by the SMS code.
ServiceResult<pf::Value> registerAccount(const std::string& name, const std::string& mobile,
                                         const std::string& password, const std::string& code,
                                         const std::optional<std::string>& systemCode);
// ConsultantRegV3: a new account joined to a report-query account and its password.
ServiceResult<pf::Value> registerWithReportAccount(const std::string& mobile, const std::string& name,
                                                   const std::string& password, const std::string& reportAccount,
                                                   const std::string& reportPassword);
// ResetPassword for the number, confirmed by the SMS code.
ServiceResult<pf::Value> sendPasswordReset(const std::string& mobile, const std::string& password,
                                           const std::string& code, const std::optional<std::string>& systemCode);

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
// the account's, the event "Regist4" sent and the stored code forgotten. The answer (the
// sign-in reply), and the password as sent.
struct PasswordReset {
    ServiceResult<pf::Value> reply = ServiceRefusal{};
    std::string password;
};
PasswordReset resetPassword(const std::string& number, const std::string& typedPassword, const std::string& code,
                            std::optional<std::string>& systemCode, const StoredCode& stored);

// The social quick sign-in (the platform's code DLType, its token and the member's identity
// there, sex, name and picture) and the binding of a mobile number to a social account (the
// SMS code and its system number), each answering one callback: the answer read, which its
// screen judges by its own rules of success (the binding's read by readBinding); a failed
// exchange a transport error.
void socialSignIn(std::int64_t DLType, const std::string& accessToken, const std::string& openId,
                  const std::string& sex, const std::optional<std::string>& nickName,
                  const std::optional<std::string>& picture, ServiceCallback<SocialSignInAnswer> done);
void bindMobile(std::int64_t DLType, const std::string& openId, const std::string& mobile, const std::string& code,
                const std::optional<std::string>& systemCode, ServiceCallback<SocialSignInAnswer> done);

}  // namespace account
