/*
 * Small helpers behind the account screens: input checks, access to the two stores, analytics and
 * the telling of failures. Ordinary values go to user defaults and are synchronised on each write,
 * while secrets go through SecureStore. A failed request reaches tellFailure from the succeeded
 * template, which has already chosen the words.
 */
#include "account/AccountFlow.h"

#include "platform/core/SecureStore.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/components/Toast.h"

namespace account_flow {

// The size counts bytes, so 11 full-width digits (33 bytes in UTF-8) fail at the length already.
// No prefix is checked: "12345678901" passes.
bool isMobileNumber(std::string_view text) {
    if (text.size() != 11) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool passwordTooLong(std::string_view password) { return pf::Text::utf16Length(password) > kPasswordMaxLength; }

// An absent key and a stored empty text look the same to the caller; secret keeps the two apart.
std::string text(const std::string& key) {
    return pf::UserDefaults::standard().stringForKey(key).value_or("");
}

std::int64_t integer(const std::string& key) {
    return pf::UserDefaults::standard().integerForKey(key);
}

void setText(const std::string& key, const std::string& value) {
    auto& d = pf::UserDefaults::standard();
    d.setObject(pf::Value(value), key);
    d.synchronize();
}

void removeKey(const std::string& key) {
    auto& d = pf::UserDefaults::standard();
    d.removeObjectForKey(key);
    d.synchronize();
}

std::optional<std::string> secret(const std::string& key) { return pf::SecureStore::shared().get(key); }

void setSecret(const std::string& key, const std::string& value) { pf::SecureStore::shared().set(key, value); }

void removeSecret(const std::string& key) { pf::SecureStore::shared().remove(key); }

void toast(pf::View& view, const std::string& text) { BaseScreen::toastOver(view, text); }

void event(const std::string& name) { pf::Analytics::shared()->event(name); }

void labelledEvent(const std::string& name) { pf::Analytics::shared()->event(name, text(kAnalyticsLabel)); }

void tellFailure(pf::View& view, bool noReply, const std::string& said, bool refusalAsAlert) {
    // Without a reply this is a toast even when an alert was asked for, and said is not used.
    if (noReply) return toast(view, kNetworkWeak);
    // A refusal without a message of its own, and a reply without a verdict (an ordinary
    // refusal among them: ReturnSuccess other than 0 and -1), are told as the network failure.
    if (refusalAsAlert) {
        pf::AlertView::create("提示", said, nullptr, "确定")->show();
    } else {
        toast(view, said);
    }
}

}  // namespace account_flow
