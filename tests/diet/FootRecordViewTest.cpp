// The day meal record 饮食记录 on the diet home, driven as a member uses it, against the
// diet service on a loopback server.
#include <map>

#include "diet/FootSearchViewController.h"
#include "diet/RecipesSearchResultViewController.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/ShareKit.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/Toast.h"
#include "tests/diet/DietTestSupport.h"
#include "tests/support/DoorFakeKit.h"

using namespace diettest;

namespace {

// Checks the day record page from the outside: a test installs the service's replies, opens the
// home, waits for a visible change, then compares strips, recorded requests, toasts and dialogs.
// Replies go in before the home opens, because opening it already loads today's meals, and signing
// in comes first, because a signed-out page sends no load. Foods travel from a reply's meal
// records into the strip of their meal code, and the tests read them back through the tiles. A
// reply installed later under the same action name answers the requests that follow, which is how
// a test changes the service's behaviour midway.
class FootRecordViewTest : public DietTest {
protected:
    FootRecordView& record(HomeViewController& home) { return *home.footRecordView(); }
    // Reads the names in tile order, so a comparison checks order as well as content. CB must be a
    // code that has a strip: 5 has none, and its null pointer would be dereferenced here.
    std::vector<std::string> stripNames(FootRecordView& page, long long CB) {
        std::vector<std::string> out;
        for (FootView* tile : page.strip(CB)->tiles()) out.push_back(tile->MC());
        return out;
    }
    // Written in the same form as the Date element of the requests, so the two can be compared as
    // text.
    std::string today() { return pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd"); }
    // A finger on a day of the calendar's month.
    void tapDay(FootRecordView& page, const pf::Date& day) {
        // The cell's rectangle comes from the calendar's layout, so pending layout has to be done
        // before it is read.
        window().layoutIfNeeded();
        pf::CalendarView& calendar = *page.calendarView();
        // rectForDate answers in the calendar's own coordinates, while tapAt wants a point of the
        // window, hence the conversion.
        const pf::Rect cell = calendar.convertRect_toView(calendar.rectForDate(day), nullptr);
        // A day without a cell stops the helper before it taps. The assertion leaves only this
        // helper, so the calling test runs on and fails at its own checks.
        ASSERT_FALSE(cell.isEmpty());
        tapAt(window(), pf::Point{cell.midX(), cell.midY()});
    }
    // Another day of today's month.
    static pf::Date otherDay() {
        const pf::Date today = pf::Date::now();
        const int dayOfMonth = std::stoi(pf::DateFormatter::formatDate(today, "d"));
        // Steps back a day, except on the 1st, where it steps forward: the 15th gives the 14th and
        // the 1st gives the 2nd. Either way the day stays in the month shown, where it has a cell
        // to tap.
        return today.dateByAddingTimeInterval((dayOfMonth > 1 ? -1 : 1) * 86400.0);
    }
    std::string shareReply(int status, const std::string& url) {
        // TPLJ is left empty, so this reply brings no picture. Status and link vary on their own
        // because the page needs both a status of 0 and a link before it opens the sheet.
        return soapReply("Share", "<BT>我的饮食记录</BT><NR>一起来健康饮食</NR><url>" + url + "</url><TPLJ></TPLJ>" +
                                      statusBlock(status, "成功"));
    }
};

TEST_F(FootRecordViewTest, MealsFillTheirRowsByMealCode) {
    signIn();
    // The records come out of meal order, code 3 appears twice, code 5 has no strip, and the code
    // 2 record is written out with just its CB and its foods. Filling strips by a record's
    // position instead of its code would fail here.
    op.onSoap("GetSYJLList", day(meal(3, food("S1", "晚一", "", "1")) + meal(1, food("S2", "早一")) +
                                 meal(4, food("S3", "加一") + food("S4", "加二", "", "2")) + meal(5, food("S5", "五")) +
                                 meal(3, food("S6", "晚二")) +
                                 "<YYCF_SYJL><CB>2</CB><SWXXList>" + food("S7", "午一") + "</SWXXList></YYCF_SYJL>"));
    auto home = openHome(640);
    auto& page = record(*home);
    // Home creation starts the load, so the first tile marks the reply's arrival.
    ASSERT_TRUE(waitFor([&] { return page.strip(2)->tiles().size() == 1; }));
    EXPECT_EQ(stripNames(page, 1), std::vector<std::string>{"早一"});
    EXPECT_EQ(stripNames(page, 2), std::vector<std::string>{"午一"});
    EXPECT_EQ(stripNames(page, 4), (std::vector<std::string>{"加一", "加二"}));
    EXPECT_EQ(stripNames(page, 3), (std::vector<std::string>{"晚一", "晚二"}));  // one strip, reply order
    // A code without a row gets no strip at all, and its food must not turn up in another meal, as
    // the exact lists above show.
    EXPECT_EQ(page.strip(5), nullptr);
    // Frames are compared next, and they hold their final values only after layout.
    window().layoutIfNeeded();
    // Rows from the top: 早餐, 午餐, 加餐 (CB 4), 晚餐 (CB 3).
    EXPECT_LT(page.strip(1)->frame().y(), page.strip(2)->frame().y());
    EXPECT_LT(page.strip(2)->frame().y(), page.strip(4)->frame().y());
    EXPECT_LT(page.strip(4)->frame().y(), page.strip(3)->frame().y());
    EXPECT_EQ(op.sent("GetSYJLList", "HYBH"), "HY1");
    // The first load asks for today without any day having been tapped.
    EXPECT_EQ(op.sent("GetSYJLList", "Date"), today());
    shoot("diet-record-day");

    // An empty day empties every strip.
    op.onSoap("GetSYJLList", day(""));
    page.refreshFootRecord();
    // Strip 3 held two tiles until now, so finding it empty shows that the second reply has been
    // applied and the others can be checked.
    ASSERT_TRUE(waitFor([&] { return page.strip(3)->tiles().empty(); }));
    for (long long cb : {1, 2, 4}) EXPECT_TRUE(page.strip(cb)->tiles().empty());
}

TEST_F(FootRecordViewTest, FifteenHundredFoodsOfADayGoToTheirMealsInTheServersOrder) {
    signIn();
    // Fifty records of thirty foods, their meal codes by turns: 1, 2, 3, 4 and 5 (no meal).
    constexpr int kRecords = 50, kPerRecord = 30;
    std::string meals;
    std::map<long long, std::vector<std::string>> expected;
    for (int r = 0; r < kRecords; ++r) {
        // The codes cycle with the record number: record 0 gets 1, record 4 gets 5 and record 5
        // gets 1 again. Fifty records thus give ten to each code, and 10 x 30 makes 300 foods a
        // strip.
        const int CB = r % 5 + 1;
        std::string rows;
        for (int i = 0; i < kPerRecord; ++i) {
            // Numbers every food of the day uniquely: food 3 of record 2 is 2 x 30 + 3 = 63. A
            // lost, doubled or misplaced food therefore shows up by name.
            const std::string n = std::to_string(r * kPerRecord + i);
            rows += food("S" + n, "食" + n);
            // The foods of code 5 are sent but not expected in any strip.
            if (CB <= 4) expected[CB].push_back("食" + n);
        }
        meals += meal(CB, rows);
    }
    op.onSoap("GetSYJLList", day(meals));
    auto home = openHome(640);
    auto& page = record(*home);
    ASSERT_TRUE(waitFor([&] { return page.strip(4)->tiles().size() == expected[4].size(); }));
    settle();
    for (long long CB : {1, 2, 3, 4}) EXPECT_EQ(stripNames(page, CB), expected[CB]) << CB;
    // Along each strip the tiles stand in that order, the strip as wide as they need.
    for (long long CB : {1, 2, 3, 4}) {
        const auto tiles = page.strip(CB)->tiles();
        ASSERT_EQ(tiles.size(), 300u) << CB;
        // Tiles start 10 points in and stand 55 apart, so tile 0 is at 10 and tile 299 at 16455.
        // An assertion is used to stop at the first wrong tile rather than report hundreds.
        for (std::size_t i = 0; i < tiles.size(); ++i) ASSERT_EQ(tiles[i]->frame().x(), 10 + 55.0 * double(i)) << CB << " " << i;
        EXPECT_EQ(page.strip(CB)->contentSize().width, 10 + 55.0 * 300) << CB;
    }

    // The day read again shows each food once.
    page.refreshFootRecord();
    // The tile counts are the same before and after this load, so only the request count can show
    // that it was sent. The settling after it leaves time for the reply to be applied.
    ASSERT_TRUE(waitFor([&] { return requests("GetSYJLList").size() == 2; }));
    settle();
    for (long long CB : {1, 2, 3, 4}) EXPECT_EQ(stripNames(page, CB), expected[CB]) << CB;
    // Tiles added to the old ones instead of replacing them would make the strip 10 + 55 x 600 =
    // 33010 wide.
    EXPECT_EQ(page.strip(1)->contentSize().width, 10 + 55.0 * 300);
}

TEST_F(FootRecordViewTest, AStripIsAtLeastTheScreenLessFiftyWideAndGrowsByFiftyFivePerTile) {
    signIn();
    std::string three, ten;
    // The first three foods go to one string and the other seven to the second, so breakfast gets
    // three tiles and lunch, given both strings, gets ten.
    for (int i = 0; i < 10; ++i) (i < 3 ? three : ten) += food("S" + std::to_string(i), "食" + std::to_string(i));
    op.onSoap("GetSYJLList", day(meal(1, three) + meal(2, three + ten)));
    auto home = openHome(640);
    auto& page = record(*home);
    ASSERT_TRUE(waitFor([&] { return page.strip(2)->tiles().size() == 10; }));
    window().layoutIfNeeded();
    // Three tiles need only 10 + 3 x 55 = 175, so the minimum of 320 - 50 = 270 applies. Ten tiles
    // need 10 + 10 x 55 = 560, which is past the minimum and is used as it is.
    EXPECT_EQ(page.strip(1)->container()->frame().width(), 270);
    EXPECT_EQ(page.strip(2)->container()->frame().width(), 560);
    EXPECT_EQ(page.strip(2)->contentSize().width, 560);
    const auto tiles = page.strip(2)->tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->frame().x(), 10 + 55.0 * static_cast<double>(i));
        EXPECT_EQ(tiles[i]->frame().width(), 55);
    }
    // The tile: a 45-point picture 5 in, its name under it.
    EXPECT_EQ(tiles[0]->imageView()->frame(), pf::Rect(5, 5, 45, 45));
    EXPECT_EQ(tiles[0]->nameLabel()->frame(), pf::Rect(0, 50, 55, 15));
}

