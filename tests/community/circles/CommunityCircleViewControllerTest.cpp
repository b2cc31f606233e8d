// A circle's page as a member uses it: the three lists by tap and swipe with their pulls,
// joining and leaving, 发帖 in and out of the circle, a new topic and a reply coming back to
// the lists, the rows' flags and times, and the profile with its member buttons.
#include "community/circles/CommunityCircleViewController.h"

#include <algorithm>
#include <map>
#include <optional>

#include "doors/AccountDoors.h"
#include "community/circles/CommunityCircleTableViewCell.h"
#include "community/circles/QDCircleDetailViewController.h"
#include "foundation/NSString_time.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/TextField.h"
#include "platform/sdk/PhotoLibrary.h"
#include "tests/community/circles/CircleTestSupport.h"
#include "tests/support/DoorFakeKit.h"
#include "community/circles/ShareData.h"

namespace {

using namespace circletest;
using pf::test::navigationStackClassNames;

// Fixture that serves the circle's pages from a map the tests rewrite as they go, and holds the
// record, the page and the delegate of the latest open(). The usual order is to set up the
// replies, call open(), act, wait with settle(), then read the requests or the lists.
class CirclePageTest : public CircleTest {
protected:
    void SetUp() override {
        CircleTest::SetUp();
        // The reply is built when a request arrives, not when it is registered, so a test can
        // change pages or today between two pulls without registering anything again.
        op.onJson(std::string(kServer) + kPage,
                  [this](const pf::test::RecordedRequest& r) -> std::optional<pf::test::OperatorStub::Reply> {
                      // The key is sort and page number, so "3/2" is the second page of 新鲜.
                      // Entries must be written in that form to be found.
                      const std::string key = r.queryItem("sort").value_or("") + "/" + r.queryItem("pageNo").value_or("");
                      const auto at = pages.find(key);
                      // A page with no entry in the map is a successful reply with zero topics,
                      // not an error. This is how a test reaches the end of a list without setting
                      // anything up.
                      const pf::Value reply = at != pages.end() ? at->second : circlePage("", 0, 0, today, serverIsAdd);
                      // A null value stands for a failure, which differs from leaving the key out:
                      // absent means empty, null means no usable answer.
                      if (reply.isNull()) return std::nullopt;  // a server fault
                      if (const std::string* text = reply.string()) return pf::test::OperatorStub::Reply{*text};  // as it is
                      return pf::test::OperatorStub::Reply{gb18030(pf::Json::write(reply))};
                  });
        servePages();
    }
    // Page 1 of each list: 20 topics.
    void servePages() {
        const char* names[] = {"全部", "最热", "新鲜"};
        // Numbering starts at 1 in each list, so page 1 holds topics 1 to 20 and a following page
        // must start at 21. Today's count and the membership flag are copied into the value here;
        // changing those fields later does not alter pages already in the map.
        for (int sort = 1; sort <= 3; ++sort)
            pages[std::to_string(sort) + "/1"] = circlePage(names[sort - 1], 1, 20, today, serverIsAdd);
    }
    // The server counts the member in the circle.
    void member() {
        // Must be set before servePages(), which writes the flag into the three replies. Call
        // member() before open(), since the first page is asked for as the circle opens.
        serverIsAdd = 1;
        servePages();
    }
    // The record counts the other way round from the server: isAdd "1" on the record means the
    // member is not in the circle and may join, "0" means in it. In the server's page 0 is outside
    // and 1 is inside. The page's reply settles the matter, so the argument here only holds until
    // page 1 arrives.
    std::shared_ptr<CommunityCircleViewController> open(const std::string& isAdd = "1") {
        record = std::make_shared<CommunityCirclModel>();
        record->setCircleID("2");
        record->setCircleName("糖友交流圈");
        record->setPersonCount("4102");
        record->setIsAdd(isAdd);
        page = std::make_shared<CommunityCircleViewController>();
        page->setModel(record);
        page->setSuccessDelegate(told);
        // Taken before the push because some tests open the circle several times and the recorded
        // requests add up over the whole test.
        const std::size_t before = asked(kPage).size();
        // The circle is pushed over an empty root controller, so it sits in a navigation stack as
        // it does for a member, and other pages can be pushed over it and left again.
        showAsRoot(std::make_shared<pf::ViewController>(), true)->pushViewController(page, false);
        drain();
        settle(before + 1);
        return page;
    }
    // Waits until that many pages were answered and the page is idle.
    void settle(std::size_t pagesAsked) {
        // Both conditions are needed: a request is counted as soon as it is asked, while the list
        // changes only once its reply has been handled and the progress display is gone.
        // ASSERT_TRUE returns from this helper alone, which is why it returns void.
        ASSERT_TRUE(waitFor([&] { return asked(kPage).size() >= pagesAsked && !busy(); }));
        drain();
    }
    bool busy() {
        // The progress display hangs on the scroll view that holds the three lists, so one check
        // covers whichever list is loading. No display at all counts as idle.
        auto hud = pf::test::hudState(*page->totalScrollView());
        return hud && hud->showing;
    }
    std::string lastQuery() { return asked(kPage).back().query; }
    // Gives the texts of the cells on screen, not of all the records; the layout pass comes first
    // so that the cells match the latest data. Use records() to count a list.
    std::vector<std::string> rows(int sort) {
        page->list(sort).table->layoutIfNeeded();
        return pf::test::visibleCellTexts(*page->list(sort).table);
    }
    // Up asks for the next page through the footer, down asks for page 1 again through the header.
    // The helper waits for exactly one more request, so it suits only pulls that really ask the
    // server.
    void pull(int sort, bool up) {
        const std::size_t before = asked(kPage).size();
        if (up) page->list(sort).footer->beginRefreshing();
        else page->list(sort).header->beginRefreshing();
        drain();
        settle(before + 1);
    }

