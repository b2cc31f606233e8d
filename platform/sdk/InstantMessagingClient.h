#pragma once
// The instant-messaging client. InstantMessagingClient::shared() is the installed client;
// by default an InProcessInstantMessagingClient that records every call and lets a test
// (or the runner) give the answers the service would: sign-in and sign-out results, send
// and download results, incoming messages, offline messages, notices and connection
// changes.
//
// Threads: like a real client library, this one calls its delegate and every completion
// on a thread of its own, never on the main thread. Callers hand whatever touches views to
// the main queue (dispatchMainAsync). What runs there counts as outside work
// (platform/core/OutsideWork.h), so a driver waiting for the application waits for it too.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"

namespace pf {

// An answer of the service: code 200 is success.
struct ImError {
    static constexpr int kSuccess = 200;
    int code = kSuccess;
    std::string description;
    bool ok() const { return code == kSuccess; }
};

// Body kinds as the service numbers them.
enum class ImBodyKind { Text = 1, Voice = 2, Video = 3, Image = 4, Location = 5, File = 6, Call = 7 };
// "Text", "Voice", "Video", "Image", "Location", "File", "Call"; "Unknown" for any other number.
const char* imBodyKindName(ImBodyKind kind);

struct ImMessageBody {
    ImBodyKind kind = ImBodyKind::Text;
    std::string text;                 // text bodies
    std::string remotePath;           // media on the service
    std::string thumbnailRemotePath;  // picture and video thumbnails on the service
    std::string localPath;            // media on this device
    std::string displayName;          // the media's file name
    int downloadStatus = 0;           // 0 none, 1 downloading, 2 done, 3 failed

    static ImMessageBody textBody(std::string text);
    // A picture body from a local file and the name it is sent under.
    static ImMessageBody imageBody(std::string localPath, std::string displayName);
};

enum class ImMessageState : int { Failed = -1, Sent = 0, Sending = 1, Received = 2 };

// A message. Shared between the client and its callers: the client fills in the sender,
// id and state when it sends, and the local path when it downloads.
struct ImMessage {
    std::string messageId;
    std::string sessionId;  // the other party's account: the receiver when sending
    std::string from;       // sender account
    std::string to;         // receiver account
    ImMessageState state = ImMessageState::Sending;
    std::optional<std::string> timestamp;  // milliseconds since 1970 as decimal text
    std::optional<std::string> userData;   // the sender application's own text
    std::optional<std::string> extraData;  // the message's extra data text (a mark such as "fireMessage")
    std::optional<ImMessageBody> body;

    // A message to a receiver with a body (its session is the receiver).
    static std::shared_ptr<ImMessage> make(const std::string& receiver, ImMessageBody body);
};
using ImMessagePtr = std::shared_ptr<ImMessage>;

struct ImLoginInfo {
    std::string userName;
    std::string appKey;
    std::string appToken;
    int authType = 1;
    int mode = 1;
};

enum class ImConnectionState : int { Connected = 0, Connecting = 1, Failed = 2 };

// Callbacks of the client (all optional; the defaults do nothing).
class ImClientDelegate {
public:
    virtual ~ImClientDelegate() = default;
    virtual void onConnectionStateChanged(ImConnectionState state, const ImError& error) { (void)state, (void)error; }
    virtual void onReceiveMessage(const ImMessagePtr& message) { (void)message; }
    // The number of offline messages waiting at the service after a sign-in.
    virtual void onOfflineMessageCount(unsigned count) { (void)count; }
    // How many offline messages to fetch; -1 fetches all.
    virtual int offlineMessageCountToFetch() { return -1; }
    virtual void onReceiveOfflineMessage(const ImMessagePtr& message) { (void)message; }
    virtual void onOfflineMessagesCompleted(bool complete) { (void)complete; }
    // A notice about a message (for example, that the sender withdrew it).
    virtual void onReceiveMessageNotice(const std::string& messageId, const std::string& sender) {
        (void)messageId, (void)sender;
    }
};

class InstantMessagingClient {
public:
    using Completion = std::function<void(const ImError&)>;
    using MessageCompletion = std::function<void(const ImError&, const ImMessagePtr&)>;

    virtual ~InstantMessagingClient() = default;

    static std::shared_ptr<InstantMessagingClient> shared();
    static void setShared(std::shared_ptr<InstantMessagingClient> client);
    static void resetForTesting();

    // The delegate is not owned; it must stay alive while set (clear it before it goes).
    virtual void setDelegate(ImClientDelegate* delegate) = 0;
    virtual void setServerEnvironment(int environment) = 0;
    virtual void registerDeviceToken(const Bytes& token) = 0;

    virtual void login(const ImLoginInfo& info, Completion completion) = 0;
    virtual void logout(Completion completion) = 0;
    virtual bool isLoggedIn() const = 0;

