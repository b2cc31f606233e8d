// The sport encyclopedia as a person meets it: the categories kept for a visit without
// network, a category's sports and the search page by page, a sport's page with its calories,
// collect and share, against the operator stub in a fresh home.
#include <gtest/gtest.h>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKFLViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKSearchViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKViewController.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// Builds one entry of a reply. The fragment is joined as plain text with no escaping, so a name
// holding < or & would break the XML. An empty kind leaves out the YDLB element altogether instead
// of sending an empty one, which is how the category rows below are made.
std::string sportRow(const std::string& number, const std::string& name, const std::string& kind = "") {
    return "<BK_YDFL><YDBH>" + number + "</YDBH><MC>" + name + "</MC><TPLJ></TPLJ>" +
           (kind.empty() ? "" : "<YDLB>" + kind + "</YDLB>") + "</BK_YDFL>";
}
// With no rows the list element is still present but closed at once. That is a different reply
// from soapReply(method, ""), where the list element is missing too, and the tests below use both
// forms of emptiness.
std::string sportList(const std::string& method, const std::string& rows) {
    return soapReply(method, rows.empty() ? std::string("<YDFLList/>") : "<YDFLList>" + rows + "</YDFLList>");
}
// Numbers run from "from" upwards: from 1 with a count of 3 gives S1, S2 and S3, named 运动1 to 运动3.
// The default kind "2" is the one that opens a sport's page when its row is tapped in the search
// results.
std::string sportPage(const std::string& method, int from, int count, const std::string& kind = "2") {
    std::string rows;
    for (int i = from; i < from + count; ++i) rows += sportRow("S" + std::to_string(i), "运动" + std::to_string(i), kind);
    return sportList(method, rows);
}
// Expected request text for one page of a search, built with the service's own helpers so that it
// carries the same encoding as the request. The tests look for it inside the recorded body, so
// keyword, page number and page size of 20 must agree together.
std::string pagedKeyword(const std::string& keyword, int page) {
    return BaiKeNetworkService::searchString(
        BaiKeNetworkService::plainText({{"Keyword", keyword}, {"PageIndex", std::to_string(page), true}, {"PageSize", "20", true}}),
        "GetYDJGList");
}
// Takes the record's fields as ready XML, so a test can leave a field out as well as set it.
std::string sportRecord(const std::string& fields) {
    return soapReply("GetYDXXModel", "<YDXXModel>" + fields + "</YDXXModel>");
}

// Opens the encyclopedia screens one at a time and remembers the stack the latest one stands on.
// Replies have to be registered before a screen is opened, because the screens ask the service on
// their own once shown.
class SportEncyclopediaTest : public ScreenTest {
protected:
    // Puts a plain controller beneath the screen, so goBack() has somewhere to return to and a
    // freshly opened stack counts two controllers. Setters that steer the first request, such as
    // the keyword or the sport's number, are called before this.
    template <class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen) {
        nav_ = showOver(std::make_shared<pf::ViewController>(), screen);
        return screen;
    }
    // Registers the record first, then opens the page for the fixed number "YD7", which the
    // collect test expects to find again in its request.
    std::shared_ptr<YDBKDetailViewController> openSport(const std::string& fields) {
        op.onSoap("GetYDXXModel", sportRecord(fields));
        auto page = std::make_shared<YDBKDetailViewController>();
        page->setYDXXBH("YD7");
        page->setBarTitle("跑步");
        return open(page);
    }
    // False means the text field could not be tapped. True says no more than that the text was
    // entered and return pressed: a refused search returns true as well, so the caller must check
    // the toast or the stack.
    bool search(pf::SearchBar& bar, const std::string& text) {
        if (!tap(bar.textField())) return false;
        bar.setText(text);
        pressReturn(bar.textField());
        drain();
        return true;
    }
    // Replaced at each open(), so after a second screen is opened it no longer leads to the first
    // one's stack.
    std::shared_ptr<pf::NavigationController> nav_;
};

