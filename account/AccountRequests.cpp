/*
 * Sends the account's requests and turns the replies into typed results. The blocking ones go
 * through send, which makes the header values, calls the shared client and has the reply judged by
 * a named status member; a map then picks out what the caller needs. The two social requests
 * answer later through a callback instead. Above these sit whole steps of the code flow:
 * requestCode asks for a code, codeSent starts the countdown and may store the code, and
 * resetPassword uses the stored one and forgets it after success. SocialSignInAnswer and
 * SocialProfile read the social replies and profiles.
 */
#include "account/AccountRequests.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Date.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"
#include "services/NewsListNetWorkService.h"
#include "services/ReplyContracts.h"
#include "services/ServiceReply.h"
#include "services/SoapReply.h"

namespace account {

void alert(const std::optional<std::string>& title, const std::optional<std::string>& message) {
    pf::AlertView::create(title, message, nullptr, "确定")->show();
}

namespace {

// A blocking request sent with the header values made for funName, judged by its status
// member. Element 0 of the client's shared result array is copied: the next request refills it.
ServiceResult<pf::Value> send(const std::string& funName, std::string_view statusMember,
                              const std::function<pf::Array&(ClientXMLObject&, const AuthValues&)>& call) {
    // The name given here must belong to the method that call invokes, because the header values
    // are made for that name. The callers pass elements 0 to 3 on as the first four arguments.
    const auto auth = LoginParameter::getFourBasicLoginParameterUseFunName(funName);
    const pf::Array& result = call(ClientXMLObject::clientxmlObject(), auth);
    // An empty array becomes a null value, so an absent reply is judged in the same place as a
    // real one. The call has finished by now, which is why the callers' lambdas may capture their
    // arguments by reference.
    return SoapReply::blocking(result.empty() ? pf::Value() : result[0], statusMember);
}

// Gives nothing both when the member is missing and when it has no ReturnValue; each caller
// decides whether that matters.
std::optional<std::string> returnValue(const pf::Value& reply, std::string_view member) {
    const pf::Value* result = reply.get(member);
    return result ? result->text("ReturnValue") : std::nullopt;
}

}  // namespace

NumberCheck NumberCheck::read(const pf::Value& reply) {
    NumberCheck check;
    const pf::Value* result = reply.get("IsRegisterByMobileResult");
    if (!result) return check;
    const auto known = result->text("ReturnValue");
    // Three outcomes, not two: "Y" is Yes, "N" is No, and a missing or different value is Unsaid,
    // so that silence is not taken for an unregistered number.
    check.known = known == "Y" ? Known::Yes : known == "N" ? Known::No : Known::Unsaid;
    // The match is on the exact message text; a reworded message would leave this false.
    check.codeAlreadySent = result->text("ReturnMsg") == "已发验证码";
    return check;
}

ServiceResult<NumberCheck> checkNumber(const std::string& number) {
    // The written return type is needed in these lambdas: without it they would return a copy of
    // the array, which cannot bind to the reference that send's call expects.
    return send("IsRegisterByMobile", "IsRegisterByMobileResult", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
               return c.checkPhoneNumberRegisterGUID(a[0], a[1], a[2], a[3], number);
           }).map(&NumberCheck::read);
}

ServiceResult<VerifyCode> sendVerifyCode(const std::string& YZLB, const std::optional<std::string>& XM,
                                         const std::string& number, const std::optional<std::string>& HZBH) {
    // An accepted reply without a ReturnValue is still a success, with XTBH left empty;
    // requestCode turns that into "".
    return send("GetVerifyCode", "GetVerifyCodeResult", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
               return c.GetVerifyCodeWithGUID(a[0], a[1], a[2], a[3], YZLB, XM, number, HZBH);
           }).map([](const pf::Value& reply) { return VerifyCode{returnValue(reply, "GetVerifyCodeResult")}; });
}

ServiceResult<Accepted> confirmCode(const std::optional<std::string>& systemCode, const std::string& code) {
    return send("VerifyCode", "VerifyCodeResult", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
               // The verdict in VerifyCodeResult is the whole answer, so a success carries no
               // data.
               return c.VerifyCodeWithGUID(a[0], a[1], a[2], a[3], systemCode, code);
           }).map([](const pf::Value&) { return Accepted{}; });
}

