#pragma once
// The doors into the chat subsystem for the other subsystems: the signed-in chat identity
// (IMGlobalInfo), which signing in and out sets and clears, and the messaging sign-in
// (IMSignIn) that screens run before a chat, and the messaging client's delegate
// (DeviceDelegateHelper) that the shell installs at launch.
#include "chat/DeviceDelegateHelper.h"
#include "chat/IMGlobalInfo.h"
#include "chat/IMSignIn.h"
