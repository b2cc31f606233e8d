// The collected encyclopedia entries as the favourites screen shows them (a page of its
// pager): the first page asked when the page shows, the rows, the end of the list and the
// notice of no entries, what each kind of entry opens, and the reload after a collect on
// an opened page, against the operator stub in a fresh home.
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "doors/EncyclopediaDoors.h"
#include "screens/CollectEncyclopediaView.h"
#include "screens/EncyTableViewCell.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/JYBKKPDetailViewController.h"
#include "encyclopedia/detail/JYJBXXDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "encyclopedia/detail/ZZBKDetailViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/components/Toast.h"
#include "screens/Theme.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// Builds one row of the service's list reply. BKXXLB and XXBH go in as quoted text while SCCS is a
// bare number; the test of wrong types turns on that difference. The title is pasted in unescaped,
// so it must hold no quote or backslash. The fixed 百科, time and 3 are what the row labels are
// compared with.
std::string collected(int kind, const std::string& number, const std::string& title) {
    return R"({"BKXXLB":")" + std::to_string(kind) + R"(","XXBH":")" + number + R"(","Title":")" + title +
           R"(","SCLB":"百科","SCSJ":"2016-06-01 08:00:00","SCCS":3})";
}
// Rows run from `from` to from + count - 1, all of kind 3: collectedPage(11, 2, 12) holds ZZ11 and
// ZZ12 and states a total of 12. The total is passed apart from the rows, so a page can state more
// entries than it carries.
std::string collectedPage(int from, int count, int recordCount) {
    std::string rows;
    for (int i = from; i < from + count; ++i) rows += (rows.empty() ? "" : ",") + collected(3, "ZZ" + std::to_string(i), "症状" + std::to_string(i));
    return R"({"data":[)" + rows + R"(],"Recordcount":)" + std::to_string(recordCount) + "}";
}

// The favourites screen's pager with the collected entries as its fifth page, fetched and
// opened through the encyclopedia's doors.
class FavouritesHost : public pf::ViewController {
public:
    // Null until viewDidLoad has run, so it may be read only once the host has been shown.
    std::shared_ptr<CollectEncyclopediaView> list;
    void viewDidLoad() override {
        pf::ViewController::viewDidLoad();
        const pf::Size screen = pf::Screen::main().size();
        // Under the navigation bar, as the favourites screen lays its pager out.
        auto pager = std::make_shared<pf::ScrollView>(pf::Rect(0, theme::kTopBarHeight, screen.width, screen.height - 95));
        pager->setPagingEnabled(true);
        // Five pages side by side: the list's frame starts at x = 4 * width, and the content
        // offset set below is that same x, which brings the fifth page into view.
        pager->setContentSize(pf::Size{5 * screen.width, screen.height - 95});
        view()->addSubview(pager);
        // The view is handed two callables in place of a service and a navigation controller. The
        // second captures the host by raw pointer and dereferences its navigationController(), so
        // an entry can be opened only while the host stands in a navigation stack.
        list = std::make_shared<CollectEncyclopediaView>(
            pf::Rect(4 * screen.width, 0, screen.width, screen.height - 95),
            [](int page, ServiceCallback<CollectedEntries> answer) {
                // The installed doors are looked up at each call rather than held, so a page is
                // asked through whatever doors are installed at that moment.
                encyclopedia_doors::installed().collectedEntries(page, std::move(answer));
            },
            [this](const CollectedEntry& entry, std::weak_ptr<QDCollectDelegate> delegate) {
                encyclopedia_doors::installed().openCollectedEntry(*navigationController(), entry, std::move(delegate));
            });
        pager->addSubview(list);
        pager->setContentOffset(pf::Point{4 * screen.width, 0}, false);
        // The host asks for the first page while the list has no rows. The tests that count
        // requests take this one as number 0, so a second ask on loading would shift their
        // indexes.
        if (list->dataSourceArrays().empty()) list->getDataSource();
    }
};