TEST_F(SportEncyclopediaTest, CategoriesAreKeptForAVisitWithoutNetwork) {
    // Reads the defaults anew at each call, so the checks below see the list as it stands then,
    // not a copy taken at the start.
    auto stored = [] { return pf::UserDefaults::standard().objectForKey("ydbk_fl_dataarray"); };
    // First visit without network: the toast over an empty list.
    op.onSoap("GetYDFLList", "", 500);
    auto screen = open(std::make_shared<YDBKViewController>());
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    // Nothing has been kept yet in the fresh home, so the failed visit has no list to fall back
    // on.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(goBack(window()));
    drain();
    // A reply of one category shows it and keeps a list of one.
    op.onSoap("GetYDFLList", sportList("GetYDFLList", sportRow("1", "球类运动")));
    screen = open(std::make_shared<YDBKViewController>());
    ASSERT_TRUE(waitFor([&] { return screen->tableView()->numberOfRowsInSection(0) == 1; }));
    // Guards the dereferences that follow: the value may be absent or may be something other than
    // an array.
    ASSERT_TRUE(stored() && stored()->array());
    EXPECT_EQ(stored()->array()->size(), 1u);
    ASSERT_TRUE(goBack(window()));
    drain();
    // A reply without categories (a result that holds nothing at all among them) leaves the
    // screen empty and the kept list as it was.
    for (const std::string& inner : {statusBlock(0, "成功"), std::string()}) {
        op.onSoap("GetYDFLList", soapReply("GetYDFLList", inner));
        // The first visit's failure toast would otherwise still be the last one and spoil the
        // check for silence.
        pf::Toast::resetForTesting();
        screen = open(std::make_shared<YDBKViewController>());
        // There is no visible change to wait for here, since a new screen has no rows before its
        // reply either. Running the loop until idle makes sure the reply was handled before the
        // emptiness is judged.
        pf::OutsideWork::runMainLoopUntilIdle();
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
        EXPECT_EQ(lastToast(), "");
        EXPECT_EQ(stored()->array()->size(), 1u);
        ASSERT_TRUE(goBack(window()));
        drain();
    }
    // A reply cut off is no answer: told, the kept categories shown.
    const std::string whole = sportList("GetYDFLList", sportRow("2", "水上运动"));
    // The cut reply carries category "2" while the kept list holds "1". One row alone would fit
    // either of them; the name read on the last visit shows that the old entry survived.
    op.onSoap("GetYDFLList", whole.substr(0, whole.size() / 2));
    screen = open(std::make_shared<YDBKViewController>());
    // The loop above reset the toasts and ended in silence, so this text can come from the cut
    // reply alone.
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(stored()->array()->size(), 1u);
    ASSERT_TRUE(goBack(window()));
    drain();
    // Without network again: the kept categories, and a tap opens the category's sports.
    op.onSoap("GetYDFLList", "", 500);
    // Registered before the tap, as the category's screen asks for its sports as soon as it is
    // pushed.
    op.onSoap("GetYDInfoList", sportPage("GetYDInfoList", 1, 3));
    screen = open(std::make_shared<YDBKViewController>());
    // Waits for the row and not for the toast, because the visit before ended with the same
    // failure text and no reset lies between.
    ASSERT_TRUE(waitFor([&] { return screen->tableView()->numberOfRowsInSection(0) == 1; }));
    EXPECT_EQ(visibleCellTexts(*screen->tableView()), (std::vector<std::string>{"球类运动"}));
    ASSERT_TRUE(selectRow(*screen->tableView(), {0, 0}));
    drain();
    // The raw pointer is borrowed from the stack and stays usable while the screen is on it. The
    // cast also proves which kind of screen the tap pushed.
    auto* sports = dynamic_cast<YDBKFLViewController*>(nav_->topViewController().get());
    ASSERT_NE(sports, nullptr);
    // Number and title both come from the tapped row, so the kept entry holds enough to open its
    // category without a new category reply.
    EXPECT_EQ(sports->YDBH(), "1");
    EXPECT_EQ(sports->title(), "球类运动");
    ASSERT_TRUE(waitFor([&] { return sports->tableView()->numberOfRowsInSection(0) == 3; }));
    shoot("YDBKFLViewController");
}

