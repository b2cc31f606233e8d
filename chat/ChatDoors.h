#pragma once
// The doors into the chat subsystem for the other subsystems: the signed-in chat identity
// (IMGlobalInfo), which signing in and out sets and clears.
#include "chat/IMGlobalInfo.h"
