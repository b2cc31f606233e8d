// The encyclopedia as a person meets it: the hub and its tiles, the symptom list with its
// index and search, and the symptom page with its sections, collecting and sharing, against
// the operator stub in a fresh application home.
#include <gtest/gtest.h>

#include "drivers/LayoutCheck.h"
#include "encyclopedia/browse/BaiKeViewController.h"
#include "encyclopedia/browse/ZZBKViewController.h"
#include "encyclopedia/detail/ZZBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/HealthBKViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// One row of the symptom list reply. QP is the same in every row, so number, name and JP are all
// that tell rows apart. The first letter of JP decides the index section: "TT" goes under T, while
// the lower-case "ks" lands under "#".
std::string symptomRow(const char* number, const char* name, const char* jp) {
    return std::string("<BK_ZZXX><ZZBH>") + number + "</ZZBH><MC>" + name + "</MC><QP>q</QP><JP>" + jp +
           "</JP></BK_ZZXX>";
}

// Wraps the given fields in a successful reply with a symptom record. The fields go into the XML
// as they are, so markup meant as text must come in escaped, as "&lt;p&gt;".
std::string symptomDetail(const std::string& fields) {
    return soapReply("GetZZXXModel", statusBlock(0, "成功") + "<ZZXXModel>" + fields + "</ZZXXModel>");
}

class EncyclopediaScreensTest : public ScreenTest {
protected:
    // The base set-up comes first, then the analytics and share kit are emptied. They are reached
    // through a static installed() object, so events and sheets of an earlier test would otherwise
    // count in the exact totals checked below.
    void SetUp() override {
        ScreenTest::SetUp();
        pf::Analytics::resetForTesting();
        pf::ShareKit::resetForTesting();
        pf::UserDefaults::standard().setObject(pf::Value("R123"), "Rand");
    }
    // Opens the symptom page on the given record. The reply is registered before the page is
    // shown, because showing it starts the request. The delegate comes as a weak pointer, so a
    // caller that wants to be told must hold the shared one itself. ZZ0002 is the number the
    // collecting test looks for as XXBH.
    std::shared_ptr<ZZBKDetailViewController> openSymptom(const std::string& record,
                                                          std::weak_ptr<QDCollectDelegate> delegate = {}) {
        op.onSoap("GetZZXXModel", symptomDetail(record));
        pf::Toast::resetForTesting();  // the page's own toasts only
        auto page = std::make_shared<ZZBKDetailViewController>();
        page->setZZBH("ZZ0002");
        page->setZZMC("头痛");
        page->setDelegate(std::move(delegate));
        showOver(std::make_shared<pf::ViewController>(), page);
        // Ends at success (the share bar is built) or at failure (a toast is told). The page may
        // therefore come back without a bar, and a caller that is not sure of its record checks
        // shareView() first.
        EXPECT_TRUE(waitFor([&] { return page->shareView() != nullptr || !lastToast().empty(); }));
        return page;
    }
    // HY9 is the member number that a collect request must carry as user.UserID.
    static void signIn() { signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}}); }
    // A view that was not found gives false, so ASSERT_TRUE(tapInWindow(...)) fails cleanly
    // instead of dereferencing null. The drain after the tap lets the work it queued finish, so
    // callers can check the outcome at once. The result is that of the tap alone.
    bool tapInWindow(pf::View* v) {
        if (!v) return false;
        const bool tapped = tap(*v);
        drain();
        return tapped;
    }
};

// Counts the calls and ignores the argument. The collecting test also uses the count as its signal
// that the server's answer has been handled, since a refusal tells the delegate too.
struct CountingDelegate : QDCollectDelegate {
    int told = 0;
    void changeCollectStateWithModel(const std::string&) override { ++told; }
};

