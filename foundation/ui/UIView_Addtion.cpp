/*
 * Climbs from the view's next responder upward, passing over responders of other kinds, until one
 * is a ViewController.
 */
#include "foundation/ui/UIView_Addtion.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

pf::ViewController* UIView_Addtion::viewController(pf::View& view) {
    for (pf::Responder* next = view.nextResponder(); next; next = next->nextResponder()) {
        if (auto* controller = dynamic_cast<pf::ViewController*>(next)) return controller;
    }
    return nullptr;
}
