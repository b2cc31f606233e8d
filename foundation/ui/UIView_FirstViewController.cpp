/*
 * Climbs the responder chain one view at a time, so a responder that is neither view nor screen
 * cuts the search short.
 */
#include "foundation/ui/UIView_FirstViewController.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

pf::ViewController* UIView_FirstViewController::firstViewController(pf::View& view) {
    return traverseResponderChainForUIViewController(view);
}

pf::ViewController* UIView_FirstViewController::traverseResponderChainForUIViewController(pf::View& view) {
    // Iterative, so that a deep view tree cannot exhaust the stack.
    pf::View* current = &view;
    while (current) {
        pf::Responder* next = current->nextResponder();
        if (auto* controller = dynamic_cast<pf::ViewController*>(next)) return controller;
        // The cast gives null for a missing responder or one that is no view, which ends the loop.
        current = dynamic_cast<pf::View*>(next);
    }
    return nullptr;
}