TEST_F(EncyclopediaScreensTest, TheHubsTilesStandThreeToARowAndEachOpensItsEncyclopediaWithOneEvent) {
    // Listed in tag order, as the index is added to kFirstTileTag. The title is both the text on
    // the tile and the EncyclopediaName of its event. An examType of 0 means the tile does not
    // open the exam screen, so no type is checked.
    const struct {
        const char* title;
        const char* opens;
        int examType;
    } tiles[] = {{"体检项目解读", "HealthBKViewController", 1}, {"体检异常项解读", "HealthBKViewController", 2},
                 {"基因百科", "JYBKViewController", 0},         {"疾病百科", "JBBKViewController", 0},
                 {"药品百科", "YPBKViewController", 0},         {"症状百科", "ZZBKViewController", 0},
                 {"营养百科", "FoodViewController", 0},         {"运动百科", "YDBKViewController", 0}};
    // The symptom tile opens a screen that loads its list as soon as it shows. This gives it a
    // well-formed reply without rows.
    op.onSoap("GetZZBKList", soapReply("GetZZBKList", statusBlock(0, "成功") + "<GXSJ>2016</GXSJ><ZZXXList></ZZXXList>"));
    auto hub = std::make_shared<BaiKeViewController>();
    showOver(std::make_shared<pf::ViewController>(), hub, true);
    shoot("encyclopedia-hub");
    // Three square tiles share the width. Tile 4 stands in column 4 % 3 = 1 and row 4 / 3 = 1, so
    // its frame starts at x = side - 0.5 and y = 150 + side - 0.5.
    const double side = hub->contentView()->bounds().width() / 3;
    for (int i = 0; i < 8; ++i) {
        pf::View* tile = findByTag(*hub->view(), BaiKeViewController::kFirstTileTag + i);
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_NEAR(tile->frame().x(), (i % 3) * side - 0.5, 0.01) << tiles[i].title;
        EXPECT_NEAR(tile->frame().y(), 150 + (i / 3) * side - 0.5, 0.01) << tiles[i].title;
        EXPECT_NE(findByText(*tile, tiles[i].title), nullptr) << i;
        // Asserted, not just expected: without the tap no screen is pushed, and the checks below
        // would look at the hub itself.
        ASSERT_TRUE(tapInWindow(tile)) << tiles[i].title;
        EXPECT_EQ(navigationStackClassNames(window()).back(), tiles[i].opens);
        if (tiles[i].examType) {
            // The cast is to a reference, so a wrong screen on top throws std::bad_cast and ends
            // the test. The class name check above merely records its failure and goes on.
            EXPECT_EQ(dynamic_cast<HealthBKViewController&>(*nav->topViewController()).baiKeType(), tiles[i].examType);
        }
        // The events pile up over the loop: after tile i there must be i + 1 of them. One tap that
        // logs twice or not at all is thus caught at its own tile, and back() is the event of this
        // tap.
        const auto events = pf::InProcessAnalytics::installed()->events("Encyclopedia");
        ASSERT_EQ(events.size(), std::size_t(i + 1)) << tiles[i].title;
        EXPECT_EQ(*events.back().attributes.find("EncyclopediaName")->string(), tiles[i].title);
        // Returns to the hub without animation, so that the next tile is on screen for the next
        // tap.
        nav->popToViewController(hub.get(), false);
        drain();
    }
    // The content is no wider than the screen and reaches the last row.
    EXPECT_EQ(hub->scrollView()->contentSize().width, hub->scrollView()->bounds().width());
    // Eight tiles need three rows, the last holding two, so the height counts 3 * side below the
    // 150 points above the tiles.
    EXPECT_NEAR(hub->scrollView()->contentSize().height, 150 + 3 * side - 0.5, 0.01);

    // The banner is no tile: it opens the health test and logs nothing, so the event count at the
    // end is still the eight of the tiles.
    ASSERT_TRUE(tapInWindow(hub->banner()));
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "plans_doors::openHealthTest");
    const auto tests = door_fakes::callsOf("plans_doors::openHealthTest");
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].arguments, (std::vector<std::string>{"?", "false"}));
    EXPECT_EQ(pf::InProcessAnalytics::installed()->events("Encyclopedia").size(), 8u);
}

