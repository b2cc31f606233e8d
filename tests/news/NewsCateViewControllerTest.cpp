// The category subscription screen as a member uses it: the offered categories, the whole
// subscription list sent with each change, accepted and refused changes.
#include "news/NewsCateViewController.h"

#include "news/NewsCateTableViewCell.h"
#include "news/NewsRows.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// Leaving enjoy out drops the "Enjoy" key altogether, which is a different reply from an Enjoy of
// 0. Category 6 is built that way, to cover a category the server says nothing about.
pf::Value category(int id, const char* name, int isDefault, std::optional<int> enjoy) {
    pf::Dict d{{"ID", pf::Value(id)}, {"Name", pf::Value(name)}, {"Default", pf::Value(isDefault)}, {"Icon", pf::Value("")}};
    if (enjoy) d.set("Enjoy", pf::Value(*enjoy));
    return pf::Value(std::move(d));
}

std::string categories(pf::Array list) {
    return pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(std::move(list))}}));
}

}  // namespace

class NewsCateTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        useScreen(320, 568);
        signInAs(pf::Dict{{"HYBH", pf::Value("900")}, {"SJHM", pf::Value("13800138000")}});
        // Of these six only 4, 5 and 6 become rows 0, 1 and 2: the two defaults and 其它 are not
        // offered, though 其它 comes with Enjoy 1.
        op.onJson("apiGene/News/Category", categories({category(1, "健康", 1, 0), category(2, "养生", 1, 1),
                                                       category(3, "其它", 0, 1), category(4, "饮食", 0, 1),
                                                       category(5, "运动", 0, 0), category(6, "慢病", 0, std::nullopt)}));
        op.onJson("api/News/Enjoy", R"({"success":1})");
    }

    void open() {
        screen = std::make_shared<NewsCateViewController>();
        showOver(std::make_shared<pf::ViewController>(), screen);
        // An absent HUD alone proves nothing, as it is also absent before loading starts. The
        // recorded request shows that the load has begun, and the HUD's end that its reply was
        // handled.
        ASSERT_TRUE(waitFor([&] {
            drain();
            const auto hud = pf::driver::hudState(*screen->view());
            return !op.requestsFor("apiGene/News/Category").empty() && (!hud || !hud->showing);
        }));
        drain();
    }
    // The local pointer ends with the call, so the reference lasts only as long as the table keeps
    // the cell. Fetch the row anew after a reload.
    NewsCateTableViewCell& row(int n) {
        auto cell = screen->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(n, 0));
        return dynamic_cast<NewsCateTableViewCell&>(*cell);
    }
    // The picture names what a tap would do, not the present state: "unsubscribe" means the
    // category is subscribed now.
    bool shows(int n, const char* picture) {
        return row(n).subscribeButton()->imageForState(pf::ControlState::Normal) == news_rows::named(picture);
    }
    // The "Category" form value of the last subscription call, read back as JSON.
    std::string lastSent() {
        // Parsing and writing again removes differences of spacing, so tests can compare plain
        // text. An empty result means that no call was made or that it had no "Category" field.
        const auto sent = op.requestsFor("api/News/Enjoy");
        if (sent.empty()) return "";
        for (const auto& [k, v] : sent.back().formItems())
            if (k == "Category") return pf::Json::write(*pf::Json::parse(v));
        return "";
    }
    void tapButton(int n) {
        ASSERT_TRUE(tap(*row(n).subscribeButton()));
        drain();
    }

    std::shared_ptr<NewsCateViewController> screen;
};

TEST_F(NewsCateTest, OffersTheOtherCategoriesAndSendsTheWholeListWithEachChange) {
    open();
    EXPECT_NE(findByText(window(), "我的订阅"), nullptr);
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(row(0).titleLabel()->text(), "饮食资讯");
    EXPECT_TRUE(shows(0, "unsubscribe"));
    EXPECT_TRUE(shows(1, "subscribe"));
    EXPECT_TRUE(shows(2, "subscribe")) << "no Enjoy counts as not subscribed";
    shoot("news-subscription");

    tapButton(1);
    // 其它 is missing from the list sent. The default 1 goes as true although it came with Enjoy 0,
    // the untouched 4 keeps its number 1, the tapped 5 becomes true, and 6 still has no Enjoy.
    EXPECT_EQ(lastSent(), R"([{"ID":1,"Enjoy":true},{"ID":2,"Enjoy":true},{"ID":4,"Enjoy":1},{"ID":5,"Enjoy":true},{"ID":6}])");
    const pf::ToastRecord& shown = pf::Toast::shownToasts().back();
    EXPECT_EQ(shown.text, "已增加到资讯二级导航栏");
    EXPECT_EQ(shown.duration, 3);
    EXPECT_TRUE(shows(1, "unsubscribe"));
    // The news tab reads this flag when it next appears, and "1" makes it fetch its categories
    // again.
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("isFromFavoriteVC"), std::optional<std::string>("1"));

    // A redrawn row starts its next change from what the member sees: it undoes the first.
    screen->tableView()->reloadData();
    drain();
    EXPECT_TRUE(shows(1, "unsubscribe"));
    tapButton(1);
    EXPECT_EQ(lastToast(), "取消订阅成功");
    EXPECT_TRUE(shows(1, "subscribe"));
    // Undoing writes false for 5 and keeps its entry; the other entries go exactly as they did
    // before.
    EXPECT_EQ(lastSent(), R"([{"ID":1,"Enjoy":true},{"ID":2,"Enjoy":true},{"ID":4,"Enjoy":1},{"ID":5,"Enjoy":false},{"ID":6}])");
}

