// 圈子分类 and 创建圈子 as a member uses them: the first category chosen on opening, another
// asked once and then shown from the cache, joining and leaving in a row or on a circle's
// page opened from here, and voting for circles still to be created.
#include "community/circles/QDAddCircleViewController.h"

#include "community/circles/CommunityCircleViewController.h"
#include "community/circles/QDCategoryDetailTableViewCell.h"
#include "community/circles/QDVoteTableViewCell.h"
#include "community/circles/QDVoteViewController.h"
#include "tests/community/circles/CircleTestSupport.h"

namespace {

using namespace circletest;

pf::Value category(const std::string& id, const std::string& name) {
    return pf::Value(pf::Dict{{"id", pf::Value(id)}, {"name", pf::Value(name)}});
}

// A null status leaves the key out of the dictionary, so a test can tell a missing status from an
// empty one.
pf::Value categoryCircle(const std::string& id, const std::string& name, const pf::Value& status) {
    pf::Dict d{{"id", pf::Value(id)}, {"name", pf::Value(name)}, {"title", pf::Value(name + "的简介")}, {"imageUrl", pf::Value("")}};
    if (!status.isNull()) d.set("status", status);
    return pf::Value(std::move(d));
}

// addZan is the vote count: 7 here is shown as "7人" in the row.
pf::Value voteCircle(const std::string& id, const std::string& name, int votes) {
    return pf::Value(pf::Dict{{"id", pf::Value(id)}, {"name", pf::Value(name)}, {"title", pf::Value("一起来交流")},
                              {"image", pf::Value("")}, {"addZan", pf::Value(votes)}});
}

// Serves two categories, the circles of each and a circle's page, then opens the screen on them.
// The told object counts the memberships reported to it and is shared by the whole test, so its
// count adds up from step to step.
class CategoriesTest : public CircleTest {
protected:
    void SetUp() override {
        CircleTest::SetUp();
        serve(kCategories, dataReply({category("11", "慢病管理"), category("12", "饮食营养")}));
        // The reply is chosen for each request by the category asked for. Category 11 has four
        // circles and the other has one, so the number of rows alone tells a test which category
        // is on the right.
        op.onJson(std::string(kServer) + kCategoryCircles,
                  [](const pf::test::RecordedRequest& r) -> std::optional<pf::test::OperatorStub::Reply> {
                      pf::Array circles;
                      if (r.queryItem("cricletypeId") == "11")
                          circles = {categoryCircle("4", "高血压之家", pf::Value(1)), categoryCircle("2", "糖友交流圈", pf::Value(0)),
                                     categoryCircle("7", "痛风互助", pf::Value("")), categoryCircle("8", "护心小站", pf::Value())};
                      else
                          circles = {categoryCircle("3", "健康饮食", pf::Value(2))};
                      // This handler builds the raw body itself, so it has to encode the JSON as
                      // GB 18030, the community server's character set.
                      return pf::test::OperatorStub::Reply{gb18030(pf::Json::write(dataReply(std::move(circles))))};
                  });
        serve(kPage, circlePage("全部", 1, 3));
    }
    void open() {
        screen = std::make_shared<QDAddCircleViewController>();
        screen->setSuccessDelegate(told);
        showAsRoot(std::make_shared<pf::ViewController>(), true)->pushViewController(screen, false);
        drain();
        // Rows alone are not enough: the busy indicator must be gone as well, or a tap that
        // follows could still meet it.
        ASSERT_TRUE(waitFor([&] { return !screen->rightDataSource().empty() && !busy(); }));
        drain();
    }
    bool busy() {
        // A table that has never had an indicator gives no state, which counts as not busy.
        auto hud = pf::test::hudState(*screen->rightTableView());
        return hud && hud->showing;
    }
    std::vector<std::string> rightRows() {
        screen->rightTableView()->layoutIfNeeded();
        return pf::test::visibleCellTexts(*screen->rightTableView());
    }
    QDCategoryDetailTableViewCell* rightCell(int row) {
        // Cells exist only after layout, so it is forced before one is fetched. A row that is off
        // the screen or of another type gives null, and the callers use the result unchecked, so
        // they ask for visible rows.
        screen->rightTableView()->layoutIfNeeded();
        return dynamic_cast<QDCategoryDetailTableViewCell*>(screen->rightTableView()->cellForRowAtIndexPath({0, row}).get());
    }
    std::shared_ptr<ToldOfMembership> told = std::make_shared<ToldOfMembership>();
    std::shared_ptr<QDAddCircleViewController> screen;
};

TEST_F(CategoriesTest, TheFirstCategoryIsChosenAndAChosenOneComesFromTheCache) {
    open();
    EXPECT_NE(pf::test::findByText(window(), "圈子分类"), nullptr);
    EXPECT_EQ(asked(kCategories).back().query, "pageNo=1&pageSize=10");
    // Nothing has been tapped yet: this one request comes from the first category being chosen on
    // opening. The query is compared as a whole, so the order of its parameters counts too.
    ASSERT_EQ(asked(kCategoryCircles).size(), 1u);
    EXPECT_EQ(asked(kCategoryCircles).back().query, "cricletypeId=11&pageNo=1&pageSize=10&userId=10086");
    // Only status 1 counts as a member; 0, an empty string and no status at all all offer to join.
    const char* titles[] = {"退出", "加入", "加入", "加入"};  // status 1, 0, "" and missing
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(rightCell(row)->addButton()->currentTitle().value_or(""), titles[row]) << row;
    shoot("QDAddCircleViewController");

    ASSERT_TRUE(pf::test::selectRow(*screen->leftTableView(), {0, 1}));
    ASSERT_TRUE(waitFor([&] { return screen->rightDataSource().size() == 1 && !busy(); }));
    drain();
    EXPECT_EQ(asked(kCategoryCircles).size(), 2u);
    // Taken after the second category has loaded, so any indicator shown by going back to the
    // first one would raise the count.
    const std::size_t indicators = pf::ProgressHUD::history().size();
    ASSERT_TRUE(pf::test::selectRow(*screen->leftTableView(), {0, 0}));
    // One drain is enough here, with no wait for a reply, because the four circles are already
    // held.
    drain();
    EXPECT_EQ(screen->rightDataSource().size(), 4u);
    EXPECT_EQ(asked(kCategoryCircles).size(), 2u) << "from the cache";
    EXPECT_EQ(pf::ProgressHUD::history().size(), indicators) << "without the indicator";
}

TEST_F(CategoriesTest, JoinsInARowOrOnItsPageTellTheTabRoot) {
    open();
    // Row 1 has status 0, so its button joins and sends type=1. Row 0 has status 1, so its button
    // leaves and sends type=0. Both raise the same count, first to 1 and then to 2.
    ASSERT_TRUE(pf::test::tap(*rightCell(1)->addButton()));
    ASSERT_TRUE(waitFor([&] { return told->categories == 1; }));
    drain();
    EXPECT_EQ(asked(kJoin).back().query, "cricleId=2&type=1&userId=10086");
    EXPECT_EQ(lastToast(), "加入成功");
    EXPECT_EQ(rightCell(1)->addButton()->currentTitle().value_or(""), "退出");
    ASSERT_TRUE(pf::test::tap(*rightCell(0)->addButton()));
    ASSERT_TRUE(waitFor([&] { return told->categories == 2; }));
    drain();
    EXPECT_EQ(asked(kJoin).back().queryItem("type"), "0");
    EXPECT_EQ(lastToast(), "退出成功");

    // A body that isn't JSON counts as a failure: the count stays at 2 and the row still offers to
    // join.
    serveText(kJoin, gb18030("<html>"));
    ASSERT_TRUE(pf::test::tap(*rightCell(2)->addButton()));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    drain();
    EXPECT_EQ(told->categories, 2);
    EXPECT_EQ(rightCell(2)->addButton()->currentTitle().value_or(""), "加入");

    // The join reply has to be readable again before the circle's page is opened, since its follow
    // button uses the same request.
    serve(kJoin, pf::Value(pf::Dict{{"result", pf::Value("success")}}));
    ASSERT_TRUE(pf::test::selectRow(*screen->rightTableView(), {0, 3}));
    drain();
    auto* page = dynamic_cast<CommunityCircleViewController*>(pf::test::visibleController(window()));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return !asked(kPage).empty(); }));
    drain();
    ASSERT_TRUE(pf::test::tap(*page->followButton()));
    // The first request for circles came from open(). A change made on the circle's page reports
    // the membership and also asks for the chosen category again, past the cache, so the row can
    // show the new state.
    ASSERT_TRUE(waitFor([&] { return told->categories == 3 && asked(kCategoryCircles).size() == 2; }));
    EXPECT_EQ(asked(kCategoryCircles).back().queryItem("cricletypeId"), "11") << "the chosen category again";
}