TEST_F(FootRecordViewTest, ATappedTileOpensItsPageByKind) {
    signIn();
    op.onSoap("GetSYJLList", day(meal(1, food("SP9", "番茄炒蛋", "", "1") + food("SC9", "山药", "", "2") +
                                          food("X9", "其他", "", "3"))));
    auto home = openHome(640);
    auto& page = record(*home);
    ASSERT_TRUE(waitFor([&] { return page.strip(1)->tiles().size() == 3; }));
    window().layoutIfNeeded();
    const auto tiles = page.strip(1)->tiles();
    // The kind 3 tile is tapped first, while the home is still on top, so a page opened by mistake
    // would replace it there.
    ASSERT_TRUE(tap(*tiles[2]));
    drain();
    EXPECT_EQ(nav->topViewController().get(), home.get());
    ASSERT_TRUE(tap(*tiles[1]));
    drain();
    auto* material = dynamic_cast<MaterialDetailViewController*>(nav->topViewController().get());
    ASSERT_NE(material, nullptr);
    // The opened page has to carry the tapped food's own number and name, not those of a neighbour
    // in the strip.
    EXPECT_EQ(material->identifier(), "SC9");
    EXPECT_EQ(material->nameStr(), "山药");
}

TEST_F(FootRecordViewTest, TwoFailedLoadsAreSentAgainTheThirdAlertsOnceEverAndTheOthersToast) {
    signIn();
    // Returning nullopt leaves the request without an answer, which the page treats as a network
    // failure, unlike a reply that arrives and cannot be read.
    op.onSoap("GetSYJLList", [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> { return std::nullopt; });
    auto home = openHome(640);
    ASSERT_TRUE(waitFor([&] { return visibleDialog() != nullptr; }));
    // One load and two repeats. Each of the first two failures leaves a toast, and the third
    // brings the dialog in place of one.
    EXPECT_EQ(requests("GetSYJLList").size(), 3u);
    EXPECT_EQ(dialogTitle(), "提示");
    EXPECT_EQ(dialogMessage(), "网络异常");
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"网络异常", "网络异常"}));  // the two sent again
    ASSERT_TRUE(tapDialogButton("确定"));
    // The alert has been spent, so this fourth failure adds just a toast: three toasts and four
    // requests in all, with no further repeat.
    record(*home).refreshFootRecord();
    ASSERT_TRUE(waitFor([&] { return requests("GetSYJLList").size() == 4; }));
    // Gives an unwanted repeat or dialog time to appear before its absence is checked.
    settle();
    EXPECT_EQ(visibleDialog(), nullptr);
    EXPECT_EQ(toastTexts().size(), 3u);
    EXPECT_EQ(requests("GetSYJLList").size(), 4u);
}

