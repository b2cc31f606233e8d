/*
 * Stands in for a messaging service within the process: requests are recorded and wait in lists
 * until an answer method settles the oldest of their kind. Each request changes state under
 * mutex_, then tells the call observer on the caller's own thread once the lock is released.
 * Completions and delegate callbacks run on one serial client thread instead, so they arrive in
 * the order they were queued. The shared instance is held by InstalledClient, and the default
 * there is the in-process client.
 */
#include "platform/sdk/InstantMessagingClient.h"

#include <fstream>

#include "platform/core/OutsideWork.h"
#include "platform/sdk/InstalledClient.h"

namespace pf {

namespace {
// The login as a dictionary, which is the form a recorded call carries its arguments in.
Value loginValue(const ImLoginInfo& info) {
    return Value(Dict{{"userName", Value(info.userName)},
                      {"appKey", Value(info.appKey)},
                      {"appToken", Value(info.appToken)},
                      {"authType", Value(info.authType)},
                      {"mode", Value(info.mode)}});
}
}  // namespace

ImMessageBody ImMessageBody::textBody(std::string text) {
    ImMessageBody b;
    b.kind = ImBodyKind::Text;
    b.text = std::move(text);
    return b;
}

// There is no default case, so a compiler that checks switches can point out a kind added later;
// the last line catches values outside the enumeration.
const char* imBodyKindName(ImBodyKind kind) {
    switch (kind) {
        case ImBodyKind::Text: return "Text";
        case ImBodyKind::Voice: return "Voice";
        case ImBodyKind::Video: return "Video";
        case ImBodyKind::Image: return "Image";
        case ImBodyKind::Location: return "Location";
        case ImBodyKind::File: return "File";
        case ImBodyKind::Call: return "Call";
    }
    return "Unknown";
}

ImMessageBody ImMessageBody::imageBody(std::string localPath, std::string displayName) {
    ImMessageBody b;
    b.kind = ImBodyKind::Image;
    b.localPath = std::move(localPath);
    b.displayName = std::move(displayName);
    return b;
}

// The session is named after the other side. A message made for "bob" and one from incoming() sent
// by "bob" therefore both belong to session "bob". The sender and the id are filled in by
// sendMessage.
std::shared_ptr<ImMessage> ImMessage::make(const std::string& receiver, ImMessageBody body) {
    auto m = std::make_shared<ImMessage>();
    m->sessionId = receiver;
    m->to = receiver;
    m->body = std::move(body);
    return m;
}

std::shared_ptr<InstantMessagingClient> InstantMessagingClient::shared() {
    return InstalledClient<InstantMessagingClient, InProcessInstantMessagingClient>::get();
}

// Callers that still hold the pointer from shared() go on using the old client, so fetch it anew
// after a change.
void InstantMessagingClient::setShared(std::shared_ptr<InstantMessagingClient> client) {
    InstalledClient<InstantMessagingClient, InProcessInstantMessagingClient>::set(std::move(client));
}

// Null installs a fresh default, which starts without the old one's calls, login, delegate or
// waiting requests.
void InstantMessagingClient::resetForTesting() { setShared(nullptr); }

InProcessInstantMessagingClient::InProcessInstantMessagingClient()
    : thread_(std::make_unique<SerialQueue>("im-client")) {}

// Lets the thread go first, while the mutex, delegate and counts that its tasks reach through this
// still exist.
InProcessInstantMessagingClient::~InProcessInstantMessagingClient() { thread_.reset(); }

// Null when another kind of client has been installed, so check the result before use.
std::shared_ptr<InProcessInstantMessagingClient> InProcessInstantMessagingClient::installed() {
    return InstalledClient<InstantMessagingClient, InProcessInstantMessagingClient>::installedDefault();
}

void InProcessInstantMessagingClient::onClientThread(std::function<void()> fn) {
    // Counted as outside work, so that whoever drives the application waits for what the
    // client's thread hands back to the main queue.
    OutsideWork::begin();
    // The work is counted before it is queued and until fn has returned, so there is no gap in
    // which a waiting task goes unnoticed.
    thread_->async([fn = std::move(fn)] {
        fn();
        OutsideWork::end();
    });
}

// The caller must hold mutex_. Calls are kept for the observer only while there is one, so untold_
// does not grow without it.
void InProcessInstantMessagingClient::record(Call call) {
    if (observer_) untold_.push_back(call);
    calls_.push_back(std::move(call));
}

// Call this after releasing mutex_. The observer runs without the lock and may therefore call back
// into the client, even to answer the request it is being told about. Swapping the list out means
// that each call is told once, also when several threads get here together.
void InProcessInstantMessagingClient::tellObserver() {
    std::function<void(const Call&)> observer;
    std::vector<Call> calls;
    {
        std::lock_guard lock(mutex_);
        observer = observer_;
        calls.swap(untold_);
    }
    if (observer)
        for (const auto& c : calls) observer(c);
}

void InProcessInstantMessagingClient::setCallObserver(std::function<void(const Call&)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
    // A new observer hears only what is recorded from now on, not calls left over from the
    // previous one.
    untold_.clear();
}

ImClientDelegate* InProcessInstantMessagingClient::delegate() const {
    std::lock_guard lock(mutex_);
    return delegate_;
}

void InProcessInstantMessagingClient::flush() {
    // An empty task on the serial queue returns only after the tasks queued before it have run.
    thread_->sync([] {});
}

void InProcessInstantMessagingClient::setDelegate(ImClientDelegate* delegate) {
    // Wait for callbacks in flight, so that a cleared delegate is never called again.
    if (!delegate) flush();
    // Taken after the flush, not before: callbacks on the client thread lock mutex_ too, so
    // waiting for them while holding it would deadlock.
    std::lock_guard lock(mutex_);
    delegate_ = delegate;
}

void InProcessInstantMessagingClient::setServerEnvironment(int environment) {
    {
        // The inner block ends the lock before tellObserver takes it again; the other requests
        // follow the same pattern.
        std::lock_guard lock(mutex_);
        record({"environment", Value(environment), nullptr});
    }
    tellObserver();
}

void InProcessInstantMessagingClient::registerDeviceToken(const Bytes& token) {
    {
        std::lock_guard lock(mutex_);
        record({"deviceToken", Value(token), nullptr});
    }
    tellObserver();
}

void InProcessInstantMessagingClient::login(const ImLoginInfo& info, Completion completion) {
    {
        std::lock_guard lock(mutex_);
        record({"login", loginValue(info), nullptr});
        lastLogin_ = info;
        // Queued before the observer is told, so that an observer can call answerLogin at once and
        // find this entry.
        pendingLogins_.emplace_back(info, std::move(completion));
    }
    tellObserver();
}

void InProcessInstantMessagingClient::logout(Completion completion) {
    {
        std::lock_guard lock(mutex_);
        record({"logout", Value(), nullptr});
        pendingLogouts_.push_back(std::move(completion));
    }
    tellObserver();
}

bool InProcessInstantMessagingClient::isLoggedIn() const {
    std::lock_guard lock(mutex_);
    return loggedIn_;
}

std::string InProcessInstantMessagingClient::account() const {
    std::lock_guard lock(mutex_);
    // Empty whenever nobody is logged in.
    return loggedIn_ ? account_ : std::string();
}

std::string InProcessInstantMessagingClient::sendMessage(const ImMessagePtr& message, MessageCompletion completion) {
    // A null message is neither recorded nor queued; the empty id is the only sign of it, and the
    // completion is not called.
    if (!message) return {};
    std::string id;
    {
        std::lock_guard lock(mutex_);
        // Writes into the caller's own message, so the sender, id and state show there at once.
        message->from = account_;
        if (message->to.empty()) message->to = message->sessionId;
        // A provisional id from a counter under the lock: 7 gives "local-7" and the next message
        // gets "local-8". A successful answerSend may replace it with the service's id.
        message->messageId = "local-" + std::to_string(nextId_++);
        message->state = ImMessageState::Sending;
        record({"send", Value(message->messageId), message});
        pendingSends_.emplace_back(message, std::move(completion));
        // Copied before the observer is told, because an answer given from there may change the
        // message's id on the client thread while this method still has to return the local one.
        id = message->messageId;
    }
    tellObserver();
    return id;
}

void InProcessInstantMessagingClient::downloadMedia(const ImMessagePtr& message, MessageCompletion completion) {
    if (!message) return;
    {
        std::lock_guard lock(mutex_);
        // The status is 1 while the download waits; answerDownload turns it into 2 on success or 3
        // on failure.
        if (message->body) message->body->downloadStatus = 1;
        record({"download", Value(message->messageId), message});
        pendingDownloads_.emplace_back(message, std::move(completion));
    }
    tellObserver();
}

int InProcessInstantMessagingClient::unreadCount(const std::string& sessionId) const {
    std::lock_guard lock(mutex_);
    auto it = unread_.find(sessionId);
    // Looks up without inserting, so asking about an unknown session leaves no entry behind.
    return it == unread_.end() ? 0 : it->second;
}

int InProcessInstantMessagingClient::totalUnreadCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [s, c] : unread_) n += c;
    return n;
}

