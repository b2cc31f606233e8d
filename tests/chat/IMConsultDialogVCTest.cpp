// The chat with a doctor as a member uses it: opening against the consultation service,
// the stored dialogue page by page, arriving messages, time bands, sending and its
// failures, resending, copying, pictures from the album and camera, received pictures in
// the photo browser, and the screens a tap opens. A real dialogue.db, the in-process
// messaging client and a loopback consultation service.
#include "chat/IMConsultDialogVC.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "doors/ChatDoors.h"
#include "chat/ChatViewImageCell.h"
#include "chat/ChatViewTextCell.h"
#include "chat/DeviceDelegateHelper.h"
#include "records/IMDialogDataBase.h"
#include "chat/IMGlobalInfo.h"
#include "foundation/ui/CommonTools.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/components/PhotoBrowser.h"
#include "platform/ui/components/Toast.h"
#include "platform/core/AppHome.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/chat/ConsultDialogFixture.h"
#include "tests/support/DoorFakeKit.h"

namespace {

using namespace pf::test;
using IMConsultDialogVCTest = chattest::ConsultDialogTest;

// Each row scripts one reply, opens a chat on it and checks the toast together with the three
// views, which are either all built or all null. A chat needs status 200, a returnSuccess of 0 and
// a value. A refusal shows the reply's own text when it has one, as "M" does, and the general
// network toast otherwise.
TEST_F(IMConsultDialogVCTest, TheOpeningReplyDecidesWhetherTheChatIsBuilt) {
    const struct {
        int returnSuccess, status;
        const char* message;
        const char* value;
        const char* toast;
        bool built;
    } cases[] = {
        {1, 200, "M", "", "M", false},
        {1, 200, "", "", "网络不给力", false},      // a refusal without its text
        {0, 200, "成功", "", "网络不给力", false},  // no consultation number: nothing was opened
        {0, 200, "null", "", "网络不给力", false},  // the body null
        {0, 200, "", "", "网络不给力", false},      // the body empty
        {0, 500, "", "", "网络不给力", false},
        {0, 200, "成功", "Z9", "", true},
    };
    // The toast is cleared for each case because the last row expects an empty one, and the text
    // left by the refusal before it would fail that check.
    for (const auto& c : cases) {
        pf::Toast::resetForTesting();
        const std::string message = c.message;
        // Two rows send their message as the raw body: "null", and the empty text with status 200.
        // The empty text under returnSuccess 1 is still wrapped in a reply, and so is the one with
        // status 500, so the four empty-text refusals take different ways into the screen.
        const bool bare = c.returnSuccess == 0 && (message == "null" || (message.empty() && c.status == 200));
        op.onJson(kWebApi, bare ? message : openingReply(c.returnSuccess, c.message, c.value), c.status);
        open();
        EXPECT_EQ(lastToast(), c.toast) << c.message;
        EXPECT_EQ(screen->tableView() != nullptr, c.built) << c.message;
        EXPECT_EQ(screen->doctorInfoView() != nullptr, c.built) << c.message;
        EXPECT_EQ(screen->IFView() != nullptr, c.built) << c.message;
        // The frame checks below go through the views' pointers, which are null after a refused
        // opening.
        if (!c.built) continue;
        // The header takes 70 and the input bar 50, and the list gets the rest. With C at 600 the
        // list is 480 high and runs from 70 to 550, where the bar begins.
        const double W = screen->contentView()->bounds().width(), C = screen->contentView()->bounds().height();
        EXPECT_EQ(screen->doctorInfoView()->frame(), pf::Rect(0, 0, W, 70));
        EXPECT_EQ(screen->tableView()->superview()->frame(), pf::Rect(0, 70, W, C - 120));  // the list's place
        EXPECT_EQ(screen->IFView()->frame(), pf::Rect(0, C - 50, W, 50));
        EXPECT_EQ(screen->doctorZXBH(), "Z9");
        // Two numbers are kept apart: the consultation's, taken from the reply as "Z9", and the
        // open dialogue's, which is the doctor's own number.
        EXPECT_EQ(DeviceDelegateHelper::sharedInstance().sessionId(), kDoctor);
        auto shot = shoot("IMConsultDialogVC-empty");
        EXPECT_TRUE(regionShows(*shot, around(200, 100), pf::Color::whiteColor()));  // the header
    }
}

// The name is checked before anything is asked of the service: the member sees the same toast as
// for a failed reply, but the request log stays empty. The screen is put together by hand because
// the doctor's model has to lose its name before the chat is shown.
TEST_F(IMConsultDialogVCTest, ADoctorWithoutNameAsksNothing) {
    auto d = doctor();
    d->setDNameStr(std::string());
    screen = std::make_shared<IMConsultDialogVC>();
    screen->setDoctorModel(d);
    showOver(std::make_shared<pf::ViewController>(), screen, true);
    drain();
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_TRUE(op.requestsFor(kWebApi).empty());
    EXPECT_EQ(screen->tableView(), nullptr);
}

TEST_F(IMConsultDialogVCTest, TheStoredDialogueIsReadPageByPageWithTheViewKeptStill) {
    // The texts are numbered from 0, the oldest, so a row's number tells which page brought it.
    storeTexts(25);
    open("an-old-session-key");  // the dialogue is read under the doctor's number
    // The first page holds the ten newest of 25, numbers 15 to 24, and the spinner row above them
    // makes eleven.
    ASSERT_EQ(rowTexts().size(), 11u);
    EXPECT_EQ(rowTexts().front(), "<more>");
    EXPECT_EQ(rowTexts()[1], "消息15");
    EXPECT_EQ(rowTexts().back(), "消息24");
    // The spinner row was in view at first: a second later the next page is above.
    auto& table = *screen->tableView();
    // Rows added above raise the content height and the offset by the same amount if the view is
    // kept still, so their difference must not change. With a height of 900 and an offset of 100
    // it is 800; 600 more above gives 1500 - 700, again 800.
    const double before = table.contentSize().height - table.contentOffset().y;
    advance(1);
    // Twenty messages and the spinner row: 25 - 20 puts number 5 first.
    ASSERT_EQ(rowTexts().size(), 21u);
    EXPECT_EQ(rowTexts()[0], "<more>");
    EXPECT_EQ(rowTexts()[1], "消息5");
    EXPECT_DOUBLE_EQ(table.contentSize().height - table.contentOffset().y, before);
    // The last page has just the five messages 0 to 4. Being shorter than ten it takes the spinner
    // row away, so 25 rows are 25 messages.
    dragToTop();
    ASSERT_EQ(rowTexts().size(), 25u);
    EXPECT_EQ(rowTexts()[0], "消息0");
    // The index counts from 0, so 2 means that three pages were read: ten, ten and five.
    EXPECT_EQ(screen->pageIndex(), 2);
    // Covered by the photo browser and back, the paging goes on where it was.
    auto shot = shoot("IMConsultDialogVC-paged");
    EXPECT_TRUE(regionShows(*shot, around(5, 300), pf::Color::rgb(238, 239, 243)));
}

// The count is deliberately no multiple of ten, so the last page is a short one with rows in it.
// Each turn of the loop notes the oldest message shown, lets one page come in above it and checks
// that the message has neither moved on the screen nor changed its cell.
TEST_F(IMConsultDialogVCTest, ALongDialoguePagedToItsTopShowsEveryMessageOnceInOrderWithTheViewKeptStill) {
    constexpr int kStored = 2005;
    storeTexts(kStored);
    open();
    auto& table = *screen->tableView();
    int pages = 0;
    while (!screen->messageArray().empty() && screen->messageArray().front().isLoadMore()) {
        // Stops the loop if the spinner row never goes. The limit is 2005 / 10 + 2 = 202, while
        // 200 turns are expected.
        ASSERT_LT(++pages, kStored / 10 + 2);
        // A finger pulls the list down to its top; the spinner row's page comes a second later.
        dragScroll(table, pf::Point{0, table.contentOffset().y});
        window().layoutIfNeeded();
        // The wait is split round the measurements: half a second here and 0.6 below add up to
        // 1.1, so the page arrives after the place was noted and before it is checked.
        advance(0.5);
        const pf::Rect frame = table.frame();
        const std::size_t rowsBefore = screen->messageArray().size();
        // The oldest message shown, its place in the list's window.
        const pf::ImMessagePtr oldest = screen->messageArray()[1].message;
        // Row 0 is the spinner, so row 1 is the oldest message. Taking the offset from the row's
        // top gives its place in the window, which can be compared across a change of content
        // height.
        const double shownAt = table.rectForRowAtIndexPath({0, 1}).y() - table.contentOffset().y;
        const auto shownCell = table.cellForRowAtIndexPath({0, 1});
        advance(0.6);
        window().layoutIfNeeded();
        // The list may not shrink. An empty page that just removed the spinner row would give one
        // row fewer and stop the test here, before the new index is used.
        ASSERT_GT(screen->messageArray().size() + 1, rowsBefore) << pages;
        // Ten rows came in under the spinner row, or the last ones in its place.
        const int at = int(screen->messageArray().size()) - int(rowsBefore) + 1;
        // The old row 1 moves down by the number of rows gained. A full page takes 11 rows to 21
        // and gives index 21 - 11 + 1 = 11. The last page brings five rows and removes the
        // spinner, 2001 to 2005, which gives index 5.
        ASSERT_EQ(screen->messageArray()[std::size_t(at)].message, oldest) << pages;
        EXPECT_EQ(table.frame(), frame);
        EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath({0, at}).y() - table.contentOffset().y, shownAt) << pages;
        // The row in view keeps its cell: the rows shown are not made again for a page.
        const auto cell = table.cellForRowAtIndexPath({0, at});
        ASSERT_TRUE(cell) << pages;
        // The pointers are compared, not the contents: a cell made anew with the same text would
        // fail.
        EXPECT_EQ(cell, shownCell) << pages;
        EXPECT_EQ(static_cast<ChatViewCell&>(*cell).displayMessage(), oldest);
    }
    // Ten messages were there from the opening. The other 1995 need 199 full pages and one of
    // five, 200 in all.
    EXPECT_EQ(pages, kStored / 10);
    std::vector<std::string> expected;
    for (int i = 0; i < kStored; ++i) expected.push_back("消息" + std::to_string(i));
    EXPECT_EQ(rowTexts(), expected);
    // The list measured afresh puts every row where the pages put it.
    std::vector<pf::Rect> paged;
    // Every row's place is noted before reloadData, which makes the table work out its heights
    // again. If the paging had added up heights differently from a full measurement, the rows
    // would jump at the next reload.
    for (int r = 0; r < kStored; ++r) paged.push_back(table.rectForRowAtIndexPath({0, r}));
    const double height = table.contentSize().height;
    table.reloadData();
    EXPECT_DOUBLE_EQ(table.contentSize().height, height);
    // ASSERT stops at the first row that differs, where EXPECT could report some two thousand.
    for (int r = 0; r < kStored; ++r) ASSERT_EQ(table.rectForRowAtIndexPath({0, r}), paged[std::size_t(r)]) << r;
}

