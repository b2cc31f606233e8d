/*
 * Checks two ways of finding the view controller that owns a view, both of which climb the
 * responder chain. The fixture puts a screen in a navigation controller and a one-row table in the
 * screen, so a label in the cell has several levels to climb. A second tree is joined to the table
 * by a plain responder, which is where the two lookups differ: one stops there with null, the
 * other goes on.
 */
#include "foundation/ui/UIView_FirstViewController.h"

#include "foundation/ui/UIView_Addtion.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriver.h"

namespace {

// A view whose next responder is a plain responder object standing between it and the
// rest of the tree (as a custom input view or an embedded component does).
class Relay : public pf::Responder {
public:
    // Not owned. Null ends the chain here.
    pf::Responder* to = nullptr;
    pf::Responder* nextResponder() override { return to; }
};

// Overrides the usual step to the superview, so a climb from a subview goes inner view, this view,
// relay, then whatever the relay points to.
class RelayedView : public pf::View {
public:
    Relay relay;
    pf::Responder* nextResponder() override { return &relay; }
};

class OneRow : public pf::TableViewDataSource {
public:
    int numberOfRows(pf::TableView&, int) override { return 1; }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override {
        auto cell = std::make_shared<pf::TableViewCell>();
        auto badge = std::make_shared<pf::Label>(pf::Rect(200, 10, 40, 20));
        badge->setText("3");
        cell->contentView()->addSubview(badge);
        return cell;
    }
};

class ResponderLookupTest : public pf::test::UiTest {
protected:
    std::shared_ptr<pf::ViewController> screen = std::make_shared<pf::ViewController>();
    std::shared_ptr<pf::NavigationController> nav = std::make_shared<pf::NavigationController>();
    OneRow rows;
    std::shared_ptr<pf::TableView> table;

    void SetUp() override {
        UiTest::SetUp();
        nav->pushViewController(screen, false);
        pf::setRootViewController(window(), nav);
        table = std::make_shared<pf::TableView>(pf::Rect(0, 0, 320, 300));
        table->setDataSource(&rows);
        screen->view()->addSubview(table);
        // The row's cell is made during layout, and the label "3" can't be found before that.
        table->layoutIfNeeded();
    }
    void TearDown() override {
        // The table is given a bare pointer to rows. The screen's view also holds the table, and
        // screen is destroyed after rows, so the pointer is cleared while rows still exists.
        table->setDataSource(nullptr);
        UiTest::TearDown();
    }
};

TEST_F(ResponderLookupTest, AViewDeepInsideACellFindsItsScreen) {
    auto* badge = pf::test::findByText(*table, "3");
    ASSERT_TRUE(badge);
    EXPECT_EQ(UIView_FirstViewController::firstViewController(*badge), screen.get());
    EXPECT_EQ(UIView_Addtion::viewController(*badge), screen.get());
    // The screen's own view answers its screen, not the navigation controller around it.
    EXPECT_EQ(UIView_FirstViewController::firstViewController(*screen->view()), screen.get());
    EXPECT_EQ(UIView_Addtion::viewController(*screen->view()), screen.get());
    // The navigation bar belongs to the navigation controller.
    EXPECT_EQ(UIView_Addtion::viewController(nav->navigationBar()), nav.get());
}

TEST_F(ResponderLookupTest, OnlyTheGeneralLookupPassesOtherResponders) {
    auto relayed = std::make_shared<RelayedView>();
    auto inner = std::make_shared<pf::View>();
    relayed->addSubview(inner);
    // The relay is the sole link to the table, as relayed is never added as a subview.
    relayed->relay.to = table.get();
    EXPECT_EQ(UIView_FirstViewController::firstViewController(*inner), nullptr);
    EXPECT_EQ(UIView_Addtion::viewController(*inner), screen.get());

    // A view in no screen, and the window itself, find nothing.
    auto loose = std::make_shared<pf::View>();
    auto child = std::make_shared<pf::View>();
    loose->addSubview(child);
    // The casts give both pointers one type, which the braced list needs.
    for (pf::View* v : {static_cast<pf::View*>(child.get()), static_cast<pf::View*>(&window())}) {
        EXPECT_EQ(UIView_FirstViewController::firstViewController(*v), nullptr);
        EXPECT_EQ(UIView_Addtion::viewController(*v), nullptr);
    }
}

}  // namespace