void InProcessInstantMessagingClient::markAllRead(const std::string& sessionId) {
    {
        std::lock_guard lock(mutex_);
        record({"markRead", Value(sessionId), nullptr});
        // Removing the entry is the same as zero for both unread counts.
        unread_.erase(sessionId);
    }
    tellObserver();
}

void InProcessInstantMessagingClient::deleteMessage(const std::string& sessionId, const std::string& messageId) {
    {
        std::lock_guard lock(mutex_);
        // Only records the request; the unread counts stay as they are.
        record({"delete", Value(Dict{{"sessionId", Value(sessionId)}, {"messageId", Value(messageId)}}), nullptr});
    }
    tellObserver();
}

std::vector<InProcessInstantMessagingClient::Call> InProcessInstantMessagingClient::calls() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can go through it while other threads record more calls.
    return calls_;
}

std::vector<InProcessInstantMessagingClient::Call> InProcessInstantMessagingClient::calls(
    const std::string& name) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

std::optional<ImLoginInfo> InProcessInstantMessagingClient::lastLogin() const {
    std::lock_guard lock(mutex_);
    return lastLogin_;
}

std::size_t InProcessInstantMessagingClient::pendingLogins() const {
    std::lock_guard lock(mutex_);
    return pendingLogins_.size();
}

