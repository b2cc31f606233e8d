// The layout of a feedback row: bubble heights from the measured text heights, the band
// both bubbles span, and the row height with and without a reply.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "personal/feedback/FeedBackCellFrame.h"
#include "platform/gfx/TextMeasure.h"
#include "tests/support/AppTest.h"

namespace {

// Checks the frames computed for a feedback row without drawing one. Text sizes are first handed
// straight to layOut, which makes the arithmetic exact and independent of fonts. Real text is then
// measured at two screen widths, to tie the constructor's own measuring to the same rules. The
// last test covers records whose reply is empty or absent.
class FeedBackCellFrameTest : public pf::test::AppTest {};

// Both texts are optional, so a field missing from the record can be told from one that is present
// but empty.
FeedBackModel feedbackRecord(std::optional<std::string> text, std::optional<std::string> reply) {
    FeedBackModel model;
    model.FKNR = std::move(text);
    model.HFNR = std::move(reply);
    return model;
}

// The label goes with each of the four comparisons, since many frames are checked in a loop and a
// bare number would not say which one failed.
void expectRect(pf::Rect r, double x, double y, double w, double h, const std::string& what) {
    EXPECT_DOUBLE_EQ(r.x(), x) << what;
    EXPECT_DOUBLE_EQ(r.y(), y) << what;
    EXPECT_DOUBLE_EQ(r.width(), w) << what;
    EXPECT_DOUBLE_EQ(r.height(), h) << what;
}

TEST_F(FeedBackCellFrameTest, BubblesGrowFromATextOf57PointsAndTheRowFollows) {
    const struct {
        double memberHeight, replyHeight;  // a reply height below 0: no reply
        double B, R, row;
    } cases[] = {
        {17, -1, 57, 0, 77},         // one line, no reply
        {56.9, -1, 57, 0, 77},
        {57, -1, 77, 0, 97},         // from 57 on the bubble is the text + 20
        {85, -1, 105, 0, 125},
        {17, 17, 57, 57, 57 + 57 + 35},
        {57, 120, 77, 140, 77 + 140 + 35},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.memberHeight) + "/" + std::to_string(c.replyHeight);
        FeedBackCellFrame frame(feedbackRecord("文", c.replyHeight < 0 ? std::nullopt : std::optional<std::string>("答")),
                                320);
        // Replaces the sizes measured from the short texts by those of the case. The texts given
        // to the record only decide whether there is a reply.
        frame.layOut(pf::Size{100, c.memberHeight}, pf::Size{90, c.replyHeight < 0 ? 0 : c.replyHeight});
        EXPECT_DOUBLE_EQ(frame.cellHeight(), c.row) << what;
        // The photo stands 10 from the right edge: 320 - 10 - 57 = 253.
        expectRect(frame.userImageViewF(), 253, 10, 57, 57, what + " photo");
        expectRect(frame.userBackImageViewF(), 77, 10, 100, c.B, what + " bubble");
        // The text as wide as it was measured: it wraps into the lines its bubble is high for.
        expectRect(frame.userTextLabelF(), 87, 10, 100, c.B, what + " text");
        // The slices span the band 77 to 253 whatever the text's width.
        expectRect(frame.userView1F(), 0, 0, 176, 30, what + " top slice");
        // The top slice takes 30 and the bottom one 10, so the middle one gets what is left: 17
        // for a bubble of 57. The three together are as high as the bubble.
        expectRect(frame.userView2F(), 0, 30, 176, c.B - 40, what + " middle slice");
        expectRect(frame.userView3F(), 0, c.B - 10, 176, 10, what + " bottom slice");
        if (c.replyHeight < 0) {
            EXPECT_TRUE(frame.sysBackImageViewF().isEmpty()) << what;
            EXPECT_TRUE(frame.sysTextLabelF().isEmpty()) << what;
            EXPECT_TRUE(frame.sysImageViewF().isEmpty()) << what;
            // Without a reply the operator's frames are empty, and the positions checked below do
            // not exist.
            continue;
        }
        const double Y = c.B + 20;
        expectRect(frame.sysImageViewF(), 10, Y, 57, 57, what + " operator");
        // The reply bubble is as wide as the band, 176, although its text measures only 90. The
        // member's bubble above takes the width of its text instead.
        expectRect(frame.sysBackImageViewF(), 77, Y, 176, c.R, what + " reply bubble");
        expectRect(frame.sysView3F(), 0, c.R - 10, 176, 10, what + " reply bottom slice");
        expectRect(frame.sysTextLabelF(), 87, Y + 5, 90, c.R, what + " reply text");
    }
}

TEST_F(FeedBackCellFrameTest, TextsAreMeasuredWithinTheScreenWidthLess174) {
    const std::string longText =
        "每次打开体检报告都要等很久，希望能加快加载速度，另外希望报告里的异常项目可以单独列出来，方便我们查看和咨询医生。";
    for (double width : {320.0, 375.0}) {
        FeedBackCellFrame frame(feedbackRecord(longText, longText), width);
        // 146 points on a screen of 320 and 201 on one of 375.
        const double limit = width - 174;
        const pf::Size measured = pf::TextMeasure::boundingRect(longText, pf::Font::systemFont(14), pf::Size{limit, 1e9});
        EXPECT_LE(frame.userBackImageViewF().width(), limit) << width;
        // Guards the expectations below: the text plus 20 holds only from 57 points on, and a
        // shorter text would be checked against the wrong rule.
        EXPECT_GE(measured.height, 57) << "the fixture's text should take several lines";
        EXPECT_DOUBLE_EQ(frame.userBackImageViewF().height(), measured.height + 20) << width;
        EXPECT_DOUBLE_EQ(frame.userBackImageViewF().width(), measured.width) << width;
        // Both texts are the same, so both bubbles are equally high and the row is twice that plus
        // 35.
        EXPECT_DOUBLE_EQ(frame.cellHeight(), 2 * (measured.height + 20) + 35) << width;
        EXPECT_DOUBLE_EQ(frame.userImageViewF().maxX(), width - 10) << width;
        // The band ends where the member's photo begins, 10 + 57 points from the right edge: at
        // 253 on a screen of 320.
        EXPECT_DOUBLE_EQ(frame.sysBackImageViewF().maxX(), width - 67) << width;
    }
}

TEST_F(FeedBackCellFrameTest, AnEmptyOrMissingReplyLeavesTheRowToTheMembersPart) {
    // An empty string has to count as no reply. Otherwise it would get a bubble of the least
    // height, and the row would be 57 + 57 + 35 = 149 high instead of 77.
    for (const std::optional<std::string>& reply : {std::optional<std::string>(""), std::optional<std::string>()}) {
        FeedBackCellFrame frame(feedbackRecord("谢谢", reply), 320);
        EXPECT_DOUBLE_EQ(frame.userBackImageViewF().height(), 57);
        EXPECT_DOUBLE_EQ(frame.cellHeight(), 77);
        EXPECT_TRUE(frame.sysBackImageViewF().isEmpty());
        EXPECT_TRUE(frame.sysImageViewF().isEmpty());
    }
}

}  // namespace