TEST_F(EncyclopediaScreensTest, TheSymptomListIsIndexedAZAndItsSearchOpensTheEntryFound) {
    // The rows come in neither index nor name order, so the sections seen below must come from the
    // screen's own sorting. 咳嗽 has a lower-case JP on purpose, to reach the "#" section.
    op.onSoap("GetZZBKList",
              soapReply("GetZZBKList", statusBlock(0, "成功") + "<GXSJ>2016-06-01</GXSJ><ZZXXList>" +
                                           symptomRow("Z1", "头痛", "TT") + symptomRow("Z2", "发热", "FR") +
                                           symptomRow("Z3", "偏头痛", "PTT") + symptomRow("Z4", "咳嗽", "ks") +
                                           "</ZZXXList>"));
    auto list = std::make_shared<ZZBKViewController>();
    showOver(std::make_shared<pf::ViewController>(), list);
    ASSERT_TRUE(waitFor([&] { return list->tableView()->numberOfSections() == 4; }));
    // One letter for each section that has rows, in alphabetical order with "#" last. The cells
    // follow the same order: FR, PTT, TT, then ks.
    EXPECT_EQ(list->sectionIndexTitles(*list->tableView()), (std::vector<std::string>{"F", "P", "T", "#"}));
    EXPECT_EQ(visibleCellTexts(*list->tableView()), (std::vector<std::string>{"发热", "偏头痛", "头痛", "咳嗽"}));
    shoot("encyclopedia-symptoms");

    auto& field = list->searchBar()->textField();
    ASSERT_TRUE(tap(field));
    ASSERT_TRUE(type(field, "头痛"));
    drain();
    auto& results = list->searchDisplayController()->searchResultsTableView();
    // The search matches inside a name, so 偏头痛 is found by 头痛 as well. The hits keep the order of
    // the list, P before T, which makes row 1 below 头痛 with the number Z1.
    EXPECT_EQ(visibleCellTexts(results), (std::vector<std::string>{"偏头痛", "头痛"}));
    shoot("encyclopedia-symptom-search");
    ASSERT_TRUE(selectRow(results, pf::IndexPath{0, 1}));
    drain();
    // Gives null if another screen is on top, which the next line turns into a failure before the
    // page is used.
    auto* page = dynamic_cast<ZZBKDetailViewController*>(nav->topViewController().get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ZZBH(), "Z1");
    EXPECT_EQ(page->ZZMC(), "头痛");

    // Back on the list the search is still on, and the bar stays away from its field: the
    // search can be changed and ended.
    ASSERT_TRUE(goBack(window()));
    // Lets the time of the way back pass before the stack, the bar and the layout are looked at.
    advance(1);
    ASSERT_EQ(nav->topViewController().get(), list.get());
    // While the search is on, the navigation bar is hidden. Were it shown again on return, it
    // could cover the field that the next steps tap.
    EXPECT_TRUE(nav->isNavigationBarHidden());
    // The layout check covers the whole window. A finding fails the test if it is on this list's
    // screen and names a search bar; others are passed over here.
    for (const auto& finding : pf::driver::checkLayout(window()))
        EXPECT_EQ(finding.screenClass == "ZZBKViewController" && finding.view.find("SearchBar") != std::string::npos,
                  false)
            << pf::driver::describeFinding(finding);
    shoot("encyclopedia-symptom-search-back");
    EXPECT_TRUE(tap(field)) << "a finger reaches the field";
    EXPECT_TRUE(field.isFirstResponder());
    auto* cancel = button("取消");
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(tap(*cancel));
    drain();
    // Cancelling must undo all three parts of the search state: the active flag, the hidden
    // navigation bar and the typed text.
    EXPECT_FALSE(list->searchDisplayController()->isActive());
    EXPECT_FALSE(nav->isNavigationBarHidden()) << "the bar comes back when the search ends";
    EXPECT_EQ(field.text(), "");
}

