#pragma once
// The messaging client's delegate for the whole process: filters the doctors' messages
// (live and waiting), converts their text, builds the doctor's record from the user data,
// stores them through IMChatHelper, starts media downloads, raises the unread flag
// "KNOTIFICATION_onMesssageChanged" and posts the chat's notifications. Each message is
// prepared on the client's thread and handed whole to the main queue, where it is stored,
// announced and downloaded; only a message whose sender is its session's account counts.
// The object of "KNOTIFICATION_onMesssageChanged" is the message's handle (a pointer to its
// pf::ImMessagePtr, valid while the post runs), so an open chat keeps the very message the
// client and the downloads go on changing; offline deliveries post none.
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/sdk/InstantMessagingClient.h"

class QRBDoctorQuestionModel;

class DeviceDelegateHelper : public pf::ImClientDelegate {
public:
    static constexpr const char* kMessageChangedNotification = "KNOTIFICATION_onMesssageChanged";
    static constexpr const char* kHaveHistoryNotification = "KNOTIFICATION_haveHistoryMessage";
    static constexpr const char* kHistoryCompletionNotification = "KNOTIFICATION_HistoryMessageCompletion";
    static constexpr const char* kConnectedNotification = "KNOTIFICATION_onConnected";
    static constexpr const char* kMessageDeleteNotification = "KNOTIFICATION_ReceiveMessageDelete";

    static DeviceDelegateHelper& sharedInstance();
    static void resetForTesting();

    // The dialogue the chat screen has open; only the chat screen sets and clears it.
    std::string sessionId() const;
    void setSessionId(std::string v);
    unsigned offlineCount() const;
    bool isB2F() const;
    void setIsB2F(bool v);
    std::optional<pf::Date> preDate() const;
    void setPreDate(std::optional<pf::Date> v);

    static QRBDoctorQuestionModel changeDictionaryToDoctorModelDict(const pf::Value& userData);

    void onConnectionStateChanged(pf::ImConnectionState state, const pf::ImError& error) override;
    void onReceiveMessage(const pf::ImMessagePtr& message) override;
    void onOfflineMessageCount(unsigned count) override;
    int offlineMessageCountToFetch() override;
    void onReceiveOfflineMessage(const pf::ImMessagePtr& message) override;
    void onOfflineMessagesCompleted(bool complete) override;
    void onReceiveMessageNotice(const std::string& messageId, const std::string& sender) override;

private:
    void receive(const pf::ImMessagePtr& message, bool live);

    mutable std::mutex mutex_;
    std::string sessionId_;
    unsigned offlineCount_ = 0;
    bool isB2F_ = false;
    std::optional<pf::Date> preDate_;
};
