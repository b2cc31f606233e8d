#include "services/ServiceStore.h"

#include "platform/core/DateFormatter.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"

namespace {
constexpr const char* kGuid = "GUID";
constexpr const char* kGuidTime = "GUID_Get_Time";
}  // namespace

std::optional<std::string> ServiceStore::loginKey() { return pf::SecureStore::shared().get(kGuid); }

void ServiceStore::setLoginKey(const std::string& key) { pf::SecureStore::shared().set(kGuid, key); }

void ServiceStore::removeLoginKey() { pf::SecureStore::shared().remove(kGuid); }

std::optional<std::string> ServiceStore::loginKeyTime() { return pf::SecureStore::shared().get(kGuidTime); }

void ServiceStore::setLoginKeyTime(const std::string& time) { pf::SecureStore::shared().set(kGuidTime, time); }

void ServiceStore::signOutAndDropLoginKey() {
    setSignedOut();
    removeLoginKey();
    // Posted later, not within the blocking call: the sign-out takes the screens over the tab
    // roots away, among them the one that is still reading this reply.
    pf::dispatchMainAsync([] { pf::NotificationCenter::defaultCenter().post(kSessionEndedNotification); });
}

void ServiceStore::setSignedOut() { pf::UserDefaults::standard().setObject(pf::Value("0"), "isload"); }

void ServiceStore::synchronize() { pf::UserDefaults::standard().synchronize(); }

void ServiceStore::postNotification(const std::string& name) { pf::NotificationCenter::defaultCenter().post(name); }

std::string ServiceStore::formatLocalDate(const pf::Date& date, const std::string& pattern) {
    return pf::DateFormatter::formatDate(date, pattern);
}
