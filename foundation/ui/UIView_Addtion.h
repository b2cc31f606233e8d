#pragma once
// The screen that owns a view, found through responders of any kind.
namespace pf {
class View;
class ViewController;
}  // namespace pf

class UIView_Addtion {
public:
    // The first screen along the next-responder chain after the view; nothing at its end.
    static pf::ViewController* viewController(pf::View& view);
};