TEST_F(FootRecordViewTest, AReplyForADayNoLongerChosenIsDropped) {
    signIn();
    op.onSoap("GetSYJLList", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        // Only the reply for 1 June is held back, by 0.4 seconds, so it lands after the one for 2
        // June although it was asked for first.
        const bool late = elementOf(r, "Date") == "2016-06-01";
        return OperatorStub::Reply{day(meal(1, food(late ? "OLD" : "NEW", late ? "旧" : "新"))), late ? 0.4 : 0.0};
    });
    auto home = openHome(640);
    auto& page = record(*home);
    ASSERT_TRUE(waitFor([&] { return page.strip(1)->tiles().size() == 1; }));
    // Calls the calendar's callback directly, since a fixed date from 2016 need not have a cell in
    // the month shown. The second choice follows at once, while the first reply is still held.
    page.calendar(page.calendarView(), *pf::DateFormatter::parseDate("2016-06-01", "yyyy-MM-dd"));
    page.calendar(page.calendarView(), *pf::DateFormatter::parseDate("2016-06-02", "yyyy-MM-dd"));
    // The condition can't come true, so this simply runs the loop for 0.8 seconds, twice the delay
    // of the late reply. Checking sooner would pass without that reply ever having come.
    waitFor([&] { return false; }, 0.8);
    drain();
    EXPECT_EQ(stripNames(page, 1), std::vector<std::string>{"新"});
    EXPECT_EQ(page.dateString(), "2016-06-02");
}