TEST_F(SportEncyclopediaTest, TheSearchPagesOnOnlyWhenAPageBringsRowsAndOpensByKind) {
    // Answers by what the request asks: page 1 of the keyword with its blanks brings three rows,
    // while page 2, or a trimmed keyword, gets an empty list. The three rows further down
    // therefore also prove that the blanks were sent. Their order matters for the taps: row 0 is
    // of kind 1, row 1 of kind 2 and row 2 of kind 3.
    op.onSoap("GetYDJGList", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        const std::string body = r.bodyText();
        if (body.find(pagedKeyword(" 跑步 ", 1)) != std::string::npos)
            return OperatorStub::Reply{sportList("GetYDJGList", sportRow("3", "跑步", "1") + sportRow("S1", "慢跑", "2") +
                                                                    sportRow("X", "未知", "3"))};
        return OperatorStub::Reply{sportList("GetYDJGList", "")};
    });
    op.onSoap("GetYDFLList", sportList("GetYDFLList", sportRow("1", "有氧运动")));
    auto home = open(std::make_shared<YDBKViewController>());
    // A text of blanks is refused; one with blanks around is sent as typed.
    ASSERT_TRUE(search(*home->searchBar(), "   "));
    EXPECT_EQ(lastToast(), "请输入内容");
    // The root and the home screen: the refused text pushed no results.
    EXPECT_EQ(nav_->viewControllers().size(), 2u);
    ASSERT_TRUE(search(*home->searchBar(), " 跑步 "));
    auto* results = dynamic_cast<YDBKSearchViewController*>(nav_->topViewController().get());
    ASSERT_NE(results, nullptr);
    // The search bar is emptied once the results open, so coming back does not show the old
    // keyword.
    EXPECT_EQ(home->searchBar()->text(), "");
    // The reference outlives the pushes below, since the results screen stays on the stack beneath
    // the screens it opens.
    auto& table = *results->tableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 3; }));
    shoot("YDBKSearchViewController");

    pullUp(table);  // page 2: nothing
    ASSERT_TRUE(waitFor([&] { return results->footer()->titleForState(pf::RefreshState::Refreshing) == "没有啦..."; }));
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    // The end text is temporary. After a second on the test clock the footer has its usual text
    // back, and the list can be pulled again.
    advance(1);
    drain();
    EXPECT_EQ(results->footer()->titleForState(pf::RefreshState::Refreshing), "正在刷新...");
    pullUp(table);  // page 2 again
    // Three requests are page 1, the empty page 2 and page 2 once more. Had the empty page been
    // counted, the last request would ask for page 3 and the keyword check below would fail.
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("GetYDJGList").size() == 3; }));
    EXPECT_NE(op.requestsFor("GetYDJGList").back().bodyText().find(pagedKeyword(" 跑步 ", 2)), std::string::npos);
    // Lets the third reply settle before rows are tapped, so no reload runs in the middle of a
    // selection.
    pf::OutsideWork::runMainLoopUntilIdle();

    // The unknown kind does nothing; a category and a sport open their screens.
    ASSERT_TRUE(selectRow(table, {0, 2}));
    drain();
    EXPECT_EQ(nav_->topViewController().get(), results);
    ASSERT_TRUE(selectRow(table, {0, 1}));
    drain();
    auto* sport = dynamic_cast<YDBKDetailViewController*>(nav_->topViewController().get());
    ASSERT_NE(sport, nullptr);
    // For kind 2 the row's number becomes the sport's number; for kind 1, further down, it becomes
    // the category's.
    EXPECT_EQ(sport->YDXXBH(), "S1");
    ASSERT_TRUE(goBack(window()));
    drain();
    ASSERT_TRUE(selectRow(table, {0, 0}));
    drain();
    auto* category = dynamic_cast<YDBKFLViewController*>(nav_->topViewController().get());
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->YDBH(), "3");
}

