#include "doors/ChatDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace chat_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("chat_doors"); }

void openChat(pf::ViewController& from, std::shared_ptr<QRBDoctorQuestionModel> doctor, std::optional<std::string> sessionID) { return installed().openChat(from, std::move(doctor), std::move(sessionID)); }
void signInToMessagingIfNeeded() { return installed().signInToMessagingIfNeeded(); }

}  // namespace chat_doors
