#pragma once
// The doors into the chat subsystem for the other subsystems: the signed-in chat identity
// (IMGlobalInfo), which signing in and out sets and clears, and the messaging sign-in
// (IMSignIn) that screens run before a chat, and the messaging client's delegate
// (DeviceDelegateHelper) that the shell installs at launch; and the chat with a doctor.
#include <memory>
#include <optional>
#include <string>

#include "chat/DeviceDelegateHelper.h"
#include "chat/IMDialogDataBase.h"
#include "chat/IMGlobalInfo.h"
#include "chat/IMSignIn.h"
#include "consultation/ConsultationDoors.h"
#include "platform/gfx/AttributedString.h"

namespace pf {
class ViewController;
}

namespace chat_doors {

inline constexpr const char* kMessagingUnavailable = "即时通话现在不可用";

// Opens 图文咨询 with the doctor over `from`: a member not signed in goes to the sign-in
// (which returns to the root, "LoginAccount_Success_Back" 2); once the messaging service
// has signed the member in, the chat is pushed with the doctor and, for a stored
// dialogue, its session key; a refused messaging sign-in shows "即时通话现在不可用" and
// stays. The outcome comes on the main thread; nothing happens once `from` has gone.
void openChat(pf::ViewController& from, std::shared_ptr<QRBDoctorQuestionModel> doctor,
              std::optional<std::string> sessionID = std::nullopt);

// A message text with its face codes drawn as the faces, in the colour (the chat's font).
std::optional<pf::AttributedString> textWithFaces(const std::string& text, pf::Color color);

}  // namespace chat_doors
