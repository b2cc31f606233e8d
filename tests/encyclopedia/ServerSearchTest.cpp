// The disease and medicine server searches as a person uses them: the keyword's hits page
// by page with the footer's texts, a page asked again after a failure or an empty answer,
// and what a tap on each kind of hit opens, against the operator stub in a fresh home.
#include <gtest/gtest.h>

#include "encyclopedia/browse/BaiKeSearchViewController.h"
#include "encyclopedia/browse/JBBKSearchFLViewController.h"
#include "encyclopedia/browse/YPBKFLViewController.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "platform/core/OutsideWork.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// The prefix makes the field tags: row BK_JBJG with prefix JBJG gives JBJGLB, JBJGBH and JBJGMC
// for kind, number and name. The texts go in unescaped, so they must not contain markup
// characters.
std::string searchHit(const char* row, const std::string& prefix, const std::string& kind, const std::string& number,
                      const std::string& name) {
    return std::string("<") + row + "><" + prefix + "LB>" + kind + "</" + prefix + "LB><" + prefix + "BH>" + number +
           "</" + prefix + "BH><" + prefix + "MC>" + name + "</" + prefix + "MC></" + row + ">";
}
// A page of disease hits numbered from `from`, all entries.
std::string diseaseHits(int from, int count) {
    std::string rows;
    // From 21 with a count of 20 this gives JB21 to JB40, named 高血压21 to 高血压40, so a hit's name
    // tells which page it came from.
    for (int i = from; i < from + count; ++i) rows += searchHit("BK_JBJG", "JBJG", "2", "JB" + std::to_string(i), "高血压" + std::to_string(i));
    // A count of 0 leaves out the list element altogether and the reply holds only its status.
    return soapReply("GetJBJGList", statusBlock(0, "成功") + (count ? "<JBJGList>" + rows + "</JBJGList>" : ""));
}
// The enciphered parameters of a search page.
std::string searchPageSent(const char* method, const std::string& keyword, int page) {
    // Built with the service's own functions, so it matches a request only if keyword, page, page
    // size and their order are the same. The page cannot be read out of an enciphered body;
    // callers make this text for a page and look for it.
    return BaiKeNetworkService::searchString(
        BaiKeNetworkService::plainText({{"Keyword", keyword}, {"PageIndex", std::to_string(page), true}, {"PageSize", "20", true}}),
        method);
}

class ServerSearchTest : public ScreenTest {
protected:
    template <class Search>
    std::shared_ptr<Search> search(const std::string& keyword) {
        // The keyword is set before the screen is shown, because showing it is what starts the
        // first request. Each call makes a new screen with no hits or page count from an earlier
        // one.
        auto screen = std::make_shared<Search>();
        screen->setGjz(keyword);
        showOver(std::make_shared<pf::ViewController>(), screen);
        return screen;
    }
    // Requests are counted from 0. The answer 0 means that there was no such request, and -1 that
    // it was sent but fits none of the pages 1 to 9 for this very keyword.
    int pageAsked(const char* method, const std::string& keyword, std::size_t request) {
        const auto requests = op.requestsFor(method);
        if (request >= requests.size()) return 0;
        const std::string body = requests[request].bodyText();
        for (int page = 1; page < 10; ++page)
            if (body.find(searchPageSent(method, keyword, page)) != std::string::npos) return page;
        return -1;
    }
    // Asks for the next page as a finger does. With content 880 high in a table of 600 the end is
    // at offset 280: from the top the first drag is -280, and the second goes 90 past it. A list
    // shorter than the table has its end at 0.
    void pullSearchUp(pf::TableView& table) {
        // The content height is only up to date after layout; an old one would put the end in the
        // wrong place.
        table.layoutIfNeeded();
        const double end = std::max(0.0, table.contentSize().height - table.bounds().height());
        dragScroll(table, {0, table.contentOffset().y - end});  // up to the end, then past it
        dragScroll(table, {0, -90});
        drain();
    }
};