// A page of ten is the sign that older messages may exist. Ten stored messages therefore get a
// spinner row at first and lose it when the next page turns out empty; nine or none get no spinner
// row and a second later nothing has changed.
TEST_F(IMConsultDialogVCTest, TheSpinnerRowStandsOnlyOverAFullPage) {
    const struct {
        int stored;
        std::size_t shown, afterOlderPage;
    } cases[] = {{10, 11, 10}, {9, 9, 9}, {0, 0, 0}};
    for (const auto& c : cases) {
        // Without a new store the ten messages of the first case would still be counted in the
        // second.
        freshStore();
        storeTexts(c.stored);
        open();
        ASSERT_EQ(rowTexts().size(), c.shown) << c.stored;
        auto& table = *screen->tableView();
        const double before = table.contentSize().height - table.contentOffset().y;
        advance(1);
        EXPECT_EQ(rowTexts().size(), c.afterOlderPage) << c.stored;
        if (c.stored == 10) {
            // The empty older page takes the spinner row away; the messages stay where they were.
            EXPECT_EQ(rowTexts().front(), "消息0");
            EXPECT_DOUBLE_EQ(table.contentSize().height - table.contentOffset().y, before - 44);
        }
    }
}

// With 40 messages stored there are older pages left to read, so staying at 21 rows shows that the
// second request was dropped and not that the store had run out. Had both requests read a page, 31
// rows would stand here.
TEST_F(IMConsultDialogVCTest, TwoQueuedLoadRequestsReadOnePage) {
    storeTexts(40);
    open();
    ASSERT_EQ(rowTexts().size(), 11u);
    pf::NotificationCenter::defaultCenter().post(IMConsultDialogVC::kRefreshMoreNotification);
    pf::NotificationCenter::defaultCenter().post(IMConsultDialogVC::kRefreshMoreNotification);
    EXPECT_EQ(rowTexts().size(), 21u);
    advance(1);  // the spinner row's own request, already answered
    EXPECT_EQ(rowTexts().size(), 21u);
    // The index moves with the pages really read, not with the requests. If it had gone up for the
    // dropped request too, the next page would be skipped.
    EXPECT_EQ(screen->pageIndex(), 1);
}

