// The chat's message rows: heights, bubble sizes, time bands, send-state marks, link taps,
// and the events they send up the responder chain to the screen that shows them.
#include "chat/ChatViewImageCell.h"
#include "chat/ChatViewTextCell.h"

#include <gtest/gtest.h>

#include "records/IMDialogDataBase.h"
#include "foundation/ui/UIResponder_Custom.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/UiDriver.h"

namespace {

// The screen's place in the chain: a view that keeps every event it is handed.
class EventHost : public pf::View, public CustomEventResponder {
public:
    using pf::View::View;
    // Names pile up while only the latest info is kept, so last belongs to names.back(). Tests
    // count the names to prove that a tap sent nothing.
    void dispatchCustomEventWithName(const std::string& name, const CustomEventUserInfo& info) override {
        names.push_back(name);
        last = info;
    }
    std::vector<std::string> names;
    CustomEventUserInfo last;
};

// Id and time are fixed, so rows built here differ only in text, state and sender.
pf::ImMessagePtr textMessage(const std::string& text, pf::ImMessageState state, const std::string& from) {
    auto m = pf::ImMessage::make("D3", pf::ImMessageBody::textBody(text));
    m->messageId = "m1";
    m->from = from;
    m->state = state;
    m->timestamp = "1465956000000";
    return m;
}

// Puts each row inside an EventHost in the window, so events sent up the responder chain end in
// host_, where the tests read them.
class ChatViewCellTest : public pf::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        host_ = std::make_shared<EventHost>(pf::Rect(0, 0, 320, 568));
        window().addSubview(host_);
    }
    template <class Cell>
    std::shared_ptr<Cell> show(bool isSender, const pf::ImMessagePtr& message, bool showTime = false) {
        // The row joins the host before it is filled, so its events have a way up. The layout pass
        // comes last, because the tests read frames straight after. Rows of one test share the
        // same frame and the same host.
        auto cell = std::make_shared<Cell>(isSender, isSender ? "right" : "left");
        cell->setFrame(pf::Rect(0, 100, 320, 160));
        host_->addSubview(cell);
        cell->bubbleViewWithData(message, QRBDoctorQuestionModel(), showTime);
        window().layoutIfNeeded();
        return cell;
    }
    std::shared_ptr<EventHost> host_;
};

TEST_F(ChatViewCellTest, TextRowsAreAtLeast85HighAndBubblesFitTheirText) {
    EXPECT_EQ(ChatViewTextCell::getHightOfCellViewWith("你好"), 85);
    EXPECT_EQ(ChatViewTextCell::getHightOfCellViewWith(""), 85);
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "血压早晚各测一次，";
    // Measured with the 15-point font and the 180 width that the row's height rests on; the huge
    // height leaves the text unbounded.
    const double h = pf::TextMeasure::boundingRect(longText, pf::Font::systemFont(15), pf::Size{180, 1e7}).height;
    // The least height, 85, is 45 of text plus 40. Text taller than 45 is needed here, or the
    // floor would hide the formula.
    ASSERT_GT(h, 45);
    EXPECT_DOUBLE_EQ(ChatViewTextCell::getHightOfCellViewWith(longText), h + 40);

    auto own = show<ChatViewTextCell>(true, textMessage("你好", pf::ImMessageState::Sent, "HY1"));
    const pf::Rect bubble = own->bubbleView()->frame();
    EXPECT_EQ(bubble.size.height, 56);                                   // one line: H = 40
    // The row is 320 wide and the photo column takes 50, so an own bubble ends at 260 however wide
    // its text makes it.
    EXPECT_DOUBLE_EQ(bubble.origin.x + bubble.size.width, 320 - 50 - 10);  // 10 left of the photo
    EXPECT_EQ(own->textLabel()->frame().origin.x, 9);
    auto doctors = show<ChatViewTextCell>(false, textMessage("你好", pf::ImMessageState::Received, "D3"));
    EXPECT_EQ(doctors->bubbleView()->frame().origin.x, 60);
    EXPECT_EQ(doctors->textLabel()->frame().origin.x, 16);
}