TEST_F(EncyclopediaScreensTest, ASymptomListThatCannotBeHadSaysSoAndStaysEmpty) {
    // An HTTP error with an empty body, so there is nothing to parse and the failure must come
    // from the status or the missing body.
    op.onSoap("GetZZBKList", "", 500);
    auto list = std::make_shared<ZZBKViewController>();
    showOver(std::make_shared<pf::ViewController>(), list);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    // No section at all, rather than sections without rows, so the index at the side has no
    // letters to show either.
    EXPECT_EQ(list->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(list->sectionIndexTitles(*list->tableView()).empty());
}

TEST_F(EncyclopediaScreensTest, AStatusTheSymptomRepliesCarryIsNotReadAndTheirRecordsShow) {
    // The encyclopedia's replies carry no verdict: a status beside the symptoms, with words or
    // without, is neither a refusal nor words to tell.
    op.onSoap("GetZZBKList", soapReply("GetZZBKList", statusBlock(1, "查询失败") + "<GXSJ>2016-06-01</GXSJ><ZZXXList>" +
                                                          symptomRow("Z1", "头痛", "TT") + "</ZZXXList>"));
    auto list = std::make_shared<ZZBKViewController>();
    showOver(std::make_shared<pf::ViewController>(), list);
    // The code 1 does not stop the row from showing. In the load failure tests the same code with
    // "SoapHeader 验证失败" does end the load, so the code alone does not decide.
    ASSERT_TRUE(waitFor([&] { return list->tableView()->numberOfSections() == 1; }));
    drain();
    // Cells are made during layout, so without this pass the text might not yet be in the view
    // tree when it is searched for.
    window().layoutIfNeeded();
    EXPECT_NE(findByText(*list->view(), "头痛"), nullptr);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{});

    // IsSC is 1 here because a page built from a missing record counts as not collected. A page
    // that dropped the record over its status would thus fail on the flag as well as on the text.
    const std::string record = "<ZZXXModel><JJ>别的症状</JJ><IsSC>1</IsSC></ZZXXModel>";
    // Three shapes of status: a positive code with words, a negative code without words, and words
    // without a code. None may hide the record or be told as a toast.
    for (const std::string& status : {statusBlock(2, "症状已下线"), statusBlock(-3, ""), std::string("<Status><ReturnMsg>成功</ReturnMsg></Status>")}) {
        op.onSoap("GetZZXXModel", soapReply("GetZZXXModel", status + record));
        pf::Toast::resetForTesting();
        auto page = std::make_shared<ZZBKDetailViewController>();
        page->setZZBH("ZZ0003");
        page->setZZMC("咳嗽");
        showOver(std::make_shared<pf::ViewController>(), page);
        ASSERT_TRUE(waitFor([&] { return page->shareView() != nullptr; })) << status;
        drain();
        EXPECT_NE(findByText(*page->view(), "别的症状"), nullptr) << status;
        EXPECT_EQ(page->isCollect(), 1) << status;
        EXPECT_EQ(toastTexts(), std::vector<std::string>{}) << status;
    }
}