ServiceResult<Accepted> updateBaseInfo(const BaseInfo& info) {
    return send("UpdateConsultorBaseInfo", "UpdateConsultorBaseInfoResult",
                [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
                    // The arguments go by position. The empty texts hold the places of values this
                    // request does not send, so none can be dropped or moved.
                    return c.UpdateConsultorBaseInfoWithGUID(a[0], a[1], a[2], a[3], info.HYBH, info.NC, info.XM,
                                                             info.XB, info.CSRQ, info.SSDQ, info.SJHM, "", "",
                                                             info.HYMM, "");
                })
        .map([](const pf::Value&) { return Accepted{}; });
}

ServiceResult<std::string> uploadPhoto(const std::string& photo, const std::string& kind,
                                       const std::optional<std::string>& HYBH) {
    return send("UploadPersonPhoto", "UploadPersonPhotoResult", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
               // The last argument is the fixed type "JPG" whatever the photo text holds. An
               // accepted upload without a ReturnValue gives "", not a failure.
               return c.UploadPersonPhotoWithGUID(a[0], a[1], a[2], a[3], photo, kind, HYBH, "JPG");
           }).map([](const pf::Value& reply) { return returnValue(reply, "UploadPersonPhotoResult").value_or(""); });
}

// Judged by "Status" and not mapped, so the caller gets the whole reply. The password comes before
// the mobile number here, the reverse of sendPasswordReset; both are strings, and a swap would
// compile.
ServiceResult<pf::Value> signIn(const std::string& password, const std::string& mobile) {
    return send("ConsultantLogin", "Status", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
        return c.ConsultantLoginWithGUID(a[0], a[1], a[2], a[3], "", password, mobile, "", "");
    });
}

// Takes the name first and then the mobile number, while registerWithReportAccount takes them the
// other way round. Both are strings, so the compiler does not notice a mix-up.
ServiceResult<pf::Value> registerAccount(const std::string& name, const std::string& mobile,
                                         const std::string& password, const std::string& code,
                                         const std::optional<std::string>& systemCode) {
    return send("ConsultantRegV2", "Status", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
        return c.getNewRegisterWithGUID(a[0], a[1], a[2], a[3], name, mobile, password, code, systemCode);
    });
}

ServiceResult<pf::Value> registerWithReportAccount(const std::string& mobile, const std::string& name,
                                                   const std::string& password, const std::string& reportAccount,
                                                   const std::string& reportPassword) {
    return send("ConsultantRegV3", "Status", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
        return c.getHealthReportRegisterWithGUID(a[0], a[1], a[2], a[3], mobile, name, password, reportAccount,
                                                 reportPassword);
    });
}

ServiceResult<pf::Value> sendPasswordReset(const std::string& mobile, const std::string& password,
                                           const std::string& code, const std::optional<std::string>& systemCode) {
    return send("ResetPassword", "Status", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
        return c.reSetPassWordWithGUID(a[0], a[1], a[2], a[3], mobile, password, code, systemCode);
    });
}

// Checks the number first and asks for a code after that, telling the member of a failure at
// either step. Null means that no code was obtained and he has been told; an empty text means that
// the request was accepted but brought no code, so callers must test for null and not for
// emptiness.
std::optional<std::string> requestCode(pf::View& view, const std::string& number, bool requireRegistered) {
    const auto check = checkNumber(number);
    if (!account_flow::succeeded(view, check, true)) return std::nullopt;
    // Cleared only after the check succeeded, so a failed check leaves the mark of an earlier code
    // as it was.
    pf::UserDefaults::standard().removeObjectForKey("Register_Send_Message_Already");
    if (requireRegistered && !check.value()->registered()) {
        account_flow::toast(view, "该手机号还未注册,请先注册");
        return std::nullopt;
    }
    account_flow::labelledEvent("Regist3");
    const auto code = sendVerifyCode("1", "", number, "");
    // A refusal here is a toast, unlike the one from the check above, which is an alert.
    if (!account_flow::succeeded(view, code)) return std::nullopt;
    return code.value()->XTBH.value_or("");
}

