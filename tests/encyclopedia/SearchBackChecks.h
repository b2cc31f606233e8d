#pragma once
// Back on a browsing list from an entry its search found, as a finger finds it: the search is
// still on and the navigation bar stays away from its field (the layout check finds nothing
// of the screen's search bar covered or out of reach), the field takes a tap, and 取消 ends
// the search, empties the field and brings the bar back.
#include <gtest/gtest.h>

#include <string>

#include "drivers/LayoutCheck.h"
#include "drivers/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/Window.h"

namespace baike_test {

inline void expectSearchInReachAfterBack(pf::Window& window, pf::NavigationController& nav, pf::ViewController& screen,
                                         pf::SearchDisplayController& search) {
    ASSERT_EQ(nav.topViewController().get(), &screen);
    EXPECT_TRUE(search.isActive());
    EXPECT_TRUE(nav.isNavigationBarHidden());
    for (const auto& finding : pf::driver::checkLayout(window))
        EXPECT_FALSE(finding.screenClass == screen.className() && finding.view.find("SearchBar") != std::string::npos)
            << pf::driver::describeFinding(finding);
    auto& field = search.searchBar().textField();
    EXPECT_TRUE(pf::driver::tap(field)) << "a finger reaches the field";
    EXPECT_TRUE(field.isFirstResponder());
    auto* cancel = dynamic_cast<pf::Button*>(pf::driver::findView(
        window,
        [](const pf::View& v) {
            auto* b = dynamic_cast<const pf::Button*>(&v);
            return b && b->titleForState(pf::ControlState::Normal) == "取消";
        },
        true));
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(pf::driver::tap(*cancel));
    EXPECT_FALSE(search.isActive());
    EXPECT_FALSE(nav.isNavigationBarHidden()) << "the bar comes back when the search ends";
    EXPECT_EQ(field.text(), "");
}

}  // namespace baike_test