    std::map<std::string, pf::Value> pages;
    // serverIsAdd uses the server's sense, 1 for a member in the circle, which is the reverse of
    // the record's isAdd.
    int today = 5, serverIsAdd = 0;
    std::shared_ptr<CommunityCirclModel> record;
    std::shared_ptr<CommunityCircleViewController> page;
    // One delegate serves every page the test opens, so its count carries over; tests that open in
    // a loop set circlePage back to 0 first.
    std::shared_ptr<ToldOfMembership> told = std::make_shared<ToldOfMembership>();
};

TEST_F(CirclePageTest, EachListLoadsOnceWhenFirstShownByTapOrSwipe) {
    open();
    // Only the list on show has been asked for; the other two wait until they are first seen.
    ASSERT_EQ(asked(kPage).size(), 1u);
    EXPECT_EQ(lastQuery(), "userId=10086&cricleId=2&sort=1&pageNo=1&pageSize=20");
    EXPECT_EQ(page->list(1).records().size(), 20u);
    EXPECT_EQ(page->todayLabel()->text(), "今日帖数: 5");
    EXPECT_NE(pf::test::findByText(*page->headView(), "成员: 4102"), nullptr);

    ASSERT_TRUE(tapButton("最热"));
    settle(2);
    EXPECT_EQ(lastQuery(), "userId=10086&cricleId=2&sort=2&pageNo=1&pageSize=20");
    // The lists lie side by side, each 320 wide: 全部 at offset 0, 最热 at 320.
    EXPECT_EQ(page->totalScrollView()->contentOffset().x, 320);
    EXPECT_EQ(rows(2).front().find("最热1") != std::string::npos, true);

    // A drag of 200 is more than half of the 320 width, enough for the paging to come to rest on
    // the next list. The clock has to move on before the page notices the new list.
    pf::test::dragScroll(*page->totalScrollView(), {-200, 0});  // a swipe on to 新鲜
    advance(1);
    settle(3);
    EXPECT_EQ(page->sortNum(), 3);
    EXPECT_EQ(asked(kPage).back().queryItem("sort"), "3");

    // These three moves show every list again by both routes. The request count must stay at
    // three, one for each list's first showing.
    ASSERT_TRUE(tapButton("全部"));
    pf::test::dragScroll(*page->totalScrollView(), {-200, 0});  // and back to 最热 by a swipe
    advance(1);
    drain();
    ASSERT_TRUE(tapButton("新鲜"));
    drain();
    EXPECT_EQ(asked(kPage).size(), 3u) << "lists that hold topics are kept";
    shoot("CommunityCircleViewController-lists");
}

TEST_F(CirclePageTest, PullsPageOnOnlyWhenTopicsCome) {
    open();
    ASSERT_TRUE(tapButton("新鲜"));
    settle(2);
    // Topic 21 follows the 20 of page 1, so the list grows to 40.
    pages["3/2"] = circlePage("新鲜", 21, 20);
    pull(3, true);
    EXPECT_EQ(asked(kPage).back().queryItem("pageNo"), "2");
    EXPECT_EQ(page->list(3).records().size(), 40u);

    // The list's page number moves on only when topics arrive. After 40 topics the next page is 3;
    // an empty reply and then a failure leave it there, so the third try asks for page 3 again and
    // its 5 topics make 45. Were the number raised on each pull, the last request would be for
    // page 5.
    pull(3, true);  // page 3 is empty
    EXPECT_EQ(asked(kPage).back().queryItem("pageNo"), "3");
    EXPECT_EQ(lastToast(), CommunityCircleViewController::kNoMoreTopics);
    pages["3/3"] = pf::Value();  // then fails
    pull(3, true);
    EXPECT_EQ(asked(kPage).back().queryItem("pageNo"), "3");
    EXPECT_EQ(lastToast(), "网络不给力");
    pages["3/3"] = circlePage("新鲜", 41, 5);
    pull(3, true);
    EXPECT_EQ(asked(kPage).back().queryItem("pageNo"), "3");
    EXPECT_EQ(page->list(3).records().size(), 45u);

    // An empty page 1 clears the list, whereas an empty later page leaves the rows alone. Both
    // give the same toast.
    pages["3/1"] = circlePage("", 0, 0);  // a pull-down when the list has gone empty
    pull(3, false);
    EXPECT_TRUE(page->list(3).records().empty());
    EXPECT_TRUE(rows(3).empty());
    EXPECT_EQ(lastToast(), CommunityCircleViewController::kNoMoreTopics);
    EXPECT_EQ(page->list(1).records().size(), 20u) << "the other lists stay";
}

TEST_F(CirclePageTest, AThousandTopicsPageInBelowTheRowsShownInTheServersOrder) {
    constexpr int kPages = 50;
    open();
    auto& table = *page->list(1).table;
    table.layoutIfNeeded();
    ASSERT_TRUE(pf::test::swipeRowIntoSight(table, pf::IndexPath::forRow(19, 0)));
    // Row 19 is the last of page 1. Keeping the cell itself lets the test tell an untouched row
    // from one rebuilt with the same text.
    const auto shownRow = table.cellForRowAtIndexPath(pf::IndexPath::forRow(19, 0));
    ASSERT_NE(shownRow, nullptr);
    for (int p = 2; p <= kPages; ++p) {
        // Page p starts at (p - 1) * 20 + 1: page 2 at topic 21, page 50 at 981, which ends the
        // run at topic 1000.
        pages["1/" + std::to_string(p)] = circlePage("全部", (p - 1) * 20 + 1, 20);
        pull(1, true);
        ASSERT_EQ(asked(kPage).back().queryItem("pageNo"), std::to_string(p));
        if (p == 2) {
            EXPECT_EQ(table.cellForRowAtIndexPath(pf::IndexPath::forRow(19, 0)), shownRow)
                << "a page arriving below leaves the rows shown as they are";
        }
    }
    const auto& records = page->list(1).records();
    ASSERT_EQ(records.size(), std::size_t(kPages * 20));
    ASSERT_EQ(table.numberOfRowsInSection(0), kPages * 20);
    // Record i must carry id i + 1, so a page that is skipped, repeated or put in the wrong place
    // shows up at the first index that is off.
    for (std::size_t i = 0; i < records.size(); ++i) ASSERT_EQ(records[i]->articleID(), std::to_string(i + 1)) << i;
    // Row 999 is the last one. Bringing it into sight proves the table can build the rows at the
    // far end, not just count them.
    ASSERT_TRUE(pf::test::swipeRowIntoSight(table, pf::IndexPath::forRow(kPages * 20 - 1, 0)));
    const auto shown = rows(1);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
        return text.find("全部" + std::to_string(kPages * 20)) != std::string::npos;
    }));
}