TEST_F(ChatViewCellTest, PicturesAre120HighBetween70And200WideAndAGifShowsItsBadge) {
    struct Case {
        double w, h, bubble;
    };
    // The width keeps the picture's proportions at a height of 120, then is held between 70 and
    // 200: 1000x100 gives 1200, cut to 200; 100x1000 gives 12, raised to 70; 300x300 gives 120.
    for (const Case& c : {Case{1000, 100, 200}, Case{100, 1000, 70}, Case{300, 300, 120}}) {
        auto m = pf::ImMessage::make("D3", pf::ImMessageBody::imageBody("", "x.jpg"));
        auto cell = show<ChatViewImageCell>(true, m);
        // The size is handed over directly, so no picture has to be loaded.
        cell->getImageWithwidth(c.w, c.h);
        EXPECT_EQ(cell->bubbleView()->frame().size, (pf::Size{c.bubble, 120})) << c.w << "x" << c.h;
        EXPECT_TRUE(cell->gifBadge()->isHidden());
    }
    // The ending is in capitals, so the badge must not depend on its case.
    auto gif = pf::ImMessage::make("D3", pf::ImMessageBody::imageBody("/somewhere/X.GIF", "X.GIF"));
    auto cell = show<ChatViewImageCell>(true, gif);
    cell->getImageWithwidth(100, 100);
    EXPECT_FALSE(cell->gifBadge()->isHidden());
    EXPECT_EQ(ChatViewImageCell::getHightOfCellViewWith(""), 150);
}

TEST_F(ChatViewCellTest, TheTimeBandSaysTodayYesterdayTheDayOrTheYear) {
    const auto calendar = pf::Calendar::current();
    // Message times are in milliseconds, hence the factor of 1000; the virtual clock in viewOn
    // takes seconds.
    auto at = [&](int y, int mo, int d) {
        return std::int64_t(calendar.dateFromComponents({y, mo, d, 9, 5, 7, 0, 0}).timeIntervalSince1970() * 1000);
    };
    auto viewOn = [&](int y, int mo, int d) {
        pf::RunLoop::main().useVirtualClock(calendar.dateFromComponents({y, mo, d, 20, 0, 0, 0, 0}).timeIntervalSince1970());
    };
    viewOn(2016, 6, 15);
    EXPECT_EQ(ChatViewCell::getDateDisplayString(at(2016, 6, 15)), "今天 09:05:07");
    EXPECT_EQ(ChatViewCell::getDateDisplayString(at(2016, 6, 14)), "昨天 09:05:07");
    // Same day number, one month back, then the same date one year back: neither may pass for
    // today.
    EXPECT_EQ(ChatViewCell::getDateDisplayString(at(2016, 5, 15)), "05-15 09:05:07");
    EXPECT_EQ(ChatViewCell::getDateDisplayString(at(2015, 6, 15)), "2015-06-15 09:05:07");
    viewOn(2016, 6, 1);
    // Across the start of a month, the day before is shown by its date.
    EXPECT_EQ(ChatViewCell::getDateDisplayString(at(2016, 5, 31)), "05-31 09:05:07");

    auto cell = show<ChatViewTextCell>(false, textMessage("你好", pf::ImMessageState::Received, "D3"), true);
    EXPECT_FALSE(cell->timeLabel()->isHidden());
    // The band pushes the bubble down to 40; without it the photo begins at 10.
    EXPECT_EQ(cell->bubbleView()->frame().origin.y, 40);
    auto plain = show<ChatViewTextCell>(false, textMessage("你好", pf::ImMessageState::Received, "D3"));
    EXPECT_TRUE(plain->timeLabel()->isHidden());
    EXPECT_EQ(plain->portraitImg()->frame().origin.y, 10);
}