// The limit is strict. Row 1 comes 1,800,000 ms after row 0 and has no band, row 2 comes 1,800,001
// ms after row 1 and has one, and row 3 follows by 60,000 ms and has none. Row 0 has nothing
// before it and gets a band for that reason.
TEST_F(IMConsultDialogVCTest, ARowShowsItsTimeAfterHalfAnHourAndAlwaysAtTheTop) {
    // Rows 0..3: the first, then 30 minutes exactly, one millisecond more, a minute.
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    const std::int64_t times[] = {kStart, kStart + 1800000, kStart + 3600001, kStart + 3660001};
    for (int i = 0; i < 4; ++i) {
        IMMessageObject r;
        r.sessionId = kDoctor, r.HYBH = kMember, r.toUserID = kDoctor, r.msgID = "t" + std::to_string(i);
        r.strTime = std::to_string(times[i]), r.strContent = "第" + std::to_string(i) + "条", r.msgSendState = "2";
        r.from = IMMessageFromOther;
        store->addItemWithModel(r);
    }
    open();
    const bool expected[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        auto* cell = cellAt(i);
        ASSERT_TRUE(cell) << i;
        // The cell's own answer and the label's visibility are checked apart, since a reused cell
        // could carry the right flag and still show an old label.
        EXPECT_EQ(cell->showsTime(), expected[i]) << i;
        EXPECT_EQ(cell->timeLabel()->isHidden(), !expected[i]) << i;
    }
    // Under the spinner row the first message always has its band.
    storeTexts(10, 1000, "D4");
    // The second part uses another doctor's number so that the four rows above stay out of its
    // list. Ten stored texts fill a page, which puts the spinner at index 0 and the first message
    // at index 1.
    auto d = doctor();
    d->setDIdStr(std::string("D4"));
    screen = std::make_shared<IMConsultDialogVC>();
    screen->setDoctorModel(d);
    showOver(std::make_shared<pf::ViewController>(), screen, true);
    waitFor([&] { return screen->tableView() != nullptr; }, 3);
    ASSERT_EQ(screen->messageArray().size(), 11u);
    EXPECT_TRUE(screen->showsTimeBand(1));
    EXPECT_FALSE(screen->showsTimeBand(2));
}

// Three messages arrive: one from this doctor before the list is there, one from D8, and one from
// this doctor with the list shown. The first must become a row through the stored page and the
// last by being added to the open list.
TEST_F(IMConsultDialogVCTest, OnlyThisDialoguesArrivalsJoinTheList) {
    answerOpening(0, "成功", "Z9", 1);
    screen = std::make_shared<IMConsultDialogVC>();
    screen->setDoctorModel(doctor());
    screen->setSessionID(kDoctor);
    showOver(std::make_shared<pf::ViewController>(), screen, true);
    // Before the list exists: stored, and shown by the first page.
    DeviceDelegateHelper::sharedInstance().setSessionId(kDoctor);
    client->deliverMessage(Client::incoming(kDoctor, kMember, pf::ImMessageBody::textBody("早到的消息")));
    client->flush();
    drain();
    ASSERT_TRUE(waitFor([&] { return screen->tableView() != nullptr; }, 5));
    drain();
    // One row, not two: a message that came in before the list existed is taken from the store and
    // must not be added a second time as an arrival.
    EXPECT_EQ(rowTexts(), std::vector<std::string>{"早到的消息"});
    // The offset is kept because another doctor's message must not scroll this list either, even
    // if it adds no row.
    const double offset = screen->tableView()->contentOffset().y;
    client->deliverMessage(Client::incoming("D8", kMember, pf::ImMessageBody::textBody("别的医生")));
    client->flush();
    drain();
    // Gives a delayed reaction time to show itself before the test states that nothing happened.
    advance(0.5);
    EXPECT_EQ(rowTexts(), std::vector<std::string>{"早到的消息"});
    EXPECT_EQ(screen->tableView()->contentOffset().y, offset);
    client->deliverMessage(Client::incoming(kDoctor, kMember, pf::ImMessageBody::textBody("血压怎么样")));
    client->flush();
    drain();
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"早到的消息", "血压怎么样"}));
}