TEST_F(CategoriesTest, AJoinOrQuitIsDoneOnlyOnItsSuccessAndARefusalIsToldChangingNothing) {
    open();
    // The server's message is shown only when it is a text that comes with a refusal. A success
    // word without a result is not taken as success, and the number 12345 is not turned into text.
    const struct {
        const char* what;
        pf::Value reply;
        const char* toast;
    } cases[] = {
        {"refused with its word", pf::Value(pf::Dict{{"result", pf::Value("fail")}, {"message", pf::Value("圈子已关闭")}}),
         "圈子已关闭"},
        {"refused without a word", pf::Value(pf::Dict{{"result", pf::Value("fail")}}), "网络不给力"},
        {"no verdict", pf::Value(pf::Dict{}), "网络不给力"},
        {"no verdict, a success word", pf::Value(pf::Dict{{"message", pf::Value("加入成功")}}), "网络不给力"},
        // The community server's verdict is its "result": another service's status is none.
        {"another service's status", pf::Value(pf::Dict{{"ReturnSuccess", pf::Value(1)}, {"ReturnMsg", pf::Value("圈子已关闭")}}),
         "网络不给力"},
        {"a number for its word", pf::Value(pf::Dict{{"result", pf::Value("fail")}, {"message", pf::Value(12345)}}),
         "网络不给力"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        serve(kJoin, c.reply);
        // Row 1 is not joined and row 0 is, so the two taps try both directions. As a refusal must
        // change neither row, the same two rows serve again for the next case.
        for (int row : {1, 0}) {  // a join, a quit
            // Several cases end in the same words, so the toasts are counted: comparing the text
            // alone could be satisfied by the toast of the tap before.
            const std::size_t toasts = pf::test::toastTexts().size();
            ASSERT_TRUE(pf::test::tap(*rightCell(row)->addButton()));
            ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() > toasts; }));
            drain();
            EXPECT_EQ(lastToast(), c.toast);
        }
        EXPECT_EQ(rightCell(1)->addButton()->currentTitle().value_or(""), "加入");
        EXPECT_EQ(rightCell(0)->addButton()->currentTitle().value_or(""), "退出");
        advance(2.5);  // the toast goes
    }
    // Twelve refused taps, two for each of the six cases, have reported nothing.
    EXPECT_EQ(told->categories, 0);
}

