#include "services/ServiceStore.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string_view>

#include "platform/core/DateFormatter.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SecureStore.h"
#include "platform/core/TestResets.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/XmlDictionary.h"
#include "services/ServiceReply.h"
#include "services/SoapReply.h"

namespace {
constexpr const char* kGuid = "GUID";
constexpr const char* kGuidTime = "GUID_Get_Time";

// A session end was told, and the service has not been signed in to since.
std::atomic<bool>& sessionEndTold() {
    static std::atomic<bool> told{false};
    return told;
}

[[maybe_unused]] const bool kServiceStoreReset = pf::TestResets::add([] { sessionEndTold() = false; });

// Whether text holds needle, ASCII letters in any case.
bool holdsIgnoringCase(std::string_view text, std::string_view needle) {
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

}  // namespace

std::optional<std::string> ServiceStore::loginKey() { return pf::SecureStore::shared().get(kGuid); }

void ServiceStore::setLoginKey(const std::string& key) { pf::SecureStore::shared().set(kGuid, key); }

void ServiceStore::removeLoginKey() { pf::SecureStore::shared().remove(kGuid); }

std::optional<std::string> ServiceStore::loginKeyTime() { return pf::SecureStore::shared().get(kGuidTime); }

void ServiceStore::setLoginKeyTime(const std::string& time) { pf::SecureStore::shared().set(kGuidTime, time); }

void ServiceStore::signOutAndDropLoginKey() {
    // The replies of the requests that were out when the sign-in was lost say so one after
    // another: the loss is told once, and again only after a sign-in ("isload" "1") since.
    const bool signedInSince = pf::UserDefaults::standard().integerForKey("isload") == 1;
    setSignedOut();
    removeLoginKey();
    if (sessionEndTold().exchange(true) && !signedInSince) return;
    // Posted later, not within the blocking call: the sign-out takes the screens over the tab
    // roots away, among them the one that is still reading this reply.
    pf::dispatchMainAsync([] { pf::NotificationCenter::defaultCenter().post(kSessionEndedNotification); });
}

bool ServiceStore::noteReply(const pf::Value& reply) {
    if (ServiceReply::signInLoss(ServiceReply::firstStatus(reply)) == ServiceReply::SignInLoss::None) return false;
    signOutAndDropLoginKey();
    return true;
}

std::optional<pf::Value> ServiceStore::soapSignInLossStatus(const pf::Bytes& reply) {
    // A lost sign-in's message asks to sign in again or names the login key: a reply that
    // writes neither is not read a second time.
    const std::string_view text(reinterpret_cast<const char*>(reply.data()), reply.size());
    if (!pf::Text::contains(text, "重新登录") && !holdsIgnoringCase(text, "GUID") &&
        !holdsIgnoringCase(text, "SOAPHEADER"))
        return std::nullopt;
    const SoapReply::Names names;
    const auto document = pf::XmlDictionary::dictionaryFromXml(reply, {}, nullptr, names.get());
    const pf::Value* status = document ? ServiceReply::firstStatus(*document) : nullptr;
    if (ServiceReply::signInLoss(status) == ServiceReply::SignInLoss::None) return std::nullopt;
    return *status;
}

bool ServiceStore::noteSoapReply(const pf::Bytes& reply) {
    if (!soapSignInLossStatus(reply)) return false;
    signOutAndDropLoginKey();
    return true;
}

void ServiceStore::setSignedOut() { pf::UserDefaults::standard().setObject(pf::Value("0"), "isload"); }

void ServiceStore::synchronize() { pf::UserDefaults::standard().synchronize(); }

void ServiceStore::postNotification(const std::string& name) { pf::NotificationCenter::defaultCenter().post(name); }

std::string ServiceStore::formatLocalDate(const pf::Date& date, const std::string& pattern) {
    return pf::DateFormatter::formatDate(date, pattern);
}