TEST_F(NewsCateTest, TwoQuickChangesShowOneToastTheLaterOne) {
    open();
    // Row 0 starts subscribed and row 1 does not, so the two taps give different texts, and the
    // text left on the screen tells which toast survived.
    tapButton(0);
    advance(0.5);
    tapButton(1);
    advance(0.5);
    std::vector<std::string> shown;
    for (pf::View* toast : pf::driver::findAllByClass(window(), "Toast"))
        if (!toast->isHidden() && toast->alpha() > 0)
            for (pf::View* label : pf::driver::findAllByClass(*toast, "Label"))
                shown.push_back(static_cast<pf::Label*>(label)->text());
    EXPECT_EQ(shown, std::vector<std::string>{"已增加到资讯二级导航栏"}) << "one toast, not one laid over another";
    shoot("news-subscription-two-changes");
    // The later toast keeps its own time.
    advance(2.4);
    // It is now 2.9 seconds since the second tap and 3.4 since the first. A toast of 3 seconds
    // that ran on the first one's clock would be gone already.
    EXPECT_EQ(pf::driver::findAllByClass(window(), "Toast").size(), 1u);
    advance(1);
    EXPECT_TRUE(pf::driver::findAllByClass(window(), "Toast").empty());
}

TEST_F(NewsCateTest, ARefusedChangeLeavesTheRowAndTheListAsTheyWere) {
    for (const char* refusal : {R"({"success":0})", R"({"error":"x"})"}) {
        SCOPED_TRACE(refusal);
        op.onJson("api/News/Enjoy", refusal);
        // Removed in each round, so that a flag found at the end can only come from this refused
        // change.
        pf::UserDefaults::standard().removeObjectForKey("isFromFavoriteVC");
        open();
        tapButton(2);
        EXPECT_EQ(lastToast(), "网络不给力");
        EXPECT_TRUE(shows(2, "subscribe"));
        // The entry for 6 still has no Enjoy: a refused change must not leave true or false behind
        // in the list that the next change sends.
        EXPECT_EQ(screen->returnArr().back(), pf::Value(pf::Dict{{"ID", pf::Value(6)}}));
        EXPECT_FALSE(pf::UserDefaults::standard().stringForKey("isFromFavoriteVC").has_value());
    }
}

TEST_F(NewsCateTest, OnlyOtherOffersNothingAndAFailedLoadSaysSo) {
    op.onJson("apiGene/News/Category", categories({category(1, "健康", 1, 0), category(3, "其它", 0, 1)}));
    open();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    // With no row to offer, the list to send still holds the default category, marked as
    // subscribed.
    EXPECT_EQ(pf::Json::write(pf::Value(screen->returnArr())), R"([{"ID":1,"Enjoy":true}])");

    // A failed exchange, a refusal with and without its message: each is said.
    const std::vector<std::pair<std::string, std::string>> failures = {
        {"", "网络不给力"},
        {R"({"success":false,"ReturnSuccess":-1,"ReturnMsg":"登录已失效"})", "登录已失效"},
        {R"({"success":false,"ReturnSuccess":-1})", "网络不给力"}};
    for (const auto& [body, said] : failures) {
        SCOPED_TRACE(body);
        if (body.empty()) op.onJson("apiGene/News/Category", "", 500);
        else op.onJson("apiGene/News/Category", body);
        // Two of the cases expect the same text, so the last toast alone could be an old one; the
        // count must grow as well.
        const std::size_t before = pf::driver::toastTexts().size();
        open();
        ASSERT_GT(pf::driver::toastTexts().size(), before);
        EXPECT_EQ(lastToast(), said);
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    }
    ASSERT_TRUE(tap(*screen->backButton()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).size(), 1u);
}
