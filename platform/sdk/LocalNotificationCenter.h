#pragma once
// Scheduled local notifications. LocalNotificationCenter::shared() keeps the schedule and
// fires each notification on the main run loop's clock (the virtual one in tests), so
// advancing time delivers what falls due:
// - while the application is active, to the application delegate
//   (didReceiveLocalNotification), with nothing shown;
// - otherwise it is shown: added to the delivered list, its sound played and the icon
//   badge set to its badge number. Opening a delivered notification brings the
//   application to the front and hands the notification to the delegate.
// A repeating notification is scheduled again one interval later; a first fire date
// already past moves on to the next interval at or after now, so a weekly reminder set for
// earlier today first rings next week rather than at once.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace pf {

enum class RepeatInterval { None, Minute, Hour, Day, Week };

struct LocalNotification {
    Date fireDate;
    RepeatInterval repeatInterval = RepeatInterval::None;
    std::string alertBody;
    std::string soundName;  // a sound resource ("clockRing.wav"); empty: silent
    Dict userInfo;
    std::string alertLaunchImage;
    int applicationIconBadgeNumber = 0;  // 0 leaves the badge as it is
    // Given by the schedule; 0 for a notification not yet scheduled.
    std::uint64_t identifier = 0;

    // The form the application delegate receives: "alertBody", "fireDate" (seconds since
    // 1970), "soundName", "userInfo", "repeatInterval" (seconds, 0 for none),
    // "alertLaunchImage", "applicationIconBadgeNumber", "identifier".
    Value toValue() const;
    static double intervalSeconds(RepeatInterval interval);
};

class LocalNotificationCenter {
public:
    static LocalNotificationCenter& shared();
    static void resetForTesting();

    // Schedules a copy and returns it with its identifier. Thread-safe: stores may call it
    // from their own queues.
    LocalNotification schedule(LocalNotification notification);
    // Everything scheduled, in order of next fire date.
    std::vector<LocalNotification> scheduledLocalNotifications() const;
    // Cancels the scheduled notification with this identifier; false when there is none.
    bool cancel(const LocalNotification& notification);
    // Cancels every scheduled notification whose identifier is listed, in one pass over the
    // schedule (the rest keep their order); returns how many went.
    std::size_t cancel(const std::vector<std::uint64_t>& identifiers);
    void cancelAll();

    // Notifications shown while the application was not in front, oldest first.
    std::vector<LocalNotification> deliveredNotifications() const;
    void removeAllDeliveredNotifications();
    bool removeDeliveredNotification(std::uint64_t identifier);
    // The member taps a shown notification: the application comes to the front and the
    // delegate receives it; it leaves the delivered list. False when it is not there.
    bool openDeliveredNotification(std::uint64_t identifier);

private:
    LocalNotificationCenter() = default;
    void arm(const LocalNotification& n);
    void fire(std::uint64_t identifier, std::uint64_t generation);

    mutable std::mutex mutex_;
    std::vector<LocalNotification> scheduled_;
    std::vector<LocalNotification> delivered_;
    std::uint64_t nextId_ = 1;
    // Timers armed before a reset must not fire into the new schedule.
    std::uint64_t generation_ = 1;
};

}  // namespace pf
