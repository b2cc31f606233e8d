// The blood-sugar gauge and the blood-pressure dial as a person sees them: each state is
// rendered to gallery/<widget>-<state>.png and checked at the pixels that must show it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "monitoring/BloodSugarRoundView.h"
#include "monitoring/MonitoringArtwork.h"
#include "monitoring/RoundCircleView.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ImageDownloader.h"
#include "tests/support/UiDriver.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"

namespace {

// Loads readings into the blood-sugar gauge and the blood-pressure dial, then checks label texts,
// colours, stored angles and sampled pixels. Two builders turn a few strings into a model; a view
// is put in the test window and given that model, and the fixture lays it out, takes its picture
// and saves it. Sample points are worked out from an angle that is 0 at the left end, 90 at the
// top and 180 at the right. Later tests load one view several times, so nothing may remain from
// the load before.
constexpr double kPi = 3.14159265358979323846;

bool near(pf::Color a, pf::Color b, double tol = pf::test::kColourTolerance) { return pf::test::colorsNear(a, b, tol); }

// The casts cut off the fraction, so a channel of 0.5 prints as 127. The text only goes into
// failure messages; comparisons use the exact channels.
std::string describe(pf::Color c) { return pf::format("rgb(%d,%d,%d)", int(c.r * 255), int(c.g * 255), int(c.b * 255)); }

class ReadingGaugesTest : public pf::test::UiTest {
protected:
    // Renders the view and writes it to the gallery; returns the picture.
    std::shared_ptr<pf::Image> render(pf::View& view, const std::string& name) {
        // Layout has to be finished first, because the tests sample at points worked out from the
        // final geometry.
        view.layoutIfNeeded();
        auto image = view.snapshotImage();
        pf::test::writeGalleryImage(*image, name);
        return image;
    }
    // The colour at a point of the view (points).
    static pf::Color at(const pf::Image& image, double x, double y) { return pf::test::pixelAt(image, x, y); }
    // The icon "1" is a relation code, so the header takes a named picture and no address to
    // download comes into play.
    ReadingMember member{std::string("张三"), std::string("1")};
};

// Kind "0" is fasting and selects the first segment; "1", "2" and "3" all select the second. The
// time carries a T and seconds, which the gauge must turn into "2016-06-15 07:35".
std::shared_ptr<BloodSugarModel> gaugeSugar(const char* value, const char* kind) {
    auto m = std::make_shared<BloodSugarModel>();
    m->setMainKey("3");
    m->setKeyID("0");
    m->setCheckTime("2016-06-15T07:35:20");
    m->setMeasure(value);
    m->setMeasureTime(kind);
    m->setIseffective("Y");
    return m;
}

// The pressures are passed as text and the dial joins them unchanged: "85" and "55" must show as
// "85/55 mmHg".
std::shared_ptr<BloodpressureModel> gaugePressure(const char* systolic, const char* diastolic) {
    auto m = std::make_shared<BloodpressureModel>();
    m->setMainKey("8");
    m->setCheckTime("2016-06-14T21:05:00");
    m->setSystolic(systolic);
    m->setDiastolic(diastolic);
    m->setHeartrate("72");
    return m;
}

// Keeps the reported kinds in call order, so a test can tell a missing report from a repeated one,
// and holds the last model to check that the very same object came back.
class Recorder : public BloodSugarChooseMeasureTimeDelagate {
public:
    void bloodSugarChangeMeasureTime(std::int64_t kind, const std::shared_ptr<BloodSugarModel>& model) override {
        kinds.push_back(kind);
        last = model;
    }
    std::vector<std::int64_t> kinds;
    std::shared_ptr<BloodSugarModel> last;
};

// The band is revealed from the left end up to the reading's angle and stays white beyond.
TEST_F(ReadingGaugesTest, TheGaugeRevealsTheBandUpToTheReading) {
    // Along the arc yellow covers 0 to 30 degrees, green 30 to 150 and red 150 to 180, whatever
    // the kind of reading; only the values at the two borders move.
    const pf::Color yellow = theme::hex(0xD9D760), green = theme::hex(0x84CB3E),
                    red = theme::hex(0xFF6971), white = pf::Color::whiteColor();
    // Each band is scaled by itself. Fasting is normal from 3.9 to 6.1, so 5.0 gives (5.0 - 3.9) /
    // 2.2 * 120 + 30 = 90, the top of the arc. After a meal normal runs from 5.6 to 7.8, so 6.5
    // gives about 79. The red band ends at 29.9, and 35.0 has to stop at 180.
    const struct {
        const char* state;
        const char* value;
        const char* kind;
        const char* text;
        const char* level;
        pf::Color colour;
        int segment;
        double angle;  // gauge angle: revealed before, white after
    } cases[] = {
        {"low", "3.0", "0", "3.0", "偏低", yellow, 0, 3.0f / 3.9f * 30},
        {"fasting-bound", "3.9", "0", "3.9", "正常", green, 0, 30},
        {"normal", "5.0", "0", "5.0", "正常", green, 0, (5.0f - 3.9f) / 2.2f * 120 + 30},
        {"high", "8.2", "0", "8.2", "偏高", red, 0, (8.2f - 6.1f) / (29.9f - 6.1f) * 30 + 150},
        {"after-meal", "6.5", "2", "6.5", "正常", green, 1, (6.5f - 5.6f) / 2.2f * 120 + 30},
        {"after-meal-1h", "7.9", "1", "7.9", "偏高", red, 1, 150 + (7.9f - 7.8f) / (29.9f - 7.8f) * 30},
        {"over-scale", "35.0", "3", "35.0", "偏高", red, 1, 180},
    };
    const double W = 320, B = W - 20;
    for (const auto& c : cases) {
        auto gauge = std::make_shared<BloodSugarRoundView>();
        window().addSubview(gauge);
        gauge->loadDataWithModel(gaugeSugar(c.value, c.kind), member);
        EXPECT_EQ(gauge->numLabel().text(), c.text) << c.state;
        EXPECT_EQ(gauge->stateLabel().text(), c.level) << c.state;
        EXPECT_TRUE(near(gauge->numLabel().textColor(), c.colour)) << c.state;
        EXPECT_EQ(gauge->segControl().selectedSegmentIndex(), c.segment) << c.state;
        EXPECT_EQ(gauge->timeLabel().text(), "2016-06-15 07:35") << c.state;
        // The view's own angle is the gauge angle plus 180, so 360 is the right end; 35.0 must be
        // held there and not run past it.
        EXPECT_LE(gauge->startAngle(), 360) << c.state;

        auto image = render(*gauge, std::string("bloodsugar-gauge-") + c.state);
        // The radius is taken in by the line width and the margin so that samples fall on the
        // coloured band and not at its edge.
        const double cx = W / 2, cy = B / 2 + 40, r = B / 2 - gauge->lineWidth() - gauge->radioWidth();
        // With y growing downwards, adding 180 makes the angle run from the left over the top: at
        // 90 the cosine is 0 and the sine -1, which is the point straight above the centre.
        auto onArc = [&](double a) {
            return at(*image, cx + r * std::cos((180 + a) * kPi / 180), cy + r * std::sin((180 + a) * kPi / 180));
        };
        // Samples keep 6 degrees away from the reading, clear of the edge between the revealed and
        // the covered part.
        const double before = c.angle - 6, after = c.angle + 6;
        if (before > 1) {
            // A colour is demanded only 6 degrees clear of a band border. Elsewhere the pixel is
            // compared with itself: 3.9 samples at exactly 24, so for that case the white check
            // after the reading is the one that counts.
            const pf::Color expected = before < 24 ? yellow : before < 144 && before > 36 ? green : before >= 156 ? red : onArc(before);
            EXPECT_TRUE(near(onArc(before), expected)) << c.state << " revealed at " << before << ": " << describe(onArc(before));
        }
        // Past the right end there is no arc to sample; 35.0 would give 186 and is skipped.
        if (after < 179) {
            EXPECT_TRUE(near(onArc(after), white)) << c.state << " covered at " << after << ": " << describe(onArc(after));
        }
        gauge->removeFromSuperview();
    }
}

TEST_F(ReadingGaugesTest, WithoutAReadingTheWholeBandShowsAndTheSwitchSaysNothing) {
    auto gauge = std::make_shared<BloodSugarRoundView>();
    window().addSubview(gauge);
    Recorder recorder;
    gauge->setDelegate(&recorder);
    gauge->loadDataWithModel(nullptr, {std::string("李四"), std::string("")});
    EXPECT_EQ(gauge->stateLabel().text(), "未测量");
    EXPECT_EQ(gauge->numLabel().text(), "--");
    EXPECT_EQ(gauge->timeLabel().text(), "2016-06-15 10:00");  // now, in the server's zone
    EXPECT_EQ(gauge->startAngle(), 360);
    auto image = render(*gauge, "bloodsugar-gauge-none");
    const double W = 320, B = W - 20, r = B / 2 - 15 - 5;
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(W / 2, B / 2 + 40 - r), theme::hex(0x84CB3E)));       // the top
    // The offsets 0.9 and 0.436 are the cosine and sine of about 26 degrees up from the right end,
    // which is gauge angle 154, just inside the red band.
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(W / 2 + r * 0.9, B / 2 + 40 - r * 0.436, 2), theme::hex(0xFF6971), {0.1, 0.7}));  // near the right end

    // A tap on 餐后2小时 with nothing shown reports nothing; with a reading, kind 2 and back 0.
    pf::test::tapAt(window(), {W / 2 + 45, gauge->segControl().frame().midY()});
    EXPECT_TRUE(recorder.kinds.empty());
    auto reading = gaugeSugar("5.0", "3");
    gauge->loadDataWithModel(reading, member);
    // Kind 3 already selects the right-hand segment, so the left one is tapped first; a tap on the
    // right would otherwise be no change. Going back reports 2, not the reading's original 3.
    pf::test::tapAt(window(), {W / 2 - 45, gauge->segControl().frame().midY()});
    pf::test::tapAt(window(), {W / 2 + 45, gauge->segControl().frame().midY()});
    EXPECT_EQ(recorder.kinds, (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(recorder.last, reading);
    EXPECT_EQ(reading->measureTime(), "3");  // the gauge itself changes nothing

    // The question button names the kind the switch shows.
    std::string asked;
    gauge->onQuestion = [&](const std::string& item) { asked = item; };
    ASSERT_TRUE(pf::test::tap(gauge->questionButton()));
    // The taps above left the switch on the second segment, so the question is about after-meal
    // sugar.
    EXPECT_EQ(asked, "餐后血糖");
    // A value of 0 reveals nothing.
    gauge->loadDataWithModel(gaugeSugar("0", "0"), member);
    // 180 is gauge angle 0. A measured 0 therefore covers the whole band, while no reading at all
    // gives 360 and uncovers it.
    EXPECT_EQ(gauge->startAngle(), 180);
    render(*gauge, "bloodsugar-gauge-zero");
}

TEST_F(ReadingGaugesTest, TheDialPointsAtTheGradeAndShowsItsColour) {
    // The worse of the two pressures decides: 85 alone is low in the first row, yet 85/95 is
    // graded 4 because of its diastolic value. The angles are fixed per grade and do not move with
    // the value inside it.
    const struct { const char* systolic; const char* diastolic; const char* state; const char* text; double degrees; unsigned colour; } cases[] = {
        {"85", "55", "grade1", "低血压", 17, 0x79A6CF},    {"110", "70", "grade2", "正常", 60, 0xA7CA6E},
        {"120", "79", "grade3", "正常高值", 98, 0x7FA929}, {"85", "95", "grade4", "轻度高血压", 130, 0xE98587},
        {"165", "92", "grade5", "中度高血压", 150, 0xE46166}, {"185", "115", "grade6", "重度高血压", 170, 0xE74449},
    };
    const double W = 320, px = W / 2, py = W / 2 + 35;
    for (const auto& c : cases) {
        auto dial = std::make_shared<RoundCircleView>();
        window().addSubview(dial);
        dial->loadDataWithModel(gaugePressure(c.systolic, c.diastolic), member);
        EXPECT_EQ(dial->stateLabel().text(), c.text) << c.state;
        // The view keeps its angle in radians, measured from the arrow pointing left.
        EXPECT_NEAR(dial->oldTransform(), c.degrees * kPi / 180, 1e-9) << c.state;
        EXPECT_TRUE(near(dial->numLabel().textColor(), theme::hex(c.colour))) << c.state;
        EXPECT_EQ(dial->numLabel().text(), std::string(c.systolic) + "/" + c.diastolic + " mmHg") << c.state;
        EXPECT_EQ(dial->heartRateLabel().text(), "心率: 72 次/分钟") << c.state;
        EXPECT_EQ(dial->timeLabel().text(), "2016-06-14 21:05") << c.state;

        auto image = render(*dial, std::string("bloodpressure-dial-") + c.state);
        // The arrow's shaft lies along the grade's direction, the dial's ring colour beyond it.
        auto along = [&](double distance, double degrees) {
            // Grade 2 at 60 degrees becomes 240, so a distance of 100 from the pivot (160, 195)
            // lands near (110, 108), up and to the left.
            const double a = (180 + degrees) * kPi / 180;
            return at(*image, px + distance * std::cos(a), py + distance * std::sin(a));
        };
        EXPECT_TRUE(near(along(100, c.degrees), theme::hex(0x656565), 0.2))
            << c.state << " arrow: " << describe(along(100, c.degrees));
        EXPECT_TRUE(near(along(131, c.degrees), theme::hex(c.colour)))
            << c.state << " segment: " << describe(along(131, c.degrees));
        // The same distance 25 degrees further on must miss the shaft; without this a wide grey
        // area would pass the check above.
        EXPECT_FALSE(near(along(100, c.degrees + 25), theme::hex(0x656565), 0.2)) << c.state;
        dial->removeFromSuperview();
    }
}

// The angle must depend on the latest reading alone. A load that turned the arrow on from where it
// stood would end at the sum of both angles instead of 17 degrees.
TEST_F(ReadingGaugesTest, DialLoadsNeverAddUpAndNoReadingRestsTheArrow) {
    auto dial = std::make_shared<RoundCircleView>();
    window().addSubview(dial);
    dial->loadDataWithModel(gaugePressure("185", "70"), member);
    dial->loadDataWithModel(gaugePressure("80", "70"), member);
    EXPECT_NEAR(dial->oldTransform(), 17 * kPi / 180, 1e-9);
    dial->loadDataWithModel(gaugePressure("185", "70"), member);
    dial->loadDataWithModel(nullptr, member);
    EXPECT_EQ(dial->oldTransform(), 0);
    EXPECT_EQ(dial->stateLabel().text(), "未测量");
    EXPECT_EQ(dial->numLabel().text(), "- / - mmHg");
    EXPECT_EQ(dial->heartRateLabel().text(), "心率: - 次/分钟");
    auto image = render(*dial, "bloodpressure-dial-none");
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(160 - 100, 195), theme::hex(0x656565), {0.2}));  // at rest: pointing left
    // Loading after the empty state shows that the arrow starts again from rest and reaches the
    // full 60 degrees.
    dial->loadDataWithModel(gaugePressure("110", "70"), member);
    EXPECT_NEAR(dial->oldTransform(), 60 * kPi / 180, 1e-9);

    std::string asked;
    dial->onQuestion = [&](const std::string& item) { asked = item; };
    ASSERT_TRUE(pf::test::tap(dial->questionButton()));
    EXPECT_EQ(asked, "血压");
}

