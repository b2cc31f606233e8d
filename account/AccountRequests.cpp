#include "account/AccountRequests.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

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
#include "services/ServiceReply.h"
#include "services/SoapReply.h"

AccountReply AccountReply::take(pf::Array& resultArray) {
    AccountReply r;
    if (!resultArray.empty()) r.reply = resultArray[0];
    r.judged = SoapReply::blocking(r.reply);
    return r;
}

std::optional<std::string> AccountReply::resultText(const std::string& resultElement, const std::string& key) const {
    const pf::Value* result = reply.get(resultElement);
    return result ? result->text(key) : std::nullopt;
}

std::string AccountReply::failureText(const std::string& statusMember) const {
    return SoapReply::blocking(reply, statusMember).failureText(account_flow::kNetworkWeak);
}

namespace account {

void alert(const std::optional<std::string>& title, const std::optional<std::string>& message) {
    pf::AlertView::create(title, message, nullptr, "确定")->show();
}

namespace {

AccountReply send(const std::string& funName, const std::function<pf::Array&(ClientXMLObject&, const AuthValues&)>& call) {
    auto auth = LoginParameter::getFourBasicLoginParameterUseFunName(funName);
    return AccountReply::take(call(ClientXMLObject::clientxmlObject(), auth));
}

}  // namespace

std::optional<std::string> requestCode(pf::View& view, const std::string& number, bool requireRegistered) {
    auto check = send("IsRegisterByMobile", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
        return c.checkPhoneNumberRegisterGUID(a[0], a[1], a[2], a[3], number);
    });
    if (!account_flow::succeeded(view, check.reply, "IsRegisterByMobileResult", true)) return std::nullopt;
    pf::UserDefaults::standard().removeObjectForKey("Register_Send_Message_Already");
    if (requireRegistered && check.resultText("IsRegisterByMobileResult", "ReturnValue") != "Y") {
        account_flow::toast(view, "该手机号还未注册,请先注册");
        return std::nullopt;
    }
    account_flow::labelledEvent("Regist3");
    auto code = send("GetVerifyCode", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
        return c.GetVerifyCodeWithGUID(a[0], a[1], a[2], a[3], "1", "", number, "");
    });
    if (!account_flow::succeeded(view, code.reply, "GetVerifyCodeResult")) return std::nullopt;
    return code.resultText("GetVerifyCodeResult", "ReturnValue").value_or("");
}

void StoredCode::store(const std::string& code) const {
    // The time as "%f" seconds since 1970, as the code screens have always kept it.
    char now[64];
    std::snprintf(now, sizeof now, "%f", pf::Date::now().timeIntervalSince1970());
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(code, codeKey);
    defaults.setObject(std::string(now), timeKey);
}

std::optional<std::string> StoredCode::recent() const {
    auto& defaults = pf::UserDefaults::standard();
    const auto time = defaults.stringForKey(timeKey);
    if (!time || time->empty() || pf::Date::now().timeIntervalSince1970() - std::atof(time->c_str()) >= 60) {
        return std::nullopt;
    }
    return defaults.stringForKey(codeKey);
}

void StoredCode::forget() const {
    auto& defaults = pf::UserDefaults::standard();
    defaults.removeObjectForKey(codeKey);
    defaults.removeObjectForKey(timeKey);
}

void codeSent(pf::View& view, const std::string& code, pf::Button& sendButton, SmsCodeCountdown& countdown,
              std::function<void(int count)> onTick, std::optional<StoredCode> store) {
    sendButton.setEnabled(false);
    countdown.start(std::move(onTick));
    if (store) store->store(code);
    account_flow::toast(view, "获取验证码成功");
}

PasswordReset resetPassword(const std::string& number, const std::string& typedPassword, const std::string& code,
                            std::optional<std::string>& systemCode, const StoredCode& stored) {
    auto& secrets = pf::SecureStore::shared();
    secrets.set(SignInKey::kNewPassword, typedPassword);
    PasswordReset reset;
    reset.password = secrets.get(SignInKey::kNewPassword).value_or("");
    if (auto recent = stored.recent()) systemCode = std::move(recent);
    reset.reply = send("ResetPassword", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
        return c.reSetPassWordWithGUID(a[0], a[1], a[2], a[3], number, typedPassword, code, systemCode);
    });
    if (!reset.reply.succeeded()) return reset;
    secrets.set(SignInKey::kPassword, reset.password);
    account_flow::labelledEvent("Regist4");
    stored.forget();
    return reset;
}

namespace {

NewsListNetWorkService::Callbacks deliverSocialAnswer(ServiceCallback<SocialSignInAnswer> done) {
    return NewsListNetWorkService::delivered<SocialSignInAnswer>(std::move(done), [](const pf::Value& reply) {
        return ServiceResult<SocialSignInAnswer>(SocialSignInAnswer::read(reply));
    });
}

}  // namespace

void socialSignIn(std::int64_t DLType, const std::string& accessToken, const std::string& openId,
                  const std::string& sex, const std::optional<std::string>& nickName,
                  const std::optional<std::string>& picture, ServiceCallback<SocialSignInAnswer> done) {
    auto [success, failure] = deliverSocialAnswer(std::move(done));
    NewsListNetWorkService::shareNewsListNetWorkService().thirdLoginWithDLType(
        DLType, accessToken, openId, sex, nickName, picture, std::move(success), std::move(failure));
}

void bindMobile(std::int64_t DLType, const std::string& openId, const std::string& mobile, const std::string& code,
                const std::optional<std::string>& systemCode, ServiceCallback<SocialSignInAnswer> done) {
    auto [success, failure] = deliverSocialAnswer(std::move(done));
    NewsListNetWorkService::shareNewsListNetWorkService().BindingPhoneNumberWithDLType(
        DLType, openId, mobile, code, systemCode, std::move(success), std::move(failure));
}

}  // namespace account

SocialSignInAnswer SocialSignInAnswer::read(const pf::Value& reply) {
    auto answer = KeyValueFiller::fill<SocialSignInAnswer>(reply);
    const auto success = ServiceReply::returnSuccess(&reply);
    answer.accepted = success && *success != 0;
    if (const pf::Value* signIn = reply.get("HYJBXX");
        signIn && signIn->isDict() && !signIn->text("HYBH").value_or("").empty())
        answer.account = *signIn;
    return answer;
}