// The fixture's pointer keeps the screen alive after it is popped, so the open dialogue can't be
// given up in the destructor alone. Leaving the chat has to do it, while being covered by another
// screen must not.
TEST_F(IMConsultDialogVCTest, AClosedChatNoLongerHasItsDialogueOpenThoughItIsStillHeld) {
    open();
    auto& helper = DeviceDelegateHelper::sharedInstance();
    const auto arrives = [this](const char* text) {
        client->deliverMessage(Client::incoming(kDoctor, kMember, pf::ImMessageBody::textBody(text)));
        client->flush();
        drain();
    };
    // Covered by the doctor's page, the chat is open and follows its dialogue.
    ASSERT_TRUE(pf::driver::tap(*screen->doctorInfoView()));
    drain();
    // The chat is now under the doctor's page but still on the navigation stack, and that counts
    // as open.
    ASSERT_EQ(door_fakes::screenName(visibleController(window())), "consultation_doors::openDoctorPage");
    arrives("还在吗");
    EXPECT_EQ(helper.sessionId(), kDoctor);
    EXPECT_EQ(rowTexts(), std::vector<std::string>{"还在吗"});
    ASSERT_TRUE(goBack(window()));
    drain();
    EXPECT_EQ(helper.sessionId(), kDoctor);

    // Closed by its back arrow while something (here the test) still holds the screen.
    ASSERT_TRUE(goBack(window()));
    advance(0.5);
    drain();
    // Makes sure that the second step back really took the chat off the stack; otherwise the
    // checks below would say nothing about a closed chat.
    ASSERT_NE(navigationStackClassNames(window()).back(), "IMConsultDialogVC");
    EXPECT_EQ(helper.sessionId(), "");
    // Set to "0" first, so that a "1" afterwards can come from nothing but the message that
    // arrives next.
    pf::UserDefaults::standard().setObject(pf::Value("0"), DeviceDelegateHelper::kMessageChangedNotification);
    arrives("关了以后");
    advance(0.5);
    // As for any dialogue not open: stored for its next opening and the unread flag up,
    // the closed chat's list untouched.
    EXPECT_EQ(rowTexts(), std::vector<std::string>{"还在吗"});
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey(DeviceDelegateHelper::kMessageChangedNotification), "1");
    // Both messages are in the store: the one that came while the chat was covered and the one
    // that came after it was closed.
    EXPECT_EQ(IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID(kDoctor, kMember, 0, 10).size(), 2u);
}

// Follows one message through its states. It is stored as "1" while the service has not answered,
// and the answer turns the same row to "0" and replaces the id given on the phone with the
// service's.
TEST_F(IMConsultDialogVCTest, ASentTextIsStoredListedAndFollowsItsSend) {
    open();
    typeAndSend("你好[微笑]");
    // The list shows a bracketed face as its picture, which the row text reads as f000.
    ASSERT_EQ(rowTexts(), std::vector<std::string>{"你好f000"});
    EXPECT_EQ(screen->IFView()->TextViewInput()->text(), "");
    const auto sent = client->calls("send");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->to, kDoctor);
    EXPECT_EQ(pf::Json::parse(*sent[0].message->userData)->text("name"), "张伟");
    EXPECT_FALSE(pf::Json::parse(*sent[0].message->userData)->get("image"));  // no photo address: no key
    auto stored = IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID(kDoctor, kMember, 0, 10);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].ZXBH, "Z9");
    EXPECT_EQ(stored[0].msgSendState, "1");
    answerSend({});
    // The rows are read again because the vector above is a copy from before the answer and would
    // still say "1".
    stored = IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID(kDoctor, kMember, 0, 10);
    EXPECT_EQ(stored[0].msgSendState, "0");
    EXPECT_EQ(stored[0].msgID, "svc-1");
    EXPECT_EQ(screen->messageArray()[0].message->state, pf::ImMessageState::Sent);
    // A send that succeeds is silent: neither an alert nor a toast.
    EXPECT_FALSE(visibleDialog());
    EXPECT_EQ(lastToast(), "");
}

// The send empties the field, not the member's keys. The placeholder and the send button have to
// follow that change as well, or the bar would look filled when it is empty.
TEST_F(IMConsultDialogVCTest, TheInputShowsItsPlaceholderWheneverItIsEmpty) {
    open();
    auto* bar = screen->IFView();
    EXPECT_FALSE(bar->placeholder()->isHidden());
    typeAndSend("你好");
    EXPECT_EQ(bar->TextViewInput()->text(), "");
    EXPECT_FALSE(bar->placeholder()->isHidden()) << "the field emptied by the send";
    EXPECT_FALSE(bar->btnSendMessage()->isEnabled());
    shoot("IMConsultDialogVC-after-send");
}

