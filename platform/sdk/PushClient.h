#pragma once
// The push-notification client. PushClient::shared() is the installed client; by default
// an InProcessPushClient that keeps every call and lets a test (or the runner) deliver
// what the push service would: custom in-application messages, opened notifications,
// and the answers to alias and tag requests. Answers arrive on the main queue.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace pf {

class PushClient {
public:
    // Kinds of remote notification asked for at registration (combinable bits).
    enum NotificationType : unsigned { Badge = 1, Sound = 2, Alert = 4 };
    // Completion of setTags: result code (0 success), the tags and alias as sent.
    using TagsAliasCallback =
        std::function<void(int resultCode, const std::optional<std::set<std::string>>& tags,
                           const std::optional<std::string>& alias)>;
    // Posted through NotificationCenter when a custom message arrives; user information
    // holds "title", "content" and "extras" (a dictionary).
    static constexpr const char* kDidReceiveMessageNotification = "PushClientDidReceiveMessage";

    virtual ~PushClient() = default;

    static std::shared_ptr<PushClient> shared();
    static void setShared(std::shared_ptr<PushClient> client);
    static void resetForTesting();

    virtual void registerForRemoteNotificationTypes(unsigned types) = 0;
    virtual void setupWithOptions(const Value& launchOptions) = 0;
    virtual void registerDeviceToken(const Bytes& token) = 0;
    virtual void handleRemoteNotification(const Value& payload) = 0;
    // A local notification shown while the application is in front.
    virtual void showLocalNotificationAtFront(const Value& notification,
                                              const std::optional<std::string>& identifierKey) = 0;
    // Absent tags or alias leave that part unchanged at the service; an empty set or
    // empty alias clears it.
    virtual void setTags(const std::optional<std::set<std::string>>& tags, const std::optional<std::string>& alias,
                         TagsAliasCallback callback) = 0;
};

class InProcessPushClient : public PushClient {
public:
    struct Call {
        std::string name;  // the operation: "register", "setup", "deviceToken", "remote", "local", "setTags"
        Value argument;    // launch options, payload, notification, or {"tags": [...], "alias": ...}
        unsigned types = 0;
        Bytes token;
    };

    static std::shared_ptr<InProcessPushClient> installed();

    void registerForRemoteNotificationTypes(unsigned types) override;
    void setupWithOptions(const Value& launchOptions) override;
    void registerDeviceToken(const Bytes& token) override;
    void handleRemoteNotification(const Value& payload) override;
    void showLocalNotificationAtFront(const Value& notification,
                                      const std::optional<std::string>& identifierKey) override;
    void setTags(const std::optional<std::set<std::string>>& tags, const std::optional<std::string>& alias,
                 TagsAliasCallback callback) override;

    std::vector<Call> calls() const;
    std::vector<Call> calls(const std::string& name) const;
    // What the service holds after the answered requests (successful ones only).
    std::optional<std::string> alias() const;
    std::set<std::string> tags() const;
    std::size_t pendingTagRequests() const;

    // Answers the oldest pending setTags request with a result code (0: success) on the
    // main queue. False when none is pending.
    bool answerTagRequest(int resultCode = 0);
    // The service's custom message: posted as kDidReceiveMessageNotification on the
    // main queue.
    void deliverCustomMessage(const std::string& title, const std::string& content, const Dict& extras);
    // A remote notification arriving (opened = the member tapped it) goes to the handler
    // the application installed, on the main queue.
    using RemoteNotificationHandler = std::function<void(const Value& payload, bool opened)>;
    void setRemoteNotificationHandler(RemoteNotificationHandler handler);
    bool deliverRemoteNotification(const Value& payload, bool opened);

private:
    struct Pending {
        std::optional<std::set<std::string>> tags;
        std::optional<std::string> alias;
        TagsAliasCallback callback;
    };
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::vector<Pending> pending_;
    std::optional<std::string> alias_;
    std::set<std::string> tags_;
    RemoteNotificationHandler remoteHandler_;
};

}  // namespace pf