TEST_F(ServerSearchTest, HitsComePageByPageAndAFailedOrEmptyPageIsAskedAgain) {
    // Lets page 2 fail once. The count is tested only after asked(2) has matched, so the request
    // for page 1 does not use it up.
    int failures = 1;
    op.onSoap("GetJBJGList", [&](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        const std::string body = r.bodyText();
        const auto asked = [&](int page) { return body.find(searchPageSent("GetJBJGList", "高血", page)) != std::string::npos; };
        if (asked(1)) return OperatorStub::Reply{diseaseHits(1, 20)};
        if (asked(2) && failures-- > 0) return std::nullopt;  // a server fault
        if (asked(2)) return OperatorStub::Reply{diseaseHits(21, 20)};
        // Any later page is answered with a status and no hits.
        return OperatorStub::Reply{diseaseHits(41, 0)};
    });
    auto screen = search<JBBKSearchViewController>("高血");
    auto& table = *screen->tableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 20; }));
    EXPECT_EQ(screen->title(), "高血");
    EXPECT_EQ(pageAsked("GetJBJGList", "高血", 0), 1);
    shoot("disease-search");

    pullSearchUp(table);  // page 2 fails
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    // The footer has to come to rest after a failure too, before the next pull.
    EXPECT_FALSE(screen->footer()->isRefreshing());
    pullSearchUp(table);  // page 2 again
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 40; }));
    // The requests so far are page 1, page 2 failed and page 2 again, so index 2 must ask for page
    // 2: a failure does not move the page on.
    EXPECT_EQ(pageAsked("GetJBJGList", "高血", 2), 2);
    // Clears the failure's toast, so that the empty lastToast below means that page 3 raised none.
    pf::Toast::resetForTesting();
    pullSearchUp(table);  // page 3: nothing more
    ASSERT_TRUE(waitFor([&] { return screen->footer()->titleForState(pf::RefreshState::Refreshing) == "没有啦..."; }));
    EXPECT_FALSE(screen->footer()->isRefreshing());
    EXPECT_EQ(lastToast(), "");  // hits were found before
    advance(1);
    drain();
    // "没有啦..." stands only for a moment; the footer then gets its usual text back and can be
    // pulled again.
    EXPECT_EQ(screen->footer()->titleForState(pf::RefreshState::Refreshing), "正在刷新...");
    pullSearchUp(table);  // page 3 again
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("GetJBJGList").size() == 5; }));
    // The fifth request still asks for page 3, as an empty page does not move the count on either.
    EXPECT_EQ(pageAsked("GetJBJGList", "高血", 4), 3);
    // Page 2 was asked twice, but its hits were added once: 20 and 20 make 40, ending with 高血压40.
    EXPECT_EQ(screen->hits().size(), 40u);
    EXPECT_EQ(screen->hits().back().name, "高血压40");
}

TEST_F(ServerSearchTest, NoHitsSaysSoAndASecondSearchStartsAtTheFirstPage) {
    op.onSoap("GetJBJGList", diseaseHits(1, 0));
    auto none = search<JBBKSearchViewController>("无此病");
    // An empty first page raises a toast, unlike the empty page 3 of the test above, where hits
    // were already on screen.
    ASSERT_TRUE(waitFor([&] { return lastToast() == "搜索无数据"; }));
    EXPECT_EQ(none->footer()->titleForState(pf::RefreshState::Refreshing), "没有啦...");
    advance(1);
    drain();
    EXPECT_EQ(none->footer()->titleForState(pf::RefreshState::Refreshing), "正在刷新...");
    EXPECT_EQ(none->tableView()->numberOfRowsInSection(0), 0);

    // One hit as a single record; the keyword goes as typed.
    op.onSoap("GetYPJGList", soapReply("GetYPJGList", statusBlock(0, "成功") + "<YPJGList>" +
                                                          searchHit("BK_YPJG", "YPJG", "2", "YP1", "阿司匹林肠溶片") +
                                                          "</YPJGList>"));
    auto one = search<YPBKSearchViewController>(" 阿司匹林");
    ASSERT_TRUE(waitFor([&] { return one->tableView()->numberOfRowsInSection(0) == 1; }));
    // The leading space is part of the match: had the keyword been trimmed, pageAsked would give
    // -1.
    EXPECT_EQ(pageAsked("GetYPJGList", " 阿司匹林", 0), 1);
    window().layoutIfNeeded();
    EXPECT_EQ(visibleCellTexts(*one->tableView()), (std::vector<std::string>{"阿司匹林肠溶片"}));
}