TEST_F(FootRecordViewTest, SignedOutLoadingAsksNothingAndSharingOpensTheSignIn) {
    auto home = openHome(640);
    // No request is expected, so there is no event to wait for, and settling gives a wrong one its
    // chance.
    settle();
    EXPECT_TRUE(requests("GetSYJLList").empty());
    ASSERT_TRUE(tapButton("分享"));
    drain();
    // The account screens are fakes here: the one on top is known by its recorded name, and its
    // call can be read back with its arguments.
    EXPECT_EQ(door_fakes::screenName(nav->topViewController().get()), "AccountDoors::openSignIn");
    ASSERT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").size(), 1u);
    EXPECT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").back().arguments.back(), "2");
    EXPECT_TRUE(requests("Share").empty());
}

TEST_F(FootRecordViewTest, SharingTheDaySendsItsDateAndOpensTheSheetOnlyForALink) {
    signIn();
    // The in-process kit keeps a list of the sheets opened, so the test can read what a member
    // would have been offered.
    auto kit = pf::InProcessShareKit::installed();
    op.onSoap("Share", shareReply(0, "http://127.0.0.1:1/share/day"));
    auto home = openHome(640);
    settle();
    ASSERT_TRUE(tapButton("分享"));
    ASSERT_TRUE(waitFor([&] { return !kit->sheets().empty(); }));
    const auto sent = requests("Share").back();
    EXPECT_EQ(elementOf(sent, "Date"), today());
    EXPECT_EQ(elementOf(sent, "HYBH"), "HY1");
    // The day's share still sends this element, holding the literal text "(null)" rather than
    // being left out or empty.
    EXPECT_EQ(elementOf(sent, "SWBH"), "(null)");
    EXPECT_EQ(elementOf(sent, "type"), "JLShare");
    EXPECT_EQ(elementOf(sent, "FunName"), "DoDudozi");
    const std::string body = sent.bodyText();
    // elementOf finds a value wherever it stands, so the order of the elements has to be checked
    // in the raw body.
    EXPECT_LT(body.find("<Date>"), body.find("<HYBH>"));
    EXPECT_LT(body.find("<HYBH>"), body.find("<SWBH>"));
    EXPECT_LT(body.find("<SWBH>"), body.find("<type>"));
    const auto sheet = kit->sheets().back();
    // The sheet's text comes from the reply's NR and its title from BT.
    EXPECT_EQ(sheet.text, "一起来健康饮食");
    EXPECT_EQ(sheet.defaults.title, "我的饮食记录");
    EXPECT_EQ(sheet.targets, dietShareTargets());

    // A refusal, or a reply without a link, opens no sheet and says so.
    for (const std::string& reply : {shareReply(1, "http://127.0.0.1:1/x"), shareReply(0, "")}) {
        op.onSoap("Share", reply);
        const auto sheets = kit->sheets().size();
        ASSERT_TRUE(tapButton("分享"));
        ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
        EXPECT_EQ(kit->sheets().size(), sheets);
        // Without this the second pass would find the first pass's toast and succeed before its
        // own reply came.
        pf::Toast::resetForTesting();
    }
}

