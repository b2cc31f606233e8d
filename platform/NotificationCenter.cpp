#include "platform/NotificationCenter.h"

#include <algorithm>

namespace pf {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::resetForTesting() {
    NotificationCenter& c = defaultCenter();
    std::lock_guard lock(c.mutex_);
    c.entries_.clear();
}

NotificationCenter::Token NotificationCenter::addObserver(const void* observer, const std::string& name,
                                                          Callback callback, const void* object) {
    std::lock_guard lock(mutex_);
    Token t = nextToken_++;
    entries_.push_back({t, observer, name, object, std::make_shared<const Callback>(std::move(callback))});
    return t;
}

void NotificationCenter::removeObserver(const void* observer) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) { return e.observer == observer; });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) { return e.observer == observer && e.name == name; });
}

void NotificationCenter::removeObserverToken(Token token) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) { return e.token == token; });
}

bool NotificationCenter::isLiveLocked(Token token) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; });
}

void NotificationCenter::post(const std::string& name, const void* object, Value userInfo) {
    Notification note{name, object, std::move(userInfo)};
    std::vector<std::pair<Token, std::shared_ptr<const Callback>>> targets;
    {
        std::lock_guard lock(mutex_);
        for (const auto& e : entries_) {
            if (!e.name.empty() && e.name != name) continue;
            if (e.object && e.object != object) continue;
            targets.emplace_back(e.token, e.callback);
        }
    }
    // Called without the lock so that observers can add, remove and post; each one is
    // checked again just before its call, so one removed by an earlier observer is skipped.
    for (const auto& [token, cb] : targets) {
        {
            std::lock_guard lock(mutex_);
            if (!isLiveLocked(token)) continue;
        }
        if (*cb) (*cb)(note);
    }
}

}  // namespace pf
