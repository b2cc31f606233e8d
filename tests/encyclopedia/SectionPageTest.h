#pragma once
// The fixture of the tests of the entry pages with openable sections: a tap on a section's
// title row as a finger gives it, with the page laid out again afterwards, and the edges of
// what the layout placed.
#include "drivers/UiDriver.h"
#include "platform/ui/View.h"
#include "tests/support/ScreenTest.h"

class SectionPageTest : public pf::test::ScreenTest {
protected:
    bool tapRow(pf::View* row) {
        if (!row || !pf::driver::tap(*row)) return false;
        drain();
        window().layoutIfNeeded();
        return true;
    }
    static double top(pf::View* v) { return v->frame().y(); }
    static double bottom(pf::View* v) { return v->frame().maxY(); }
};
