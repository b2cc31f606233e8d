/*
 * Turns the messaging client's callbacks into stored messages and notifications. Live and offline
 * messages both go through receive, which prepares a copy where it is called and then, on the main
 * queue, stores it, posts the change and starts a download. The offline count is kept by
 * onOfflineMessageCount and read by the two offline callbacks after it. The shared fields are
 * guarded by mutex_, which is not held while a notification is posted.
 */
#include "chat/DeviceDelegateHelper.h"

#include <filesystem>

#include "chat/EmojiConvertor.h"
#include "chat/IMChatHelper.h"
#include "doors/ConsultationDoors.h"
#include "foundation/SafeFileName.h"
#include "foundation/ui/CommonTools.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TestResets.h"
#include "platform/core/UserDefaults.h"

namespace {

// Exists only for its initialiser, which registers the reset when the program loads.
[[maybe_unused]] const bool kDeviceDelegateHelperReset = pf::TestResets::add([] { DeviceDelegateHelper::resetForTesting(); });

// "2" gives the third title and "7", outside the table, comes back as it is. Text that is no
// number, or one too large to read, gives the first title.
std::string titleFor(const std::string& code) {
    static const char* const kTitles[] = {"未知", "医师", "主治医师", "副主任医师", "主任医师"};
    long long n = 0;
    try {
        n = std::stoll(code);
    } catch (...) {
        n = 0;  // not a number reads as 0
    }
    return n >= 0 && n <= 4 ? kTitles[n] : code;
}

// Empty parts are kept, so there is one part more than separators: "a##b" gives three and an empty
// string one. The caller's test for exactly three parts relies on this.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, start)) {
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(s.substr(start));
    return parts;
}

bool isMedia(pf::ImBodyKind kind) {
    return kind == pf::ImBodyKind::Voice || kind == pf::ImBodyKind::Video || kind == pf::ImBodyKind::Image ||
           kind == pf::ImBodyKind::File;
}

}  // namespace

DeviceDelegateHelper& DeviceDelegateHelper::sharedInstance() {
    static DeviceDelegateHelper helper;
    return helper;
}

void DeviceDelegateHelper::resetForTesting() {
    auto& h = sharedInstance();
    // The fields are set directly under one lock, as the setters would take the same mutex again.
    std::lock_guard lock(h.mutex_);
    h.sessionId_.clear();
    h.offlineCount_ = 0;
    h.isB2F_ = false;
    h.preDate_.reset();
}

// The getters return copies made under the lock, so that callers hold nothing another thread may
// change.
std::string DeviceDelegateHelper::sessionId() const {
    std::lock_guard lock(mutex_);
    return sessionId_;
}
void DeviceDelegateHelper::setSessionId(std::string v) {
    std::lock_guard lock(mutex_);
    sessionId_ = std::move(v);
}
unsigned DeviceDelegateHelper::offlineCount() const {
    std::lock_guard lock(mutex_);
    return offlineCount_;
}
bool DeviceDelegateHelper::isB2F() const {
    std::lock_guard lock(mutex_);
    return isB2F_;
}
void DeviceDelegateHelper::setIsB2F(bool v) {
    std::lock_guard lock(mutex_);
    isB2F_ = v;
}
std::optional<pf::Date> DeviceDelegateHelper::preDate() const {
    std::lock_guard lock(mutex_);
    return preDate_;
}
void DeviceDelegateHelper::setPreDate(std::optional<pf::Date> v) {
    std::lock_guard lock(mutex_);
    preDate_ = v;
}

QRBDoctorQuestionModel DeviceDelegateHelper::changeDictionaryToDoctorModelDict(const pf::Value& userData) {
    QRBDoctorQuestionModel doctor;
    doctor.setDIdStr(userData.text("YSBH").value_or(""));
    doctor.setDNameStr(userData.text("name").value_or(""));
    doctor.setDHeadImgStr(userData.text("image").value_or(""));
    const std::string basics = userData.text("ysjbxx").value_or("");
    // Without basics the address, type and position stay unset. "A#B#2" fills them with A, B and
    // the title for 2; any other number of parts puts the filler texts in all three.
    if (basics.empty()) return doctor;
    const auto parts = split(basics, '#');
    if (parts.size() == 3) {
        doctor.setDAddressStr(parts[0]);
        doctor.setDDoctorType(parts[1]);
        doctor.setDpositionStr(titleFor(parts[2]));
    } else {
        doctor.setDAddressStr(std::string("XXXXXX"));
        doctor.setDDoctorType(std::string("XXX"));
        doctor.setDpositionStr(std::string("XXXXXX"));
    }
    return doctor;
}

void DeviceDelegateHelper::onReceiveMessage(const pf::ImMessagePtr& message) { receive(message, true); }

void DeviceDelegateHelper::onReceiveOfflineMessage(const pf::ImMessagePtr& message) { receive(message, false); }

