/*
 * Walks the responder chain in a loop that starts at the receiver itself and stops at the first
 * object that also implements CustomEventResponder.
 */
#include "foundation/ui/UIResponder_Custom.h"

bool UIResponder_Custom::dispatchCustomEventWithName(pf::Responder& receiver, const std::string& name,
                                                     const CustomEventUserInfo& userInfo) {
    for (pf::Responder* r = &receiver; r; r = r->nextResponder()) {
        if (auto* handler = dynamic_cast<CustomEventResponder*>(r)) {
            handler->dispatchCustomEventWithName(name, userInfo);
            return true;
        }
    }
    return false;
}
