// The consultation's message rows: the time-label rule and texts, the layout of text,
// picture and evaluation rows on a 320-point screen, and the row view filled from it.
#include "consultation/ConsultRows.h"
#include "consultation/QRBMessageFrame.h"
#include "consultation/QRBMessageObject.h"
#include "consultation/QRBMessageTableViewCell.h"
#include "foundation/NSDate_Utils.h"
#include "platform/gfx/GraphicsContext.h"
#include "tests/support/AppTest.h"

namespace {

// Fills the whole w by h area with one flat colour, because the layout tests use only the
// picture's size, never its content.
std::shared_ptr<pf::Image> picture(double w, double h) {
    pf::GraphicsContext ctx(pf::Size{w, h}, true, 1);
    ctx.setFillColor(pf::Color::rgb(40, 120, 200));
    ctx.fillRect(pf::Rect(0, 0, w, h));
    return ctx.makeImage();
}

std::shared_ptr<QRBMessageObject> message(pf::Dict d, std::shared_ptr<pf::Image> image = nullptr) {
    auto m = std::make_shared<QRBMessageObject>();
    m->setWithDict(pf::Value(std::move(d)), std::move(image));
    return m;
}

// Both flags are set before setMessage because the tests read the rectangles straight after it,
// with no later layout call. Width is fixed at 320, which the literal coordinates below rely on.
QRBMessageFrame laidOut(std::shared_ptr<QRBMessageObject> m, bool showTime = false, bool evaluation = false) {
    QRBMessageFrame f(320);
    f.showTime = showTime;
    f.showEvaluation = evaluation;
    f.setMessage(std::move(m));
    return f;
}

class MessageRowsTest : public pf::test::AppTest {};

TEST_F(MessageRowsTest, ATimeLabelShowsForTheFirstRowAndAfterMoreThanTwoMinutes) {
    QRBMessageObject m;
    m.minuteOffSetStart(std::nullopt, "2026-03-05 14:07:00");
    EXPECT_TRUE(m.showDateLabel());
    // The limit is exclusive and works in both directions: 14:09:00 is 120 seconds away and stays
    // hidden, 14:09:01 is 121 and shows, and 14:04:59 shows although it lies 121 seconds earlier.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"2026-03-05 14:09:00", false}, {"2026-03-05 14:09:01", true}, {"2026-03-05 14:04:59", true},
        {"2026-03-05 14:07:30", false}};
    for (const auto& [time, shown] : cases) {
        // The same object serves every case, so each call has to overwrite the flag: the last case
        // expects false right after one that set it to true.
        m.minuteOffSetStart("2026-03-05 14:07:00", time);
        EXPECT_EQ(m.showDateLabel(), shown) << time;
    }
}

TEST_F(MessageRowsTest, TheLabelTextNamesTheDayByHowFarItIs) {
    const pf::Date now = pf::Date::now();
    auto at = [&](double daysBack) {
        return NSDate_Utils::stringWithFormat(now.dateByAddingTimeInterval(-daysBack * 86400), "yyyy-MM-dd HH:mm:ss");
    };
    const std::string today = QRBMessageObject::changeTheDateString(at(0));
    // substr counts bytes, not characters: the two characters of 今天 take three bytes each in
    // UTF-8, hence 6.
    EXPECT_EQ(today.substr(0, 6), "今天");
    // Only the length is compared, since the clock time varies. It comes to 6 + 1 + 5 = 12 bytes,
    // which holds only if hour and minute are padded to two digits.
    EXPECT_EQ(today.size(), std::string("今天 09:05").size());
    EXPECT_EQ(QRBMessageObject::changeTheDateString("2015-12-31 23:59:00"), "2015-12-31 23:59");
    EXPECT_EQ(QRBMessageObject::changeTheDateString(std::nullopt), "");
}

