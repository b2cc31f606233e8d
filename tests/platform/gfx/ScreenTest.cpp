/*
 * Checks that the screen starts at 320 x 568 and scale 2, keeps its size when an unknown one is
 * refused, and returns to both defaults on reset.
 */
#include "platform/gfx/Screen.h"

#include "tests/support/AppTest.h"

using namespace pf;

class ScreenTest : public pf::test::AppTest {};

TEST_F(ScreenTest, KnownPhoneSizesAndScalesOnly) {
    Screen& s = Screen::main();
    EXPECT_EQ(s.size(), (Size{320, 568}));
    EXPECT_EQ(s.scale(), 2);

    EXPECT_TRUE(s.setSize({414, 736}));
    EXPECT_FALSE(s.setSize({400, 800}));
    EXPECT_EQ(s.size(), (Size{414, 736}));
    EXPECT_FALSE(s.setScale(1));
    EXPECT_TRUE(s.setScale(3));

    Screen::resetForTesting();
    EXPECT_EQ(s.size(), (Size{320, 568}));
    EXPECT_EQ(s.scale(), 2);
}