std::size_t InProcessInstantMessagingClient::pendingSends() const {
    std::lock_guard lock(mutex_);
    return pendingSends_.size();
}

std::size_t InProcessInstantMessagingClient::pendingDownloads() const {
    std::lock_guard lock(mutex_);
    return pendingDownloads_.size();
}

// Settles the oldest waiting login, or returns false when none waits. The logged-in state changes
// before this returns, while the completion may still be waiting on the client thread; call
// flush() to wait for it. A failed answer leaves the current state and account untouched.
bool InProcessInstantMessagingClient::answerLogin(const ImError& error) {
    std::pair<ImLoginInfo, Completion> pending;
    {
        std::lock_guard lock(mutex_);
        if (!takeOldest(pendingLogins_, pending)) return false;
        if (error.ok()) {
            loggedIn_ = true;
            account_ = pending.first.userName;
        }
    }
    onClientThread([completion = std::move(pending.second), error] {
        if (completion) completion(error);
    });
    return true;
}

bool InProcessInstantMessagingClient::answerLogout(const ImError& error) {
    Completion completion;
    {
        std::lock_guard lock(mutex_);
        if (!takeOldest(pendingLogouts_, completion)) return false;
        // The session ends whatever the service answers: nothing may act as the old account.
        loggedIn_ = false;
        account_.clear();
        // Unread counts belong to the account that has just left and must not show up under the
        // next one.
        unread_.clear();
    }
    onClientThread([completion = std::move(completion), error] {
        if (completion) completion(error);
    });
    return true;
}

bool InProcessInstantMessagingClient::answerSend(const ImError& error, const std::string& serviceId) {
    std::pair<ImMessagePtr, MessageCompletion> pending;
    {
        std::lock_guard lock(mutex_);
        if (!takeOldest(pendingSends_, pending)) return false;
    }
    // The message changes on the client thread, directly before its completion, so the completion
    // sees the final state and id. An empty serviceId keeps the local id.
    onClientThread([pending = std::move(pending), error, serviceId] {
        auto& message = pending.first;
        message->state = error.ok() ? ImMessageState::Sent : ImMessageState::Failed;
        if (error.ok() && !serviceId.empty()) message->messageId = serviceId;
        if (pending.second) pending.second(error, message);
    });
    return true;
}