// Two error codes mean the member is silenced: they get a fixed alert and no toast. Any other code
// shows the service's own text in the alert and a toast as well. In all three cases the row stays
// in the list as failed.
TEST_F(IMConsultDialogVCTest, AFailedSendSaysWhyAndOffersToSendAgain) {
    const struct {
        int code;
        const char* alert;
        const char* toast;
    } cases[] = {{580010, "您已被禁言", ""}, {560073, "您已被禁言", ""}, {999, "对方不在服务区", "发送不成功"}};
    for (const auto& c : cases) {
        pf::Toast::resetForTesting();
        // Each case starts from an empty store, so row 0 is the message that this case failed to
        // send.
        freshStore();
        open();
        typeAndSend("第一条");
        answerSend(pf::ImError{c.code, "对方不在服务区"});
        EXPECT_EQ(dialogMessage(), c.alert) << c.code;
        EXPECT_EQ(lastToast(), c.toast) << c.code;
        // The alert is closed before the next case, which would otherwise find two of them.
        ASSERT_TRUE(tapDialogButton("确定"));
        EXPECT_EQ(screen->messageArray()[0].message->state, pf::ImMessageState::Failed);
    }
    // The resend button of the last failed row: cancelled nothing moves, confirmed it goes last.
    typeAndSend("第二条");
    // The screen of the last case is still open with its failed message at row 0. This second
    // message succeeds and stands below it, which makes the later move to the end visible.
    answerSend({}, "svc-9");
    ASSERT_EQ(rowTexts(), (std::vector<std::string>{"第一条", "第二条"}));
    auto* cell = cellAt(0);
    ASSERT_TRUE(cell && cell->resendButton() && !cell->resendButton()->isHidden());
    ASSERT_TRUE(pf::driver::tap(*cell->resendButton()));
    EXPECT_EQ(dialogMessage(), "重发该消息？");
    ASSERT_TRUE(tapDialogButton("取消"));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"第一条", "第二条"}));
    const std::size_t sends = client->calls("send").size();
    ASSERT_TRUE(pf::driver::tap(*cellAt(0)->resendButton()));
    ASSERT_TRUE(tapDialogButton("重发"));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"第二条", "第一条"}));
    // Counted against the number before the tap, because the sends made earlier on this client are
    // in the same log. The confirmed resend adds exactly one, and the list still has two rows: the
    // message is moved, not copied.
    EXPECT_EQ(client->calls("send").size(), sends + 1);
}

TEST_F(IMConsultDialogVCTest, TheDoctorsWaitingMessagesShowOnceHoweverOftenTheyComeAgain) {
    // The doctor's two messages wait at the service, which hands them over again at every
    // sign-in, under the same ids.
    const std::int64_t now = std::stoll(IMChatHelper::nowMillis());
    // Each call makes a new message object with the same id, so the chat can recognise it by the
    // id alone and not by the object. The times are 59 and 58 seconds before now, which places
    // both above the member's reply.
    auto waiting = [&](int i) {
        auto m = Client::incoming(kDoctor, kMember, pf::ImMessageBody::textBody("医生留言" + std::to_string(i)));
        m->messageId = "doc-" + std::to_string(i);
        m->timestamp = std::to_string(now - 60000 + i * 1000);
        return m;
    };
    auto deliverWaiting = [&] {
        client->deliverOfflineMessages({waiting(1), waiting(2)});
        client->flush();
        drain();
    };
    // Delivered before any chat is open, so the first page has to bring them out of the store.
    deliverWaiting();
    open();
    typeAndSend("收到，谢谢");
    answerSend({}, "svc-1");
    const std::vector<std::string> once = {"医生留言1", "医生留言2", "收到，谢谢"};
    EXPECT_EQ(rowTexts(), once);
    // Every round drops the screen, signs in again and receives both messages before the chat
    // opens. Without folding by id the list would grow by two rows a round, from three to nine.
    for (int reopening = 1; reopening <= 3; ++reopening) {
        screen.reset();
        startMessaging();
        deliverWaiting();
        open();
        EXPECT_EQ(rowTexts(), once) << "reopening " << reopening;
        EXPECT_EQ(IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID(kDoctor, kMember, 0, 10).size(),
                  3u);
    }
    // Delivered again while the chat is open: the row is the new delivery, still once.
    client->deliverMessage(waiting(2));
    client->flush();
    drain();
    EXPECT_EQ(rowTexts(), once);
    shoot("IMConsultDialogVC-delivered-again");
}

// A send cut off by the end of the application has no one left to hear its answer. The stored "1"
// must therefore be read as failed when the store is next opened, or the row would seem to be
// sending for good and offer no resend button.
TEST_F(IMConsultDialogVCTest, ASendTheApplicationEndedReadsAsFailedAtTheNextStartAndGoesAgain) {
    open();
    typeAndSend("还在发");
    auto stored = IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID(kDoctor, kMember, 0, 10);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].msgSendState, "1");
    // The application ends before the service answers; the next start opens the store anew.
    screen.reset();
    // Drops the shared store, so that the next use opens the file again and runs the steps that
    // belong to an opening.
    IMDialogDataBase::resetForTesting();
    startMessaging();
    open();
    ASSERT_EQ(rowTexts(), std::vector<std::string>{"还在发"});
    EXPECT_EQ(screen->messageArray()[0].message->state, pf::ImMessageState::Failed);
    auto* cell = cellAt(0);
    ASSERT_TRUE(cell && cell->resendButton());
    EXPECT_FALSE(cell->resendButton()->isHidden());
    shoot("IMConsultDialogVC-interrupted-send");
    ASSERT_TRUE(pf::driver::tap(*cell->resendButton()));
    ASSERT_TRUE(tapDialogButton("重发"));
    // The log began anew with the client of the second start, so the one send in it is the resend.
    ASSERT_EQ(client->calls("send").size(), 1u);
    answerSend({}, "svc-2");
    stored = IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID(kDoctor, kMember, 0, 10);
    // The resend leaves one stored row, now with the service's id. A second row would show the
    // message twice at the next opening.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].msgSendState, "0");
    EXPECT_EQ(stored[0].msgID, "svc-2");
}