TEST_F(ChatViewCellTest, OwnRowsShowASpinnerWhileSendingAndResendAfterAFailure) {
    struct Case {
        pf::ImMessageState state;
        bool mark, spinner, resend;
    };
    // A mark holds either the spinner or the resend button, never both, and a sent row has no
    // mark.
    for (const Case& c : {Case{pf::ImMessageState::Sending, true, true, false},
                          Case{pf::ImMessageState::Failed, true, false, true},
                          Case{pf::ImMessageState::Sent, false, false, false}}) {
        auto cell = show<ChatViewTextCell>(true, textMessage("你好", c.state, "HY1"));
        EXPECT_EQ(!cell->statusView()->isHidden(), c.mark) << int(c.state);
        if (!c.mark) continue;
        EXPECT_EQ(cell->spinner()->isAnimating(), c.spinner);
        EXPECT_EQ(!cell->resendButton()->isHidden(), c.resend);
        const pf::Rect bubble = cell->bubbleView()->frame();
        // The mark is 30 by 28, touches the bubble's left edge and is centred on its height:
        // beside a bubble 56 high it starts 14 below the bubble's top.
        EXPECT_EQ(cell->statusView()->frame(),
                  pf::Rect(bubble.origin.x - 30, bubble.origin.y + bubble.size.height / 2 - 14, 30, 28));
    }
    auto failed = show<ChatViewTextCell>(true, textMessage("你好", pf::ImMessageState::Failed, "HY1"));
    ASSERT_TRUE(pf::driver::tap(*failed->resendButton()));
    ASSERT_EQ(host_->names.back(), ChatViewCell::kResendEvent);
    // any_cast needs the exact stored type, so the info must carry a ChatViewCell pointer and not
    // one to the derived cell.
    EXPECT_EQ(std::any_cast<ChatViewCell*>(host_->last.at(ChatViewCell::kCellKey)), failed.get());
}

TEST_F(ChatViewCellTest, ALinkOpensPastItsFirstCharacter) {
    // The range is a start and a length, so {5, 3} covers 5, 6 and 7. The first place does not
    // count as a hit, which leaves 6 and 7.
    EXPECT_FALSE(ChatViewTextCell::isIndex(5, {5, 3}));
    EXPECT_TRUE(ChatViewTextCell::isIndex(6, {5, 3}));
    EXPECT_TRUE(ChatViewTextCell::isIndex(7, {5, 3}));
    EXPECT_FALSE(ChatViewTextCell::isIndex(8, {5, 3}));
    // A face before the link is one character of the text shown, so the link's range is
    // found where it stands.
    auto cell = show<ChatViewTextCell>(false, textMessage("f000 http://a.cn", pf::ImMessageState::Received, "D3"));
    ASSERT_EQ(cell->urlMatches().size(), 1u);
    EXPECT_EQ(cell->urlMatches()[0].range, (pf::TextRange{2, 11}));
    ASSERT_TRUE(pf::driver::tap(*cell->bubbleView()));
    EXPECT_EQ(host_->names.back(), ChatViewCell::kTextBubbleEvent);
    // A bubble tap carries the message, unlike the resend event, which carries the cell.
    EXPECT_EQ(std::any_cast<pf::ImMessagePtr>(host_->last.at(ChatViewCell::kMessageKey)), cell->displayMessage());
}

TEST_F(ChatViewCellTest, APictureShownOnceOpensOnceAndLeavesNothingBehind) {
    pf::ImMessageBody body;
    body.kind = pf::ImBodyKind::Image;
    body.thumbnailRemotePath = "http://127.0.0.1:9/demo/chat/once.png";
    auto m = pf::ImMessage::make("D3", body);
    m->messageId = "svc-once";
    m->from = "D3";
    m->state = pf::ImMessageState::Received;
    // This flag in the extra data is what makes the picture open only once.
    m->extraData = R"({"fireMessage":"1"})";
    auto cell = show<ChatViewImageCell>(false, m);
    EXPECT_EQ(cell->coverName(), "chat_snapchat_unread");
    ASSERT_TRUE(pf::driver::tap(*cell->bubbleView()));
    EXPECT_EQ(host_->names, std::vector<std::string>{ChatViewCell::kImageBubbleEvent});
    // The first tap does several things: it sends the event, writes a true mark under the message
    // id, asks the client to delete the message and changes the cover.
    EXPECT_TRUE(cell->isAllowClickReadDeleteMessage());
    EXPECT_TRUE(pf::UserDefaults::standard().boolForKey("svc-once"));
    const auto deletes = pf::InProcessInstantMessagingClient::installed()->calls("delete");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].argument.text("messageId"), "svc-once");
    EXPECT_EQ(cell->coverName(), "chat_snapchat_readed");
    EXPECT_TRUE(ChatViewImageCell::isOnceOnlyMessage(*m));
    ASSERT_TRUE(pf::driver::tap(*cell->bubbleView()));
    EXPECT_EQ(host_->names.size(), 1u) << "a second tap does nothing";

    // An ordinary picture opens each time and writes a false mark.
    auto plain = pf::ImMessage::make("D3", pf::ImMessageBody::imageBody("", "y.jpg"));
    plain->messageId = "svc-plain";
    auto own = show<ChatViewImageCell>(true, plain);
    ASSERT_TRUE(pf::driver::tap(*own->bubbleView()));
    ASSERT_TRUE(pf::driver::tap(*own->bubbleView()));
    // One event from the picture shown once and two from this one, since both rows report to the
    // same host.
    EXPECT_EQ(host_->names.size(), 3u);
    EXPECT_FALSE(own->isAllowClickReadDeleteMessage());
    EXPECT_EQ(own->coverName(), "chat_snapchat_readed");  // neither a file nor an address
}

