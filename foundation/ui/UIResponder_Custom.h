#pragma once
// Named events a view sends up the responder chain (a cell telling its screen a bubble was
// tapped): the event goes from the sender along nextResponder() to the first responder that
// handles custom events, which acts on it and does not pass it on; with none, it is dropped.
#include <any>
#include <map>
#include <string>

#include "platform/ui/Responder.h"

using CustomEventUserInfo = std::map<std::string, std::any>;

// What a responder that handles custom events implements besides its responder class.
class CustomEventResponder {
public:
    virtual ~CustomEventResponder() = default;
    virtual void dispatchCustomEventWithName(const std::string& name, const CustomEventUserInfo& userInfo) = 0;
};

class UIResponder_Custom {
public:
    // Hands the event to the receiver when it handles custom events, else to the first
    // responder up its chain that does. False when nobody took it.
    static bool dispatchCustomEventWithName(pf::Responder& receiver, const std::string& name,
                                            const CustomEventUserInfo& userInfo);
};