// The picture is stored a minute after the text and so becomes row 1. It is pressed first, while
// no menu can be left over from the text.
TEST_F(IMConsultDialogVCTest, ALongPressCopiesATextAndOffersNothingOnAPicture) {
    storeTexts(1);
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    IMMessageObject picture;
    picture.sessionId = kDoctor, picture.HYBH = kMember, picture.toUserID = kDoctor, picture.msgID = "p1";
    picture.type = IMMessageTypeImage, picture.strTime = std::to_string(kStart + 60000), picture.msgSendState = "0";
    picture.strWJXZDZ = "/elsewhere/pic.jpg";
    store->addItemWithModel(picture);
    open();
    ASSERT_EQ(screen->messageArray().size(), 2u);
    ASSERT_TRUE(pf::driver::longPress(*cellAt(1)->bubbleView(), 1));
    EXPECT_FALSE(pf::MenuController::shared().isMenuVisible());
    ASSERT_TRUE(pf::driver::longPress(*cellAt(0)->bubbleView(), 1));
    ASSERT_TRUE(pf::MenuController::shared().isMenuVisible());
    ASSERT_TRUE(tapMenuItem("复制"));
    EXPECT_EQ(pf::Pasteboard::general().string(), "消息0");
}

TEST_F(IMConsultDialogVCTest, ThePhotosAndTheHeaderOpenTheirScreens) {
    storeTexts(2);
    open();
    const struct {
        // Functions instead of pointers: each case leaves the chat and comes back, and the table
        // may have changed its cells by then, so the view is looked up at the moment of the tap.
        std::function<pf::View*()> view;
        const char* opens;
    } cases[] = {
        {[&] { return static_cast<pf::View*>(cellAt(0)->portraitImg()); }, "consultation_doors::openDoctorPage"},
        {[&] { return static_cast<pf::View*>(cellAt(1)->portraitImg()); }, "AccountDoors::openPersonalInformation"},
        {[&] { return static_cast<pf::View*>(screen->doctorInfoView()); }, "consultation_doors::openDoctorPage"},
    };
    for (const auto& c : cases) {
        // The doctor's page is opened by two of the cases, so the calls are counted from before
        // each tap and not from zero.
        const auto before = door_fakes::callsOf(c.opens).size();
        ASSERT_TRUE(pf::driver::tap(*c.view()));
        drain();
        EXPECT_EQ(door_fakes::screenName(visibleController(window())), c.opens);
        EXPECT_EQ(door_fakes::callsOf(c.opens).size(), before + 1) << c.opens;
        ASSERT_TRUE(goBack(window()));
        drain();
    }
}

TEST_F(IMConsultDialogVCTest, AnAlbumPictureIsSavedScaledAndSentAndAGifOnlyKept) {
    // The camera has to be allowed even for the album; the test of the camera alert below shows
    // what happens otherwise.
    pf::CameraAccess::setStatus(pf::CameraAuthorization::Authorized);
    open();
    pf::ImagePickerController::scriptPick(pf::makeSolidImage(pf::Size{3000, 4000}, pf::Color::rgb(200, 80, 80)));
    tapPictureItem("图片");
    ASSERT_TRUE(waitFor([&] { return screen->messageArray().size() == 1; }, 3));
    const auto& body = *screen->messageArray()[0].message->body;
    EXPECT_EQ(body.kind, pf::ImBodyKind::Image);
    auto saved = pf::Image::imageWithContentsOfFile(body.localPath);
    ASSERT_TRUE(saved);
    // The longer side, 4000, comes down to 960, a factor of 0.24, and 3000 becomes 720. The
    // thumbnail beside it has its longer side at 90: 720 * 90 / 960 = 67.5, with a tolerance of
    // one for whole pixels.
    EXPECT_EQ(saved->size(), (pf::Size{720, 960}));
    auto thumbnail = pf::Image::imageWithContentsOfFile(body.localPath + "_thum");
    ASSERT_TRUE(thumbnail);
    EXPECT_NEAR(thumbnail->size().width, 67.5, 1);
    EXPECT_EQ(client->calls("send").size(), 1u);

    const std::string gif = pf::PhotoLibrary::shared().addAsset(pf::Bytes{'G', 'I', 'F', '8', '9', 'a'}, "GIF");
    pf::ImagePickerController::scriptPick(pf::makeSolidImage(pf::Size{10, 10}, pf::Color::black()), gif);
    tapPictureItem("图片");
    drain();
    // The GIF's file is kept in the folder, but the list and the send log stay at the one picture
    // sent before.
    EXPECT_EQ(folderFiles(".gif").size(), 1u);
    EXPECT_EQ(screen->messageArray().size(), 1u);
    EXPECT_EQ(client->calls("send").size(), 1u);
}