TEST_F(SportEncyclopediaTest, ASearchWithoutResultsSaysSoAndAQuoteOrBackslashArrivesWhole) {
    // An empty list, a result that holds nothing at all, a status the service never sets as a
    // verdict: each is a search that found nothing.
    for (const std::string& reply : {sportList("GetYDJGList", ""), soapReply("GetYDJGList", ""),
                                     soapReply("GetYDJGList", statusBlock(1, "查询失败"))}) {
        SCOPED_TRACE(reply);
        op.onSoap("GetYDJGList", reply);
        // Each pass compares the whole list of toasts, so those of the pass before must be gone.
        pf::Toast::resetForTesting();
        auto results = std::make_shared<YDBKSearchViewController>();
        // The keyword is the five characters a, quote, b, backslash, c. It is set directly on the
        // results screen, so the home screen's search bar plays no part here.
        results->setGjz("a\"b\\c");
        open(results);
        ASSERT_TRUE(waitFor([&] { return lastToast() == "没有数据"; }));
        EXPECT_EQ(results->footer()->titleForState(pf::RefreshState::Refreshing), "没有啦...");
        // Compares the full list, not just the last toast, so a second message or a failure toast
        // beside it would be noticed.
        EXPECT_EQ(toastTexts(), std::vector<std::string>{"没有数据"});
        EXPECT_EQ(results->title(), "a\"b\\c");
        EXPECT_NE(op.requestsFor("GetYDJGList").back().bodyText().find(pagedKeyword("a\"b\\c", 1)), std::string::npos);
        ASSERT_TRUE(goBack(window()));
        drain();
    }
    // A category without sports ends its list at once, without a message.
    op.onSoap("GetYDInfoList", soapReply("GetYDInfoList", ""));
    pf::Toast::resetForTesting();
    auto sports = std::make_shared<YDBKFLViewController>();
    sports->setYDBH("FL1");
    open(sports);
    // The footer is the sole sign that the reply was handled, as this list ends without a toast
    // and its row count is zero from the start.
    ASSERT_TRUE(waitFor([&] { return sports->footer()->titleForState(pf::RefreshState::Refreshing) == "没有啦..."; }));
    EXPECT_EQ(toastTexts(), std::vector<std::string>{});
    EXPECT_EQ(sports->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(SportEncyclopediaTest, AReplyThatIsNoSportReplyIsAFailureNotAnEmptyList) {
    const std::string gateway = "<html><body>502 Bad Gateway</body></html>";
    // A well-formed reply with one row. Its first half still begins like a proper answer, so it
    // checks that a reply is read to its end before it counts.
    const std::string whole = sportList("GetYDJGList", sportRow("2", "游泳"));
    // A search page, answered by a gateway or cut off halfway: the failure toast, not
    // "没有数据" nor "没有啦...", and no page counted.
    for (const std::string& reply : {gateway, whole.substr(0, whole.size() / 2)}) {
        SCOPED_TRACE(reply);
        pf::Toast::resetForTesting();
        op.onSoap("GetYDJGList", reply);
        auto results = std::make_shared<YDBKSearchViewController>();
        results->setGjz("跑步");
        open(results);
        ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
        EXPECT_NE(results->footer()->titleForState(pf::RefreshState::Refreshing), "没有啦...");
        // The page count stays at its starting value, so the failed page is not skipped by a later
        // load.
        EXPECT_EQ(results->pageIndex(), 0);
        ASSERT_TRUE(goBack(window()));
        drain();
    }
    // The categories: the kept list, as on a visit without network.
    op.onSoap("GetYDFLList", sportList("GetYDFLList", sportRow("1", "有氧运动")));
    auto home = open(std::make_shared<YDBKViewController>());
    ASSERT_TRUE(waitFor([&] { return home->tableView()->numberOfRowsInSection(0) == 1; }));
    ASSERT_TRUE(goBack(window()));
    drain();
    op.onSoap("GetYDFLList", gateway);
    home = open(std::make_shared<YDBKViewController>());
    ASSERT_TRUE(waitFor([&] { return home->tableView()->numberOfRowsInSection(0) == 1; }));
    EXPECT_EQ(visibleCellTexts(*home->tableView()), (std::vector<std::string>{"有氧运动"}));    shoot("YDBKViewController-unreadable-reply");
}

TEST_F(SportEncyclopediaTest, ASportShowsItsCaloriesAndCollectsByItsFlag) {
    // Amount and unit are joined on each side of the slash: 100 with 大卡 and 30 with 分钟 give
    // "100大卡/30分钟". Missing units simply drop out and leave "100/30", with the slash kept.
    const struct {
        const char* units;
        const char* shown;
    } calories[] = {{"<RLDW>大卡</RLDW><SJDW>分钟</SJDW>", "100大卡/30分钟"}, {"", "100/30"}};
    for (const auto& c : calories) {
        auto page = openSport(std::string("<MC>跑步</MC><RL>100</RL><SJ>30</SJ>") + c.units +
                              "<ZYSX>跑步前做好热身，循序渐进。</ZYSX><IsSC>0</IsSC>");
        // The share view appears once a record has been read, so the tests wait for it as the sign
        // that the page is filled and its buttons can be tapped.
        ASSERT_TRUE(waitFor([&] { return page->shareView() != nullptr; }));
        EXPECT_EQ(page->caloriesLabel()->text(), c.shown);
        EXPECT_EQ(page->nameLabel()->text(), "跑步");
        if (std::string(c.units).empty()) shoot("YDBKDetailViewController");
        ASSERT_TRUE(goBack(window()));
        drain();
    }

    signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
    op.onJson("InforCollect", R"({"success":true})");
    // The flag from the record is sent back unchanged as SFSC: "1" sends 1 and "2" sends 2. Both
    // end as not collected. A "2" has no image name at first, yet it takes the same path as "1"
    // when tapped.
    const struct {
        const char* flag;
        const char* image;
        const char* sent;
    } flags[] = {{"1", "news_collect_click", "1"}, {"2", "", "2"}};
    for (const auto& f : flags) {
        // Drops the requests recorded so far, so the count of one below belongs to this pass.
        server.clear();
        auto page = openSport(std::string("<MC>跑步</MC><IsSC>") + f.flag + "</IsSC>");
        ASSERT_TRUE(waitFor([&] { return page->shareView() != nullptr; }));
        EXPECT_EQ(page->shareView()->collectImageName(), f.image);
        ASSERT_TRUE(tap(*page->shareView()->collectButton()));
        // Both conditions are needed: on the second pass the toast text may still be that of the
        // first, while the flag belongs to the new page.
        ASSERT_TRUE(waitFor([&] { return page->isCollect() == 0 && lastToast() == "取消收藏成功"; })) << f.flag;
        const auto sent = op.requestsFor("InforCollect");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].queryItem("SFSC"), f.sent);
        EXPECT_EQ(sent[0].queryItem("XXLB"), "4");
        EXPECT_EQ(sent[0].queryItem("XXBH"), "YD7");
        EXPECT_EQ(page->shareView()->collectImageName(), "news_collect");
        ASSERT_TRUE(goBack(window()));
        drain();
    }
}