void StoredCode::store(const std::string& code) const {
    // The time as "%f" seconds since 1970, as the code screens have always kept it.
    char now[64];
    // For example "1700000000.000000", 17 characters, so the buffer of 64 leaves ample room.
    // recent reads this text back with atof.
    std::snprintf(now, sizeof now, "%f", pf::Date::now().timeIntervalSince1970());
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(code, codeKey);
    defaults.setObject(std::string(now), timeKey);
}

// Returns the stored code while it is under 60 seconds old: at 59.9 it is given, at exactly 60 it
// is not. A missing or empty time counts as too old, and so does a text that atof cannot read,
// because it yields 0. An old code is not removed here; that is left to forget.
std::optional<std::string> StoredCode::recent() const {
    auto& defaults = pf::UserDefaults::standard();
    const auto time = defaults.stringForKey(timeKey);
    if (!time || time->empty() || pf::Date::now().timeIntervalSince1970() - std::atof(time->c_str()) >= 60) {
        return std::nullopt;
    }
    return defaults.stringForKey(codeKey);
}

// Both keys go together, so no time is left behind that could make a later code look recent.
void StoredCode::forget() const {
    auto& defaults = pf::UserDefaults::standard();
    defaults.removeObjectForKey(codeKey);
    defaults.removeObjectForKey(timeKey);
}

// The steps that follow an accepted code request. The button is disabled at once and not at the
// first tick, so that it cannot be pressed in between. The code is stored just when the caller
// passes a StoredCode.
void codeSent(pf::View& view, const std::string& code, pf::Button& sendButton, SmsCodeCountdown& countdown,
              std::function<void(int count)> onTick, std::optional<StoredCode> store) {
    sendButton.setEnabled(false);
    countdown.start(std::move(onTick));
    if (store) store->store(code);
    account_flow::toast(view, "获取验证码成功");
}

// The typed password is kept as the new one before the request, but becomes the sign-in password
// only after the server accepted it. systemCode is both input and output: a recent stored code
// replaces the caller's value, and the caller sees the change even when the reset fails.
PasswordReset resetPassword(const std::string& number, const std::string& typedPassword, const std::string& code,
                            std::optional<std::string>& systemCode, const StoredCode& stored) {
    auto& secrets = pf::SecureStore::shared();
    secrets.set(SignInKey::kNewPassword, typedPassword);
    PasswordReset reset;
    reset.password = secrets.get(SignInKey::kNewPassword).value_or("");
    if (auto recent = stored.recent()) systemCode = std::move(recent);
    reset.reply = sendPasswordReset(number, typedPassword, code, systemCode);
    // On failure the sign-in password and the stored code stay untouched, so another try within
    // the 60 seconds finds the same code.
    if (!reset.reply) return reset;
    secrets.set(SignInKey::kPassword, reset.password);
    account_flow::labelledEvent("Regist4");
    stored.forget();
    return reset;
}

namespace {

// Turns one completion into the pair of success and failure callbacks the service takes. This one
// and deliverBindingAnswer differ in the reader alone: a binding must also bring an account.
NewsListNetWorkService::Callbacks deliverSocialAnswer(ServiceCallback<SocialSignInAnswer> done) {
    return NewsListNetWorkService::delivered<SocialSignInAnswer>(std::move(done), SocialSignInAnswer::readJudged);
}

NewsListNetWorkService::Callbacks deliverBindingAnswer(ServiceCallback<SocialSignInAnswer> done) {
    return NewsListNetWorkService::delivered<SocialSignInAnswer>(std::move(done), SocialSignInAnswer::readBinding);
}

}  // namespace

