/*
 * Records each call made to the push client and plays the service's side on request. setTags both
 * logs a call and queues a request; answerTagRequest later settles the oldest one, and only then
 * do the stored tags and alias change. Custom messages go out through NotificationCenter, remote
 * notifications through one replaceable handler, both on the main queue. One mutex guards the
 * shared state, and callbacks are dispatched after it is released so they may call back in.
 */
#include "platform/sdk/PushClient.h"

#include "platform/sdk/InstalledClient.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"

namespace pf {

namespace {
// Writes a key only for a part that was given, so the log tells "absent" from "empty". Tags {"b",
// "a"} with no alias give {"tags": ["a", "b"]}, in set order; an empty set still gives an empty
// "tags" array.
Value tagsAliasValue(const std::optional<std::set<std::string>>& tags, const std::optional<std::string>& alias) {
    Dict d;
    if (tags) {
        Array a;
        for (const auto& t : *tags) a.push_back(Value(t));
        d.set("tags", Value(std::move(a)));
    }
    if (alias) d.set("alias", Value(*alias));
    return Value(std::move(d));
}
}  // namespace

std::shared_ptr<PushClient> PushClient::shared() {
    return InstalledClient<PushClient, InProcessPushClient>::get();
}

void PushClient::setShared(std::shared_ptr<PushClient> client) {
    InstalledClient<PushClient, InProcessPushClient>::set(std::move(client));
}

void PushClient::resetForTesting() { setShared(nullptr); }

std::shared_ptr<InProcessPushClient> InProcessPushClient::installed() {
    return InstalledClient<PushClient, InProcessPushClient>::installedDefault();
}

void InProcessPushClient::registerForRemoteNotificationTypes(unsigned types) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"register", Value(), types, {}});
}

void InProcessPushClient::setupWithOptions(const Value& launchOptions) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"setup", launchOptions, 0, {}});
}

void InProcessPushClient::registerDeviceToken(const Bytes& token) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"deviceToken", Value(), 0, token});
}

void InProcessPushClient::handleRemoteNotification(const Value& payload) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"remote", payload, 0, {}});
}

void InProcessPushClient::showLocalNotificationAtFront(const Value& notification,
                                                       const std::optional<std::string>& identifierKey) {
    Dict d;
    d.set("notification", notification);
    // The key is left out when no identifier was given.
    if (identifierKey) d.set("identifierKey", Value(*identifierKey));
    std::lock_guard lock(mutex_);
    calls_.push_back({"local", Value(std::move(d)), 0, {}});
}

void InProcessPushClient::setTags(const std::optional<std::set<std::string>>& tags,
                                  const std::optional<std::string>& alias, TagsAliasCallback callback) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"setTags", tagsAliasValue(tags, alias), 0, {}});
    // Nothing is applied yet: tags() and alias() keep their old values until this request is
    // answered. A null callback is queued too, because the request must still take its turn.
    pending_.push_back({tags, alias, std::move(callback)});
}

std::vector<InProcessPushClient::Call> InProcessPushClient::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<InProcessPushClient::Call> InProcessPushClient::calls(const std::string& name) const {
    std::vector<Call> out;
    std::lock_guard lock(mutex_);
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

std::optional<std::string> InProcessPushClient::alias() const {
    std::lock_guard lock(mutex_);
    return alias_;
}

std::set<std::string> InProcessPushClient::tags() const {
    std::lock_guard lock(mutex_);
    return tags_;
}

std::size_t InProcessPushClient::pendingTagRequests() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

bool InProcessPushClient::answerTagRequest(int resultCode) {
    // Filled under the lock and used after it, so the callback can be dispatched without holding
    // the mutex.
    Pending p;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return false;
        p = std::move(pending_.front());
        pending_.erase(pending_.begin());
        // A failed request is still removed from the queue and reported, but leaves the stored
        // state alone.
        if (resultCode == 0) {
            // The new set replaces the old one rather than adding to it: {"a"} followed by {"b"}
            // leaves {"b"}, and an empty set clears all.
            if (p.tags) tags_ = *p.tags;
            // An empty alias is stored as no alias, so alias() never returns an empty string. An
            // absent one keeps the previous value.
            if (p.alias) alias_ = p.alias->empty() ? std::nullopt : p.alias;
        }
    }
    // The callback gets the tags and alias as sent, not the stored state, even after a failure.
    // Without a callback the request still counts as answered.
    if (p.callback)
        dispatchMainAsync([p, resultCode] { p.callback(resultCode, p.tags, p.alias); });
    return true;
}

void InProcessPushClient::deliverCustomMessage(const std::string& title, const std::string& content,
                                               const Dict& extras) {
    Dict info;
    info.set("title", Value(title));
    info.set("content", Value(content));
    info.set("extras", Value(extras));
    Value userInfo(std::move(info));
    // Touches no member state, so no lock is taken and nothing is added to the call log.
    dispatchMainAsync([userInfo] {
        NotificationCenter::defaultCenter().post(kDidReceiveMessageNotification, nullptr, userInfo);
    });
}

void InProcessPushClient::setRemoteNotificationHandler(RemoteNotificationHandler handler) {
    std::lock_guard lock(mutex_);
    remoteHandler_ = std::move(handler);
}

bool InProcessPushClient::deliverRemoteNotification(const Value& payload, bool opened) {
    RemoteNotificationHandler handler;
    {
        std::lock_guard lock(mutex_);
        // Copied rather than moved, since the handler serves later notifications too. A delivery
        // already queued keeps this copy even if another handler is set before it runs.
        handler = remoteHandler_;
    }
    // With no handler the notification is dropped, not kept for one installed later.
    if (!handler) return false;
    dispatchMainAsync([handler, payload, opened] { handler(payload, opened); });
    return true;
}

}  // namespace pf