void DeviceDelegateHelper::receive(const pf::ImMessagePtr& incoming, bool live) {
    // Only a doctor's own message counts: its sender is the account its session names.
    if (!incoming || incoming->from.empty() || incoming->from != incoming->sessionId) return;
    if (!incoming->body || incoming->body->kind == pf::ImBodyKind::Call) return;
    // A copy of the client's message is prepared here and handed whole to the main queue.
    auto message = std::make_shared<pf::ImMessage>(*incoming);
    auto& body = *message->body;
    if (body.kind == pf::ImBodyKind::Text)
        body.text = EmojiConvertor::sharedInstance().convertEmojiSoftbankToUnicode(body.text).value_or("");
    // A live message that carries a time has it replaced by the present one. An offline message
    // keeps the time it came with and gets the present one only when it has none.
    if (live ? message->timestamp.has_value() : !message->timestamp.has_value()) message->timestamp = IMChatHelper::nowMillis();
    // Starts as an empty dictionary, so that absent, broken or non-dictionary data still leaves
    // one to write into below.
    pf::Value userData(pf::Dict{});
    if (message->userData)
        if (auto parsed = pf::Json::parse(*message->userData); parsed && parsed->dict()) userData = *parsed;
    // Set after the parsing, so that the doctor's number is the session's even if the sent data
    // names another.
    userData.dict()->set("YSBH", pf::Value(message->sessionId));
    const QRBDoctorQuestionModel doctor = changeDictionaryToDoctorModelDict(userData);
    // A video that has a thumbnail address is not fetched here; the other media are fetched at
    // once.
    const bool download =
        isMedia(body.kind) && (body.kind != pf::ImBodyKind::Video || body.thumbnailRemotePath.empty());
    if (isMedia(body.kind)) {
        // The file keeps the safe form of the remote name, beside (never over) files there.
        const auto folder = CommonTools::getIMSessionPictureSavePath(message->sessionId);
        const auto file = folder ? IMChatHelper::freeFilePath(*folder, body.remotePath) : std::nullopt;
        // An empty name records that no file path could be had, and the last step on the main
        // queue then starts no download.
        body.displayName = file ? std::filesystem::path(*file).filename().string() : std::string();
        if (download) body.localPath = file.value_or("");
    }
    // Everything is captured by value, as the client's callback has returned by the time this
    // runs. The message is stored before the post, so that observers who read the database find
    // it.
    pf::dispatchMainAsync([message, doctor, download, live] {
        auto& helper = IMChatHelper::sharedIMChatHelper();
        helper.addNewClientMessageToDataBaseClientmessage(*message, message->sessionId, doctor.dIdStr().value_or(""),
                                                          doctor);
        // The unread flag is up before the post, so observers redraw with it.
        if (live) {
            auto& defaults = pf::UserDefaults::standard();
            defaults.setObject(pf::Value("1"), kMessageChangedNotification);
            defaults.synchronize();
        }
        // A live message goes along as the address of this closure's pointer, so an observer that
        // needs it later must copy the pointer and not keep the address. For an offline message
        // observers get null.
        pf::NotificationCenter::defaultCenter().post(kMessageChangedNotification, live ? &message : nullptr);
        if (download && !message->body->displayName.empty()) helper.downloadMediaMessage(message);
    });
}

void DeviceDelegateHelper::onOfflineMessageCount(unsigned count) {
    std::lock_guard lock(mutex_);
    offlineCount_ = count;
}

int DeviceDelegateHelper::offlineMessageCountToFetch() {
    // Read now and captured, so that the notification carries the count of this call even if
    // another arrives before it is posted.
    const unsigned count = offlineCount();
    if (count != 0)
        pf::dispatchMainAsync([count] {
            pf::NotificationCenter::defaultCenter().post(
                kHaveHistoryNotification, nullptr,
                pf::Value(pf::Dict{{"count", pf::Value(static_cast<std::int64_t>(count))}}));
        });
    // The result is the same whatever the count; the count only decides whether the history
    // notification is posted.
    return -1;
}

// Posts for a count of zero too, unlike the fetch above, and whatever the flag says.
void DeviceDelegateHelper::onOfflineMessagesCompleted(bool) {
    const unsigned count = offlineCount();
    pf::dispatchMainAsync([count] {
        pf::NotificationCenter::defaultCenter().post(
            kHistoryCompletionNotification, nullptr,
            pf::Value(pf::Dict{{"count", pf::Value(static_cast<std::int64_t>(count))}}));
    });
}

void DeviceDelegateHelper::onConnectionStateChanged(pf::ImConnectionState state, const pf::ImError& error) {
    // Connected posts code 200, connecting 100, and a failure the client's own error. Other states
    // return before posting, so observers do not hear of them.
    pf::ImError posted;
    switch (state) {
        case pf::ImConnectionState::Connected: posted = pf::ImError{200, ""}; pf::Log::write("连接成功"); break;
        case pf::ImConnectionState::Connecting: posted = pf::ImError{100, ""}; pf::Log::write("正在连接"); break;
        case pf::ImConnectionState::Failed: posted = error; pf::Log::write("连接失败"); break;
        default: return;
    }
    // The error is copied into the closure, as the reference may not outlive the callback;
    // observers get the address of that copy, good only during the post.
    pf::dispatchMainAsync([posted] {
        pf::NotificationCenter::defaultCenter().post(kConnectedNotification, &posted);
    });
}

// The sender is posted as the session id, which fits the rule in receive that a doctor's session
// bears his account.
void DeviceDelegateHelper::onReceiveMessageNotice(const std::string& messageId, const std::string& sender) {
    pf::dispatchMainAsync([messageId, sender] {
        pf::NotificationCenter::defaultCenter().post(
            kMessageDeleteNotification, nullptr,
            pf::Value(pf::Dict{{"msgid", pf::Value(messageId)}, {"sessionid", pf::Value(sender)}}));
    });
}