TEST_F(CirclePageTest, APageWithoutItsPostsFailsAndTheListKeepsWhatItShowed) {
    open();
    ASSERT_EQ(page->list(1).records().size(), 20u);
    const std::vector<std::string> shown = rows(1);
    ASSERT_FALSE(shown.empty());
    // A page whose data has these posts (none: no "posts" at all).
    const auto pageWith = [](std::optional<pf::Value> posts) {
        pf::Dict data{{"number", pf::Value(5)}, {"imageUrl", pf::Value("")}, {"isAdd", pf::Value(0)}};
        if (posts) data.set("posts", std::move(*posts));
        return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(std::move(data))}});
    };
    // The cases run on one open page and build on each other. Those that expect 20 records must
    // come before the last two, which replace the list with 3 topics and then with none.
    const struct {
        const char* what;
        pf::Value reply;  // null: the server fails
        std::size_t records;
        std::string toast;  // "" none
    } cases[] = {
        {"posts missing", pageWith(std::nullopt), 20, "网络不给力"},
        {"posts not a list", pageWith(pf::Value(pf::Dict{})), 20, "网络不给力"},
        {"no reply at all", pf::Value(pf::Dict{}), 20, "网络不给力"},
        {"not JSON", pf::Value("<html>502 Bad Gateway</html>"), 20, "网络不给力"},
        {"HTTP error", pf::Value(), 20, "网络不给力"},
        {"refused, its rows with it",
         [] {
             // The refusal carries three good rows on purpose. If the page took rows without
             // looking at the result, the list would drop from 20 to 3.
             pf::Value refused = circlePage("全部", 100, 3);
             refused.dict()->set("result", pf::Value("fail"));
             refused.dict()->set("message", pf::Value("圈子已关闭"));
             return refused;
         }(),
         20, "圈子已关闭"},
        {"rows without the server's verdict",
         [] {
             // Same rows, but with no result at all: a reply counts as success only when the
             // server says so, and without a message of its own the general network toast is
             // shown.
             pf::Value unjudged = circlePage("全部", 100, 3);
             unjudged.dict()->erase("result");
             return unjudged;
         }(),
         20, "网络不给力"},
        {"posts present", circlePage("全部", 100, 3), 3, ""},
        {"posts empty", circlePage("", 0, 0), 0, CommunityCircleViewController::kNoMoreTopics},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pages["1/1"] = c.reply;
        // Several cases in a row end in the same words, so the number of toasts is compared as
        // well; the last text alone could be left over from the case before.
        const std::size_t toasts = pf::test::toastTexts().size();
        pull(1, false);
        EXPECT_EQ(page->list(1).records().size(), c.records);
        EXPECT_EQ(pf::test::toastTexts().size(), toasts + (c.toast.empty() ? 0 : 1));
        if (!c.toast.empty()) {
            EXPECT_EQ(lastToast(), c.toast);
        }
        if (c.records == 20) {
            EXPECT_EQ(rows(1), shown) << "the rows stay as they were";
        }
    }
}

