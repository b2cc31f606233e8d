/*
 * Opens the food-material page against a stubbed operator and checks what it asks for, how it lays
 * itself out and what its taps send. Each test sets the GetSCXXDetail answer before openMaterial,
 * because the page is built from that reply. Taps then go through the views, and the outcome is
 * read from the view tree, the recorded requests, the toast, the share sheets or the fake sign-in
 * door. The positions hang on one another: header, optional suitable-and-taboo panel, seven
 * sections, end of the content. A changed height therefore moves what stands below it.
 */
#include "tests/diet/DetailTestSupport.h"

#include "tests/support/DoorFakeKit.h"

namespace {

using namespace diettest;

class MaterialDetailViewControllerTest : public DetailTest {};

// One text per section, in section order: YYFX comes second and belongs to section(1), SCWH fifth
// and belongs to section(4).
std::string sevenTexts() {
    return el("YLJS", "介绍") + el("YYFX", "a<br> b<br>c") + el("SLZY", "食疗") + el("SYZD", "指导") +
           el("SCWH", "文化") + el("SWXK", "相克") + el("WXTS", "提示");
}

TEST_F(MaterialDetailViewControllerTest, SignedOutThePageAsksWithNullAndShowsTheMaterial) {
    op.onSoap("GetSCXXDetail", materialReply(el("BM", "番茄") + el("SYRQ2", "一般人群") + el("JJRQ", "肠炎患者") +
                                             sevenTexts()));
    auto page = openMaterial();
    // Signed out, HYBH is still sent and holds the literal text (null). The decoded JSON is
    // compared as one string, so field order and spacing count too.
    EXPECT_EQ(pf::Json::write(detailJson(requests("GetSCXXDetail").back(), ConfigKey::kCipherDietSCXXDetail)),
              R"x({"SCBH":"SC0101","HYBH":"(null)"})x");
    ASSERT_NE(page->foodTopView(), nullptr);
    // The header covers 44 to 194; the positions expected in the panel test are counted from that
    // 194.
    EXPECT_EQ(page->foodTopView()->frame(), pf::Rect(0, 44, 320, 150));
    EXPECT_EQ(page->foodTopView()->titleLabel()->text(), "西红柿");
    EXPECT_EQ(page->foodTopView()->suitableLabel()->text(), "别名:番茄");
    EXPECT_TRUE(shows(page->foodTopView()->topImageView()->image(), "1"));
    EXPECT_NE(findByText(*page->navigationView(), "食材详情"), nullptr);
    for (int n = 0; n < 7; ++n) EXPECT_EQ(page->section(n)->tag(), 500 + n);
    EXPECT_EQ(page->section(1)->explainLabel()->text(), "营养分析");
    EXPECT_EQ(page->recordDietView()->nameLabel()->text(), "食物：西红柿");
    shoot("MaterialDetailViewController-signed-out");
    // Collect and save ask for the sign-in and send nothing.
    ASSERT_TRUE(tap(*page->foodTopView()->collectionBtn()));
    drain();
    EXPECT_EQ(door_fakes::screenName(nav->topViewController().get()), "AccountDoors::openSignIn");
    ASSERT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").size(), 1u);
    EXPECT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").back().arguments.back(), "2");
    goBack(window());
    drain();
    // A meal is chosen first, so that the sign-in is what stands in the way when the record button
    // is tapped.
    ASSERT_TRUE(tap(*findByText(*page->recordDietView(), "午餐")->superview()));
    ASSERT_TRUE(tap(*page->recordDietView()->recordButton()));
    drain();
    EXPECT_EQ(door_fakes::screenName(nav->topViewController().get()), "AccountDoors::openSignIn");
    EXPECT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").size(), 2u);
    EXPECT_TRUE(requests("OperateSWSC").empty());
    EXPECT_TRUE(requests("OperateSYJL").empty());
}

// A success status is not enough: the reply must hold a single SCXX element with fields inside.
// None, two, or one with bare text all end in the same toast and a page without header or record
// panel.
TEST_F(MaterialDetailViewControllerTest, AReplyWithoutOneMaterialRecordSaysDataError) {
    const struct {
        const char* what;
        std::string reply;
    } cases[] = {
        {"no record", soapReply("GetSCXXDetail", statusBlock(0, "成功"))},
        {"a list", soapReply("GetSCXXDetail", statusBlock(0, "成功") + "<SCXX><MC>a</MC></SCXX><SCXX><MC>b</MC></SCXX>")},
        {"a text", soapReply("GetSCXXDetail", statusBlock(0, "成功") + "<SCXX>西红柿</SCXX>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases expect the same words, so a toast left from the case before would pass for a
        // new one.
        pf::Toast::resetForTesting();
        op.onSoap("GetSCXXDetail", c.reply);
        auto page = openMaterial();
        EXPECT_EQ(lastToast(), "数据错误");
        EXPECT_EQ(page->foodTopView(), nullptr);
        EXPECT_EQ(page->recordDietView(), nullptr);
    }
}

TEST_F(MaterialDetailViewControllerTest, ThePanelHoldsTheGroupsItHasTextsFor) {
    // A group is as high as its text plus 50. With t checked to be 90, a single short line counts
    // 40.
    const double t = SuitableAndTabooView::countTextHeight("肠炎患者") + 50;
    const double s = SuitableAndTabooView::countTextHeight("一般人群") + 50;
    EXPECT_EQ(t, 90);
    // Worked for only taboo: the panel is 40 + 90 = 130 high and runs from 204 to 334; after a gap
    // of 10 section 0 starts at 344, which is 194 + 90 + 50 + 10. Without a panel, section 0 takes
    // the panel's place at 204.
    const struct {
        const char* what;
        std::string fields;
        bool panel, suitable, taboo;
        double height, section0;
    } cases[] = {
        {"both", el("SYRQ2", "一般人群") + el("JJRQ", "肠炎患者"), true, true, true, s + 40 + t, 194 + s + t + 50 + 10},
        {"only taboo", el("JJRQ", "肠炎患者"), true, false, true, 40 + t, 194 + t + 50 + 10},
        {"neither", "", false, false, false, 0, 204},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        op.onSoap("GetSCXXDetail", materialReply(c.fields + sevenTexts()));
        auto page = openMaterial();
        auto* panel = page->suitAndTabooView();
        ASSERT_EQ(panel != nullptr, c.panel);
        EXPECT_EQ(page->section(0)->frame().y(), c.section0);
        // Without a panel the position of section 0 is all there is to check, and the lines below
        // would dereference null.
        if (!panel) continue;
        EXPECT_EQ(panel->frame().y(), 204);
        EXPECT_EQ(panel->frame().height(), c.height);
        EXPECT_EQ(panel->suitableView() != nullptr, c.suitable);
        ASSERT_EQ(panel->tabooView() != nullptr, c.taboo);
        // The taboo group stands directly under the title row when it is alone.
        EXPECT_EQ(panel->tabooView()->frame().y(), c.suitable ? 40 + s : 40);
        EXPECT_EQ(panel->tabooView()->titleLabel()->text(), "禁忌人群");
    }
}

// If both groups are 90 high, the panel is first 220 high and section 0 starts at 434. Folded,
// only the 40 of the title row remains. Unfolded again, the panel is 230 high and ends at 434, so
// section 0 starts at 444 and the gap of 10 below the panel is kept.
TEST_F(MaterialDetailViewControllerTest, FoldingThePanelLiftsTheSectionsAndUnfoldingLeavesItTenHigher) {
    op.onSoap("GetSCXXDetail", materialReply(el("SYRQ2", "一般人群") + el("JJRQ", "肠炎患者") + sevenTexts()));
    auto page = openMaterial();
    auto& panel = *page->suitAndTabooView();
    const double first = panel.frame().height();
    // Height, list height and section position are read before the first tap, since folding
    // changes the frames they are compared with.
    const double lists = page->suitableViewHeight() - 50;
    const double section0 = page->section(0)->frame().y();
    ASSERT_TRUE(tap(*panel.titleRow()));
    EXPECT_EQ(panel.frame().height(), 40);
    EXPECT_TRUE(panel.suitableView()->isHidden());
    EXPECT_TRUE(panel.tabooView()->isHidden());
    EXPECT_EQ(page->section(0)->frame().y(), section0 - lists);
    EXPECT_TRUE(shows(panel.arrowImageView()->image(), "black_arrow_down"));
    ASSERT_TRUE(tap(*panel.titleRow()));
    EXPECT_EQ(panel.frame().height(), first + 10);
    EXPECT_FALSE(panel.suitableView()->isHidden());
    EXPECT_EQ(page->section(0)->frame().y(), section0 + 10);
    EXPECT_EQ(page->section(0)->frame().y(), panel.frame().maxY() + 10);
    EXPECT_TRUE(shows(panel.arrowImageView()->image(), "black_arrow_up"));
}

// A shut section is 40 high and an open one is its text height plus 90. Only the first two
// sections get a text here, so the others can show what happens without one.
TEST_F(MaterialDetailViewControllerTest, SectionsOpenToTheirTextAndTheContentEndsTwentyBelowTheLast) {
    op.onSoap("GetSCXXDetail", materialReply(el("YLJS", "一行") + el("YYFX", "a<br> b<br>c")));
    auto page = openMaterial();
    // Measured anew at each call, because each opening or shutting moves the last section and must
    // move the end of the content with it.
    auto contentEnd = [&] {
        return page->backgroundScrollView()->contentSize().height - page->section(6)->frame().maxY();
    };
    EXPECT_EQ(contentEnd(), 20);
    auto& nutrition = *page->section(1);
    ASSERT_NE(nutrition.contentLabel(), nullptr);
    EXPECT_EQ(nutrition.contentLabel()->text(), "a\nb\nc");
    // The height is counted from the converted text, three lines without markup and without the
    // space after the first break, as the label shows it.
    const double text = MaterialDetailViewController::countTextHeight(std::string("a\nb\nc"));
    ASSERT_TRUE(tap(*nutrition.topControl()));
    EXPECT_EQ(nutrition.frame().height(), text + 90);
    EXPECT_FALSE(nutrition.contentLabel()->isHidden());
    EXPECT_FALSE(nutrition.downLineView()->isHidden());
    EXPECT_TRUE(shows(nutrition.arrowImageView()->image(), "black_arrow_up"));
    EXPECT_EQ(page->section(2)->frame().y(), nutrition.frame().maxY());
    EXPECT_EQ(contentEnd(), 20);
    // One short line still counts 40: 130 open.
    ASSERT_TRUE(tap(*page->section(0)->topControl()));
    EXPECT_EQ(page->section(0)->frame().height(), 130);
    shoot("MaterialDetailViewController-open-sections");
    ASSERT_TRUE(tap(*nutrition.topControl()));
    EXPECT_EQ(nutrition.frame().height(), 40);
    EXPECT_TRUE(nutrition.contentLabel()->isHidden());
    EXPECT_EQ(contentEnd(), 20);
    // A section without text stays shut.
    auto& culture = *page->section(4);
    // No text means no label is built at all, so a test or caller must check for null before
    // reading it. The result of the tap below is not checked; only the unchanged height matters.
    EXPECT_EQ(culture.contentLabel(), nullptr);
    tap(*culture.topControl());
    EXPECT_EQ(culture.frame().height(), 40);
}

TEST_F(MaterialDetailViewControllerTest, PullingTheBodyDownStretchesTheHeader) {
    // With who may eat it, the body runs past the screen: a finger can pull it.
    op.onSoap("GetSCXXDetail",
              materialReply(el("BM", "番茄") + el("SYRQ2", "一般人群") + el("JJRQ", "肠炎患者") + sevenTexts()));
    auto page = openMaterial();
    dragScroll(*page->backgroundScrollView(), {0, 30});  // pulled down by 30 and let go
    // The pull of 30 is taken off the top and added to the height: 44 - 30 = 14 and 150 + 30 =
    // 180. The lower edge stays at 194.
    EXPECT_EQ(page->foodTopView()->frame().y(), 14);
    EXPECT_EQ(page->foodTopView()->frame().height(), 180);
    // Back in one jump (the bounce), the header rests in its place again.
    advance(0.5);
    drain();
    EXPECT_EQ(page->backgroundScrollView()->contentOffset().y, 0);
    EXPECT_EQ(page->foodTopView()->frame(), pf::Rect(0, 44, 320, 150));
    // Scrolling the other way must not shrink or move the header; only a pull beyond the top
    // changes its frame.
    dragScroll(*page->backgroundScrollView(), {0, -20});
    EXPECT_EQ(page->foodTopView()->frame(), pf::Rect(0, 44, 320, 150));
}

TEST_F(MaterialDetailViewControllerTest, CollectingChangesTheButtonOnlyOnSuccessAndIgnoresTapsWhileOut) {
    signIn();
    CollectedList list;
    op.onSoap("GetSCXXDetail", materialReply(el("SFSC", "false")));
    auto page = openMaterial(&list);
    auto& header = *page->foodTopView();
    EXPECT_TRUE(shows(header.collectionBtn()->backgroundImageForState(pf::ControlState::Normal), "collectRecipes"));
    EXPECT_TRUE(shows(header.collectionBtn()->backgroundImageForState(pf::ControlState::Highlighted), "collectRecipes_1"));
    // The steps share one page, so their order matters. SFSC carries the state before the tap: the
    // three failures leave it false, the success sends false and turns it true, and the last step
    // therefore sends true.
    const struct {
        const char* what;
        std::optional<std::string> reply;
        const char* sent;
        bool collected;
        const char* toast;
        const char* picture;
    } steps[] = {
        {"refused", statusReply("OperateSWSC", 1), "false", false, "结果", "collectRecipes"},
        {"no status", statusReply("OperateSWSC", std::nullopt), "false", false, "网络不给力", "collectRecipes"},
        {"no answer", std::nullopt, "false", false, "网络不给力", "collectRecipes"},
        {"collected", statusReply("OperateSWSC", 0), "false", true, "收藏成功", "allreadyCollectFood"},
        {"uncollected", statusReply("OperateSWSC", 0), "true", false, "取消收藏成功", "collectRecipes"},
    };
    int told = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        pf::Toast::resetForTesting();
        // A step without a reply gets a handler that returns nothing, which stands for a server
        // that never answers.
        if (s.reply)
            op.onSoap("OperateSWSC", *s.reply);
        else
            op.onSoap("OperateSWSC", [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> { return std::nullopt; });
        ASSERT_TRUE(tapAndSettle(*header.collectionBtn()));
        EXPECT_EQ(elementOf(requests("OperateSWSC").back(), "SFSC"), s.sent);
        EXPECT_EQ(elementOf(requests("OperateSWSC").back(), "FLDH"), "2");
        EXPECT_EQ(header.isCollectedOrNot(), s.collected);
        EXPECT_EQ(lastToast(), s.toast);
        EXPECT_TRUE(shows(header.collectionBtn()->backgroundImageForState(pf::ControlState::Normal), s.picture));
        // The words for uncollecting contain those for collecting, so this search counts both
        // successes and told ends at 2. The list must be told of either change and of no failure.
        if (std::string(s.toast).find("收藏成功") != std::string::npos) ++told;
        EXPECT_EQ(list.told, told);
    }
    // A second tap while the first request is out sends nothing.
    pf::test::ReplyGate gate;
    // The gate holds the answer back, so both taps surely fall while the first request is out.
    op.onSoap("OperateSWSC", gate.hold({statusReply("OperateSWSC", 0)}));
    const auto before = requests("OperateSWSC").size();
    ASSERT_TRUE(tap(*header.collectionBtn()));
    ASSERT_TRUE(tap(*header.collectionBtn()));
    gate.release();
    // The last step above left the material uncollected, so the flag can turn true only through
    // the released answer.
    ASSERT_TRUE(waitFor([&] {
        drain();
        return header.isCollectedOrNot();
    }));
    EXPECT_EQ(requests("OperateSWSC").size(), before + 1);
}

TEST_F(MaterialDetailViewControllerTest, OnlyTheExactWordTrueShowsTheMaterialCollected) {
    signIn();
    // The collect call is refused on purpose: the tap only serves to read which state the page
    // sends, and that must agree with the picture.
    op.onSoap("OperateSWSC", statusReply("OperateSWSC", 1));
    const struct {
        const char* what;
        std::string field;
        bool collected;
    } cases[] = {{"true", el("SFSC", "true"), true},
                 {"True", el("SFSC", "True"), false},
                 {"1", el("SFSC", "1"), false},
                 {"missing", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        op.onSoap("GetSCXXDetail", materialReply(c.field));
        auto page = openMaterial();
        auto& button = *page->foodTopView()->collectionBtn();
        EXPECT_TRUE(shows(button.backgroundImageForState(pf::ControlState::Normal),
                          c.collected ? "allreadyCollectFood" : "collectRecipes"));
        // Requests pile up over the cases; waiting for the count to grow makes sure back() is the
        // request of this case.
        const std::size_t before = requests("OperateSWSC").size();
        ASSERT_TRUE(tapAndSettle(button));
        ASSERT_TRUE(waitFor([&] { return requests("OperateSWSC").size() > before; }));
        EXPECT_EQ(elementOf(requests("OperateSWSC").back(), "SFSC"), c.collected ? "true" : "false");
    }
}

// The material's share goes out under its own type, SCShare, and the sheet carries the same
// picture as the header.
TEST_F(MaterialDetailViewControllerTest, SharingSendsTheMaterialsKindAndItsPicture) {
    auto kit = pf::InProcessShareKit::installed();
    op.onSoap("GetSCXXDetail", materialReply(""));
    op.onSoap("Share", shareReply(0, "http://127.0.0.1:1/share/SC0101"));
    auto page = openMaterial();
    ASSERT_TRUE(tapAndSettle(*page->shareButton()));
    ASSERT_EQ(kit->sheets().size(), 1u);
    EXPECT_EQ(elementOf(requests("Share").back(), "type"), "SCShare");
    EXPECT_TRUE(shows(kit->sheets().back().image, "1"));
}

}  // namespace