bool InProcessInstantMessagingClient::answerDownload(const ImError& error, const Bytes& fileBytes) {
    std::pair<ImMessagePtr, MessageCompletion> pending;
    {
        std::lock_guard lock(mutex_);
        if (!takeOldest(pendingDownloads_, pending)) return false;
    }
    onClientThread([pending = std::move(pending), error, fileBytes] {
        auto& message = pending.first;
        // A copy, because a failed write below turns a successful answer into an error for the
        // status and the completion alike.
        ImError result = error;
        if (message->body) {
            auto& body = *message->body;
            if (result.ok()) {
                std::ofstream out(body.localPath, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(fileBytes.data()),
                          static_cast<std::streamsize>(fileBytes.size()));
                // A path that could not be opened ends up here too, since writing to a failed
                // stream leaves it failed.
                if (!out) result = ImError{400, "the file could not be written"};
            }
            // The stream has gone out of scope by now, so the file is closed before the completion
            // runs.
            body.downloadStatus = result.ok() ? 2 : 3;
        }
        if (pending.second) pending.second(result, message);
    });
    return true;
}

void InProcessInstantMessagingClient::deliverMessage(const ImMessagePtr& message) {
    {
        std::lock_guard lock(mutex_);
        message->state = ImMessageState::Received;
        // Counted at once, even without a delegate; the callback follows later on the client
        // thread. The message must not be null.
        ++unread_[message->sessionId];
    }
    onClientThread([this, message] {
        if (auto* d = delegate()) d->onReceiveMessage(message);
    });
}

// Tells the delegate the total, asks how many it wants, hands over that many from the front and
// then reports completion. Without a delegate nothing is counted and no state changes.
void InProcessInstantMessagingClient::deliverOfflineMessages(const std::vector<ImMessagePtr>& messages) {
    onClientThread([this, messages] {
        auto* d = delegate();
        if (!d) return;
        d->onOfflineMessageCount(static_cast<unsigned>(messages.size()));
        int wanted = d->offlineMessageCountToFetch();
        // A negative number means all of them. With 5 messages, -1 gives 5, 3 gives 3 and 10 gives
        // 5; 0 gives none, yet completion is still reported. The negative case must come first, as
        // the cast would turn it into a huge number.
        std::size_t n = wanted < 0 ? messages.size() : std::min(messages.size(), static_cast<std::size_t>(wanted));
        for (std::size_t i = 0; i < n; ++i) {
            messages[i]->state = ImMessageState::Received;
            {
                // Locks for the count alone, so the delegate can ask for unread counts from its
                // callback.
                std::lock_guard lock(mutex_);
                ++unread_[messages[i]->sessionId];
            }
            d->onReceiveOfflineMessage(messages[i]);
        }
        d->onOfflineMessagesCompleted(true);
    });
}

void InProcessInstantMessagingClient::deliverNotice(const std::string& messageId, const std::string& sender) {
    onClientThread([this, messageId, sender] {
        if (auto* d = delegate()) d->onReceiveMessageNotice(messageId, sender);
    });
}

// Only passes the state on; the login state and account do not follow it.
void InProcessInstantMessagingClient::changeConnectionState(ImConnectionState state, const ImError& error) {
    onClientThread([this, state, error] {
        if (auto* d = delegate()) d->onConnectionStateChanged(state, error);
    });
}

// Builds a message as if it had come from sender but does not deliver it; pass it to
// deliverMessage or deliverOfflineMessages for that.
ImMessagePtr InProcessInstantMessagingClient::incoming(const std::string& sender, const std::string& receiver,
                                                       ImMessageBody body) {
    static std::mutex m;
    // Shared by the whole process rather than kept per client, so ids do not repeat after the
    // client is replaced. The first is "in-1".
    static std::uint64_t n = 0;
    auto msg = std::make_shared<ImMessage>();
    {
        std::lock_guard lock(m);
        msg->messageId = "in-" + std::to_string(++n);
    }
    msg->sessionId = sender;
    msg->from = sender;
    msg->to = receiver;
    msg->state = ImMessageState::Received;
    msg->body = std::move(body);
    return msg;
}

}  // namespace pf