TEST_F(CirclePageTest, JoinAndQuitFollowTheServersPlaceAndTellTheOpener) {
    struct Case {
        const char* name;
        int serverIsAdd;
        const char* firstType;
        const char* firstTitle;
    };
    // For the join request, type "1" joins and "0" quits.
    const Case cases[] = {{"not in the circle", 0, "1", "加入"}, {"in the circle", 1, "0", "退出"}};
    for (const Case& c : cases) {
        pages["1/1"] = circlePage("全部", 1, 20, today, c.serverIsAdd);
        told->circlePage = 0;
        // The record says "not in the circle" in both rounds, though in the second the server says
        // the opposite. The button must then read 退出, which shows that the server's answer wins
        // over what the opener passed in.
        open("1");
        const std::size_t before = asked(kJoin).size();
        EXPECT_EQ(page->followButton()->currentTitle().value_or(""), std::string(c.firstTitle)) << c.name;
        ASSERT_TRUE(tapButton(c.firstTitle));
        // The request is recorded before its reply has been dealt with, so the wait also needs the
        // delegate's count. The older requests are left out by comparing with the count taken
        // before the tap.
        ASSERT_TRUE(waitFor([&] { return asked(kJoin).size() > before && told->circlePage == 1; })) << c.name;
        drain();
        EXPECT_EQ(asked(kJoin).back().queryItem("type"), c.firstType) << c.name;
        const bool joined = std::string(c.firstType) == "1";
        EXPECT_EQ(lastToast(), joined ? "加入成功" : "退出成功") << c.name;
        // After joining the record holds "0" and after quitting "1", the reverse of the type just
        // sent.
        EXPECT_EQ(record->isAdd(), joined ? "0" : "1") << c.name;
        EXPECT_EQ(page->followButton()->currentTitle().value_or(""), joined ? "退出" : "加入") << c.name;
    }
}

