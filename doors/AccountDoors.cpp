#include "doors/AccountDoors.h"

#include <utility>

#include "doors/Installed.h"

void AccountDoors::install(Doors& doors) { doors_kit::install(doors); }
AccountDoors::Doors& AccountDoors::installed() { return doors_kit::installed<Doors>("AccountDoors"); }

bool AccountDoors::isSignedIn() { return installed().isSignedIn(); }
void AccountDoors::signOut() { return installed().signOut(); }
void AccountDoors::openSignIn(pf::ViewController& from) { return installed().openSignIn(from); }
void AccountDoors::openSignIn(pf::ViewController& from, const std::string& returnCode) { return installed().openSignIn(from, returnCode); }
void AccountDoors::openSignIn(pf::ViewController& from, std::weak_ptr<LoginSuccessDelegate> loginDelegate) { return installed().openSignIn(from, std::move(loginDelegate)); }
void AccountDoors::openSignInThen(pf::ViewController& from, std::function<void()> done) { return installed().openSignInThen(from, std::move(done)); }
void AccountDoors::openMobileEntry(pf::ViewController& from) { return installed().openMobileEntry(from); }
void AccountDoors::openPersonalInformation(pf::ViewController& from) { return installed().openPersonalInformation(from); }
void AccountDoors::openGestureLockSettings(pf::ViewController& from) { return installed().openGestureLockSettings(from); }
bool AccountDoors::judgePhone() { return installed().judgePhone(); }
void AccountDoors::openMobileChange(pf::ViewController& from) { return installed().openMobileChange(from); }