class VotesTest : public CircleTest {
protected:
    // Makes a new screen each time, which loads the list afresh. The served counts never change,
    // so row 0 starts at 7 votes again after every call.
    void open() {
        screen = std::make_shared<QDVoteViewController>();
        showAsRoot(std::make_shared<pf::ViewController>(), true)->pushViewController(screen, false);
        drain();
        ASSERT_TRUE(waitFor([&] { return !screen->dataSource().empty(); }));
        drain();
        screen->tableView()->layoutIfNeeded();
    }
    // The cell is dereferenced without a check, so the row must be laid out and visible; open()
    // forces the layout for this.
    QDVoteTableViewCell& row(int n) {
        return *dynamic_cast<QDVoteTableViewCell*>(screen->tableView()->cellForRowAtIndexPath({0, n}).get());
    }
    std::shared_ptr<QDVoteViewController> screen;
};

TEST_F(VotesTest, AVoteCountsOnceAndGreysTheButton) {
    serve(kVotes, dataReply({voteCircle("31", "痛风互助", 7), voteCircle("32", "骨质疏松", 12)}));
    struct Case {
        const char* message;
        const char* count;
        bool disabled;
    };
    // The message decides the outcome. Success adds one, 7 to 8, and disables the button; a
    // repeated vote keeps 7 but disables it too; other words keep both as they were. The percent
    // signs in the last one must appear as they are, which shows that the message is not used as a
    // format.
    const Case cases[] = {{"投票成功", "8人", true}, {"不能重复投票..", "7人", true}, {"%s%n服务器维护", "7人", false}};
    for (const Case& c : cases) {
        serve(kVote, pf::Value(pf::Dict{{"message", pf::Value(c.message)}}));
        open();
        EXPECT_EQ(row(0).voteLabel()->text(), "7人");
        ASSERT_TRUE(pf::test::tap(*row(0).addButton()));
        ASSERT_TRUE(waitFor([&] { return lastToast() == c.message; })) << c.message;
        drain();
        screen->tableView()->layoutIfNeeded();
        EXPECT_EQ(row(0).voteLabel()->text(), c.count) << c.message;
        EXPECT_EQ(!row(0).addButton()->isUserInteractionEnabled(), c.disabled) << c.message;
        // The neighbouring row keeps its own count, so the vote was applied to the tapped circle
        // alone.
        EXPECT_EQ(row(1).voteLabel()->text(), "12人");
        EXPECT_EQ(asked(kVote).back().query, "cricleId=31&userId=10086");
        if (c.disabled) shoot("QDVoteViewController-voted");
    }

    serveText(kVote, "", 500);
    open();
    const std::size_t toldBeforeFailure = pf::test::toastTexts().size();
    ASSERT_TRUE(pf::test::tap(*row(0).addButton()));
    // The three cases above sent one vote each, so this is the fourth. The request is recorded
    // before its failure is told, which is why the toast is waited for separately.
    ASSERT_TRUE(waitFor([&] { return asked(kVote).size() == 4; }));
    ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() > toldBeforeFailure; })) << "a failed vote is told";
    drain();
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_TRUE(row(0).addButton()->isUserInteractionEnabled()) << "a failed vote changes nothing";
    EXPECT_EQ(row(0).voteLabel()->text(), "7人");

    // A reply without the server's word, or with a number in its place, is told as a
    // failure, never as an empty toast nor as the number.
    for (const pf::Value& reply : {pf::Value(pf::Dict{{"result", pf::Value("fail")}}),
                                   pf::Value(pf::Dict{{"result", pf::Value("fail")}, {"message", pf::Value(12345)}})}) {
        serve(kVote, reply);
        open();
        // The failure before this one left the same words as the last toast, so only a higher
        // count proves that this reply was told.
        const std::size_t toldBefore = pf::test::toastTexts().size();
        ASSERT_TRUE(pf::test::tap(*row(0).addButton()));
        ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() > toldBefore; }));
        drain();
        EXPECT_EQ(lastToast(), "网络不给力") << pf::Json::write(reply);
        EXPECT_EQ(row(0).voteLabel()->text(), "7人");
        EXPECT_TRUE(row(0).addButton()->isUserInteractionEnabled());
    }
}

}  // namespace