TEST_F(CirclePageTest, ARefusedJoinOrQuitIsToldAndChangesNothing) {
    for (const char* isAdd : {"1", "0"}) {
        // Here the server agrees with the record ("0" on the record goes with 1 from the server),
        // so loading the page leaves isAdd alone and any change seen later would come from the
        // refused request.
        pages["1/1"] = circlePage("全部", 1, 20, today, isAdd == std::string("0") ? 1 : 0);
        told->circlePage = 0;
        open(isAdd);
        const std::string title = page->followButton()->currentTitle().value_or("");
        serve(kJoin, pf::Value(pf::Dict{{"result", pf::Value("fail")}, {"message", pf::Value("操作失败")}}));
        ASSERT_TRUE(tapButton(title));
        ASSERT_TRUE(waitFor([&] { return lastToast() == "操作失败"; })) << isAdd;
        drain();
        EXPECT_EQ(record->isAdd(), isAdd);
        EXPECT_EQ(page->followButton()->currentTitle().value_or(""), title);
        EXPECT_EQ(told->circlePage, 0);
        advance(2.5);  // the toast goes
    }
}

TEST_F(CirclePageTest, AJoinWithoutAnAnswerChangesNothingAndASecondTapWaits) {
    open("1");
    // The body is plain text under status 200, so the transfer succeeds but the answer can't be
    // read. The delay of 0.3 keeps the first request out while the second tap is made.
    op.onJson(std::string(kServer) + kJoin, gb18030("系统繁忙"), 200, 0.3);
    ASSERT_TRUE(tapButton("加入"));
    ASSERT_TRUE(tapButton("加入"));  // ignored while the first is out
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    drain();
    EXPECT_EQ(asked(kJoin).size(), 1u);
    EXPECT_EQ(record->isAdd(), "1");
    EXPECT_EQ(page->followButton()->currentTitle().value_or(""), "加入");
    EXPECT_EQ(told->circlePage, 0);
}

TEST_F(CirclePageTest, PostingAsksForSignInThenMembership) {
    pf::test::signOutAsTheAccountDoes();
    // Sign-in is checked before membership: this member is outside the circle too, yet the sign-in
    // page comes up and no join is sent.
    open("1");
    ASSERT_TRUE(tapButton("发帖"));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openSignIn");
    EXPECT_TRUE(asked(kJoin).empty());
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();

    pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY20160001")}});
    // Uses the same member id, 10086, that the page requests carry.
    ShareData::sharedData().storeSignIn(std::string("HY20160001"), "10086", "阿伟");
    ASSERT_TRUE(tapButton("发帖"));
    drain();
    EXPECT_EQ(pf::test::dialogMessage(), CommunityCircleViewController::kNotInCircle);
    EXPECT_EQ(pf::test::dialogButtonTitles(), (std::vector<std::string>{"取消", "加入"}));
    ASSERT_TRUE(pf::test::tapDialogButton("取消"));
    drain();
    // Cancelling sends nothing, so the next tap on 发帖 must ask again.
    EXPECT_TRUE(asked(kJoin).empty());
    ASSERT_TRUE(tapButton("发帖"));
    drain();
    ASSERT_TRUE(pf::test::tapDialogButton("加入"));
    ASSERT_TRUE(waitFor([&] { return record->isAdd() == "0"; }));
    drain();
    EXPECT_EQ(asked(kJoin).back().queryItem("type"), "1");
    // With the record now at "0" the same button goes straight to the editor, without the dialog.
    ASSERT_TRUE(tapButton("发帖"));
    drain();
    EXPECT_EQ(front(), "CommunityNewViewController");
}

