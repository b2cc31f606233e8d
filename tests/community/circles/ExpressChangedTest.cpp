// Faces in community text: bracket names shown as faces, picked faces written as names,
// and the picker's pages.
#include "community/circles/ExpressChanged.h"

#include "community/circles/FacialView.h"
#include "community/circles/ShareData.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriver.h"

namespace {

// Two of the names tried below, [呲牙] and [抓狂], both show kLaugh, so a shown face can't always be
// turned back into the name it came from.
const std::string kSmile = "\U0001F60A", kYum = "\U0001F60B", kGrin = "\U0001F604", kLaugh = "\U0001F606",
                  kTongue = "\U0001F61C";

TEST(ExpressChanged, ShowsTheTwentyNamesAsFacesAndLeavesOtherBracketsAsTyped) {
    // A name is replaced only when it is known and its bracket is closed. In "[[微笑]]" the outer
    // pair stays as text while the inner name still becomes a face.
    const struct {
        std::optional<std::string> text;
        std::string shown;
    } cases[] = {
        {"今天[微笑][色]", "今天" + kSmile + kYum},
        {"[微笑", "[微笑"},
        {"[哈哈]", "[哈哈]"},
        {"结尾[色]", "结尾" + kYum},
        {"[得意][呲牙][抓狂][调皮]", kGrin + kLaugh + kLaugh + kTongue},
        {"[[微笑]]", "[" + kSmile + "]"},
        {std::nullopt, ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpressChanged::changeFacesStr(c.text), c.shown) << c.text.value_or("(none)");
    // Asked for one unknown name, faceface gives an empty string, where changeFacesStr keeps the
    // typed text.
    EXPECT_EQ(ExpressChanged::faceface("[哈哈]"), "");
}

TEST(ExpressChanged, APickedFaceIsWrittenAsItsNameAndShownAsThatNamesFace) {
    // Writing and showing are not inverse: U+1F609 is written [得意], which then shows as U+1F604.
    // Three different faces share [调皮], and a face without a name is written as nothing.
    const struct {
        const char* picked;
        std::string name, shown;
    } cases[] = {
        {"\U0001F609", "[得意]", kGrin},
        {"\U0001F61C", "[呲牙]", kLaugh},
        {"\U0001F617", "[调皮]", kTongue},
        {"\U0001F618", "[调皮]", kTongue},
        {"\U0001F61A", "[调皮]", kTongue},
        {"\U0001F60D", "", ""},
        {"\U0001F6A5", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpressChanged::nameOfFace(c.picked), c.name) << c.picked;
        EXPECT_EQ(ExpressChanged::changeFacesStr(c.name), c.shown) << c.picked;
    }
    // The bytes F0 9F 98 8A are kSmile in UTF-8, so the percent-encoding is undone before the name
    // is found.
    EXPECT_EQ(ExpressChanged::changeStr("%F0%9F%98%8A"), "[微笑]");
}

class FacialViewTest : public pf::test::UiTest, public facialViewDelegate {
public:
    void selectedFacialView(const std::string& face) override { picked.push_back(face); }
    std::vector<std::string> picked;
};

TEST_F(FacialViewTest, HoldsThreePagesOfNonOverlappingFacesAndReportsTheTappedOne) {
    auto picker = std::make_shared<FacialView>(pf::Rect(0, 200, 320, 160));
    window().addSubview(picker);
    picker->setDelegate(this);
    ASSERT_EQ(picker->faces().size(), 75u);
    EXPECT_EQ(ShareData::sharedData().emojiArray(), picker->faces());
    ASSERT_EQ(picker->pageCount(), 3u);
    EXPECT_EQ(picker->facesOfPage(0).size(), 36u);
    EXPECT_EQ(picker->facesOfPage(1).size(), 36u);
    EXPECT_EQ(picker->facesOfPage(2).size(), 3u);
    const auto page = picker->facesOfPage(1);
    for (std::size_t i = 0; i < page.size(); ++i) {
        // Tags run on across the pages: after the 36 faces of page 0, page 1 has the tags 36 to
        // 71.
        EXPECT_EQ(page[i]->tag(), int(36 + i));
        for (std::size_t j = i + 1; j < page.size(); ++j) {
            const pf::Rect both = page[i]->frame().intersection(page[j]->frame());
            // The shared area is measured, so neighbours may touch along an edge.
            EXPECT_LT(both.width() * both.height(), 0.01) << i << " overlaps " << j;
        }
    }
    // Place 9 of page 0 holds kSmile; the reply editor's tests tap the same place to write [微笑].
    ASSERT_TRUE(pf::test::tap(*picker->facesOfPage(0)[9]));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], kSmile);
    EXPECT_EQ(ExpressChanged::nameOfFace(picked[0]), "[微笑]");
}

}  // namespace
