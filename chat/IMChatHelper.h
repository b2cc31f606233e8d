#pragma once
// The bridge between the instant-messaging client and the dialogue store: converts client
// messages into stored records and back, stores a message with its doctor's details, sends
// picture bodies, resends failed messages and downloads media into the dialogue's picture
// folder. Completions of the client are handed to the main queue, where the store is
// updated, alerts show and "KNOTIFICATION_SendMessageCompletion" /
// "KNOTIFICATION_DownloadMessageCompletion" are posted (user information: "kerrorkey" as
// {"code", "description"}, "kmessagekey" as {"msgID", "sessionId", "state", "localPath"}).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/IMMessageObject.h"
#include "platform/sdk/InstantMessagingClient.h"

class QRBDoctorQuestionModel;

class IMChatHelper {
public:
    using DownloadCompletion = std::function<void(const pf::ImError&, const pf::ImMessagePtr&)>;
    static constexpr const char* kSendCompletionNotification = "KNOTIFICATION_SendMessageCompletion";
    static constexpr const char* kDownloadCompletionNotification = "KNOTIFICATION_DownloadMessageCompletion";

    static IMChatHelper& sharedIMChatHelper();

    IMMessageObject clientMessageToIMMessageObject(const pf::ImMessage& message) const;
    pf::ImMessagePtr imMessageObjectToClientMessage(const IMMessageObject& record) const;
    std::vector<pf::ImMessagePtr> imMessageObjectsArrayToClientMessageArray(
        const std::vector<IMMessageObject>& records) const;

    // Stores the message (under its own session key) with the doctor's details and the
    // consultation number; a doctor's message shows the doctor's photo and name.
    void addNewClientMessageToDataBaseClientmessage(const pf::ImMessage& message, const std::string& sessionId,
                                                    const std::string& doctorZXBH,
                                                    const QRBDoctorQuestionModel& doctor);
    // Sends the body to the receiver with the member's name and photo as user data and stores
    // it in the state "1"; the message sent.
    pf::ImMessagePtr sendMediaMessage(pf::ImMessageBody body, const std::string& to, const std::string& doctorZXBH,
                                      const QRBDoctorQuestionModel& doctor);
    // Sends a failed message again; its stored row takes the new id and state on completion.
    void resendMessage(const pf::ImMessagePtr& message);
    // Downloads the media of a message into the dialogue's picture folder, under the safe
    // form of its display name, never over an existing file (x.jpg, then x-1.jpg).
    void downloadMediaMessage(const pf::ImMessagePtr& message, DownloadCompletion completion = {});
    void updateMessageObjectSendState(const std::string& state, const std::string& messageId,
                                      const std::string& sessionId, const std::string& oldId);

    // The user information of "KNOTIFICATION_SendMessageCompletion" for a send's outcome.
    // Whether a refused send means the member has been silenced.
    static bool isMutedCode(int code) { return code == 580010 || code == 560073; }
    static pf::Value completionInfo(const pf::ImError& error, const pf::ImMessagePtr& message);
    // Now in milliseconds since 1970 as decimal digits (the time of a sent or received message).
    static std::string nowMillis();
    // A file in the folder for media named by the last component of a path: its safe form,
    // numbered when a file of that name exists (x.jpg, x-1.jpg, ...); nothing when the
    // name is refused.
    static std::optional<std::string> freeFilePath(const std::string& folder, const std::string& path);

private:
    void send(pf::InstantMessagingClient& client, const pf::ImMessagePtr& message);
    void sendCompleted(const pf::ImError& error, const pf::ImMessagePtr& message, const std::string& sessionId,
                       const std::string& oldId);
};