TEST_F(CirclePageTest, ANewTopicReloadsAllAndEmptiesTheOtherLists) {
    // Although the record is opened with "1", the server's reply puts the member in the circle, so
    // 发帖 leads to the editor at once.
    member();
    open("1");
    // The other two lists are filled first; otherwise finding them empty after the post would
    // prove nothing.
    ASSERT_TRUE(tapButton("最热"));
    settle(2);
    ASSERT_TRUE(tapButton("新鲜"));
    settle(3);
    // This endpoint reports success with the words 发布成功 in result, not with "success" as the
    // circle pages do.
    op.onJson(std::string(kServer) + "addHuaTi_Posts.do",
              pf::Json::write(pf::Value(pf::Dict{{"result", pf::Value("发布成功")}, {"message", pf::Value("发布成功")}})));
    ASSERT_TRUE(tapButton("发帖"));
    drain();
    auto* editor = dynamic_cast<CommunityNewViewController*>(pf::test::visibleController(window()));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(pf::test::type(*editor->mainTextField(), "早餐 控糖"));
    ASSERT_TRUE(pf::test::type(*editor->textView(), "燕麦和鸡蛋"));
    ASSERT_TRUE(tapButton("完成"));
    drain();
    // Has to be in place before 发布 is tapped, because the reload follows the post. It differs from
    // the first page in name, in its 21 topics and in today's count of 6, so old data can't pass
    // for new.
    pages["1/1"] = circlePage("新帖", 1, 21, 6, 1);
    ASSERT_TRUE(tapButton("发布"));
    // Three requests filled the lists, and the fourth is the reload of 全部. The equality also rules
    // out reloading the other two, which are only emptied.
    ASSERT_TRUE(waitFor([&] { return asked(kPage).size() == 4 && !busy(); }));
    drain();
    EXPECT_EQ(lastQuery(), "userId=10086&cricleId=2&sort=1&pageNo=1&pageSize=20");
    EXPECT_EQ(page->sortNum(), 1);
    EXPECT_EQ(page->totalScrollView()->contentOffset().x, 0);
    EXPECT_EQ(page->list(1).records().size(), 21u);
    EXPECT_TRUE(page->list(2).records().empty());
    EXPECT_TRUE(page->list(3).records().empty());
    EXPECT_EQ(page->todayLabel()->text(), "今日帖数: 6") << "the page's count";
    advance(2);  // the editor leaves
    drain();
    EXPECT_EQ(front(), "CommunityCircleViewController");
    // An emptied list counts as never loaded, so showing it asks for page 1 again, the fifth
    // request.
    ASSERT_TRUE(tapButton("最热"));
    settle(5);
    EXPECT_EQ(asked(kPage).back().queryItem("pageNo"), "1");
}