TEST_F(ServerSearchTest, AReplyThatIsNoSearchReplyFailsAndIsNotTakenForNoHits) {
    // A page from a proxy, the reply of another method, an envelope with a fault, a reply cut
    // off halfway: none of them says the keyword found nothing, nor what it found.
    const std::string whole = diseaseHits(7, 3);
    const std::string notSearches[] = {
        "<html><body>502 Bad Gateway</body></html>",
        soapReply("GetYPJGList", statusBlock(0, "成功")),
        "<soap:Envelope><soap:Body><soap:Fault><faultstring>x</faultstring></soap:Fault></soap:Body></soap:Envelope>",
        whole.substr(0, whole.size() / 2),
    };
    for (const std::string& reply : notSearches) {
        SCOPED_TRACE(reply);
        // Each pass waits for the same toast; without the reset the wait would end at once on the
        // one from the pass before.
        pf::Toast::resetForTesting();
        op.onSoap("GetJBJGList", reply);
        auto screen = search<JBBKSearchViewController>("高血");
        ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
        // Comparing addresses picks out the first reply, so one picture is taken; this works
        // because the loop variable is a reference into the array.
        if (&reply == &notSearches[0]) shoot("disease-search-not-a-reply");
        EXPECT_EQ(screen->footer()->titleForState(pf::RefreshState::Refreshing), "正在刷新...");
        EXPECT_FALSE(screen->footer()->isRefreshing());
        // The next pull asks the first page again, and its hits come.
        op.onSoap("GetJBJGList", diseaseHits(1, 3));
        // The stub's record grows over all passes, so the count before the pull is the index of
        // the request that the pull makes.
        const std::size_t asked = op.requestsFor("GetJBJGList").size();
        pullSearchUp(*screen->tableView());
        ASSERT_TRUE(waitFor([&] { return screen->tableView()->numberOfRowsInSection(0) == 3; }));
        EXPECT_EQ(pageAsked("GetJBJGList", "高血", asked), 1);
        window().layoutIfNeeded();
        EXPECT_NE(findByText(*screen->view(), "高血压1"), nullptr) << "the hits that came are shown";
        EXPECT_EQ(findByText(*screen->view(), "高血压7"), nullptr);
    }
}

// Statuses 1 and -3 and a status without a code all count as nothing found as long as no hits come
// with them; the test below shows that -1 is treated differently.
TEST_F(ServerSearchTest, AResultWithoutHitsIsASearchThatFoundNothingWhateverStatusItCarries) {
    // The encyclopedia's replies carry no verdict: an empty list, a result that holds nothing
    // at all and a status, with words or without, are all a search that found nothing.
    const std::string empties[] = {
        soapReply("GetJBJGList", "<JBJGList></JBJGList>"),
        soapReply("GetJBJGList", ""),
        soapReply("GetJBJGList", statusBlock(1, "查询失败")),
        soapReply("GetJBJGList", "<Status><ReturnMsg>成功</ReturnMsg></Status><JBJGList/>"),
    };
    for (const std::string& reply : empties) {
        SCOPED_TRACE(reply);
        pf::Toast::resetForTesting();
        op.onSoap("GetJBJGList", reply);
        auto screen = search<JBBKSearchViewController>("无此病");
        ASSERT_TRUE(waitFor([&] { return lastToast() == "搜索无数据"; }));
        EXPECT_EQ(screen->footer()->titleForState(pf::RefreshState::Refreshing), "没有啦...");
        // The whole list of toasts is compared, so the status's own words, such as 查询失败, must not
        // appear beside the search's.
        EXPECT_EQ(toastTexts(), std::vector<std::string>{"搜索无数据"});
    }
    // The medicine search alike; and hits beside a refusal's status are the hits found.
    op.onSoap("GetYPJGList", soapReply("GetYPJGList", statusBlock(-3, "")));
    pf::Toast::resetForTesting();
    auto medicines = search<YPBKSearchViewController>("无此药");
    ASSERT_TRUE(waitFor([&] { return lastToast() == "搜索无数据"; }));
    std::string refusedHits = diseaseHits(7, 3);
    // Swaps the success status for a refusal and leaves the three rows as they are. If the block
    // were not found, replace would throw, so the test cannot go on with an unchanged reply.
    refusedHits.replace(refusedHits.find(statusBlock(0, "成功")), statusBlock(0, "成功").size(), statusBlock(1, "拒绝"));
    op.onSoap("GetJBJGList", refusedHits);
    pf::Toast::resetForTesting();
    auto found = search<JBBKSearchViewController>("高血");
    ASSERT_TRUE(waitFor([&] { return found->tableView()->numberOfRowsInSection(0) == 3; }));
    window().layoutIfNeeded();
    EXPECT_NE(findByText(*found->view(), "高血压7"), nullptr);
    // With hits to show, the refusal's words 拒绝 are not told either.
    EXPECT_EQ(toastTexts(), std::vector<std::string>{});
}