TEST_F(SportEncyclopediaTest, ARefusedCollectIsToldWithTheServersWordsAndKeepsTheFlag) {
    // The sign-out goes through a faked door that does what the account would do and records the
    // call. The count of these calls is what the cases below compare.
    door_fakes::answer("AccountDoors::signOut", [] {
        signOutAsTheAccountDoes();
        return std::any();
    });
    // The collect call is one of the JSON APIs: "success" false is a refusal told with its
    // words when they are text; any other reply without "success" true is none, told with the
    // page's text; a lost sign-in is told once and signs the member out.
    const struct {
        // One reply of the collect call, the single toast it must lead to, and whether it ends the
        // sign-in. The number 12345 is not text and the string "true" is not the boolean, so both
        // cases end with the page's own message.
        const char* reply;
        const char* told;
        bool signsOut;
    } cases[] = {{R"({"success":false,"error":"该运动已收藏"})", "该运动已收藏", false},
                 {R"({"success":false,"message":"服务暂停，请稍后再试"})", "服务暂停，请稍后再试", false},
                 {R"({"success":false,"error":12345})", "网络不给力", false},
                 {R"({"success":false})", "网络不给力", false},
                 {R"({"success":"true","error":"出错了"})", "网络不给力", false},
                 {"{}", "网络不给力", false},
                 {"null", "网络不给力", false},
                 {R"({"success":false,"ReturnSuccess":-1,"ReturnMsg":"登录已失效，请重新登录"})", "登录已失效，请重新登录",
                  true}};
    for (const auto& c : cases) {
        const char* reply = c.reply;
        SCOPED_TRACE(reply);
        // Signs in on each pass, because a case that signs the member out would leave the next one
        // without an account.
        signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
        // Calls add up over the passes, so the check below compares with the count before the tap:
        // unchanged for the first seven cases, one more for the eighth.
        const std::size_t signOuts = door_fakes::callsOf("AccountDoors::signOut").size();
        op.onJson("InforCollect", reply);
        auto page = openSport("<MC>跑步</MC><IsSC>0</IsSC>");
        ASSERT_TRUE(waitFor([&] { return page->shareView() != nullptr; }));
        pf::Toast::resetForTesting();
        ASSERT_TRUE(tap(*page->shareView()->collectButton()));
        ASSERT_TRUE(waitFor([&] { return lastToast() == c.told; }));
        // The expected toast has already come. Running on until idle gives a second one the chance
        // to appear before the full list is compared.
        pf::OutsideWork::runMainLoopUntilIdle();
        EXPECT_EQ(toastTexts(), std::vector<std::string>{c.told});
        EXPECT_EQ(door_fakes::callsOf("AccountDoors::signOut").size(), signOuts + (c.signsOut ? 1 : 0));
        // The record came with IsSC 0, and the refusal must leave both flag and image at that
        // state.
        EXPECT_EQ(page->isCollect(), 0);
        EXPECT_EQ(page->shareView()->collectImageName(), "news_collect");
        // The button must take taps again after a refusal, or the member could not try a second
        // time.
        EXPECT_TRUE(page->shareView()->collectButton()->isUserInteractionEnabled());
        ASSERT_TRUE(goBack(window()));
        drain();
    }
}

