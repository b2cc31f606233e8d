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
// The page of a custom-bar stand-in, built from its viewDidLoad after the base's: the title
// in the bar, the back arrow (none on a tab root), no right button, and the empty list (tab
// roots) or the notice below the bar.
void buildCustomBarPage(QRBCustomNavigationViewController& screen, const std::string& title, bool tabRoot);
}  // namespace StandInPage
