#include "account/AccountRequests.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/core/Date.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"
#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"

AccountReply AccountReply::take(pf::Array& resultArray) {
    AccountReply r;
    if (!resultArray.empty()) r.reply = resultArray[0];
    if (auto s = r.reply.text("Web_Service_Status")) r.status = std::atoi(s->c_str());
    return r;
}

std::optional<std::string> AccountReply::resultText(const std::string& resultElement, const std::string& key) const {
    const pf::Value* result = reply.get(resultElement);
    return result ? result->text(key) : std::nullopt;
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
    if (check.noConnection()) account_flow::toast(view, account_flow::kNetworkWeak);
    if (check.failed()) alert("提示", check.resultText("IsRegisterByMobileResult", "ReturnMsg"));
    if (!check.succeeded()) return std::nullopt;
    pf::UserDefaults::standard().removeObjectForKey("Register_Send_Message_Already");
    if (requireRegistered && check.resultText("IsRegisterByMobileResult", "ReturnValue") != "Y") {
        account_flow::toast(view, "该手机号还未注册,请先注册");
        return std::nullopt;
    }
    account_flow::labelledEvent("Regist3");
    auto code = send("GetVerifyCode", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
        return c.GetVerifyCodeWithGUID(a[0], a[1], a[2], a[3], "1", "", number, "");
    });
    if (code.noConnection()) account_flow::toast(view, account_flow::kNetworkWeak);
    if (code.failed()) account_flow::toast(view, code.resultText("GetVerifyCodeResult", "ReturnMsg").value_or(""));
    if (!code.succeeded()) return std::nullopt;
    return code.resultText("GetVerifyCodeResult", "ReturnValue").value_or("");
}

AccountReply resetPassword(const std::string& number, const std::string& password, const std::string& code,
                           const std::optional<std::string>& systemCode) {
    return send("ResetPassword", [&](ClientXMLObject& c, const AuthValues& a) -> pf::Array& {
        return c.reSetPassWordWithGUID(a[0], a[1], a[2], a[3], number, password, code, systemCode);
    });
}

std::string nowText() {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", pf::Date::now().timeIntervalSince1970());
    return buf;
}

bool isRecent(const std::optional<std::string>& storedTime) {
    if (!storedTime || storedTime->empty()) return false;
    return pf::Date::now().timeIntervalSince1970() - std::atof(storedTime->c_str()) < 60;
}

}  // namespace account