TEST_F(CirclePageTest, AReplyInATopicUpdatesOnlyItsRow) {
    serve("getTieZiXiangQing_Posts.do",
          pf::Value(pf::Dict{{"result", pf::Value("success")},
                             {"data", pf::Value(pf::Dict{{"name", pf::Value("糖友老李")},
                                                         {"date", pf::Value("2016-03-01 09:30:00.0")},
                                                         {"content", pf::Value("正文")},
                                                         {"louzhuId", pf::Value("10377")},
                                                         {"replay", pf::Value(pf::Array{})}})}}));
    op.onJson(std::string(kServer) + "addHuaTiHuiFu_Posts.do",
              pf::Json::write(pf::Value(pf::Dict{{"result", pf::Value("回复成功")}, {"message", pf::Value("回复成功")}})));
    open("0");
    ASSERT_TRUE(tapButton("最热"));
    settle(2);
    auto& hot = *page->list(2).table;
    // Row 4 is the fifth topic, whose reply count starts at 5.
    ASSERT_TRUE(pf::test::selectRow(hot, pf::IndexPath{0, 4}));
    drain();
    ASSERT_EQ(front(), "CommunityArticleViewController");
    ASSERT_TRUE(waitFor([&] { return asked("getTieZiXiangQing_Posts.do").size() == 1; }));
    drain();
    ASSERT_TRUE(tapText("  回复楼主"));
    drain();
    auto* editor = dynamic_cast<CommunityEditorViewController*>(pf::test::visibleController(window()));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(pf::test::type(*editor->textView(), "谢谢分享"));
    ASSERT_TRUE(tapButton("完成"));
    drain();
    ASSERT_TRUE(tapButton("发布"));
    // The topic is read once on opening and again after the reply is posted.
    ASSERT_TRUE(waitFor([&] { return asked("getTieZiXiangQing_Posts.do").size() == 2; }));
    // The row in the list behind goes from 5 to 6 without a new circle page being asked for here.
    ASSERT_TRUE(waitFor([&] { return page->list(2).records()[4]->backNumber() == "6"; }));
    const CommunityArticleModel& row = *page->list(2).records()[4];
    EXPECT_EQ(row.nickName(), "阿伟");
    // The row takes the replier's name and the time of the reply, written in the server's form
    // with ".0" at the end, like "2016-03-01 09:30:00.0".
    EXPECT_EQ(row.time(), pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd HH:mm:ss") + ".0");
    EXPECT_EQ(page->list(2).records()[3]->backNumber(), "4") << "the other rows stay";
    EXPECT_EQ(page->list(1).records()[4]->backNumber(), "5");
}

TEST_F(CirclePageTest, RowsShowTheirFlagsTimeAndCount) {
    // The last argument of each topic holds three flags in the order top, fresh, hot: "101" is top
    // and hot. Only the character 1 sets a flag, so "2t0" shows none.
    pages["1/1"] = pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(pf::Dict{
        {"number", pf::Value(1)}, {"isAdd", pf::Value(0)},
        {"posts", pf::Value(pf::Array{circleTopic("1", "置顶精华", 12, "101"), circleTopic("2", "普通话题", 3, "000"),
                                      circleTopic("3", "全都有", 7, "111"), circleTopic("4", "不算", 2, "2t0")})}})}});
    open();
    auto& table = *page->list(1).table;
    table.layoutIfNeeded();
    auto cellAt = [&](int row) { return dynamic_cast<CommunityCircleTableViewCell*>(table.cellForRowAtIndexPath({0, row}).get()); };
    struct Case {
        int row;
        bool top, fresh, hot;
        double titleX;
    };
    // The title starts at 12.5 and moves right by 14.5 for each flag shown: two flags give 12.5 +
    // 29 = 41.5, three give 56.
    const Case cases[] = {{0, true, false, true, 41.5}, {1, false, false, false, 12.5},
                          {2, true, true, true, 56}, {3, false, false, false, 12.5}};
    for (const Case& c : cases) {
        auto* cell = cellAt(c.row);
        ASSERT_NE(cell, nullptr);
        // The frames compared below are only right after the cell has been laid out.
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->topLabel()->isHidden(), !c.top) << c.row;
        EXPECT_EQ(cell->freshLabel()->isHidden(), !c.fresh) << c.row;
        EXPECT_EQ(cell->hotLabel()->isHidden(), !c.hot) << c.row;
        EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().x(), c.titleX) << c.row;
    }
    auto* first = cellAt(0);
    // The fresh label between them is hidden in this row, so hot closes up to top and leaves no
    // hole.
    EXPECT_DOUBLE_EQ(first->hotLabel()->frame().x() - first->topLabel()->frame().maxX(), 4.5);
    // The expected text is computed instead of written out, since it depends on the current time.
    EXPECT_EQ(first->timeLabel()->text(), NSString_time::intervalSinceNow("2016-03-01 09:30:00"));
    EXPECT_EQ(first->followLabel()->text(), "12");
    EXPECT_EQ(first->nameLabel()->text(), "糖友老李");
    shoot("CommunityCircleViewController-rows");
}