class CollectedEntriesTest : public ScreenTest {
protected:
    // Shows a new host over a plain root, which asks page 1 at once with whatever answer the stub
    // has then. The stub's answer must therefore be set before this call.
    std::shared_ptr<FavouritesHost> showFavourites() {
        auto host = std::make_shared<FavouritesHost>();
        showOver(std::make_shared<pf::ViewController>(), host);
        return host;
    }
    // `request` counts from zero over every InforCollectList request recorded so far, including
    // those of screens shown earlier in the same test. A missing request or parameter gives 0,
    // which cannot be mistaken for a page, since pages count from 1.
    int pageAskedAt(std::size_t request) {
        const auto requests = op.requestsFor("InforCollectList");
        if (request >= requests.size()) return 0;
        return std::stoi(requests[request].queryItem("PageIndex").value_or("0"));
    }
    void pullListUp(pf::TableView& table) {
        table.layoutIfNeeded();
        // A list shorter than its bounds has its end at 0, not at a negative offset. With ten rows
        // of 60 in bounds 400 high the end is 600 - 400 = 200, and from offset 0 the drag below is
        // -200, a finger moving up.
        const double end = std::max(0.0, table.contentSize().height - table.bounds().height());
        dragScroll(table, {0, table.contentOffset().y - end});  // up to the end, then past it
        dragScroll(table, {0, -90});
        drain();
    }
};

TEST_F(CollectedEntriesTest, NoEntriesShowTheNoticeWithItsPicture) {
    // HYBH is the member number the request must carry: HY9 is looked for below as user.UserID.
    signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
    op.onJson("InforCollectList", R"({"data":[],"Recordcount":0})");
    auto host = showFavourites();
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("InforCollectList").size() == 1; }));
    drain();
    const auto sent = op.requestsFor("InforCollectList")[0];
    EXPECT_EQ(sent.queryItem("PageSize"), "10");
    EXPECT_EQ(sent.queryItem("PageIndex"), "1");
    EXPECT_EQ(sent.queryItem("user.UserID"), "HY9");
    // The reply is handled some time after the request is recorded, so the hidden table is waited
    // for; the checks after it can then read the notice directly.
    ASSERT_TRUE(waitFor([&] { return host->list->tableView()->isHidden(); }));
    EXPECT_FALSE(host->list->reminderView()->isHidden());
    EXPECT_NE(findByText(*host->list->reminderView(), "您还没有收藏百科"), nullptr);
    auto shot = shoot("collected-entries-none");
    // The picture stands a sixth of the screen down, a third across.
    const pf::Size screen = pf::Screen::main().size();
    // Samples one point inside the picture, 30 right of and 60 below its corner offsets. On a
    // screen 360 wide x is 120 - 8 + 30 = 142. Were the area still plain white there, the picture
    // would be missing even though the notice's text was found.
    EXPECT_FALSE(regionShows(*shot, around(screen.width / 3 - 8 + 30, theme::kTopBarHeight + screen.height / 6 + 60), pf::Color::whiteColor()));
}

