#pragma once
// What the sign-in, registration and password screens share: the names of the keys that
// carry a flow from one screen to the next, the secret ones among them (kept in the
// secure store, never in user defaults), the telling of a failed request and the
// toasts every one of these screens shows (2 seconds, centred).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "account/LoginAccount.h"
#include "foundation/SignedInAccount.h"
#include "screens/BasesViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ViewController.h"
#include "services/ServiceResult.h"

namespace pf {
class View;
}

namespace account_flow {

// User-defaults keys of the account flows.
inline constexpr const char* kMobileNumber = SignedInAccount::kMobileKey;
inline constexpr const char* kCheckRegOrPwd = "APP_Check_RegOrPwd";          // "2030" / "2040"
inline constexpr const char* kCodeSentAlready = "Register_Send_Message_Already";  // "2050"
inline constexpr const char* kRegisterUserName = "APP_Register_UserName";
inline constexpr const char* kResetFromReportOrLogin = "YHNL_ReportOrLogin_ResetPassWord";
inline constexpr const char* kSaveFirstMobile = "Save_First_MobileNumber";
inline constexpr const char* kSuccessBack = "LoginAccount_Success_Back";
inline constexpr const char* kIsConsulting = "isConsulting";
inline constexpr const char* kLastMobileNumber = "Last_Mobile_Number";
inline constexpr const char* kIsThirdLogin = "IS_ThirdLogin";
inline constexpr const char* kOpenId = "OpenId";
inline constexpr const char* kDLType = "DLType";
inline constexpr const char* kMobileResign = "MObile_number_Resign";
inline constexpr const char* kAnalyticsLabel = "UM_Get_Mobile_UUID";

// Secure-store keys (the sign-in facade's names).
inline constexpr const char* kRegisterPassWord = SignInKey::kPassword;
inline constexpr const char* kNewPassWord = SignInKey::kNewPassword;
inline constexpr const char* kLastMobilePassWord = SignInKey::kLastPassword;
inline constexpr const char* kAccessToken = SignInKey::kAccessToken;

// Flow codes.
inline constexpr int kFlowRegister = 2030;
inline constexpr int kFlowResetPassword = 2040;
inline constexpr int kCodeAlreadySent = 2050;

// A mobile number as the account screens take it: exactly 11 ASCII digits (full-width and
// other scripts' digits, letters and control characters are not a number).
bool isMobileNumber(std::string_view text);

// The longest password any screen takes, in UTF-16 units like the shortest (6): long enough
// for any pass phrase, short enough that a pasted text never becomes the request. Every
// screen that sets a password keeps to it too, so no password can be set that the sign-in
// would refuse.
inline constexpr std::size_t kPasswordMaxLength = 64;
bool passwordTooLong(std::string_view password);
inline constexpr const char* kPasswordTooLong = "密码不能超过64位";

// Texts shown for every blocking request.
inline constexpr const char* kNetworkWeak = BaseScreen::kNetworkFailureMild;

// User defaults: a key's text ("" when absent), as an integer (0 when absent), writing a
// text and synchronising, removing and synchronising.
std::string text(const std::string& key);
std::int64_t integer(const std::string& key);
void setText(const std::string& key, const std::string& value);
void removeKey(const std::string& key);

// Secure store.
std::optional<std::string> secret(const std::string& key);
void setSecret(const std::string& key, const std::string& value);
void removeSecret(const std::string& key);

// A toast on the view for 2 seconds in its centre.
void toast(pf::View& view, const std::string& text);

// An analytics event; the mobile-number flows label theirs with "UM_Get_Mobile_UUID".
void event(const std::string& name);
void labelledEvent(const std::string& name);

// Whether a request succeeded. Otherwise tells the member: for no usable reply the
// weak-network toast; for a refusal or a reply without a verdict its ReturnMsg when it says
// something, else the weak-network text (as a toast, or as an alert "提示" / "确定" when
// asked).
void tellFailure(pf::View& view, bool noReply, const std::string& said, bool refusalAsAlert);
template <class T>
bool succeeded(pf::View& view, const ServiceResult<T>& result, bool refusalAsAlert = false) {
    if (result) return true;
    tellFailure(view, result.transportError() != nullptr, result.failureText(kNetworkWeak), refusalAsAlert);
    return false;
}

// A repeating one-second timer that calls the screen's tick while the screen lives and
// stops itself once the screen is gone.
template <class Screen>
std::shared_ptr<pf::Timer> everySecond(Screen& screen, void (Screen::*tick)()) {
    return pf::Timer::scheduledTimer(1.0, true, [weak = pf::weakAs<Screen>(&screen), tick](pf::Timer& t) {
        auto self = weak.lock();
        if (!self) return t.invalidate();
        ((*self).*tick)();
    });
}

}  // namespace account_flow