TEST_F(CirclePageTest, TheHeaderOpensTheProfileWhoseMembersOpenTheirPages) {
    // Builds a profile reply in which only the administrator's name and the rules vary. It lists
    // two owners, so the test can check that just the first is shown; adminUserId is the signed-in
    // member's own id.
    auto profile = [](const std::string& admin, pf::Array rules) {
        return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(pf::Dict{
            {"id", pf::Value(2)}, {"name", pf::Value("糖友交流圈")}, {"title", pf::Value("控糖饮食、运动与用药心得")},
            {"image", pf::Value("")}, {"type", pf::Value("健康生活")}, {"duiHuaCiShu", pf::Value(1870)},
            {"rules", pf::Value(std::move(rules))},
            {"quanzhu", pf::Value(pf::Array{pf::Value(pf::Dict{{"id", pf::Value(10231)}, {"quanzhu", pf::Value("健康管理师小周")},
                                                               {"imaggUrl", pf::Value("")}}),
                                            pf::Value(pf::Dict{{"id", pf::Value(1)}, {"quanzhu", pf::Value("第二位")}})})},
            {"adminUserId", pf::Value(10086)}, {"admin", pf::Value(admin)}, {"admin_imageUrl", pf::Value("")}})}});
    };
    serve(kProfile, profile("营养师陈老师", pf::Array{pf::Value(pf::Dict{{"content", pf::Value("友善交流")}}),
                                                   pf::Value(pf::Dict{{"content", pf::Value("第二条")}})}));
    open();
    ASSERT_TRUE(pf::test::tap(*page->headView()));
    drain();
    ASSERT_EQ(front(), "QDCircleDetailViewController");
    ASSERT_TRUE(waitFor([&] { return pf::test::findByText(window(), "友善交流") != nullptr; }));
    drain();
    EXPECT_EQ(asked(kProfile).back().query, "cricleId=2&pageNo=1&pageSize=10&userId=10086");
    for (const char* text : {"健康管理师小周", "营养师陈老师", "健康生活", "1870", "控糖饮食、运动与用药心得"})
        EXPECT_NE(pf::test::findByText(window(), text), nullptr) << text;
    // Only the first rule and the first owner appear; the second of each must not be on the page.
    EXPECT_EQ(pf::test::findByText(window(), "第二条"), nullptr);
    EXPECT_EQ(pf::test::findByText(window(), "第二位"), nullptr);
    shoot("QDCircleDetailViewController");

    // The owner, 10231, is somebody else and opens another member's page, while the administrator,
    // 10086, is the member and opens their own.
    ASSERT_TRUE(pf::test::tap(*pf::test::findByTag(window(), QDCircleDetailViewController::kOwnerTag)));
    drain();
    EXPECT_EQ(front(), "QDOtherPersonHomeViewController");
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    ASSERT_TRUE(pf::test::tap(*pf::test::findByTag(window(), QDCircleDetailViewController::kAdministratorTag)));
    drain();
    EXPECT_EQ(front(), "QDPesonnalCommunityVC") << "one's own avatar";
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    EXPECT_EQ(asked(kProfile).size(), 1u) << "read once";

    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    // With no administrator's name the 管理员 caption stays but its button is left out, and an empty
    // list of rules still shows the 版规 heading.
    serve(kProfile, profile("", pf::Array{}));
    ASSERT_TRUE(pf::test::tap(*page->headView()));
    ASSERT_TRUE(waitFor([&] { return pf::test::findByText(window(), "版规") != nullptr; }));
    drain();
    EXPECT_NE(pf::test::findByText(window(), "管理员"), nullptr);
    EXPECT_EQ(pf::test::findByTag(window(), QDCircleDetailViewController::kAdministratorTag), nullptr);

    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    serveText(kProfile, "", 500);
    ASSERT_TRUE(pf::test::tap(*page->headView()));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    // The heading comes with a profile that was read, so its absence shows that the failure drew
    // no empty form.
    EXPECT_EQ(pf::test::findByText(window(), "版规"), nullptr);
}

TEST_F(CirclePageTest, AProfileReplyThatCannotBeReadOrHoldsNoProfileIsAFailureNotAnEmptyProfile) {
    open();
    // Each pair is a reply body and the toast it must give. The last two hold a complete profile,
    // without a result and with a refusal, so neither may be shown just because data is there.
    const std::pair<std::string, std::string> replies[] = {
        {"<html>busy</html>", "网络不给力"},
        {gb18030(R"({"result":"success"})"), "网络不给力"},
        // A profile without the server's verdict is no answer.
        {gb18030(R"({"data":{"id":"2","name":"糖友交流圈","rules":[{"content":"版规"}]}})"), "网络不给力"},
        {gb18030(R"({"result":"fail","message":"圈子不存在","data":{"id":"2","name":"糖友交流圈","rules":[{"content":"版规"}]}})"),
         "圈子不存在"},
    };
    for (const auto& reply : replies) {
        const std::string& body = reply.first;
        const std::string& said = reply.second;
        serveText(kProfile, body);
        // The reply's own toast, not the one before it (the same words).
        const std::size_t told = pf::test::toastTexts().size();
        ASSERT_TRUE(pf::test::tap(*page->headView()));
        drain();
        ASSERT_EQ(front(), "QDCircleDetailViewController");
        // In this loop told is the number of toasts before the tap and hides the fixture's
        // delegate of the same name.
        ASSERT_TRUE(waitFor([&] {
            drain();
            return pf::test::toastTexts().size() > told && lastToast() == said;
        })) << body;
        drain();
        // The rule in the replies is the heading's own word, 版规, so this one search catches both a
        // drawn heading and a drawn rule.
        EXPECT_EQ(pf::test::findByText(window(), "版规"), nullptr) << body;
        EXPECT_EQ(pf::test::findByText(window(), "圈主"), nullptr) << body;
        // The profile page is pushed before its reply comes and stays open after a failure, so it
        // has to be left before the next round can tap the header.
        ASSERT_TRUE(pf::test::goBack(window()));
        drain();
        advance(2.5);  // the toast goes
    }
}

}  // namespace
