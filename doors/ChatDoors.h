#pragma once
// The doors into the chat subsystem for the other subsystems: the chat with a doctor, the
// messaging sign-in that screens run before a chat, and the notice of a message that came or
// went. The stored dialogue summaries and the faces of a message text are records
// (records/IMDialogDataBase.h, records/IMEmojiConvertor.h). The chat signs in to messaging and forgets its identity on the account's notices
// (doors/AccountDoors.h), not through a door.
#include <memory>
#include <optional>
#include <string>

#include "records/QRBDoctorQuestionModel.h"

namespace pf {
class ViewController;
}

namespace chat_doors {

// Posted whenever a message of a dialogue came, went or was read.
inline constexpr const char* kMessageChangedNotification = "KNOTIFICATION_onMesssageChanged";

inline constexpr const char* kMessagingUnavailable = "即时通话现在不可用";

// What the chat answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // Opens 图文咨询 with the doctor over `from`: a member not signed in goes to the sign-in
    // (which returns to the root, "LoginAccount_Success_Back" 2); once the messaging service
    // has signed the member in, the chat is pushed with the doctor and, for a stored
    // dialogue, its session key; a refused messaging sign-in shows "即时通话现在不可用" and
    // stays. The outcome comes on the main thread; nothing happens once `from` has gone.
    virtual void openChat(pf::ViewController& from, std::shared_ptr<QRBDoctorQuestionModel> doctor, std::optional<std::string> sessionID = std::nullopt) = 0;
    // Signs the member in to the messaging service unless signed in.
    virtual void signInToMessagingIfNeeded() = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace chat_doors
