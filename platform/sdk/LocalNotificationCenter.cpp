/*
 * Keeps scheduled notifications in one list and shown ones in another, and has the main run loop
 * call back when one falls due. schedule() stores an entry and arms a timer that carries just an
 * identifier and a generation; fire() looks the entry up again, so cancelling means removing the
 * entry while its timer runs out unnoticed. One mutex guards both lists, the id counter and the
 * generation. It is released before any call into Application or SystemSound, so code reached from
 * there can call back into the center without deadlock.
 */
#include "platform/sdk/LocalNotificationCenter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/sdk/SystemSound.h"
#include "platform/ui/Application.h"

namespace pf {

double LocalNotification::intervalSeconds(RepeatInterval interval) {
    switch (interval) {
        case RepeatInterval::None:
            return 0;
        case RepeatInterval::Minute:
            return 60;
        case RepeatInterval::Hour:
            return 3600;
        case RepeatInterval::Day:
            return 86400;
        case RepeatInterval::Week:
            return 7 * 86400;
    }
    // A value outside the enumeration counts as not repeating.
    return 0;
}

Value LocalNotification::toValue() const {
    return Value(Dict{{"alertBody", Value(alertBody)},
                      {"fireDate", Value(fireDate.timeIntervalSince1970())},
                      {"soundName", Value(soundName)},
                      {"userInfo", Value(userInfo)},
                      {"repeatInterval", Value(intervalSeconds(repeatInterval))},
                      {"alertLaunchImage", Value(alertLaunchImage)},
                      {"applicationIconBadgeNumber", Value(applicationIconBadgeNumber)},
                      {"identifier", Value(identifier)}});
}

LocalNotificationCenter& LocalNotificationCenter::shared() {
    // Allocated once and not destroyed, so the pointer held by timers stays valid until the
    // process ends.
    static LocalNotificationCenter* c = new LocalNotificationCenter;
    return *c;
}

void LocalNotificationCenter::resetForTesting() {
    auto& c = shared();
    std::lock_guard lock(c.mutex_);
    c.scheduled_.clear();
    c.delivered_.clear();
    // Timers armed earlier carry the old number and fire() drops them. The id counter is left
    // running, so identifiers from before the reset do not come back.
    ++c.generation_;
}

void LocalNotificationCenter::arm(const LocalNotification& n) {
    // Called with the lock held; the run loop takes posts from any thread.
    double delay = std::max(0.0, n.fireDate.timeIntervalSinceNow());
    // Copied to locals because n may refer to an element of scheduled_, which can move or vanish
    // before the timer runs.
    std::uint64_t id = n.identifier, generation = generation_;
    RunLoop::main().postAfter(delay, [this, id, generation] { fire(id, generation); });
}

LocalNotification LocalNotificationCenter::schedule(LocalNotification n) {
    std::lock_guard lock(mutex_);
    n.identifier = nextId_++;
    double interval = LocalNotification::intervalSeconds(n.repeatInterval);
    double now = RunLoop::main().now();
    // Moves a past repeating date forward by whole intervals. With an hourly repeat due at 1000
    // and now at 10000, 9000 / 3600 = 2.5 rounds up to 3 steps, giving 11800. A gap of exactly
    // 7200 gives 2 steps and lands on now, so it is due at once. A past date without repeat is
    // kept, and arm() turns its negative delay into 0.
    if (interval > 0 && n.fireDate.timeIntervalSince1970() < now) {
        double steps = std::ceil((now - n.fireDate.timeIntervalSince1970()) / interval);
        n.fireDate = n.fireDate.dateByAddingTimeInterval(steps * interval);
    }
    scheduled_.push_back(n);
    arm(n);
    return n;
}

std::vector<LocalNotification> LocalNotificationCenter::scheduledLocalNotifications() const {
    std::lock_guard lock(mutex_);
    auto out = scheduled_;
    // The list itself is in order of scheduling; the stable sort of the copy keeps that order for
    // equal fire dates.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.fireDate.timeIntervalSince1970() < b.fireDate.timeIntervalSince1970();
    });
    return out;
}

