/*
 * Keeps two booleans per screen in a side table, outside the screen object. Getters go through
 * read, which never adds an entry; setters go through writable, which first clears out the entries
 * of released screens and then finds or creates the one for this screen.
 */
#include "foundation/ui/UIViewController_UIViewController_FullScreen.h"

#include <map>
#include <memory>

#include "platform/ui/ViewController.h"

namespace {

struct Flags {
    bool statusBarHidden = false;
    bool fullScreenLayout = false;
};

// Keyed by the screen's ownership, not its address: a released screen's entry can never
// be mistaken for a new screen at the same address, and is dropped on the next write.
using FlagTable = std::map<std::weak_ptr<const pf::ViewController>, Flags, std::owner_less<>>;

FlagTable& table() {
    static FlagTable t;
    return t;
}

// A screen that no shared pointer owns gives an expired weak pointer and so reads as default
// flags, as does one never written.
Flags read(const pf::ViewController& controller) {
    auto weak = controller.weak_from_this();
    if (weak.expired()) return {};
    auto it = table().find(weak);
    return it == table().end() ? Flags{} : it->second;
}

Flags* writable(pf::ViewController& controller) {
    std::weak_ptr<const pf::ViewController> weak = controller.weak_from_this();
    // Without this test all unowned screens would land on one key, since empty weak pointers are
    // equivalent under owner_less.
    if (weak.expired()) return nullptr;
    auto& t = table();
    std::erase_if(t, [](const auto& entry) { return entry.first.expired(); });
    // The first write creates the entry with both flags false, so setting one leaves the other at
    // its default.
    return &t[weak];
}

}  // namespace

void UIViewController_UIViewController_FullScreen::setFullScreenMode(pf::ViewController& controller) {
    controller.setEdgesForExtendedLayout(pf::RectEdge::None);
}

void UIViewController_UIViewController_FullScreen::restoreFullScreenMode(pf::ViewController&) {}

bool UIViewController_UIViewController_FullScreen::wasStatusBarHidden(const pf::ViewController& controller) {
    return read(controller).statusBarHidden;
}

void UIViewController_UIViewController_FullScreen::setWasStatusBarHidden(pf::ViewController& controller,
                                                                          bool hidden) {
    if (auto* flags = writable(controller)) flags->statusBarHidden = hidden;
}

bool UIViewController_UIViewController_FullScreen::wasFullScreenLayout(const pf::ViewController& controller) {
    return read(controller).fullScreenLayout;
}

void UIViewController_UIViewController_FullScreen::setWasFullScreenLayout(pf::ViewController& controller,
                                                                           bool fullScreen) {
    if (auto* flags = writable(controller)) flags->fullScreenLayout = fullScreen;
}
