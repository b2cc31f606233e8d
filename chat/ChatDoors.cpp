/*
 * Puts a chat behind two checks, first the account and then the messaging sign-in, and pushes the
 * chat screen from the callback that receives the second outcome. Text with face codes goes
 * straight to the shared convertor.
 */
#include "chat/ChatDoors.h"

#include "account/AccountDoors.h"
#include "chat/IMConsultDialogVC.h"
#include "chat/IMEmojiConvertor.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"

namespace chat_doors {

void openChat(pf::ViewController& from, std::shared_ptr<QRBDoctorQuestionModel> doctor,
              std::optional<std::string> sessionID) {
    if (!AccountDoors::isSignedIn()) return AccountDoors::openSignIn(from, "2");
    // Held weakly so that a pending sign-in does not keep a closed screen alive. `from` must be
    // owned by a shared_ptr, or the lock below fails and no chat opens.
    std::weak_ptr<pf::ViewController> weak = from.weak_from_this();
    IMSignIn::signInIfNeeded([weak, doctor = std::move(doctor), sessionID = std::move(sessionID)](IMSignIn::Outcome o) {
        auto screen = weak.lock();
        if (!screen) return;
        if (o == IMSignIn::Outcome::SignedOut) {
            AccountDoors::openSignIn(*screen);
            return;
        }
        if (o == IMSignIn::Outcome::Refused) {
            if (screen->view()) pf::Toast::makeToast(*screen->view(), kMessagingUnavailable, 2, pf::ToastPosition::Center);
            return;
        }
        auto* nav = screen->navigationController();
        // A screen outside a navigation stack has nothing to push onto, so the request ends here
        // without a message.
        if (!nav) return;
        auto chat = std::make_shared<IMConsultDialogVC>();
        chat->setDoctorModel(doctor);
        if (sessionID) chat->setSessionID(*sessionID);
        nav->pushViewController(chat, true);
    });
}

std::optional<pf::AttributedString> textWithFaces(const std::string& text, pf::Color color) {
    return IMEmojiConvertor::sharedEmojiConvertor().getCustomEmojWithString(text, color);
}

}  // namespace chat_doors