void socialSignIn(std::int64_t DLType, const std::string& accessToken, const std::string& openId,
                  const std::string& sex, const std::optional<std::string>& nickName,
                  const std::optional<std::string>& picture, ServiceCallback<SocialSignInAnswer> done) {
    auto [success, failure] = deliverSocialAnswer(std::move(done));
    NewsListNetWorkService::shareNewsListNetWorkService().thirdLoginWithDLType(
        DLType, accessToken, openId, sex, nickName, picture, std::move(success), std::move(failure));
}

// Its answer is read more strictly than that of socialSignIn: an accepted reply without an account
// reaches done as a refusal.
void bindMobile(std::int64_t DLType, const std::string& openId, const std::string& mobile, const std::string& code,
                const std::optional<std::string>& systemCode, ServiceCallback<SocialSignInAnswer> done) {
    auto [success, failure] = deliverBindingAnswer(std::move(done));
    NewsListNetWorkService::shareNewsListNetWorkService().BindingPhoneNumberWithDLType(
        DLType, openId, mobile, code, systemCode, std::move(success), std::move(failure));
}

}  // namespace account

// Fills the plain members by key and then derives the rest. It does not judge the reply, so
// readJudged has to come first where a failure must be told apart from an answer.
SocialSignInAnswer SocialSignInAnswer::read(const pf::Value& reply) {
    auto answer = KeyValueFiller::fill<SocialSignInAnswer>(reply);
    const auto success = ServiceReply::returnSuccess(&reply);
    // Only a number above 0 counts: 1 is accepted, while 0, a negative number and a missing one
    // are not.
    answer.accepted = success && *success > 0;
    // An account needs a dictionary with a non-empty HYBH; an empty shell leaves account unset,
    // and that is what readBinding tests.
    if (const pf::Value* signIn = reply.get("HYJBXX");
        signIn && signIn->isDict() && !signIn->text("HYBH").value_or("").empty())
        answer.account = *signIn;
    // The account's SJHM takes precedence over whatever the fill put into mobile, and becomes ""
    // when the account has none. Without an account the filled value stays.
    if (answer.account) answer.mobile = answer.account->text("SJHM").value_or("");
    return answer;
}

ServiceResult<SocialSignInAnswer> SocialSignInAnswer::readJudged(const pf::Value& reply) {
    const ReplyVerdict verdict = reply_contracts::verdictOf(reply, reply_contracts::kSocialSignIn);
    // A refusal with code 0 is an answer in its own right: it is read like a success and comes out
    // with accepted false. Refusals with other codes, and verdicts that are neither success nor
    // refusal, become failures.
    const bool ownRefusal = verdict.kind == ReplyVerdict::Kind::Refused && verdict.returnSuccess == 0;
    if (verdict.kind != ReplyVerdict::Kind::Success && !ownRefusal) return reply_contracts::refusalOf(verdict, reply);
    return read(reply);
}

ServiceResult<SocialSignInAnswer> SocialSignInAnswer::readBinding(const pf::Value& reply) {
    ServiceResult<SocialSignInAnswer> judged = readJudged(reply);
    // Accepted without an account is the one case changed here, and it takes its words from
    // ReturnMsg. An answer that was not accepted passes through, so the caller must still look at
    // accepted.
    if (const SocialSignInAnswer* answer = judged.value(); answer && answer->accepted && !answer->account)
        return ServiceRefusal::refused(reply_contracts::wordsOf(reply.get("ReturnMsg")), reply);
    return judged;
}

SocialProfile SocialProfile::read(const pf::Dict& profile, bool sina) {
    const pf::Value p(profile);
    SocialProfile read;
    const pf::Value* gender = p.get("gender");
    if (sina) {
        // With sina set the gender is a number: 1 gives "男", and any other value or a missing one
        // gives "女". Otherwise the text is taken as it comes, "" when missing.
        read.sex = gender && gender->intValue() == 1 ? "男" : "女";
    } else {
        read.sex = gender ? gender->description() : "";
    }
    read.accessToken = p.text("access_token").value_or("");
    read.uid = p.text("uid").value_or("");
    // The nickname and picture may stay unset, unlike the token and uid above, which fall back to
    // ""; socialSignIn takes them as optional too.
    read.nickName = p.text("screen_name");
    read.picture = p.text("profile_image_url");
    return read;
}