TEST_F(FootRecordViewTest, TheSharePictureComesWithoutHoldingUpThePageAndALateOneOpensNothing) {
    signIn();
    auto kit = pf::InProcessShareKit::installed();
    // A picture of one known colour, so that a single pixel is enough to recognise it in the
    // sheet.
    pf::GraphicsContext ctx(pf::Size{40, 30}, true, 1);
    ctx.setFillColor(pf::Color::rgb(0, 128, 255));
    ctx.fillRect(pf::Rect(0, 0, 40, 30));
    const auto png = *ctx.makeImage()->pngData();
    auto sharing = [&](const std::string& path) {
        // The picture is held for half a second while the share reply comes at once. That gap is
        // where the test looks at the page, or leaves it.
        server.answer(path, 200, "image/png", std::string(png.begin(), png.end()), {}, 0.5);
        op.onSoap("Share", soapReply("Share", "<BT>我的饮食记录</BT><NR>一起来健康饮食</NR><url>http://127.0.0.1:1/d</url>"
                                              "<TPLJ>" + server.url(path) + "</TPLJ>" + statusBlock(0, "成功")));
    };
    auto asked = [&](const std::string& path) {
        // The server logs a path with its leading slash. A request is in the log while its answer
        // is still held, so this tells when a download is under way.
        for (const auto& r : server.requests())
            if (r.path == "/" + path) return true;
        return false;
    };
    sharing("share/day1.png");
    auto home = openHome(640);
    settle();
    ASSERT_TRUE(tapButton("分享"));
    ASSERT_TRUE(waitFor([&] { return asked("share/day1.png"); }));
    EXPECT_TRUE(kit->sheets().empty()) << "the page runs on while the picture comes";
    ASSERT_TRUE(waitFor([&] { return !kit->sheets().empty(); }));
    ASSERT_TRUE(kit->sheets().back().image);
    EXPECT_EQ(kit->sheets().back().image->pixelAt(5, 5), pf::Color::rgb(0, 128, 255));

    // The page leaves while its picture is on the way: no sheet over the screen below.
    sharing("share/day2.png");
    ASSERT_TRUE(tapButton("分享"));
    ASSERT_TRUE(waitFor([&] { return asked("share/day2.png"); }));
    ASSERT_TRUE(goBack(window()));
    // Going back takes the page off the stack, and this drops the test's own hold on it, which
    // could otherwise keep the page alive until the picture came.
    home.reset();
    drain();
    // Waits until the download is over, because before that the lack of a sheet would prove
    // nothing.
    ASSERT_TRUE(waitFor([] { return pf::ImageDownloader::shared().downloadsInFlight() == 0; }));
    drain();
    // The one sheet counted is that of the first picture.
    EXPECT_EQ(kit->sheets().size(), 1u);
}

