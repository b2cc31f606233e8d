#pragma once
// The screen that owns a view, found by climbing views only.
namespace pf {
class View;
class ViewController;
}  // namespace pf

class UIView_FirstViewController {
public:
    // The result of traverseResponderChainForUIViewController.
    static pf::ViewController* firstViewController(pf::View& view);
    // The view's next responder when it is a screen; when it is a view, that view's own
    // lookup; any other responder (or none) ends the search with nothing.
    static pf::ViewController* traverseResponderChainForUIViewController(pf::View& view);
};