// Length is counted in characters, not bytes: "中" takes several bytes in UTF-8 but is still one
// character, and as it is no known code it gets picture 00. Empty and absent icons give no
// relation picture.
TEST_F(ReadingGaugesTest, AOneCharacterIconIsARelationCodeAnythingElseAnAddress) {
    const struct { std::optional<std::string> icon; std::optional<std::string> relation; } cases[] = {
        {std::string("1"), std::string("relationship_type_big_01")},
        {std::string("2"), std::string("relationship_type_big_02")},
        {std::string("中"), std::string("relationship_type_big_00")},
        {std::string("12"), std::nullopt},
        {std::string(""), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadingHeaderParts::relationImageName(c.icon), c.relation) << c.icon.value_or("(absent)");
    }
    auto dial = std::make_shared<RoundCircleView>();
    dial->loadDataWithModel(nullptr, {std::string("王五"), std::string("12")});
    // "12" has two characters, so it is handed to the downloader as it stands.
    EXPECT_EQ(pf::ImageDownloader::imageURL(dial->personImageView()), "12");
    // The default head picture while it loads.
    const auto loading = dial->personImageView().image();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isPlaceholder());
    EXPECT_EQ(loading->size().width, 60);
    // Reusing the view with a relation code must also drop the earlier address, or the view would
    // stay tied to the previous person's picture.
    dial->loadDataWithModel(nullptr, {std::string("王五"), std::string("2")});
    EXPECT_EQ(pf::ImageDownloader::imageURL(dial->personImageView()), "");
    EXPECT_NE(dial->personImageView().image(), nullptr);
}

}  // namespace