TEST_F(ChatViewCellTest, AReceivedThumbnailFillsTheBubbleAndOneThatCannotBeHadLeavesThePlaceholder) {
    pf::test::LoopbackServer server;
    // Three times as wide as high, so at a height of 120 it would be 360 wide and is cut to 200.
    pf::GraphicsContext ctx(pf::Size{300, 100}, true, 1);
    ctx.setFillColor(pf::Color::rgb(0, 128, 255));
    ctx.fillRect(pf::Rect(0, 0, 300, 100));
    const auto png = *ctx.makeImage()->pngData();
    // Built from a range of bytes, so zero bytes inside the picture survive.
    server.answer("/chart.png", 200, "image/png", std::string(png.begin(), png.end()));
    server.answer("/empty.png", 200, "image/png", "");
    // Both failing replies come with status 200, so the status alone cannot tell a picture from an
    // empty or foreign body.
    server.answer("/refused.png", 200, "text/xml", "<Status><ReturnSuccess>-1</ReturnSuccess></Status>");
    const struct {
        const char* path;
        bool arrives;
    } cases[] = {{"/chart.png", true}, {"/empty.png", false}, {"/refused.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        pf::ImMessageBody body;
        body.kind = pf::ImBodyKind::Image;
        body.thumbnailRemotePath = server.url(c.path);
        auto m = pf::ImMessage::make("D3", body);
        m->messageId = std::string("svc") + c.path;
        m->from = "D3";
        m->state = pf::ImMessageState::Received;
        auto cell = show<ChatViewImageCell>(false, m);
        // Either outcome ends with an image set, so this wait serves all three cases; which image
        // it is gets checked below.
        ASSERT_TRUE(waitFor([&] { return cell->pictureView()->image() != nullptr; }));
        if (c.arrives) {
            EXPECT_EQ(cell->pictureView()->image()->pixelAt(5, 5), pf::Color::rgb(0, 128, 255));
            EXPECT_EQ(cell->bubbleView()->frame().size.width, 200);
        } else {
            EXPECT_EQ(cell->coverName(), "def_02");
            // Compares the encoded pictures, so the two need not be the same object.
            EXPECT_EQ(cell->pictureView()->image()->pngData(), pf::Image::imageNamed("def_02")->pngData());
        }
        cell->removeFromSuperview();
    }
}

TEST_F(ChatViewCellTest, APhotoTapGoesUpToTheFirstResponderThatHandlesEvents) {
    auto cell = show<ChatViewTextCell>(false, textMessage("你好", pf::ImMessageState::Received, "D3"));
    ASSERT_TRUE(pf::driver::tap(*cell->portraitImg()));
    EXPECT_EQ(host_->names.back(), ChatViewCell::kPortraitEvent);
    // Nobody up the chain: the event is dropped.
    pf::View alone;
    // A view with no parent has no one to ask, and the false result tells the caller so.
    EXPECT_FALSE(UIResponder_Custom::dispatchCustomEventWithName(alone, "x", {}));
}

}  // namespace