TEST_F(EncyclopediaScreensTest, TheSymptomPageShowsItsSectionsAndOpensThemOneByOne) {
    // JJ holds escaped HTML, which is markup again once the XML is parsed. The empty sections come
    // in three ways: the text "(null)", the text "<null>", and a field left out. All of them must
    // end as the same 29 spaces.
    auto page = openSymptom("<JJ>&lt;p&gt;&lt;font color=\"red\" size=\"7\"&gt;第一段&lt;/font&gt;&lt;/p&gt;&lt;p&gt;第二段&lt;/p&gt;"
                            "</JJ><BY>(null)</BY><FZ>&lt;null&gt;</FZ><IsSC>0</IsSC>");
    auto* content = page->detailView();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(nav->topViewController()->title(), "头痛");
    // 概述's paragraphs without markup, in 14-point grey; empty texts are 29 spaces.
    const auto& text = *content->content(0)->attributedText();
    EXPECT_EQ(text.string().find('<'), std::string::npos);
    EXPECT_NE(text.string().find("第一段"), std::string::npos);
    EXPECT_NE(text.string().find("第二段"), std::string::npos);
    const auto look = text.attributesAt(0);
    EXPECT_EQ(look.font->pointSize(), 14);
    EXPECT_TRUE(colorsNear(*look.foregroundColor, pf::Color::rgb(101, 101, 101)));
    for (int i : {1, 2, 3}) EXPECT_EQ(content->content(i)->attributedText()->string(), std::string(29, ' ')) << i;
    shoot("encyclopedia-symptom-page");

    // Frames are stale after a tap until the next layout, so the pass runs before the frame is
    // read. bottom() goes through top() and is covered by the same pass.
    const auto top = [&](pf::View* v) {
        content->layoutIfNeeded();
        return v->frame().y();
    };
    const auto bottom = [&](pf::View* v) { return top(v) + v->frame().height(); };
    EXPECT_FALSE(content->content(0)->isHidden());
    // The first section starts open, and the next header stands 10 points under its text.
    EXPECT_DOUBLE_EQ(top(content->header(1)), bottom(content->content(0)) + 10);
    // 概述 closed: 病因 10 points under its empty text.
    ASSERT_TRUE(tapInWindow(content->header(0)));
    // The height below is read straight from the frame, not through top() or bottom(), so the
    // layout has to be forced here.
    content->layoutIfNeeded();
    EXPECT_TRUE(content->content(0)->isHidden());
    // Hiding is not enough: a hidden view keeps its frame, and the following header would stay far
    // below. The height must fall to zero for the sections to close up.
    EXPECT_DOUBLE_EQ(content->content(0)->frame().height(), 0);
    EXPECT_DOUBLE_EQ(top(content->header(1)), bottom(content->content(0)) + 10);
    // 病因 opened: its text 15 under its header, 预防 15 under the text.
    ASSERT_TRUE(tapInWindow(content->header(1)));
    EXPECT_FALSE(content->content(1)->isHidden());
    EXPECT_DOUBLE_EQ(top(content->content(1)), bottom(content->header(1)) + 15);
    EXPECT_DOUBLE_EQ(top(content->header(2)), bottom(content->content(1)) + 15);
    // A lower bound: the scroll area must reach at least 40 points past the last text, or the end
    // of the page could not be scrolled into view.
    EXPECT_GE(content->scrollView()->contentSize().height, bottom(content->content(3)) + 40);
}