TEST_F(FootRecordViewTest, FailedSharesResendTwiceThenAlertAtEveryFailure) {
    signIn();
    op.onSoap("Share", [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> { return std::nullopt; });
    auto home = openHome(640);
    settle();
    ASSERT_TRUE(tapButton("分享"));
    ASSERT_TRUE(waitFor([&] { return visibleDialog() != nullptr; }));
    EXPECT_EQ(requests("Share").size(), 3u);
    EXPECT_EQ(dialogMessage(), "网络异常");
    ASSERT_TRUE(tapDialogButton("确定"));
    ASSERT_TRUE(tapButton("分享"));
    ASSERT_TRUE(waitFor([&] { return visibleDialog() != nullptr; }));
    // The first tap used up both repeats, 1 + 2 = 3 requests, so the second tap sends one and
    // alerts straight away. Unlike the day's load, sharing alerts again each time.
    EXPECT_EQ(requests("Share").size(), 4u);
}

}  // namespace

TEST_F(FootRecordViewTest, ADayThatCannotBeReadShowsNoneOfTheDayBefore) {
    signIn();
    op.onSoap("GetSYJLList", day(meal(1, food("S1", "早一"))));
    auto home = openHome(640);
    auto& page = record(*home);
    ASSERT_TRUE(waitFor([&] { return page.strip(1)->tiles().size() == 1; }));
    window().layoutIfNeeded();

    // Another day of the shown month is tapped while the service gives no answer.
    op.onSoap("GetSYJLList", [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> { return std::nullopt; });
    pf::CalendarView& calendar = *page.calendarView();
    const pf::Date today = pf::Date::now();
    const int dayOfMonth = std::stoi(pf::DateFormatter::formatDate(today, "d"));
    // Picks a neighbouring day inside the month shown, forward only on the 1st, so that its cell
    // can be tapped.
    const pf::Date other = today.dateByAddingTimeInterval((dayOfMonth > 1 ? -1 : 1) * 86400.0);
    const pf::Rect cell = calendar.convertRect_toView(calendar.rectForDate(other), nullptr);
    ASSERT_FALSE(cell.isEmpty());
    tapAt(window(), pf::Point{cell.midX(), cell.midY()});
    // The dialog comes after the last repeat has failed, so the load is over when the strips are
    // checked.
    ASSERT_TRUE(waitFor([&] { return visibleDialog() != nullptr; }));
    // The chosen day moves on even though its load failed. Keeping the old tiles would then show
    // one day's meals under another day's date.
    EXPECT_EQ(page.dateString(), pf::DateFormatter::formatDate(other, "yyyy-MM-dd"));
    EXPECT_TRUE(page.strip(1)->tiles().empty());
}

// A day that does not read is told and is never shown as an empty day, nor as the day
// shown before it.
TEST_F(FootRecordViewTest, AnUnreadableDayIsToldAndNeverShownAsTheDay) {
    signIn();
    op.onSoap("GetSYJLList", day(meal(1, food("S1", "早一"))));
    auto home = openHome(640);
    auto& page = record(*home);
    ASSERT_TRUE(waitFor([&] { return page.strip(1)->tiles().size() == 1; }));

    // The shown day read again: the member is told, and the day's meals stay.
    op.onSoap("GetSYJLList", "<html><body>网关错误</body></html>");
    // Both counts are taken before the tap, so the checks below measure only what this tap adds.
    std::size_t sent = requests("GetSYJLList").size(), toasts = toastTexts().size();
    // Tapping the day already chosen loads it again. Its old meals still belong to the date shown,
    // which is why they may stay here.
    tapDay(page, pf::Date::now());
    ASSERT_TRUE(waitFor([&] { return toastTexts().size() > toasts; }));
    settle();
    EXPECT_EQ(toastTexts().back(), "网络异常");
    EXPECT_EQ(stripNames(page, 1), std::vector<std::string>{"早一"});
    EXPECT_EQ(requests("GetSYJLList").size(), sent + 1) << "a reply that does not read is not sent again";
    EXPECT_EQ(visibleDialog(), nullptr);

    // Another day: none of the day before, and no empty day either (told).
    sent = requests("GetSYJLList").size();
    toasts = toastTexts().size();
    tapDay(page, otherDay());
    ASSERT_TRUE(waitFor([&] { return toastTexts().size() > toasts; }));
    settle();
    EXPECT_EQ(toastTexts().back(), "网络异常");
    // The strips are cleared for the new day, and the toast is what tells this apart from a day
    // with no meals.
    for (long long CB : {1, 2, 3, 4}) EXPECT_TRUE(page.strip(CB)->tiles().empty()) << CB;
    EXPECT_EQ(requests("GetSYJLList").size(), sent + 1);
}

// The day list carries no verdict: whatever the reply's status says, its meals are the day
// and a reply without any is an empty day; its words are never shown.
TEST_F(FootRecordViewTest, ADaysStatusIsNotItsAnswerAndItsWordsAreNeverShown) {
    const std::string meals = "<SYJLList>" + meal(1, food("X1", "小米粥")) + "</SYJLList>";
    // Each case gives what stands inside the result and the names breakfast must show afterwards.
    // The other strips must be empty in every case.
    const struct {
        const char* name;
        std::string inner;
        std::vector<std::string> breakfast;
    } cases[] = {
        {"a refusal with meals", statusBlock(1, "查询失败") + meals, {"小米粥"}},
        {"meals without a status", meals, {"小米粥"}},
        {"a refusal alone", statusBlock(2, "查询失败"), {}},
        {"words without a verdict", "<Status><ReturnMsg>成功</ReturnMsg></Status>", {}},
        {"an empty result", "", {}},
    };
    signIn();
    for (const auto& c : cases) {
        // Each case starts from a day with breakfast and dinner, so tiles left over from it would
        // be noticed in strips 1 and 3.
        op.onSoap("GetSYJLList", day(meal(1, food("S1", "早一")) + meal(3, food("S3", "晚一"))));
        auto home = openHome(640);
        auto& page = record(*home);
        ASSERT_TRUE(waitFor([&] { return page.strip(3)->tiles().size() == 1; })) << c.name;
        // Drops earlier toasts, so the check for none below speaks of this case alone.
        pf::Toast::resetForTesting();
        op.onSoap("GetSYJLList", soapReply("GetSYJLList", c.inner));
        const std::size_t sent = requests("GetSYJLList").size();
        tapDay(page, otherDay());
        // Some cases end with empty strips, which look the same before and after the reply, so the
        // request is awaited instead.
        ASSERT_TRUE(waitFor([&] { return requests("GetSYJLList").size() == sent + 1; })) << c.name;
        settle();
        EXPECT_EQ(stripNames(page, 1), c.breakfast) << c.name;
        for (long long CB : {2, 3, 4}) EXPECT_TRUE(page.strip(CB)->tiles().empty()) << c.name << " " << CB;
        EXPECT_TRUE(toastTexts().empty()) << c.name;
        EXPECT_EQ(visibleDialog(), nullptr) << c.name;
        EXPECT_EQ(findByText(window(), "查询失败"), nullptr) << c.name;
        if (std::string(c.name) == "a refusal alone") shoot("diet-record-day-status-refusing");
        // Leaves the page so that the next case opens a home of its own and loads its starting day
        // afresh.
        goBack(window());
        drain();
    }
}
