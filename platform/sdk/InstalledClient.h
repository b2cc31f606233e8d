#pragma once
// The installed client of one kind of outside service: a process-wide shared instance
// that tests and the runner can replace, with an in-process default that records calls.
// Setting none installs a fresh default; a replaced client is released outside the lock.
#include <memory>
#include <mutex>
#include <vector>

namespace pf {

template <typename Interface, typename Default>
class InstalledClient {
public:
    static std::shared_ptr<Interface> get() {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (!s.client) s.client = std::make_shared<Default>();
        return s.client;
    }
    static void set(std::shared_ptr<Interface> client) {
        std::shared_ptr<Interface> old;  // released after the lock: it may wait for a thread of its own
        auto& s = state();
        std::lock_guard lock(s.mutex);
        old = std::move(s.client);
        s.client = client ? std::move(client) : std::make_shared<Default>();
    }
    // The installed client when it is the in-process default, else null.
    static std::shared_ptr<Default> installedDefault() { return std::dynamic_pointer_cast<Default>(get()); }

private:
    struct State {
        std::mutex mutex;
        std::shared_ptr<Interface> client;
    };
    static State& state() {
        static State* s = new State;  // never destroyed: clients may be used while the process ends
        return *s;
    }
};

// Takes the oldest waiting item of a list; false when none waits.
template <typename T>
bool takeOldest(std::vector<T>& pending, T& out) {
    if (pending.empty()) return false;
    out = std::move(pending.front());
    pending.erase(pending.begin());
    return true;
}

}  // namespace pf