TEST_F(EncyclopediaScreensTest, CollectingSwitchesTheFlagOnTheServersWordAndTellsTheDelegate) {
    signIn();
    // sentSFSC is the state before the tap, "1" for collected, not the state wanted. The icon is
    // the one after the answer: it changes on success and stays on a refusal. The text "false" is
    // there because a non-empty string might pass for true.
    const struct {
        const char* what;
        const char* isSC;  // nullptr: absent
        const char* reply;
        const char* sentSFSC;
        const char* toast;
        const char* icon;
    } cases[] = {
        {"uncollect", "1", R"({"success":true})", "1", "取消收藏成功", "news_collect"},
        {"collect without IsSC", nullptr, R"({"success":true})", "0", "收藏成功", "news_collect_click"},
        {"refused", "0", R"({"success":false})", "0", "网络不给力", "news_collect"},
        {"success not a boolean", "0", R"({"success":"false"})", "0", "网络不给力", "news_collect"},
    };
    for (const auto& c : cases) {
        auto delegate = std::make_shared<CountingDelegate>();
        op.onJson("InforCollect", c.reply);
        // Drops the requests recorded for the case before, so that exactly one InforCollect
        // request can be asked for below. The page is opened afterwards and makes its own.
        server.clear();
        auto page = openSymptom(std::string("<JJ>x</JJ>") + (c.isSC ? std::string("<IsSC>") + c.isSC + "</IsSC>" : ""),
                                delegate);
        ASSERT_NE(page->shareView(), nullptr) << c.what;
        const std::string toastsBefore = lastToast();
        ASSERT_TRUE(tapInWindow(page->shareView()->collectButton())) << c.what;
        // Waits on the delegate because it is told in all four cases, whether the server agreed or
        // not. Waiting for a change of the flag would not end on a refusal.
        ASSERT_TRUE(waitFor([&] { return delegate->told == 1; })) << c.what;
        const auto sent = op.requestsFor("InforCollect");
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0].queryItem("SFSC"), c.sentSFSC) << c.what;
        // XXLB names the kind of entry and XXBH its number. Symptoms go as "3", while the gene
        // pages send "0" and "5" through the same request.
        EXPECT_EQ(sent[0].queryItem("XXLB"), "3") << c.what;
        EXPECT_EQ(sent[0].queryItem("XXBH"), "ZZ0002") << c.what;
        EXPECT_EQ(sent[0].queryItem("user.UserID"), "HY9") << c.what;
        EXPECT_EQ(lastToast(), *c.toast ? std::string(c.toast) : toastsBefore) << c.what;
        EXPECT_EQ(page->shareView()->collectImageName(), c.icon) << c.what;
    }
}

TEST_F(EncyclopediaScreensTest, ASecondCollectTapWhileTheFirstIsOutIsIgnored) {
    signIn();
    // The delay of 1.0 keeps the first request out while the second tap is made. An immediate
    // answer would free the button before that tap.
    op.onJson("InforCollect", R"({"success":true})", 200, 1.0);
    auto page = openSymptom("<JJ>x</JJ><IsSC>0</IsSC>");
    ASSERT_TRUE(tapInWindow(page->shareView()->collectButton()));
    // The result is left unchecked, since a button that takes no touches may refuse the tap. What
    // matters is the number of requests below.
    tapInWindow(page->shareView()->collectButton());
    ASSERT_TRUE(waitFor([&] { return page->isCollect() == 1; }));
    EXPECT_EQ(op.requestsFor("InforCollect").size(), 1u);
    EXPECT_TRUE(tapInWindow(page->shareView()->collectButton()));  // usable again
    // The flag goes back from 1 to 0, which shows that the block on the button was lifted after
    // the first answer and that the second request is a new one.
    ASSERT_TRUE(waitFor([&] { return page->isCollect() == 0; }));
    EXPECT_EQ(op.requestsFor("InforCollect").back().queryItem("SFSC"), "1");
}

TEST_F(EncyclopediaScreensTest, CollectingSignedOutOpensTheSignInAndSendsNothing) {
    auto page = openSymptom("<JJ>x</JJ><IsSC>0</IsSC>");
    ASSERT_TRUE(tapInWindow(page->shareView()->collectButton()));
    // The sign-in, told to come back here ("2"): the account keeps that code.
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "AccountDoors::openSignIn");
    const auto signIns = door_fakes::callsOf("AccountDoors::openSignIn");
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0].arguments, (std::vector<std::string>{"?", "2"}));
    // The sign-in is asked for before anything is sent, so no collect request goes out without a
    // member.
    EXPECT_TRUE(op.requestsFor("InforCollect").empty());
}