TEST_F(MessageRowsTest, PicturesShrinkToTheirBoxAndTheBubbleAddsItsPadding) {
    struct Case {
        double w, h, shownW, shownH;
    };
    // The first two cases shrink with their proportions kept: 300x200 is halved to reach width
    // 150, and 200x300 is scaled by 0.4 to reach height 120. The other two already fit and must
    // not be enlarged.
    for (const Case& c : {Case{300, 200, 150, 100}, Case{200, 300, 80, 120}, Case{100, 80, 100, 80},
                          Case{120, 120, 120, 120}}) {
        auto f = laidOut(message({{"type", pf::Value(1)}, {"from", pf::Value(1)}}, picture(c.w, c.h)));
        // The padding is added after shrinking, so the 300x200 picture gives a bubble of 190 by
        // 130.
        EXPECT_DOUBLE_EQ(f.contentF.width(), c.shownW + 40) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(f.contentF.height(), c.shownH + 30) << c.w << "x" << c.h;
    }
}

TEST_F(MessageRowsTest, TheMembersRowsSitRightAndTextBubblesStayWithinTheirWidth) {
    // A run of 300 letters without a space, so the width limit must hold even where there is no
    // word boundary to wrap at.
    const std::string longText(300, 'x');
    auto mine = laidOut(message({{"from", pf::Value(0)}, {"strContent", pf::Value("头晕两天了，需要做什么检查吗？" + longText)}}));
    // With the same ten-point margin as on the left side, 320 - 10 - 266 leaves an avatar 44 wide.
    // That agrees with the doctor's bubble starting at 10 + 44 + 10 = 64.
    EXPECT_DOUBLE_EQ(mine.iconF.x(), 266);
    EXPECT_LE(mine.contentF.width(), 192);
    EXPECT_DOUBLE_EQ(mine.contentF.maxX(), 256);  // ten points left of the avatar
    auto doctors = laidOut(message({{"from", pf::Value(1)}, {"strContent", pf::Value("多喝水")}}), true);
    EXPECT_DOUBLE_EQ(doctors.iconF.x(), 10);
    EXPECT_DOUBLE_EQ(doctors.contentF.x(), 64);
    EXPECT_GT(doctors.timeF.height(), 0);
    EXPECT_DOUBLE_EQ(doctors.iconF.y(), doctors.timeF.maxY() + 10);
    EXPECT_DOUBLE_EQ(mine.timeF.height(), 0);  // no label: an empty rectangle
    // The row ends ten points below whichever reaches lower, the bubble or the name, so a one-line
    // bubble cannot cut the name off.
    EXPECT_DOUBLE_EQ(doctors.cellHeight, std::max(doctors.contentF.maxY(), doctors.nameF.maxY()) + 10);
}

TEST_F(MessageRowsTest, TheEvaluationRowIsTallerAndCarriesItsButton) {
    // Builds a new message on each call, so the two layouts share no object and differ only
    // through the evaluation flag.
    auto ask = [] {
        return message({{"from", pf::Value(1)}, {"strContent", pf::Value("亲,这次咨询服务是否满意?如满意请给个好评!")},
                        {"strEvaluateButton", pf::Value("去评价")}});
    };
    auto plain = laidOut(ask());
    auto evaluation = laidOut(ask(), false, true);
    // This is 192, the upper limit for text bubbles, but here the width must be exactly that
    // instead of following the text.
    EXPECT_DOUBLE_EQ(evaluation.contentF.width(), 320 - 168 + 40);
    EXPECT_DOUBLE_EQ(evaluation.evaluateFrame.width(), 80);
    EXPECT_DOUBLE_EQ(evaluation.evaluateFrame.height(), 25);
    EXPECT_GT(evaluation.cellHeight, plain.cellHeight + 25);
    EXPECT_LT(evaluation.evaluateFrame.maxY(), evaluation.cellHeight);
    EXPECT_DOUBLE_EQ(evaluation.separateViewF.height(), 1);
    // The button text is in this message too, so it is the flag, not the dictionary, that makes
    // room for the button.
    EXPECT_DOUBLE_EQ(plain.evaluateFrame.width(), 0);
}

