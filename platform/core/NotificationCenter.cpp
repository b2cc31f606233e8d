/*
 * Keeps a list of observers and calls the matching ones, on the posting thread and in the order
 * they were added. Both addObserver forms build an entry and pass it to addEntry(), which gives it
 * a token. post() copies the matches under the lock and calls them after releasing it, using the
 * token to see whether each is still registered.
 */
#include "platform/core/NotificationCenter.h"

#include <algorithm>

namespace pf {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter instance;
    return instance;
}

// The token counter is not rewound, so a token from before the reset cannot remove a later
// observer.
void NotificationCenter::resetForTesting() {
    NotificationCenter& c = defaultCenter();
    std::lock_guard lock(c.mutex_);
    c.entries_.clear();
}

NotificationCenter::Token NotificationCenter::addEntry(Entry entry) {
    std::lock_guard lock(mutex_);
    entry.token = nextToken_++;
    entries_.push_back(std::move(entry));
    return entries_.back().token;
}

NotificationCenter::Token NotificationCenter::addObserver(const void* observer, const std::string& name,
                                                          Callback callback, const void* object) {
    return addEntry({0, observer, name, object, std::make_shared<const Callback>(std::move(callback)), {}, false});
}

NotificationCenter::Token NotificationCenter::addObserver(std::weak_ptr<const void> observer,
                                                          const std::string& name, Callback callback,
                                                          const void* object) {
    // The plain address is stored as well, so removeObserver() finds weakly held observers by
    // pointer just like the others.
    const void* pointer = observer.lock().get();
    return addEntry({0, pointer, name, object, std::make_shared<const Callback>(std::move(callback)),
                     std::move(observer), true});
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

// The caller must hold mutex_, which is not recursive.
bool NotificationCenter::isLiveLocked(Token token) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; });
}

void NotificationCenter::post(const std::string& name, const void* object, Value userInfo) {
    Notification note{name, object, std::move(userInfo)};
    struct Target {
        Token token;
        // Shared with the entry, so the callback stays alive while it runs even if it removes its
        // own registration.
        std::shared_ptr<const Callback> callback;
        bool weak;
        std::weak_ptr<const void> owner;
    };
    // A snapshot: an observer added by a callback during this post is not called until a later
    // one.
    std::vector<Target> targets;
    {
        std::lock_guard lock(mutex_);
        // Observers whose owner is gone are dropped for good.
        std::erase_if(entries_, [](const Entry& e) { return e.weak && e.owner.expired(); });
        for (const auto& e : entries_) {
            // An entry with an empty name hears every notification, and in the next test one with
            // a null object hears every sender.
            if (!e.name.empty() && e.name != name) continue;
            if (e.object && e.object != object) continue;
            targets.push_back({e.token, e.callback, e.weak, e.owner});
        }
    }
    // Called without the lock so that observers can add, remove and post; each one is
    // checked again just before its call, so one removed by an earlier observer is skipped.
    // A weakly held observer is kept alive for the length of its call.
    for (const auto& t : targets) {
        {
            // The lock lasts only for this inner block; if it were held during the call, a
            // callback that removes an observer would deadlock.
            std::lock_guard lock(mutex_);
            if (!isLiveLocked(t.token)) continue;
        }
        std::shared_ptr<const void> alive;
        // The owner may have gone since the snapshot, so locking it both tests for that and holds
        // it until this turn of the loop ends.
        if (t.weak && !(alive = t.owner.lock())) continue;
        if (*t.callback) (*t.callback)(note);
    }
}

}  // namespace pf