TEST_F(CollectedEntriesTest, PagesOfTenAlternateAndTheEndOfTheListIsAskedAgain) {
    // Page 1 states a total of 10 and carries 10 rows, yet page 2 is still expected to be asked:
    // the end of the list is learnt from an empty page, not from the stated total.
    op.onJson("InforCollectList", [&](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        if (r.queryItem("PageIndex") == "1") return OperatorStub::Reply{collectedPage(1, 10, 10)};
        return OperatorStub::Reply{R"({"data":[],"Recordcount":0})"};
    });
    auto host = showFavourites();
    auto& table = *host->list->tableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 10; }));
    EXPECT_FALSE(table.isHidden());
    EXPECT_TRUE(host->list->reminderView()->isHidden());
    window().layoutIfNeeded();
    // The layout pass above comes first so that the rows have their cells. The cast gives null for
    // a missing cell as well as for one of another class, hence the two assertions before any
    // label is read.
    auto* first = dynamic_cast<EncyTableViewCell*>(table.cellForRowAtIndexPath({0, 0}).get());
    auto* second = dynamic_cast<EncyTableViewCell*>(table.cellForRowAtIndexPath({0, 1}).get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->titleLabel()->text(), "症状1");
    EXPECT_EQ(first->kindLabel()->text(), "百科");
    EXPECT_EQ(first->timeLabel()->text(), "2016-06-01 08:00:00");
    EXPECT_EQ(first->countLabel()->text(), "3");
    EXPECT_EQ(first->frame().height(), 60);
    EXPECT_TRUE(colorsNear(first->backgroundColor().value_or(pf::Color::clear()), pf::Color::rgb(238, 239, 243)));
    EXPECT_TRUE(colorsNear(second->backgroundColor().value_or(pf::Color::clear()), pf::Color::whiteColor()));
    shoot("collected-entries");

    pullListUp(table);  // page 2: nothing left
    ASSERT_TRUE(waitFor([&] { return lastToast() == "已经加载到最后一条"; }));
    // Request 0 was page 1, so index 1 is the first pull. An empty page leaves the page count
    // where it was, which is why the second pull, index 2, asks page 2 again and not page 3.
    EXPECT_EQ(pageAskedAt(1), 2);
    EXPECT_EQ(table.numberOfRowsInSection(0), 10);
    EXPECT_FALSE(host->list->footer()->isRefreshing());
    pullListUp(table);  // page 2 again
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("InforCollectList").size() == 3; }));
    EXPECT_EQ(pageAskedAt(2), 2);
}

TEST_F(CollectedEntriesTest, AReplyWithoutItsListIsAFailureNeverNoEntriesOrTheEnd) {
    // Well-formed JSON that even carries ReturnSuccess 1 but has no data list. Taken as an empty
    // list it would wrongly bring up the notice of no entries.
    const std::string refused = R"({"ReturnSuccess":1,"ReturnMsg":"验证失败"})";
    op.onJson("InforCollectList", refused);
    auto first = showFavourites();
    ASSERT_TRUE(waitFor([&] { drain(); return lastToast() == "网络不给力"; }));
    // A missing superview says more than a hidden view: the notice was not put on the page at all.
    EXPECT_EQ(first->list->reminderView()->superview(), nullptr) << "a failure is not \"您还没有收藏百科\"";

    // With rows shown: the rows stay, and the next pull asks the same page again.
    std::atomic<bool> refusing{true};
    // Page 1 succeeds throughout, while page 2 follows the flag, so one handler serves both the
    // failed pull and the repeated one. The flag is atomic because the test changes it while the
    // handler may be reading it.
    op.onJson("InforCollectList", [&](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        if (r.queryItem("PageIndex") == "1") return OperatorStub::Reply{collectedPage(1, 10, 12)};
        return OperatorStub::Reply{refusing ? refused : collectedPage(11, 2, 12)};
    });
    auto host = showFavourites();
    auto& table = *host->list->tableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 10; }));
    // The first screen left the same 网络不给力 behind; without the reset the wait below would be met
    // before the pull had failed.
    pf::Toast::resetForTesting();
    pullListUp(table);
    ASSERT_TRUE(waitFor([&] { drain(); return !lastToast().empty(); }));
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_EQ(table.numberOfRowsInSection(0), 10);
    refusing = false;
    pullListUp(table);
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 12; }));
    // Counted from the end because the log also holds the first screen's request and this screen's
    // page 1. The last two are the refused pull and the one that brought 10 + 2 = 12 rows, and
    // both must have asked page 2.
    const std::size_t asked = op.requestsFor("InforCollectList").size();
    EXPECT_EQ(pageAskedAt(asked - 2), 2);
    EXPECT_EQ(pageAskedAt(asked - 1), 2);
}