// Only the identifier is compared, so a copy with other fields changed still cancels its entry.
// Identifiers start at 1, so a notification that was never scheduled (0) matches nothing.
bool LocalNotificationCenter::cancel(const LocalNotification& notification) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                           [&](const auto& n) { return n.identifier == notification.identifier; });
    if (it == scheduled_.end()) return false;
    scheduled_.erase(it);
    return true;
}

std::size_t LocalNotificationCenter::cancel(const std::vector<std::uint64_t>& identifiers) {
    if (identifiers.empty()) return 0;
    std::vector<std::uint64_t> wanted = identifiers;
    // Sorted for the binary search below, and before the lock is taken to keep the locked part
    // short. Repeated or unknown identifiers do no harm: {5, 2, 5, 9} against entries 1, 2, 5
    // removes two and returns 2.
    std::sort(wanted.begin(), wanted.end());
    std::lock_guard lock(mutex_);
    const auto kept = std::remove_if(scheduled_.begin(), scheduled_.end(), [&](const auto& n) {
        return std::binary_search(wanted.begin(), wanted.end(), n.identifier);
    });
    // Counted before the erase, which invalidates kept.
    const auto gone = static_cast<std::size_t>(scheduled_.end() - kept);
    scheduled_.erase(kept, scheduled_.end());
    return gone;
}

void LocalNotificationCenter::cancelAll() {
    std::lock_guard lock(mutex_);
    scheduled_.clear();
}

std::vector<LocalNotification> LocalNotificationCenter::deliveredNotifications() const {
    std::lock_guard lock(mutex_);
    return delivered_;
}

void LocalNotificationCenter::removeAllDeliveredNotifications() {
    std::lock_guard lock(mutex_);
    delivered_.clear();
}

bool LocalNotificationCenter::removeDeliveredNotification(std::uint64_t identifier) {
    std::lock_guard lock(mutex_);
    // A repeating notification keeps its identifier, so it can be in this list several times; one
    // call removes the oldest of them.
    auto it =
        std::find_if(delivered_.begin(), delivered_.end(), [&](const auto& n) { return n.identifier == identifier; });
    if (it == delivered_.end()) return false;
    delivered_.erase(it);
    return true;
}

bool LocalNotificationCenter::openDeliveredNotification(std::uint64_t identifier) {
    LocalNotification n;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(delivered_.begin(), delivered_.end(),
                               [&](const auto& d) { return d.identifier == identifier; });
        if (it == delivered_.end()) return false;
        // Copied and removed under one lock, so two calls for the same entry cannot both open it.
        n = *it;
        delivered_.erase(it);
    }
    Application::shared().openLocalNotification(n.toValue());
    return true;
}

// Runs when a timer comes due. The entry is checked and advanced or removed under the lock, then
// the copy is delivered without it.
void LocalNotificationCenter::fire(std::uint64_t identifier, std::uint64_t generation) {
    LocalNotification n;
    {
        std::lock_guard lock(mutex_);
        if (generation != generation_) return;
        auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                               [&](const auto& s) { return s.identifier == identifier; });
        if (it == scheduled_.end()) return;                      // cancelled
        // The microsecond of tolerance accepts a timer that comes slightly early through rounding.
        if (it->fireDate.timeIntervalSinceNow() > 1e-6) return;  // a stale timer
        // Copied before the date moves on, so the receiver sees the date that fell due, not the
        // next one.
        n = *it;
        double interval = LocalNotification::intervalSeconds(it->repeatInterval);
        if (interval > 0) {
            // Counted from the due date, not from now, so repeats do not drift. After a long jump
            // the missed ones follow one by one: a minute repeat due at 60 but fired at 200 is
            // armed for 120 with delay 0, then 180, then 240.
            it->fireDate = it->fireDate.dateByAddingTimeInterval(interval);
            arm(*it);
        } else {
            scheduled_.erase(it);
        }
    }
    auto& app = Application::shared();
    if (app.applicationState() == ApplicationState::Active) {
        app.deliverLocalNotification(n.toValue());
        return;
    }
    {
        // Listed before the sound and badge, so the entry is already there when those calls run.
        std::lock_guard lock(mutex_);
        delivered_.push_back(n);
    }
    if (!n.soundName.empty()) SystemSound::playResource(n.soundName);
    if (n.applicationIconBadgeNumber > 0) app.setApplicationIconBadgeNumber(n.applicationIconBadgeNumber);
}

}  // namespace pf