TEST_F(SportEncyclopediaTest, AReplyWithoutTheRecordLeavesThePageEmptyAndAShareWithoutLinkSaysSo) {
    // A reply without the sport leaves the page empty, without a message (a result that holds
    // nothing at all among them); one cut off is told.
    const std::string whole = soapReply("GetYDXXModel", "<YDXXModel><MC>跑步</MC><IsSC>0</IsSC></YDXXModel>");
    // An empty "told" means silence. The first two replies are complete but hold no record; the
    // third breaks off and counts as a failure.
    const struct {
        std::string reply;
        const char* told;
    } cases[] = {{soapReply("GetYDXXModel", statusBlock(0, "成功")), ""},
                 {soapReply("GetYDXXModel", ""), ""},
                 {whole.substr(0, whole.size() / 2), "网络不给力"}};
    for (const auto& c : cases) {
        op.onSoap("GetYDXXModel", c.reply);
        pf::Toast::resetForTesting();
        auto page = std::make_shared<YDBKDetailViewController>();
        page->setYDXXBH("YD0");
        open(page);
        // The silent cases change nothing that could be waited for, so the loop is run until the
        // reply has been handled.
        pf::OutsideWork::runMainLoopUntilIdle();
        EXPECT_EQ(page->shareView(), nullptr);
        EXPECT_EQ(lastToast(), c.told);
        ASSERT_TRUE(goBack(window()));
        drain();
    }

    // The call itself succeeds, but an empty URL leaves nothing to share and is told like a
    // failure.
    op.onJson("ShareLink", R"({"success":true,"URL":""})");
    pf::Toast::resetForTesting();
    auto shared = openSport("<MC>跑步</MC><IsSC>0</IsSC>");
    ASSERT_TRUE(waitFor([&] { return shared->shareView() != nullptr; }));
    ASSERT_TRUE(tap(*shared->shareView()->shareButton()));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    // The share button is usable again afterwards, and the single tap led to one request without a
    // retry.
    EXPECT_TRUE(shared->shareView()->shareButton()->isUserInteractionEnabled());
    EXPECT_EQ(op.requestsFor("ShareLink").size(), 1u);
}

}  // namespace
