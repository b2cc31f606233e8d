#pragma once
// What a stand-in screen shows until its subsystem is built: an optional empty list and
// one grey line saying the feature is not built yet. Stand-ins keep the class name, the
// title and the public properties of the real screen, so that the screens that open them
// already set what the real screen will read.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace StandInPage {
inline constexpr const char* kNotice = "该功能正在建设中，敬请期待";
// The notice line, centred across the view, its top at `top`.
std::shared_ptr<pf::Label> addNotice(pf::View& root, double top);
// An empty list filling the view from `top` down (tab roots show one), with the notice in it.
std::shared_ptr<pf::TableView> addEmptyList(pf::View& root, double top);
// The page of a custom-bar stand-in made with a bar description, built from its buildViews:
// the screen's title, no right button, and in the content view the empty list (tab roots)
// or the notice.
void buildCustomBarPage(QRBCustomNavigationViewController& screen);
}  // namespace StandInPage