    // Hands a message to the service. Before it returns, the message carries the signed-in
    // account as sender, a new id and the state Sending; the id is also returned. The
    // completion reports the message again with the state Sent or Failed.
    virtual std::string sendMessage(const ImMessagePtr& message, MessageCompletion completion) = 0;
    // Downloads the media of a message to its body's local path.
    virtual void downloadMedia(const ImMessagePtr& message, MessageCompletion completion) = 0;

    // Received messages not yet marked read, per session and in all.
    virtual int unreadCount(const std::string& sessionId) const = 0;
    virtual int totalUnreadCount() const = 0;
    virtual void markAllRead(const std::string& sessionId) = 0;
    // Removes one message from the client's own store (the answer is not waited for).
    virtual void deleteMessage(const std::string& sessionId, const std::string& messageId) = 0;
};

class InProcessInstantMessagingClient : public InstantMessagingClient {
public:
    struct Call {
        // "login", "logout", "environment", "deviceToken", "send", "download", "markRead", "delete"
        std::string name;
        // login: {"userName", "appKey", "appToken", "authType", "mode"}; delete: {"sessionId",
        // "messageId"}; others: the id or text
        Value argument;
        ImMessagePtr message;
    };

    InProcessInstantMessagingClient();
    ~InProcessInstantMessagingClient() override;

    static std::shared_ptr<InProcessInstantMessagingClient> installed();

    void setDelegate(ImClientDelegate* delegate) override;
    void setServerEnvironment(int environment) override;
    void registerDeviceToken(const Bytes& token) override;
    void login(const ImLoginInfo& info, Completion completion) override;
    void logout(Completion completion) override;
    bool isLoggedIn() const override;
    std::string sendMessage(const ImMessagePtr& message, MessageCompletion completion) override;
    void downloadMedia(const ImMessagePtr& message, MessageCompletion completion) override;
    int unreadCount(const std::string& sessionId) const override;
    int totalUnreadCount() const override;
    void markAllRead(const std::string& sessionId) override;
    void deleteMessage(const std::string& sessionId, const std::string& messageId) override;

    // Told of every call as it is recorded, on the caller's thread after the call is in (a
    // peer standing in for the service answers from there). Empty: nobody is told.
    void setCallObserver(std::function<void(const Call&)> observer);

    // ---- what was asked ----
    std::vector<Call> calls() const;
    std::vector<Call> calls(const std::string& name) const;
    std::optional<ImLoginInfo> lastLogin() const;
    std::string account() const;  // the signed-in account, empty when signed out
    std::size_t pendingLogins() const;
    std::size_t pendingSends() const;
    std::size_t pendingDownloads() const;

    // ---- the service's answers, each on the client's thread; false when nothing waits ----
    bool answerLogin(const ImError& error = {});
    bool answerLogout(const ImError& error = {});
    // Answers the oldest send: the message becomes Sent (success) or Failed, and on success
    // gets the service's id when one is given.
    bool answerSend(const ImError& error = {}, const std::string& serviceId = {});
    // Answers the oldest download: on success the bytes are written to the body's local
    // path (its folder must exist) and the download status becomes done.
    bool answerDownload(const ImError& error, const Bytes& fileBytes = {});

    // ---- the service talking first, each on the client's thread ----
    // A message received while online; counts as unread in its session.
    void deliverMessage(const ImMessagePtr& message);
    // The offline sequence after a sign-in: the count, the question how many to fetch,
    // that many messages (all for -1), then the end.
    void deliverOfflineMessages(const std::vector<ImMessagePtr>& messages);
    void deliverNotice(const std::string& messageId, const std::string& sender);
    void changeConnectionState(ImConnectionState state, const ImError& error = {});

    // Waits (in real time, bounded) until every delivery and answer so far has been run on
    // the client's thread.
    void flush();

    // A received message from a sender to the signed-in member (helper for tests and the runner).
    static ImMessagePtr incoming(const std::string& sender, const std::string& receiver, ImMessageBody body);

private:
    void onClientThread(std::function<void()> fn);
    ImClientDelegate* delegate() const;
    void record(Call call);  // adds the call (lock held by the caller) and keeps it for the observer
    void tellObserver();     // outside the lock: the calls recorded since the last time

    mutable std::mutex mutex_;
    ImClientDelegate* delegate_ = nullptr;
    std::vector<Call> calls_;
    std::function<void(const Call&)> observer_;
    std::vector<Call> untold_;
    std::optional<ImLoginInfo> lastLogin_;
    std::string account_;
    bool loggedIn_ = false;
    std::vector<std::pair<ImLoginInfo, Completion>> pendingLogins_;
    std::vector<Completion> pendingLogouts_;
    std::vector<std::pair<ImMessagePtr, MessageCompletion>> pendingSends_, pendingDownloads_;
    std::map<std::string, int> unread_;
    std::uint64_t nextId_ = 1;
    // Last member: the thread goes first when the client is destroyed.
    std::unique_ptr<SerialQueue> thread_;
};

}  // namespace pf