TEST_F(CollectedEntriesTest, ALostSignInIsToldWithItsWordsNeverAsAnotherFailure) {
    op.onJson("InforCollectList", R"({"success":false,"ReturnSuccess":-1,"ReturnMsg":"登录已失效，请重新登录"})");
    auto host = showFavourites();
    ASSERT_TRUE(waitFor([&] { drain(); return !lastToast().empty(); }));
    // The whole list of toasts is compared, so a general failure toast shown next to the service's
    // own words would fail the test too.
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"登录已失效，请重新登录"});
    EXPECT_EQ(host->list->reminderView()->superview(), nullptr);
}

TEST_F(CollectedEntriesTest, AReplyWhoseValuesHaveTheWrongTypesIsAFailure) {
    // In turn: numbers and text swapped between the fields, the total as text, a row that is no
    // object, and a kind wrapped in an array. The last three differ from a good reply in the type
    // of one thing, so reading any of them leniently would show a row.
    const char* const replies[] = {
        R"({"data":[{"BKXXLB":3,"XXBH":1,"Title":12345,"SCLB":1,"SCSJ":20160601,"SCCS":"3"}],"Recordcount":1})",
        R"({"data":[{"BKXXLB":"3","XXBH":"ZZ1","Title":"症状1"}],"Recordcount":"1"})",
        R"({"data":["症状1"],"Recordcount":1})",
        R"({"data":[{"BKXXLB":["3"],"XXBH":"ZZ1","Title":"症状1"}],"Recordcount":1})",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        pf::Toast::resetForTesting();
        op.onJson("InforCollectList", reply);
        auto host = showFavourites();
        ASSERT_TRUE(waitFor([&] { drain(); return lastToast() == "网络不给力"; }));
        EXPECT_EQ(host->list->tableView()->numberOfRowsInSection(0), 0);
        EXPECT_EQ(host->list->reminderView()->superview(), nullptr);
        // The first reply's title is the number 12345; finding it as text would mean the value had
        // been converted instead of refused.
        EXPECT_EQ(findByText(*host->view(), "12345"), nullptr);
    }
}

TEST_F(CollectedEntriesTest, EachKindOpensItsPageWithTheListAsDelegate) {
    op.onJson("InforCollectList", "{\"data\":[" + collected(0, "JY1", "遗传性乳腺癌") + "," + collected(1, "JB1", "高血压") + "," +
                                      collected(2, "YP1", "阿司匹林") + "," + collected(3, "ZZ1", "头痛") + "," +
                                      collected(4, "YD1", "慢跑") + "," + collected(5, "KP1", "什么是基因") + "," +
                                      collected(6, "X1", "其他") + "],\"Recordcount\":7}");
    auto host = showFavourites();
    auto& table = *host->list->tableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 7; }));
    // Each row's index is also its entry's kind. Kind 5 is the odd one: its page keeps the fixed
    // title 基因百科, and the entry's own title is checked through JYKPMC instead. Kind 6 is listed
    // like the others but opens nothing.
    const struct {
        int row;
        const char* opens;  // nullptr: nothing opens
        const char* number;
        const char* title;
    } cases[] = {{0, "JYJBXXDetailViewController", "JY1", "遗传性乳腺癌"},
                 {1, "JBBKDetailViewController", "JB1", "高血压"},
                 {2, "YYBKDetailViewController", "YP1", "阿司匹林"},
                 {3, "ZZBKDetailViewController", "ZZ1", "头痛"},
                 {4, "YDBKDetailViewController", "YD1", "慢跑"},
                 {5, "JYBKKPDetailViewController", "KP1", "基因百科"},
                 {6, nullptr, "", ""}};
    for (const auto& c : cases) {
        window().layoutIfNeeded();
        ASSERT_TRUE(selectRow(table, pf::IndexPath{0, c.row})) << c.row;
        drain();
        auto* top = nav->topViewController().get();
        if (!c.opens) {
            EXPECT_EQ(top, host.get());
            // Nothing was pushed, so going back here would leave the favourites screen itself.
            continue;
        }
        ASSERT_EQ(top->className(), c.opens);
        EXPECT_EQ(top->title(), c.title);
        // Stays empty unless one of the casts below fits, so a page of an unexpected class cannot
        // match the number by accident. Every page class has its own accessor for it, hence one
        // cast for each.
        std::optional<std::string> number;
        if (auto* p = dynamic_cast<JYJBXXDetailViewController*>(top)) number = p->JYJBBH();
        if (auto* p = dynamic_cast<JBBKDetailViewController*>(top)) number = p->JBBH();
        if (auto* p = dynamic_cast<YYBKDetailViewController*>(top)) number = p->YPXXBH();
        if (auto* p = dynamic_cast<ZZBKDetailViewController*>(top)) number = p->ZZBH();
        if (auto* p = dynamic_cast<JYBKKPDetailViewController*>(top)) {
            number = p->JYKPBH();
            EXPECT_EQ(p->JYKPMC(), "什么是基因");
        }
        if (auto* p = dynamic_cast<YDBKDetailViewController*>(top)) {
            number = p->YDXXBH();
            // The page holds its delegate weakly, so it is locked for the comparison. The list is
            // cast to the delegate base because a base's address may differ from that of the whole
            // object.
            EXPECT_EQ(p->delegate().lock().get(), static_cast<QDCollectDelegate*>(host->list.get()));
        }
        EXPECT_EQ(number, c.number) << c.row;
        ASSERT_TRUE(goBack(window())) << c.row;
        drain();
    }
}