// Status -1 is a lost sign-in: its message is shown, the account is signed out, and the search
// must not claim that nothing was found.
TEST_F(ServerSearchTest, ALostSignInIsToldOnceAndSignsOutNeverAsNothingFound) {
    signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
    // Stands in for the account's sign-out and records the call, while still signing out so that
    // the rest of the app sees the change.
    door_fakes::answer("AccountDoors::signOut", [] {
        signOutAsTheAccountDoes();
        return std::any();
    });
    op.onSoap("GetJBJGList", soapReply("GetJBJGList", statusBlock(-1, "登录已失效，请重新登录")));
    auto screen = search<JBBKSearchViewController>("高血");
    ASSERT_TRUE(waitFor([&] { return lastToast() == "登录已失效，请重新登录"; }));
    // Work still queued runs first; a second toast or sign-out arriving late would otherwise
    // escape the two counts below.
    pf::OutsideWork::runMainLoopUntilIdle();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"登录已失效，请重新登录"});
    EXPECT_EQ(door_fakes::callsOf("AccountDoors::signOut").size(), 1u);
    EXPECT_NE(screen->footer()->titleForState(pf::RefreshState::Refreshing), "没有啦...");
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(wayOutInReach(window()));
}

TEST_F(ServerSearchTest, EachKindOfHitOpensItsScreen) {
    // The kind is compared as text and differs between the searches: a disease category is "1" and
    // a medicine category "01", so the disease hit with "01" opens nothing. "2" is an entry in
    // both.
    const std::string disease = searchHit("BK_JBJG", "JBJG", "1", "FL3", "心血管疾病") +
                                searchHit("BK_JBJG", "JBJG", "2", "JB7", "高血压") +
                                searchHit("BK_JBJG", "JBJG", "01", "FL4", "内分泌疾病");
    const std::string medicine = searchHit("BK_YPJG", "YPJG", "01", "F1", "解热镇痛药") +
                                 searchHit("BK_YPJG", "YPJG", "2", "YP9", "阿司匹林肠溶片") +
                                 searchHit("BK_YPJG", "YPJG", "3", "X", "其他");
    op.onSoap("GetJBJGList", soapReply("GetJBJGList", statusBlock(0, "成功") + "<JBJGList>" + disease + "</JBJGList>"));
    op.onSoap("GetYPJGList", soapReply("GetYPJGList", statusBlock(0, "成功") + "<YPJGList>" + medicine + "</YPJGList>"));
    const struct {
        bool diseases;
        int row;
        const char* opens;  // nullptr: nothing opens
        const char* number;
        const char* name;
    } cases[] = {{true, 0, "JBBKSearchFLViewController", "FL3", "心血管疾病"},
                 {true, 1, "JBBKDetailViewController", "JB7", "高血压"},
                 {true, 2, nullptr, "", ""},
                 {false, 0, "YPBKFLViewController", "F1", "解热镇痛药"},
                 {false, 1, "YYBKDetailViewController", "YP9", "阿司匹林肠溶片"},
                 {false, 2, nullptr, "", ""}};
    for (const auto& c : cases) {
        // The common base type lets one body drive both searches.
        std::shared_ptr<BaiKeSearchViewController> screen;
        if (c.diseases) screen = search<JBBKSearchViewController>("病");
        else screen = search<YPBKSearchViewController>("药");
        ASSERT_TRUE(waitFor([&] { return screen->tableView()->numberOfRowsInSection(0) == 3; }));
        window().layoutIfNeeded();
        ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath{0, c.row}));
        drain();
        auto* top = nav->topViewController().get();
        // For a kind that opens nothing, the search itself must still be the top screen.
        if (!c.opens) {
            EXPECT_EQ(top, screen.get()) << c.row;
            continue;
        }
        ASSERT_EQ(top->className(), c.opens) << c.row;
        std::optional<std::string> number, name;
        // At most one of the four casts fits the top screen. The comma joins both assignments into
        // one statement, so the if governs the name as well as the number.
        if (auto* l = dynamic_cast<JBBKSearchFLViewController*>(top)) number = l->JBJGBH(), name = l->JBJGMC();
        if (auto* p = dynamic_cast<JBBKDetailViewController*>(top)) number = p->JBBH(), name = p->JBMC();
        if (auto* l = dynamic_cast<YPBKFLViewController*>(top)) number = l->YPXXFLBH(), name = l->YPXXFLMC();
        if (auto* p = dynamic_cast<YYBKDetailViewController*>(top)) number = p->YPXXBH(), name = p->YPMC();
        // Both are optionals, so a field that the opened screen was never given fails the
        // comparison instead of passing as empty text.
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(top->title(), c.name);
    }
}

}  // namespace