// The factor is 960 divided by the longer side, and it enlarges too: 300 by 200 times 3.2 gives
// 960 by 640. A strip of 10000 by 300 times 0.096 gives 960 by 28.8, and its thumbnail of 90 by
// 2.7 must still be an image that can be read.
TEST_F(IMConsultDialogVCTest, PicturesKeepTheirShapeWithTheLongerSideAt960) {
    open();
    const struct {
        double w, h, savedW, savedH, thumbW, thumbH;
    } cases[] = {{3000, 4000, 720, 960, 67.5, 90}, {300, 200, 960, 640, 90, 60}, {10000, 300, 960, 28.8, 90, 2.7}};
    for (const auto& c : cases) {
        const auto path = screen->saveToDocument(pf::makeSolidImage(pf::Size{c.w, c.h}, pf::Color::whiteColor()));
        ASSERT_TRUE(path);
        auto saved = pf::Image::imageWithContentsOfFile(*path);
        auto thumb = pf::Image::imageWithContentsOfFile(*path + "_thum");
        ASSERT_TRUE(saved && thumb);
        EXPECT_NEAR(saved->size().width, c.savedW, 1) << c.w;
        EXPECT_NEAR(saved->size().height, c.savedH, 1) << c.w;
        EXPECT_NEAR(thumb->size().width, c.thumbW, 1) << c.w;
        EXPECT_NEAR(thumb->size().height, c.thumbH, 1) << c.w;
    }
}

// Denied, restricted and not yet asked with the answer no all end in the same alert, whether the
// album or the camera was chosen, and no picker is put on the screen.
TEST_F(IMConsultDialogVCTest, WithoutTheCameraEvenTheAlbumShowsTheCameraAlert) {
    open();
    const struct {
        pf::CameraAuthorization status;
        bool prompt;
        const char* item;
        const char* alert;
    } cases[] = {
        {pf::CameraAuthorization::Denied, false, "图片", "请在“设置-隐私-相机”选项中允许访问你的相机"},
        {pf::CameraAuthorization::Restricted, false, "拍照", "请在“设置-隐私-相机”选项中允许访问你的相机"},
        {pf::CameraAuthorization::NotDetermined, false, "图片", "请在“设置-隐私-相机”选项中允许访问你的相机"},
    };
    for (const auto& c : cases) {
        pf::CameraAccess::setStatus(c.status);
        pf::CameraAccess::setPromptAnswer(c.prompt);
        tapPictureItem(c.item);
        pf::CameraAccess::flush();
        drain();
        EXPECT_EQ(dialogTitle(), "无法使用相机") << c.item;
        EXPECT_EQ(dialogMessage(), c.alert) << c.item;
        EXPECT_EQ(presentedController(window()), nullptr);
        ASSERT_TRUE(tapDialogButton("确定"));
    }
}

TEST_F(IMConsultDialogVCTest, AReceivedPictureIsFetchedThenShownInTheBrowser) {
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    IMMessageObject picture;
    picture.sessionId = kDoctor, picture.HYBH = kMember, picture.toUserID = kDoctor, picture.msgID = "r1";
    picture.type = IMMessageTypeImage, picture.from = IMMessageFromOther, picture.msgSendState = "2";
    picture.strTime = std::to_string(kStart), picture.strWJXZDZ = server.baseUrl() + "thumb/chart.png";
    picture.bigImageUrl = server.baseUrl() + "big/chart.png";
    store->addItemWithModel(picture);
    // A picture of his to be shown once, kept on the phone: never a page of this browser.
    IMMessageObject once = picture;
    once.msgID = "r-once", once.strTime = std::to_string(kStart + 60000), once.strWJXZDZ = "once.png";
    once.bigImageUrl.clear(), once.extraData = R"({"fireMessage":"1"})";
    store->addItemWithModel(once);
    open();
    // Both pictures are rows of the chat. The single page found in the browser at the end is
    // therefore due to the mark on the second one, not to a list with one picture.
    ASSERT_EQ(screen->messageArray().size(), 2u);
    const auto png = pf::makeSolidImage(pf::Size{40, 30}, pf::Color::rgb(30, 120, 200))->pngData().value();
    // A failed fetch says so; the member can tap again. While it is fetched the way back
    // stays in reach.
    ASSERT_TRUE(pf::driver::tap(*cellAt(0)->bubbleView()));
    ASSERT_TRUE(hudState(*screen->contentView()));
    EXPECT_EQ(hudState(*screen->contentView())->labelText, "正在获取文件");
    EXPECT_TRUE(pf::driver::wayOutInReach(window()));
    // An error as the answer stands for a failed download; further down an empty error together
    // with the picture's bytes stands for a good one.
    ASSERT_TRUE(client->answerDownload(pf::ImError{404, "gone"}));
    client->flush();
    drain();
    ASSERT_TRUE(hudState(*screen->contentView()));
    EXPECT_EQ(hudState(*screen->contentView())->labelText, "获取文件失败");
    // The failure notice goes by itself within this time, and the same row then takes a second
    // tap.
    advance(2.5);
    EXPECT_FALSE(hudState(*screen->contentView()));
    ASSERT_TRUE(pf::driver::tap(*cellAt(0)->bubbleView()));
    ASSERT_TRUE(client->answerDownload({}, png));
    client->flush();
    drain();
    ASSERT_TRUE(browserShowingOnePicture());
    shoot("IMConsultDialogVC-browser");
}