TEST_F(MessageRowsTest, AnUnknownKindFillsNoContentAndTheRowShowsAnEmptyBubble) {
    auto m = message({{"type", pf::Value(2)}, {"from", pf::Value(0)}, {"strContent", pf::Value("看不见")}});
    // An unknown type reads back as 0 and its text is dropped, so a type of 0 does not prove that
    // content was filled in.
    EXPECT_EQ(m->type(), 0);
    EXPECT_FALSE(m->strContent());
    auto frame = std::make_shared<QRBMessageFrame>(320);
    frame->setMessage(m);
    QRBMessageTableViewCell cell(pf::TableViewCellStyle::Default, QRBMessageTableViewCell::kReuse);
    cell.setMessageFrame(frame);
    EXPECT_EQ(cell.btnContent()->currentTitle().value_or(""), "");
    // The sender is still taken from the dictionary although the content was not, so the empty
    // bubble keeps its side.
    EXPECT_TRUE(cell.btnContent()->isMyMessage());
    EXPECT_DOUBLE_EQ(cell.labelNum()->frame().x(), 256);
}

TEST_F(MessageRowsTest, HistoryRowsCompareTheMomentsTheirTimesCount) {
    // A page, newest first, of three elements; the middle one is compared with the newest
    // (the oldest, topmost, always shows its time). In New York 01:30 comes twice on the
    // night summer time ends: an hour apart, though the labels read the same.
    ASSERT_TRUE(pf::TimeZone::setDefault("America/New_York"));
    // Appending "000" turns seconds into the milliseconds of the /Date(...)/ form: 1464789720
    // becomes /Date(1464789720000)/.
    const auto element = [](long long seconds) {
        return pf::Value(pf::Dict{{"YHLB", pf::Value("1")}, {"HFLB", pf::Value("1")}, {"HFWT", pf::Value("好的")},
                                  {"HFSJ", pf::Value("/Date(" + std::to_string(seconds) + "000)/")}});
    };
    // The gaps are 120, 121 and 3600 seconds. In the last case both moments read 01:30, so
    // comparing the local texts would find no gap and hide the label.
    const struct {
        const char* what;
        long long newest, middle;
        bool middleShown;
        const char* middleLabel;
    } cases[] = {
        {"two minutes apart", 1464789720, 1464789600, false, ""},
        {"a second more", 1464789721, 1464789600, true, "06月01日 10:00"},
        {"01:30 twice", 1446359400, 1446355800, true, "2015-11-01 01:30"},
    };
    for (const auto& c : cases) {
        // Rows and timeline are new for each case, so no earlier time carries over into the next
        // comparison.
        consult_rows::Rows rows;
        consult_rows::Timeline timeline{320, std::nullopt};
        // The page goes in newest first but the rows come out oldest first, so index 2 is the
        // newest element and index 0 the oldest.
        consult_rows::insertPage(timeline, rows, doctor_calls::historyMessagesOf(pf::Array{
                                                     element(c.newest), element(c.middle), element(c.middle - 3600)}));
        ASSERT_EQ(rows.size(), 3u) << c.what;
        EXPECT_TRUE(rows[2]->showTime) << c.what;  // the newest, first of its page
        EXPECT_EQ(rows[1]->showTime, c.middleShown) << c.what;
        // strTime is dereferenced only when the label shows; otherwise the empty string stands in
        // for it.
        EXPECT_EQ(rows[1]->message()->showDateLabel() ? *rows[1]->message()->strTime() : "", c.middleLabel) << c.what;
        EXPECT_TRUE(rows[0]->showTime) << c.what;
    }
}

TEST_F(MessageRowsTest, AnUnreadableTimeShowsOnlyFirstAndStillCountsAsTheRowBefore) {
    consult_rows::Timeline timeline{320, std::nullopt};
    // Every call goes through the one timeline, captured by reference, so each expectation below
    // depends on the calls before it and their order matters.
    const auto row = [&](const char* time) {
        return consult_rows::build(timeline, pf::Dict{{"from", pf::Value(1)}, {"strContent", pf::Value("好的")},
                                                      {"strTime", pf::Value(time)}});
    };
    EXPECT_TRUE(row("不是时间")->showTime);
    EXPECT_FALSE(row("2016-06-15 09:00:00")->showTime);  // nothing to compare with
    // Clearing the previous time makes the next row count as the first again, so the same 09:00:00
    // that was hidden above now shows.
    timeline.previous.reset();
    EXPECT_TRUE(row("2016-06-15 09:00:00")->showTime);
    EXPECT_FALSE(row("不是时间")->showTime);
    EXPECT_FALSE(row("")->showTime);
    EXPECT_TRUE(row("2016-06-15 09:02:01")->showTime);
}

}  // namespace