TEST_F(EncyclopediaScreensTest, ADetailReplyWithoutItsRecordBuildsAnEmptyPageAndOneThatIsNoReplyFails) {
    // With its record the page has its content and its bar.
    auto shown = openSymptom("<JJ>x</JJ><IsSC>0</IsSC>");
    // The control for the failures below: it proves that 收藏 can be found when the bar is there, so
    // finding nothing later means that the bar is missing.
    EXPECT_NE(shown->detailView(), nullptr);
    EXPECT_NE(shown->shareView(), nullptr);
    EXPECT_NE(findByText(*shown->view(), "收藏"), nullptr);
    // Unlike openSymptom this does not wait, because the callers expect different ends: a built
    // page in one loop, a failure toast in the other. The toasts are cleared so that a failure of
    // the reply before is not taken for this one.
    const auto open = [&](const std::string& reply) {
        op.onSoap("GetZZXXModel", reply);
        pf::Toast::resetForTesting();
        auto page = std::make_shared<ZZBKDetailViewController>();
        page->setZZBH("ZZ0001");
        page->setZZMC("发热");
        showOver(std::make_shared<pf::ViewController>(), page);
        return page;
    };
    // A reply of the method without the record: the page from a missing record, its sections
    // empty, not collected.
    for (const std::string& inner : {statusBlock(0, "成功"), std::string()}) {
        auto page = open(soapReply("GetZZXXModel", inner));
        ASSERT_TRUE(waitFor([&] { return page->shareView() != nullptr; })) << inner;
        EXPECT_EQ(page->isCollect(), 0);
        EXPECT_EQ(page->detailView()->content(0)->attributedText()->string(), std::string(29, ' '));
        EXPECT_EQ(toastTexts(), std::vector<std::string>{});
    }
    // No reply of the method at all: the failure, without content or bar.
    const std::string whole = symptomDetail("<JJ>x</JJ><IsSC>0</IsSC>");
    // A page that is no SOAP reply, and a real reply cut in half so that its closing tags are
    // gone. Both must count as failures, not as a reply whose record is missing.
    for (const std::string& reply : {std::string("<html/>"), whole.substr(0, whole.size() / 2)}) {
        auto page = open(reply);
        ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; })) << reply;
        EXPECT_EQ(page->detailView(), nullptr);
        EXPECT_EQ(page->shareView(), nullptr);
        EXPECT_EQ(findByText(*page->view(), "收藏"), nullptr);
    }
}

TEST_F(EncyclopediaScreensTest, ShareOpensTheSheetOnlyForALinkAndTheButtonWorksAgainEitherWay) {
    auto kit = pf::InProcessShareKit::installed();
    const struct {
        const char* reply;
        bool sheet;
    } cases[] = {{R"({"success":true,"URL":"http://s.example/zz"})", true},
                 {R"({"success":true})", false},
                 {R"({"success":false,"URL":"http://s.example/zz"})", false}};
    auto page = openSymptom("<JJ>x</JJ>");
    // The kit keeps the sheets it has shown, so the expected number is carried along: it goes up
    // for the case with a link and must stand still for the others.
    std::size_t sheets = 0;
    for (const auto& c : cases) {
        op.onJson("ShareLink", c.reply);
        ASSERT_TRUE(tapInWindow(page->shareView()->shareButton())) << c.reply;
        // The button takes touches again once the answer is handled, with or without a sheet. This
        // makes it the one signal that fits all three cases.
        ASSERT_TRUE(waitFor([&] { return page->shareView()->shareButton()->isUserInteractionEnabled(); })) << c.reply;
        drain();
        if (c.sheet) {
            ASSERT_EQ(kit->sheets().size(), ++sheets) << c.reply;
            EXPECT_EQ(kit->sheets().back().text, ",http://s.example/zz");
            EXPECT_EQ(kit->sheets().back().defaults.title, "头痛");
            EXPECT_EQ(kit->sheets().back().targets.size(), 10u);
            // Closes the sheet so that the page's share button can be tapped for the next case.
            kit->closeSheet();
            drain();
        } else {
            // The third case does carry a URL, but success is false, so the link must not be used.
            EXPECT_EQ(kit->sheets().size(), sheets) << c.reply;
            EXPECT_EQ(lastToast(), "网络不给力") << c.reply;
        }
    }
}

}  // namespace