TEST_F(CollectedEntriesTest, UncollectingOnAnOpenedPageReadsTheListAgainWithoutRepeats) {
    signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
    std::atomic<int> listed{0};
    op.onJson("InforCollectList", [&](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        // Counts requests as they arrive, before the late answer of page 2 goes out, so the test
        // can tell when a page has been asked but not yet answered.
        ++listed;
        if (r.queryItem("PageIndex") == "1") return OperatorStub::Reply{collectedPage(1, 10, 12)};
        return OperatorStub::Reply{collectedPage(11, 2, 12), 1.0};  // page 2 answers late
    });
    op.onJson("InforCollect", R"({"success":true})");
    // IsSC 1 opens the page as already collected, so the tap on the collect button takes the entry
    // out and isCollect() must end at 0.
    op.onSoap("GetZZXXModel", soapReply("GetZZXXModel", statusBlock(0, "成功") + "<ZZXXModel><JJ>头痛</JJ><IsSC>1</IsSC></ZZXXModel>"));
    auto host = showFavourites();
    auto& table = *host->list->tableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 10; }));
    pullListUp(table);  // page 2 goes out
    // Page 2 has to be under way before the entry is opened; otherwise no late answer would meet
    // the reload.
    ASSERT_TRUE(waitFor([&] { return listed == 2; }));
    window().layoutIfNeeded();
    ASSERT_TRUE(selectRow(table, pf::IndexPath{0, 0}));
    drain();
    auto* page = dynamic_cast<ZZBKDetailViewController*>(nav->topViewController().get());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->shareView() != nullptr; }));
    ASSERT_TRUE(tap(*page->shareView()->collectButton()));
    ASSERT_TRUE(waitFor([&] { return page->isCollect() == 0; }));
    // The list is read again from page 1 at once, the late page 2 adds nothing.
    ASSERT_TRUE(waitFor([&] { return listed == 3; }));
    EXPECT_EQ(pageAskedAt(2), 1);
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 10; }));
    advance(2);
    // Here the wait is meant to run out. Its 1.5 seconds outlast the 1.0 second delay of page 2,
    // whose two rows would raise the count to 12 if they were still added.
    ASSERT_FALSE(waitFor([&] { return table.numberOfRowsInSection(0) != 10; }, 1.5));
    std::set<std::string> numbers;
    for (const auto& r : host->list->dataSourceArrays()) numbers.insert(r.XXBH.value_or(""));
    // Ten distinct numbers in ten rows prove that none is repeated; an entry without a number
    // would count as the empty string.
    EXPECT_EQ(numbers.size(), 10u);
}

}  // namespace