// The cover must survive being stored. The first round opens just the screen again, the second
// also drops the store and signs in anew, so the mark can come from nowhere but the file.
TEST_F(IMConsultDialogVCTest, TheDoctorsReadOncePictureStaysCoveredAcrossReopeningsUntilTheMemberOpensIt) {
    openWithReadOnce("doc-once", pf::makeSolidImage(pf::Size{40, 30}, pf::Color::rgb(200, 40, 40))->pngData().value());
    ASSERT_EQ(screen->messageArray().size(), 1u);
    auto* cell = dynamic_cast<ChatViewImageCell*>(cellAt(0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->coverName(), "chat_snapchat_unread") << "live";
    // The chat opened again, then after a restart: the stored message keeps its mark.
    for (const bool restart : {false, true}) {
        screen.reset();
        if (restart) {
            IMDialogDataBase::resetForTesting();
            startMessaging();
        }
        open();
        ASSERT_EQ(screen->messageArray().size(), 1u);
        cell = dynamic_cast<ChatViewImageCell*>(cellAt(0));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->coverName(), "chat_snapchat_unread") << (restart ? "after a restart" : "opened again");
        EXPECT_TRUE(cell->isOnceOnly());
    }
    shoot("IMConsultDialogVC-read-once-stored");
    // Opened, the member sees the picture whole, alone and with nothing to save it by.
    ASSERT_TRUE(pf::driver::tap(*cell->bubbleView()));
    drain();
    auto* browser = browserShowingOnePicture();
    ASSERT_TRUE(browser);
    // The size is that of the picture sent, 40 by 30, so the page shows the real picture and not
    // the cover.
    EXPECT_EQ(browser->pageImageView(0)->image()->size(), (pf::Size{40, 30}));
    EXPECT_TRUE(!browser->actionButton() || browser->actionButton()->isHidden());
    // The path is taken while the browser is open, because closing it removes the file and the
    // test needs the name to look for it.
    const std::string file = screen->messageArray()[0].message->body->localPath;
    EXPECT_TRUE(std::filesystem::exists(file));
    shoot("IMConsultDialogVC-read-once-open");
    // Closed, it is gone from the phone and stays covered as read.
    ASSERT_TRUE(goBack(window()));
    EXPECT_EQ(navigationStackClassNames(window()).back(), "IMConsultDialogVC");
    // Closing removes the picture's file and the stored row together, but the open list keeps its
    // row with the cover for a read picture. A row left in the store would come back at the next
    // opening.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID(kDoctor, kMember, 0, 10).empty());
    cell = dynamic_cast<ChatViewImageCell*>(cellAt(0));
    EXPECT_EQ(cell->coverName(), "chat_snapchat_readed");
    ASSERT_TRUE(pf::driver::tap(*cell->bubbleView()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "IMConsultDialogVC") << "it opens only once";
}

// A failed fetch must not use up the single viewing: the cover stays unread, the row stays
// tappable, and the picture counts as opened only once it could be shown.
TEST_F(IMConsultDialogVCTest, AReadOncePictureThatNeverCameCanBeOpenedAgain) {
    openWithReadOnce("doc-once-lost", std::nullopt);
    ASSERT_EQ(screen->messageArray().size(), 1u);
    ASSERT_TRUE(pf::driver::tap(*cellAt(0)->bubbleView()));
    ASSERT_TRUE(client->answerDownload(pf::ImError{404, "gone"}));
    client->flush();
    drain();
    ASSERT_TRUE(hudState(*screen->contentView()));
    EXPECT_EQ(hudState(*screen->contentView())->labelText, "获取文件失败");
    advance(2.5);
    auto* cell = dynamic_cast<ChatViewImageCell*>(cellAt(0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->coverName(), "chat_snapchat_unread");
    ASSERT_TRUE(pf::driver::tap(*cell->bubbleView()));
    // The tap just made has to start a download of its own. Had the failed try been taken for an
    // opening, the count would stay at two.
    EXPECT_EQ(client->calls("download").size(), 3u) << "fetched again";
}

// Nine messages stay below a full page, so no spinner row loads an older page and moves the list
// during the drags.
TEST_F(IMConsultDialogVCTest, DraggingSlidesTheHeaderAndPutsAnOpenPanelAway) {
    storeTexts(9);
    open();
    auto& table = *screen->tableView();
    const double W = screen->contentView()->bounds().width(), C = screen->contentView()->bounds().height();
    // Towards newer messages from the top: the header slides away and the list takes its place.
    dragScroll(table, pf::Point{0, table.contentOffset().y});
    // The drag is measured as the finger moves: a negative height pulls the content up, towards
    // the newer messages.
    dragScroll(table, pf::Point{0, -120});
    advance(1);
    EXPECT_TRUE(screen->doctorInfoHidden());
    // The list takes over the header's 70: its top goes from 70 to 0 and its height from C - 120
    // to C - 50, so its lower edge stays on the bar.
    EXPECT_EQ(table.superview()->frame(), pf::Rect(0, 0, W, C - 50));
    // Back to the top: it returns.
    dragScroll(table, pf::Point{0, 400});
    advance(1);
    EXPECT_FALSE(screen->doctorInfoHidden());
    EXPECT_EQ(table.superview()->frame(), pf::Rect(0, 70, W, C - 120));
    // With the face panel open a drag puts the bar back at the bottom.
    ASSERT_TRUE(pf::driver::tap(*screen->IFView()->btnSendEmoji()));
    advance(1);
    EXPECT_TRUE(screen->isEmojiViewSelected());
    // The open panel adds 200 to the bar's 50, and the bar grows upwards from the bottom edge.
    EXPECT_EQ(screen->IFView()->frame(), pf::Rect(0, C - 250, W, 250));
    dragScroll(table, pf::Point{0, 30});
    advance(1);
    // Both panel flags must be down, or the next tap on a panel button would take the panel for
    // open.
    EXPECT_FALSE(screen->isEmojiViewSelected());
    EXPECT_FALSE(screen->isPictureViewSelected());
    EXPECT_EQ(screen->IFView()->frame(), pf::Rect(0, C - 50, W, 50));
}

}  // namespace
