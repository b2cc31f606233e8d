#pragma once
// The in-process notification centre. Observers run synchronously on the posting thread,
// in the order they were added. An observer removed (even while a post is running) is
// never called after its removal; an observer may post again from inside its callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace pf {

struct Notification {
    std::string name;
    const void* object = nullptr;
    Value userInfo;
};

class NotificationCenter {
public:
    using Token = std::uint64_t;
    using Callback = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();
    // Drops every observer (a fresh start for a test).
    static void resetForTesting();

    // An empty name observes every notification; a non-null object observes only
    // notifications posted with that object.
    Token addObserver(const void* observer, const std::string& name, Callback callback,
                      const void* object = nullptr);
    // The same for an observer held weakly: once its owner has let it go it is never
    // called again, even when it was not removed. removeObserver(pointer) also removes it.
    Token addObserver(std::weak_ptr<const void> observer, const std::string& name, Callback callback,
                      const void* object = nullptr);
    void removeObserver(const void* observer);
    void removeObserver(const void* observer, const std::string& name);
    void removeObserverToken(Token token);

    void post(const std::string& name, const void* object = nullptr, Value userInfo = Value());

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

private:
    NotificationCenter() = default;
    struct Entry {
        Token token;
        const void* observer;
        std::string name;
        const void* object;
        std::shared_ptr<const Callback> callback;
        std::weak_ptr<const void> owner;  // set for an observer held weakly
        bool weak = false;
    };
    Token addEntry(Entry entry);
    bool isLiveLocked(Token token) const;

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    Token nextToken_ = 1;
};

}  // namespace pf
