// The free picture-text consultation as a member meets it: the question screen with its
// picture, the conversation's paged history and its tips, follow-ups in text and pictures,
// the input bar, ending the consultation and the evaluation row.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "consultation/QRBConsultDoctorViewController.h"
#include "consultation/QRBInputFunctionView.h"
#include "consultation/QRBMessageTableViewCell.h"
#include "consultation/UVPictureTextConsultVC.h"
#include "consultation/UVSingleTon.h"
#include "consultation/ViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/components/Toast.h"
#include "services/ServiceStore.h"
#include "tests/consultation/ConsultationTestSupport.h"
#include "tests/support/LoopbackServer.h"

using namespace consulttest;
using namespace pf::test;

namespace {

// Only the path: server.url() makes the full address from it, and the same path is used to set the
// loopback server's answer.
constexpr const char* kPicturePath = "pictures/tplj.png";

// One plain colour makes a picture recognisable by a single pixel. The scale of 1 keeps pixels
// equal to points, so a picture of 60 by 40 has exactly that many pixels and pixelAt can be used
// directly.
std::shared_ptr<pf::Image> solid(pf::Color c, double w = 60, double h = 40) {
    pf::GraphicsContext ctx(pf::Size{w, h}, true, 1);
    ctx.setFillColor(c);
    ctx.fillRect(pf::Rect(0, 0, w, h));
    return ctx.makeImage();
}

// The PNG as a string, the form in which the loopback server takes a body.
std::string pngOf(pf::Color c, double w, double h) {
    auto data = solid(c, w, h)->pngData();
    return std::string(data->begin(), data->end());
}

// A history element: from the member (0) or the doctor (1), a text or a picture address.
pf::Value element(int n, int from, const std::string& content, std::int64_t seconds, bool picture = false,
                   const std::string& ZXBH = "ZX9") {
    // HFLB is "0" for a picture and "1" for a text, the reverse of what the flag suggests. The
    // time is given in seconds, and the three zeros added as text turn it into milliseconds:
    // 1700000000 becomes /Date(1700000000000)/.
    return pf::Value(pf::Dict{{"JLXH", pf::Value("J" + std::to_string(n))},
                              {"ZXBH", pf::Value(ZXBH)},
                              {"YHLB", pf::Value(std::to_string(from))},
                              {"HFLB", pf::Value(picture ? "0" : "1")},
                              {"HFWT", pf::Value(content)},
                              {"HFSJ", pf::Value("/Date(" + std::to_string(seconds) + "000)/")},
                              {"XM", pf::Value(from == 0 ? "张伟" : "王丽华")},
                              {"ZPURL", pf::Value("")}});
}

// The total is given apart from the items, so a test can report more messages than it sends. SFJS
// "1" stands for an ended consultation and "0" for an open one; iswork says whether the desk is on
// duty.
std::string historyReply(std::int64_t total, const std::string& SFJS, pf::Array items, int iswork = 1) {
    return pf::Json::write(pf::Value(pf::Dict{
        {"ReturnSuccess", pf::Value(0)},
        {"ReturnMsg", pf::Value("成功")},
        {"ResultList", pf::Value(pf::Array{pf::Value(pf::Dict{{"Recordcount", pf::Value(total)},
                                                              {"Iswork", pf::Value(iswork)},
                                                              {"SFJS", pf::Value(SFJS)},
                                                              {"ZXXXList", pf::Value(std::move(items))}})})}}));
}

// Page p (from 1) of a consultation of `total` messages, five a page, newest first; message
// n is sent at 1000 + n * 600 seconds, alternately by the member and the doctor.
std::string page(std::int64_t total, int p) {
    // For page(12, 1) the index runs from 0 to 4 and gives messages 11 down to 7; page 3 gives 1
    // and 0. The condition i < total cuts the last page short. Message 11 is odd, so it is the
    // doctor's, and is sent at 1700006600.
    pf::Array items;
    for (std::int64_t i = (p - 1) * 5; i < total && i < p * 5; ++i) {
        const int n = int(total - 1 - i);
        items.push_back(element(n, n % 2, "消息" + std::to_string(n), 1700000000 + n * 600));
    }
    return historyReply(total, "0", std::move(items));
}

// An accepted first message: it names the new consultation ZX1. The empty TPLJ means that no
// picture was kept with it.
constexpr const char* kAsked = R"({"ReturnSuccess":0,"ReturnMsg":"成功","ResultList":[{"ZXBH":"ZX1","JLXH":"J1","TPLJ":""}]})";
// Success with an empty list. This does for follow-ups, pictures and the end of a consultation,
// but not for a first message, which must bring a consultation number back.
constexpr const char* kOk = R"({"ReturnSuccess":0,"ReturnMsg":"成功","ResultList":[]})";

// The screens read the open consultation from the user defaults, so a test first stores one, sets
// the answers and only then opens the screen. The helpers then act as the member would and wait
// until the history has settled.
class PictureConsultTest : public ConsultationTest {
protected:
    void SetUp() override {
        ConsultationTest::SetUp();
        // The small screen comes before the sign-in and before anything is shown, so later layouts
        // are made for 320 by 568. HY1 is also the default owner in storeConsultation().
        useScreen(320, 568);
        signIn("HY1");
    }
    // Sets the three values the conversation looks at when it opens. "0" for isConsulting means
    // open. The owner decides whether the stored number may be used; passing no owner removes the
    // key, which is a different case from another member's number.
    void storeConsultation(const std::string& isConsulting, const std::string& number,
                           const std::optional<std::string>& owner = "HY1") {
        auto& d = pf::UserDefaults::standard();
        d.setObject(pf::Value(isConsulting), "isConsulting");
        d.setObject(pf::Value(number), "Doctor_ZXBH");
        if (owner) d.setObject(pf::Value(*owner), "local_HYBH");
        else d.removeObjectForKey("local_HYBH");
    }
    std::string stored(const char* key) { return pf::UserDefaults::standard().stringForKey(key).value_or("<none>"); }

    // Opens the given screen, or a new one, over a blank screen that going back can return to. A
    // test that passes its own must have set its properties already. The history has been dealt
    // with when this returns.
    std::shared_ptr<QRBConsultDoctorViewController> openConversation(
        std::shared_ptr<QRBConsultDoctorViewController> screen = nullptr) {
        if (!screen) screen = std::make_shared<QRBConsultDoctorViewController>();
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        drain();
        settle(*screen);
        return screen;
    }
    // Lets the history (and the busy indicator's fade) come in.
    void settle(QRBConsultDoctorViewController& screen) {
        // The order matters: the answer comes first, then the time for the indicator to fade, then
        // whatever that queued, and the layout last so that the cells exist for the tests.
        EXPECT_TRUE(waitFor([&] { return !screen.isLoadingHistory(); }));
        advance(1);
        drain();
        window().layoutIfNeeded();
    }
    // A finger pulls the history down from its top, for an older page.
    void pullDownHistory(QRBConsultDoctorViewController& screen) {
        // The offset is read before the finger moves, so the first drag ends exactly at the top.
        // Only the second goes 90 past it and counts as a pull. Settling is harmless when the pull
        // sends no request.
        auto& table = *screen.tableView();
        dragScroll(table, {0, table.contentOffset().y});  // up to the top, then past it
        dragScroll(table, {0, 90});
        drain();
        settle(screen);
    }
    // The rows as short texts, from the top down. Pictures read [图片] and a message without a text
    // gives an empty string, so a whole conversation can be compared at once.
    std::vector<std::string> rowTexts(QRBConsultDoctorViewController& screen) {
        std::vector<std::string> out;
        for (const auto& row : screen.dataSource()) {
            const auto& m = *row->message();
            out.push_back(m.type() == 1 ? "[图片]" : m.strContent().value_or(""));
        }
        return out;
    }
    // An ASSERT in here leaves only the helper, not the test that called it; the test goes on to
    // its own checks.
    void typeAndSend(QRBConsultDoctorViewController& screen, const std::string& text) {
        ASSERT_TRUE(type(*screen.inputBar()->TextViewInput(), text));
        ASSERT_TRUE(tap(*screen.inputBar()->btnSendMessage()));
        drain();
    }
    // The picture panel's 图片, then a picture picked in the album.
    void pickInBar(QRBConsultDoctorViewController& screen, std::shared_ptr<pf::Image> picture) {
        // The field must be empty when this is called, because the button that sends a text is the
        // one that opens the picture panel when there is none.
        auto& bar = *screen.inputBar();
        ASSERT_TRUE(tap(*bar.btnSendMessage()));
        ASSERT_TRUE(bar.keyboardIsShowing());
        ASSERT_TRUE(tap(*bar.viewWithTag(QRBInputFunctionView::kAlbumTag)));
        drain();
        // The picker is shown over the conversation, so it is sought among the presented
        // controllers and not on the navigation stack.
        auto* picker = dynamic_cast<pf::ImagePickerController*>(presentedController(window()));
        ASSERT_TRUE(picker);
        ASSERT_TRUE(picker->pick(std::move(picture)));
        advance(1);
        drain();
    }
    // Looks at the latest request of that type. Without any it returns an empty Value, since
    // back() on an empty list would be undefined.
    pf::Value sentParams(const std::string& type, const char* key) {
        auto r = requestsOfType(type);
        return r.empty() ? pf::Value() : params(r.back(), key);
    }
};

// ---- the question screen ----

TEST_F(PictureConsultTest, TheQuestionScreenNeedsATextAndKeepsItsFirstPicture) {
    auto entry = std::make_shared<UVPictureTextConsultVC>();
    showOver(std::make_shared<pf::ViewController>(), entry, true);
    drain();
    EXPECT_FALSE(entry->placeLabel()->isHidden());
    auto first = solid(pf::Color::red()), second = solid(pf::Color::black());
    // Two pictures of different colours are picked one after the other, so a pixel can tell which
    // one was kept.
    for (const auto& picture : {first, second}) {
        ASSERT_TRUE(tapButton("图片"));
        auto* picker = dynamic_cast<pf::ImagePickerController*>(presentedController(window()));
        ASSERT_TRUE(picker);
        ASSERT_TRUE(picker->pick(picture));
        advance(1);
        drain();
    }
    ASSERT_TRUE(entry->picImageView());
    // Red is the first picture; the second was turned away with the toast checked next.
    EXPECT_EQ(entry->picImageView()->image()->pixelAt(2, 2), pf::Color::red());
    EXPECT_EQ(lastToast(), "您已选择图片");
    // The picture is 60 wide but its view is 160, so the view has a width of its own and does not
    // take the picture's.
    EXPECT_DOUBLE_EQ(entry->picImageView()->frame().width(), 160);
    shoot("picture-consult-question-picture");

    // The picture alone is not enough: without a text nothing is sent, and the member is asked for
    // one.
    ASSERT_TRUE(tapButton("发送"));
    EXPECT_EQ(lastToast(), "请输入您的问题描述");
    EXPECT_TRUE(requestsOfType("9").empty());
}

TEST_F(PictureConsultTest, ARefusedOrNumberlessFirstMessageLeavesTheQuestionToSendAgain) {
    // Three ways to get no consultation: a refusal, a success with no record, and a record with an
    // empty number. Only in the last case does the toast show the server's own text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"ReturnSuccess":1,"ReturnMsg":"系统繁忙"})", "留言失败"},
        {R"({"ReturnSuccess":0,"ReturnMsg":"成功","ResultList":[]})", "留言失败"},
        {R"({"ReturnSuccess":0,"ReturnMsg":"咨询未能建立","ResultList":[{"ZXBH":""}]})", "咨询未能建立"},
    };
    for (const auto& [reply, toast] : cases) {
        answer("9", reply);
        auto entry = std::make_shared<UVPictureTextConsultVC>();
        showOver(std::make_shared<pf::ViewController>(), entry, true);
        drain();
        ASSERT_TRUE(type(*entry->textView(), "最近血压偏高"));
        EXPECT_TRUE(entry->placeLabel()->isHidden());
        // Requests of earlier cases stay in the log, so the new one is recognised by the count
        // growing by one.
        const std::size_t before = requestsOfType("9").size();
        ASSERT_TRUE(tapButton("发送"));
        // The button is off while the message is out. Its coming back on is the sign that the
        // answer has been handled, which the request count alone would not show.
        ASSERT_TRUE(waitFor([&] {
            return requestsOfType("9").size() == before + 1 && entry->rightBarButton()->isEnabled();
        })) << reply;
        EXPECT_EQ(lastToast(), toast);
        EXPECT_TRUE(entry->rightBarButton()->isEnabled()) << reply;
        EXPECT_EQ(front(), "UVPictureTextConsultVC");
        // The key was never written, not even with an empty value: a failed question must not
        // leave a trace of a consultation.
        EXPECT_EQ(stored("Doctor_ZXBH"), "<none>");
    }
    // The log still holds all three questions; the last one is checked for the member, the kind
    // and the text.
    const pf::Value sent = sentParams("9", ConfigKey::kCipherConsultAsk);
    EXPECT_EQ(sent.text("HYBH"), "HY1");
    EXPECT_EQ(sent.text("LYLB"), "1");
    EXPECT_EQ(sent.text("Message"), "最近血压偏高");
}

TEST_F(PictureConsultTest, AQuestionOpensTheConversationInPlaceOfTheQuestionScreen) {
    // The first record has no number, so the first one that has is taken: ZX1, not the empty
    // string and not ZX2.
    answer("9", R"({"ReturnSuccess":0,"ResultList":[{"ZXBH":""},{"ZXBH":"ZX1"},{"ZXBH":"ZX2"}]})");
    answer("11", historyReply(1, "0", {element(0, 0, "头晕怎么办", 1700000000, false, "ZX1")}));
    auto entry = std::make_shared<UVPictureTextConsultVC>();
    showOver(std::make_shared<pf::ViewController>(), entry, true);
    drain();
    ASSERT_TRUE(type(*entry->textView(), "头晕怎么办"));
    ASSERT_TRUE(tapButton("发送"));
    ASSERT_TRUE(waitFor([&] { return front() == "QRBConsultDoctorViewController"; }));
    // Both values are stored when the consultation opens, which lets the conversation find its
    // number and lets a later visit return to it.
    EXPECT_EQ(stored("isConsulting"), "0");
    EXPECT_EQ(stored("Doctor_ZXBH"), "ZX1");
    // The blank screen and the conversation are left. Had the question screen stayed between them,
    // going back would lead to a question that was already asked.
    EXPECT_EQ(navigationStackClassNames(window()).size(), 2u);  // the question screen is gone
    ASSERT_TRUE(goBack(window()));
    drain();
    EXPECT_EQ(front(), "ViewController");
}

TEST_F(PictureConsultTest, AFailedPictureSaysSoAndSendTriesThePictureAgainIntoTheOpenConsultation) {
    // The text goes first as type 9 and the picture follows as type 10 into the number that came
    // back. Here the first step succeeds and the second is refused.
    answer("9", kAsked);
    answer("10", R"({"ReturnSuccess":1,"ReturnMsg":"上传失败"})");
    answer("11", historyReply(1, "0", {element(0, 0, "体检报告帮忙看看", 1700000000, false, "ZX1")}));
    auto entry = std::make_shared<UVPictureTextConsultVC>();
    showOver(std::make_shared<pf::ViewController>(), entry, true);
    drain();
    // The picture is laid ready before the button is tapped, so the picker needs no handling of
    // its own in this test.
    pf::ImagePickerController::scriptPick(solid(pf::Color::red()));
    ASSERT_TRUE(tapButton("图片"));
    advance(1);
    drain();
    ASSERT_TRUE(type(*entry->textView(), "体检报告帮忙看看"));
    ASSERT_TRUE(tapButton("发送"));
    ASSERT_TRUE(waitFor([&] { return requestsOfType("10").size() == 1 && entry->rightBarButton()->isEnabled(); }));
    EXPECT_EQ(lastToast(), "图片发送失败，请点击发送重试");
    EXPECT_EQ(requestsOfType("10").back().queryItem("ZXBH"), "ZX1");
    // The consultation exists on the server although its picture failed, so it is stored already.
    // The second attempt needs its number.
    EXPECT_EQ(stored("isConsulting"), "0");
    EXPECT_EQ(stored("Doctor_ZXBH"), "ZX1");
    EXPECT_EQ(front(), "UVPictureTextConsultVC");

    // 发送 again: the picture alone, into ZX1; the question is not asked a second time.
    answer("10", kOk);
    ASSERT_TRUE(tapButton("发送"));
    EXPECT_FALSE(entry->rightBarButton()->isEnabled()) << "off while the picture is out";
    ASSERT_TRUE(waitFor([&] { return front() == "QRBConsultDoctorViewController"; }));
    // A second request of type 9 would open another consultation with the same question.
    EXPECT_EQ(requestsOfType("9").size(), 1u);
    ASSERT_EQ(requestsOfType("10").size(), 2u);
    EXPECT_EQ(requestsOfType("10").back().queryItem("ZXBH"), "ZX1");
}

// ---- the input bar ----

TEST_F(PictureConsultTest, TheBarSwitchesLooksAndTakesOutRunsOfThreeSpaces) {
    storeConsultation("0", "ZX9");
    answer("11", page(2, 1));
    answer("13", kOk);
    auto screen = openConversation();
    auto& bar = *screen->inputBar();
    // A width of 35 is the look that opens the picture panel, 43 the one that sends. The look
    // follows the text: one letter changes it, and deleting that letter changes it back.
    EXPECT_DOUBLE_EQ(bar.btnSendMessage()->frame().width(), 35);
    ASSERT_TRUE(type(*bar.TextViewInput(), "a"));
    EXPECT_DOUBLE_EQ(bar.btnSendMessage()->frame().width(), 43);
    EXPECT_EQ(bar.btnSendMessage()->currentTitle(), "发送");
    deleteBackward(*bar.TextViewInput(), 1);
    EXPECT_DOUBLE_EQ(bar.btnSendMessage()->frame().width(), 35);
    EXPECT_FALSE(bar.isAbleToSendTextMessage());
    // Each run of three spaces is taken out and the remainder stays: three spaces leave none, four
    // leave one, six leave none.
    for (const auto& c : std::vector<std::pair<std::string, std::string>>{
             {"a   b", "ab"}, {"a    b", "a b"}, {"a      b", "ab"}}) {
        const std::string sent = c.second;
        typeAndSend(*screen, c.first);
        // The wait compares the text of the latest request. "ab" is expected twice, but "a b" lies
        // between, so neither wait can be met by the request of the case before.
        ASSERT_TRUE(waitFor([&] { return sentParams("13", ConfigKey::kCipherConsultSend).text("Message") == sent; }))
            << c.first;
        EXPECT_EQ(bar.TextViewInput()->text(), "");
        EXPECT_TRUE(findByText(bar, "请输入你要咨询的内容")) << "the emptied field shows its placeholder again";
    }
}

// ---- the history ----

TEST_F(PictureConsultTest, TheHistoryPagesDownOlderMessagesAndUpTheNewest) {
    storeConsultation("0", "ZX9");
    // Twelve messages make three pages of five, five and two. The page is taken from the request,
    // with 1 when it names none.
    answer("11", [](const RecordedRequest& r) {
        return page(12, std::stoi(params(r, ConfigKey::kCipherConsultReplies).text("PageIndex").value_or("1")));
    });
    auto screen = openConversation();
    const pf::Value first = sentParams("11", ConfigKey::kCipherConsultReplies);
    EXPECT_EQ(first.text("ZXBH"), "ZX9");
    EXPECT_EQ(first.text("PageSize"), "5");
    // ZXLB is "0" for the member's open consultation; one opened from the list asks with "1", as a
    // test further down checks.
    EXPECT_EQ(first.text("ZXLB"), "0");
    // The server sends the newest first and the screen turns the order round, so that the newest
    // message stands at the bottom.
    EXPECT_EQ(rowTexts(*screen), (std::vector<std::string>{"消息7", "消息8", "消息9", "消息10", "消息11"}));
    EXPECT_TRUE(screen->dataSource().front()->message()->showDateLabel());  // the topmost always
    // There are messages already, so what is typed next is a follow-up and not a first question.
    EXPECT_TRUE(UVSingleTon::shareInstance().isSendMessge);
    EXPECT_EQ(screen->dataSource().back()->message()->from(), 1);
    shoot("picture-consult-history");

    auto& table = *screen->tableView();
    const auto pullDown = [&] { pullDownHistory(*screen); };
    // The rows grow from five to ten and then to twelve, the older ones being put in front.
    pullDown();
    pullDown();
    EXPECT_EQ(screen->dataSource().size(), 12u);
    EXPECT_EQ(rowTexts(*screen).front(), "消息0");
    // All twelve messages are held, so the pull is answered by a toast. The three requests are the
    // first load and the two older pages.
    pullDown();
    EXPECT_EQ(lastToast(), "没有更多记录");
    EXPECT_EQ(requestsOfType("11").size(), 3u);

    // A short list may have less content than the table is high, and the end must then be 0 and
    // not a negative offset.
    const double end = std::max(0.0, table.contentSize().height - table.bounds().height());
    // Offset minus end is zero or negative, which moves the finger up and the list down to its
    // end. The next drag pulls 90 past it.
    dragScroll(table, {0, table.contentOffset().y - end});  // down to the end, then past it
    dragScroll(table, {0, -90});
    drain();
    settle(*screen);
    EXPECT_EQ(requestsOfType("11").size(), 4u);
    // A pull at the end starts again from page 1 and replaces what was loaded, so the twelve rows
    // become five.
    EXPECT_EQ(sentParams("11", ConfigKey::kCipherConsultReplies).text("PageIndex"), "1");
    EXPECT_EQ(rowTexts(*screen).size(), 5u);
}

TEST_F(PictureConsultTest, AnOlderPageThatFailedIsAskedAgainByTheNextPull) {
    storeConsultation("0", "ZX9");
    // The history's requests only: page 2 gets no answer the first time.
    std::atomic<int> page2Asked = 0;
    op.onJson(kWebApi, [&](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        const int p = std::stoi(params(r, ConfigKey::kCipherConsultReplies).text("PageIndex").value_or("1"));
        // The counter grows only when page 2 is asked, as the && stops before it for any other
        // page. Its first request gets status 500 and the later ones the real page.
        if (p == 2 && ++page2Asked == 1) return OperatorStub::Reply{"", 0, 500};
        return OperatorStub::Reply{page(12, p)};
    });
    auto screen = openConversation();
    pullDownHistory(*screen);
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_EQ(rowTexts(*screen).size(), 5u);
    pullDownHistory(*screen);
    // The page number was not moved on by the failure. Had it been, this pull would ask for page 3
    // and messages 2 to 6 would be missing.
    EXPECT_EQ(sentParams("11", ConfigKey::kCipherConsultReplies).text("PageIndex"), "2");
    EXPECT_EQ(page2Asked, 2);
    // Pages 1 and 2 now hold messages 2 to 11, with no row lost or shown twice.
    EXPECT_EQ(rowTexts(*screen).front(), "消息2");
    EXPECT_EQ(rowTexts(*screen).size(), 10u);
}

TEST_F(PictureConsultTest, AnEmptyHistoryShowsTheDesksTipOnAndOffDuty) {
    for (int iswork : {1, 0}) {
        // Stored anew in each pass, because an empty history clears the number, as checked at the
        // end of the loop.
        storeConsultation("0", "ZX9");
        answer("11", historyReply(0, "0", {}, iswork));
        auto screen = openConversation();
        // The tip is itself a row, so an empty history gives one row and not none. Tests that
        // count rows after a first message have to include it.
        ASSERT_EQ(screen->dataSource().size(), 1u);
        const std::string tip = rowTexts(*screen).front();
        EXPECT_NE(tip.find(iswork ? "您好!把您的问题描述清楚" : "上班时间:8:30-12:00 13:30-18:00"), std::string::npos);
        // Nothing has been said yet, so the next text has to open a consultation instead of
        // following up on one.
        EXPECT_FALSE(UVSingleTon::shareInstance().isSendMessge);
        EXPECT_EQ(stored("Doctor_ZXBH"), "");
        if (iswork) shoot("picture-consult-tip");
    }
}

TEST_F(PictureConsultTest, TheStoredConsultationOfAnotherMemberIsNotAsked) {
    // Two owners to turn down: another member, and no record of an owner at all.
    for (const std::optional<std::string>& owner : {std::optional<std::string>("HY2"), std::optional<std::string>()}) {
        storeConsultation("0", "ZX9", owner);
        answer("11", historyReply(0, "1", {}));
        openConversation();
        // The request is made, but without the number, so one member never asks for the
        // consultation of another.
        EXPECT_EQ(sentParams("11", ConfigKey::kCipherConsultReplies).text("ZXBH"), "");
        // The signed-in member is now the owner, which makes the stored values valid for him from
        // here on.
        EXPECT_EQ(stored("local_HYBH"), "HY1");
    }
}

TEST_F(PictureConsultTest, AnEndedConsultationTurnsTheScreenReadOnly) {
    storeConsultation("0", "ZX9");
    // One message comes with the answer, yet it is not expected among the rows: for a stored
    // consultation that has ended, only the tip is shown.
    answer("11", historyReply(3, "1", {element(1, 1, "好的", 1700000000)}));
    auto screen = openConversation();
    EXPECT_TRUE(screen->isInputViewHidden());
    EXPECT_TRUE(screen->inputBar()->isHidden());
    // Number and state are changed together; a number left behind would have the next visit ask
    // for the ended consultation again.
    EXPECT_EQ(stored("Doctor_ZXBH"), "");
    EXPECT_EQ(stored("isConsulting"), "1");
    ASSERT_EQ(screen->dataSource().size(), 1u);  // the tip row
}

TEST_F(PictureConsultTest, AFailedHistoryLeavesTheScreenReadOnly) {
    storeConsultation("0", "ZX9");
    op.onJson(kWebApi, [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> {
        return OperatorStub::Reply{"", 0, 500};
    });
    auto failed = openConversation();
    EXPECT_EQ(lastToast(), "网络不给力");
    // Without an answer the screen cannot know whether the consultation is still open, so neither
    // the input bar nor the button for ending is offered.
    EXPECT_TRUE(failed->isInputViewHidden());
    EXPECT_TRUE(failed->rightBarButton()->isHidden());
    // A failed exchange says nothing about the consultation, so its number is kept for the next
    // visit.
    EXPECT_EQ(stored("Doctor_ZXBH"), "ZX9");
}

TEST_F(PictureConsultTest, ARefusedHistoryToastsTheServersWordAndKeepsTheNumber) {
    storeConsultation("0", "ZX9");
    answer("11", refused("查询失败"));
    auto screen = openConversation();
    EXPECT_EQ(lastToast(), "查询失败");
    EXPECT_EQ(stored("Doctor_ZXBH"), "ZX9");
    EXPECT_EQ(stored("isConsulting"), "0");
    // The server did answer here, and the input bar stays, unlike after the failed exchange in the
    // test before.
    EXPECT_FALSE(screen->isInputViewHidden());
}

TEST_F(PictureConsultTest, HistoryPicturesComeFromTheCacheOrShowThePlaceholder) {
    storeConsultation("0", "ZX9");
    server.answer(kPicturePath, 200, "image/png", pngOf(pf::Color::red(), 300, 200));
    // Newest first, three kinds: a picture with an address, a picture with none, and a text whose
    // time is too short to be read. On the screen they appear in the reverse order.
    answer("11", [this](const RecordedRequest&) {
        return historyReply(3, "0",
                            {element(2, 0, server.url(kPicturePath), 1700000600, true), element(1, 0, "", 1700000300, true),
                             pf::Value(pf::Dict{{"JLXH", pf::Value("J0")}, {"ZXBH", pf::Value("ZX9")},
                                                {"YHLB", pf::Value("1")}, {"HFLB", pf::Value("1")},
                                                {"HFWT", pf::Value("没有时间")}, {"HFSJ", pf::Value("/Date(17)/")}})});
    });
    auto screen = openConversation();
    ASSERT_EQ(screen->dataSource().size(), 3u);
    const auto& top = *screen->dataSource()[0];
    EXPECT_EQ(top.message()->strTime().value_or(""), "");  // a time too short: no label
    EXPECT_FALSE(top.message()->showDateLabel());
    const auto& placeholder = *screen->dataSource()[1]->message();
    // The two pictures are compared by their PNG bytes, since equal contents need not be the same
    // object.
    EXPECT_EQ(placeholder.picture()->pngData(), pf::Image::imageNamed("photo_default.png")->pngData());
    const auto& fetched = *screen->dataSource()[2];
    EXPECT_EQ(fetched.message()->picture()->pixelAt(5, 5), pf::Color::red());
    // The served picture is 300 wide, but contentF is held to 190.
    EXPECT_DOUBLE_EQ(fetched.contentF.width(), 190);
    // Once shown, the picture is found under its address in memory, where a later load can take it
    // from.
    EXPECT_TRUE(pf::ImageDownloader::shared().imageFromMemoryCache(server.url(kPicturePath)));
}

TEST_F(PictureConsultTest, AHistoryPictureOnASlowServerLeavesTheScreenTurningUntilItComes) {
    storeConsultation("0", "ZX9");
    // These are declared before the server whose handler uses them. Locals are destroyed in
    // reverse order, so they are still there when the server goes.
    std::mutex held;
    std::condition_variable let;
    bool released = false;
    std::atomic<bool> served{false};
    const std::string png = pngOf(pf::Color::red(), 300, 200);
    LoopbackServer slow;
    slow.setFallback([&](const RecordedRequest&) -> std::optional<LoopbackAnswer> {
        std::unique_lock lock(held);
        // The handler holds the picture back until it is let go, for three seconds at most. The
        // limit keeps a main thread that waits for the picture from hanging the test: it would
        // come back late, with served already true, and fail the check.
        let.wait_for(lock, std::chrono::seconds(3), [&] { return released; });
        // Set only after the wait, so false means that the picture is still held back.
        served = true;
        LoopbackAnswer picture;
        picture.contentType = "image/png";
        picture.body = png;
        return picture;
    });
    const auto letGo = [&] {
        {
            // The flag is changed under the same mutex the handler waits with. Otherwise the
            // change could fall between its check and its sleep, and the notification would be
            // missed.
            std::lock_guard lock(held);
            released = true;
        }
        let.notify_all();
    };
    answer("11", historyReply(2, "0", {element(1, 0, slow.url("slow.png"), 1700000600, true),
                                       element(0, 1, "请发一张照片", 1700000300)}));
    // openConversation() cannot be used here, as it waits for the history to finish, and that is
    // held up until the picture is released.
    auto screen = std::make_shared<QRBConsultDoctorViewController>();
    showOver(std::make_shared<pf::ViewController>(), screen, true);
    ASSERT_TRUE(waitFor([&] { return slow.requests().size() == 1; }));
    bool turned = false;
    // A block put on the main queue runs only if the main thread is free. That is the proof that
    // the screen did not stop for the picture.
    pf::dispatchMainAsync([&] { turned = true; });
    drain();
    EXPECT_TRUE(turned);
    EXPECT_FALSE(served) << "the main thread waited for the picture";
    EXPECT_TRUE(screen->dataSource().empty()) << "the page's rows wait for its pictures";
    letGo();
    // Only now can the history finish, so settling comes after the release.
    settle(*screen);
    ASSERT_EQ(rowTexts(*screen), (std::vector<std::string>{"请发一张照片", "[图片]"}));
    EXPECT_EQ(screen->dataSource()[1]->message()->picture()->pixelAt(5, 5), pf::Color::red());
}

// ---- sending ----

TEST_F(PictureConsultTest, AFirstQuestionAddsItsRowOnlyOnceTheServerNamesTheConsultation) {
    // Open but without a number: the next message has to be a first question, sent as type 9.
    storeConsultation("0", "");
    answer("11", historyReply(0, "0", {}));
    answer("9", R"({"ReturnSuccess":0,"ResultList":[{"ZXBH":""}]})");
    auto screen = openConversation();
    typeAndSend(*screen, "最近总是失眠");
    ASSERT_TRUE(waitFor([&] { return requestsOfType("9").size() == 1 && !lastToast().empty(); }));
    drain();
    // The one row is the tip. The question may not appear as sent while no consultation holds it.
    EXPECT_EQ(screen->dataSource().size(), 1u);
    EXPECT_EQ(lastToast(), "留言失败") << "a question that opened no consultation says so";
    EXPECT_EQ(sentParams("9", ConfigKey::kCipherConsultAsk).text("LYLB"), "1");
    // The question is back in the field: 发送 asks it again as it stands.
    EXPECT_EQ(screen->inputBar()->TextViewInput()->text(), "最近总是失眠");

    answer("9", kAsked);
    // The text is still in the field, so the button is tapped alone; typing would add to it.
    ASSERT_TRUE(tap(*screen->inputBar()->btnSendMessage()));
    drain();
    // The tip and the question make two rows. The follow-up below adds the third.
    ASSERT_TRUE(waitFor([&] { return screen->dataSource().size() == 2; }));
    EXPECT_EQ(rowTexts(*screen).back(), "最近总是失眠");
    EXPECT_EQ(screen->inputBar()->TextViewInput()->text(), "");
    EXPECT_EQ(stored("Doctor_ZXBH"), "ZX1");
    EXPECT_TRUE(UVSingleTon::shareInstance().isSendMessge);

    // Now a follow-up into ZX1: refused, then accepted.
    answer("13", refused("发送太频繁"));
    typeAndSend(*screen, "还有头疼");
    ASSERT_TRUE(waitFor([&] { return lastToast() == "消息发送失败"; }));
    // A refused follow-up adds no row, just as the question without a number added none.
    EXPECT_EQ(screen->dataSource().size(), 2u);
    // The text that did not go waits in the field: 发送 sends it again as it stands.
    EXPECT_EQ(screen->inputBar()->TextViewInput()->text(), "还有头疼");
    shoot("picture-consult-follow-up-kept");
    answer("13", kOk);
    ASSERT_TRUE(tap(*screen->inputBar()->btnSendMessage()));
    drain();
    ASSERT_TRUE(waitFor([&] { return lastToast() == "发送成功"; }));
    EXPECT_EQ(screen->dataSource().size(), 3u);
    const pf::Value followUp = sentParams("13", ConfigKey::kCipherConsultSend);
    EXPECT_EQ(followUp.text("ZXBH"), "ZX1");
    EXPECT_EQ(followUp.text("LYLB"), "1");
    shoot("picture-consult-follow-up");
}

// A reply that ends the member's session (ReturnSuccess -1 asking to sign in again) is told
// by the account's sign-out, once: the screens add nothing of their own over it ("留言失败",
// "消息发送失败", "未能结束", a busy indicator's "发送失败" first, then the sign-out), and what
// the member typed waits in the field.
TEST_F(PictureConsultTest, ASendOrEndThatEndsTheSessionIsToldOnceByTheSignOut) {
    // Status -1 together with a text about signing in again, the reply used for each action below.
    const std::string lost =
        pf::Json::write(pf::Value(pf::Dict{{"ReturnSuccess", pf::Value(-1)}, {"ReturnMsg", pf::Value("登录已失效，请重新登录")}}));
    // What the busy indicators said, from `from` on.
    const auto hudWords = [](std::size_t from) {
        std::vector<std::string> words;
        for (std::size_t i = from; i < hudHistory().size(); ++i) words.push_back(hudHistory()[i].labelText);
        return words;
    };
    for (const char* action : {"question", "question page", "follow-up", "picture", "end"}) {
        SCOPED_TRACE(action);
        const std::size_t hudsBefore = hudHistory().size();
        // Each pass ends the session, so each has to begin with a new sign-in.
        signIn("HY1");
        // A std::string compares by its characters; == between two const char pointers would
        // compare addresses.
        const std::string what = action;
        int sessionsEnded = 0;
        // The observer writes to a counter that belongs to this pass, so it has to be removed
        // before the pass ends. Left in place, it would also be called in the next one.
        pf::NotificationCenter::defaultCenter().addObserver(
            this, ServiceStore::kSessionEndedNotification, [&](const pf::Notification&) { ++sessionsEnded; });
        const std::size_t before = pf::Toast::shownToasts().size();
        if (what == "question page") {
            answer("9", lost);
            auto entry = std::make_shared<UVPictureTextConsultVC>();
            showOver(std::make_shared<pf::ViewController>(), entry, true);
            drain();
            ASSERT_TRUE(type(*entry->textView(), "最近血压偏高"));
            ASSERT_TRUE(tapButton("发送"));
            ASSERT_TRUE(waitFor([&] { return entry->rightBarButton()->isEnabled(); }));
        } else {
            // The empty number sends the text as a first question, type 9. With ZX1 the same
            // typing is a follow-up, type 13.
            storeConsultation("0", what == "question" ? "" : "ZX1");
            answer("11", what == "question" ? historyReply(0, "0", {}) : page(2, 1));
            auto screen = openConversation();
            if (what == "end") {
                answer("22", lost);
                ASSERT_TRUE(tapButton("结束咨询"));
                ASSERT_TRUE(tapDialogButton("确定"));
                ASSERT_TRUE(waitFor([&] { return requestsOfType("22").size() > 0; }));
            } else if (what == "picture") {
                answer("10", lost);
                pickInBar(*screen, solid(pf::Color::red()));
                // The failed picture keeps its row with a mark, which shows that the reply has
                // been handled. The branches for texts wait instead for the words to return to the
                // field.
                ASSERT_TRUE(waitFor([&] { return screen->dataSource().back()->message()->sendFailed(); }));
            } else {
                answer(what == "question" ? "9" : "13", lost);
                typeAndSend(*screen, "还有头疼");
                ASSERT_TRUE(waitFor([&] { return screen->inputBar()->TextViewInput()->text() == "还有头疼"; }));
            }
        }
        // Gives a toast that comes a little later the chance to appear before the toasts are
        // counted.
        advance(0.5);
        drain();
        EXPECT_EQ(sessionsEnded, 1);
        std::vector<std::string> told;
        for (std::size_t i = before; i < pf::Toast::shownToasts().size(); ++i) told.push_back(pf::Toast::shownToasts()[i].text);
        // Comparing whole lists instead of sizes makes a failure print the words that should not
        // have been said.
        EXPECT_EQ(told, std::vector<std::string>{}) << "the screen adds nothing over the sign-out";
        advance(1.5);  // a busy indicator's last words have gone
        drain();
        const auto said = hudWords(hudsBefore);
        EXPECT_EQ(std::count(said.begin(), said.end(), "发送失败"), 0) << "nor does its busy indicator";
        pf::NotificationCenter::defaultCenter().removeObserver(this);
    }
}

TEST_F(PictureConsultTest, AFirstPictureShowsThePictureTheServerKept) {
    storeConsultation("0", "");
    answer("11", historyReply(0, "0", {}));
    server.answer(kPicturePath, 200, "image/png", pngOf(pf::Color::rgb(0, 160, 0), 100, 80));
    // The answer is held back for half a second, long enough to find the busy indicator still
    // showing its words.
    answer("9", [this](const RecordedRequest&) {
        return R"({"ReturnSuccess":0,"ResultList":[{"ZXBH":"ZX5","JLXH":"J7","TPLJ":")" + server.url(kPicturePath) +
               R"("}]})";
    }, 0.5);
    auto screen = openConversation();
    pickInBar(*screen, solid(pf::Color::red()));
    auto hud = hudState(*screen->tableView());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText, "正在上传.....");
    ASSERT_TRUE(waitFor([&] { return lastToast() == "图片上传成功"; }));
    ASSERT_EQ(screen->dataSource().size(), 2u);
    const auto& row = *screen->dataSource().back()->message();
    // The member picked a red picture and the server names a green one. The colour shows that the
    // row holds the picture from TPLJ and not the one in hand.
    EXPECT_EQ(row.picture()->pixelAt(5, 5), pf::Color::rgb(0, 160, 0));
    EXPECT_EQ(row.JLXH(), "J7");
    // LYLB is "0" for a first message that is a picture and "1" for one that is a text.
    EXPECT_EQ(sentParams("9", ConfigKey::kCipherConsultAsk).text("LYLB"), "0");
    EXPECT_EQ(requestsOfType("9").back().method, "POST");
}

TEST_F(PictureConsultTest, APictureIntoAnOpenConsultationShowsAtOnceAndStaysMarkedWhenItFails) {
    // A failed exchange, then a refusal: the row stays, marked as not sent.
    const std::vector<OperatorStub::Reply> failures = {OperatorStub::Reply{"", 1, 500},
                                                       OperatorStub::Reply{refused("上传失败")}};
    for (const auto& failure : failures) {
        storeConsultation("0", "ZX9");
        // Only the upload, type 10, fails. The history has to come normally, or the input bar
        // would not be there to pick with.
        op.onJson(kWebApi, [failure](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            if (r.queryItem("type") == "10") return failure;
            return OperatorStub::Reply{page(2, 1)};
        });
        auto screen = openConversation();
        pickInBar(*screen, solid(pf::Color::red()));
        // The two messages of the history and the new picture. The row is there before any answer,
        // unlike a first picture, which waits for the server.
        ASSERT_EQ(screen->dataSource().size(), 3u);  // at once, before the upload ends
        EXPECT_EQ(screen->dataSource().back()->message()->picture()->pixelAt(2, 2), pf::Color::red());
        // Lays the table out before looking, so that the cell shows the present state of its
        // message; nullptr when no such cell exists.
        auto mark = [&](int row) {
            screen->tableView()->layoutIfNeeded();
            auto* cell = dynamic_cast<QRBMessageTableViewCell*>(screen->tableView()->cellForRowAtIndexPath({0, row}).get());
            return cell ? cell->failedMark() : nullptr;
        };
        const std::size_t hudsBefore = hudHistory().size();
        ASSERT_TRUE(waitFor([&] { return screen->dataSource().back()->message()->sendFailed(); }));
        // Both failures give the same words; the server's own 上传失败 is not shown as a toast.
        EXPECT_EQ(lastToast(), "网络不给力");
        EXPECT_EQ(screen->dataSource().size(), 3u);
        // A refusal's busy indicator says what failed before it goes; a failed exchange's goes.
        advance(1.5);
        drain();
        bool saidFailed = false;
        for (std::size_t i = hudsBefore; i < hudHistory().size(); ++i)
            saidFailed = saidFailed || hudHistory()[i].labelText == "发送失败";
        // The indicator changes its words only after the refusal. After the failed exchange,
        // status 500, it goes without saying so.
        EXPECT_EQ(saidFailed, failure.status != 500);
        ASSERT_TRUE(mark(2));
        EXPECT_FALSE(mark(2)->isHidden());
        // Row 0 is message 0, the member's own, so it is a fair comparison: its mark exists but
        // stays hidden.
        ASSERT_TRUE(mark(0));
        EXPECT_EQ(screen->dataSource()[0]->message()->from(), 0);
        EXPECT_TRUE(mark(0)->isHidden()) << "the member's delivered message carries no mark";
        EXPECT_EQ(requestsOfType("10").back().queryItem("ZXBH"), "ZX9");
        shoot("picture-consult-failed-picture");
    }
}

TEST_F(PictureConsultTest, SignedOutNothingIsSentAndTheSignInOpens) {
    storeConsultation("0", "ZX9");
    answer("11", page(2, 1));
    auto screen = openConversation();
    // Only the stored sign-in state is changed while the screen stays open. The screen therefore
    // has to look at it when sending, not just when it opens.
    pf::UserDefaults::standard().setObject(pf::Value("0"), "isload");  // signed out meanwhile
    typeAndSend(*screen, "在吗");
    EXPECT_EQ(front(), "AccountDoors::openSignIn");
    EXPECT_EQ(doorCalls("AccountDoors::openSignIn"), (std::vector<std::vector<std::string>>{{"?"}}));
    EXPECT_TRUE(requestsOfType("13").empty());
}

// ---- ending and evaluating ----

TEST_F(PictureConsultTest, EndingAsksFirstThenOffersTheEvaluation) {
    storeConsultation("0", "ZX9");
    answer("11", page(1, 1));
    auto screen = openConversation();
    ASSERT_TRUE(tapButton("结束咨询"));
    EXPECT_EQ(dialogMessage(), "确定要结束咨询吗?");
    ASSERT_TRUE(tapDialogButton("取消"));
    drain();
    // Cancelling must send nothing: an ended consultation cannot be written to any more.
    EXPECT_TRUE(requestsOfType("22").empty());

    answer("22", refused("结束失败"));
    ASSERT_TRUE(tapButton("结束咨询"));
    ASSERT_TRUE(tapDialogButton("确定"));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "未能结束"; }));
    // After a refusal the consultation counts as open as before, and the member can try again, as
    // the test does next.
    EXPECT_EQ(stored("isConsulting"), "0");

    answer("22", kOk);
    ASSERT_TRUE(tapButton("结束咨询"));
    ASSERT_TRUE(tapDialogButton("确定"));
    ASSERT_TRUE(waitFor([&] { return screen->isInputViewHidden(); }));
    // The request still carried ZX9, although the stored number is cleared once the end is
    // accepted.
    EXPECT_EQ(requestsOfType("22").back().queryItem("ZXBH"), "ZX9");
    EXPECT_EQ(stored("isConsulting"), "1");
    EXPECT_EQ(stored("Doctor_ZXBH"), "");
    EXPECT_FALSE(screen->rightBarButton()->isEnabled());
    // The one message and the evaluation row added after it.
    ASSERT_EQ(screen->dataSource().size(), 2u);
    EXPECT_TRUE(screen->dataSource().back()->message()->showEvaluateButton());
    window().layoutIfNeeded();
    shoot("picture-consult-evaluation-row");

    // The evaluation names the doctor who answered: the member's list of consultations
    // (type 8) names him (DQYS), here on its second page. Before he is found, no evaluation
    // opens: a list that does not name him tells so and sends nothing.
    auto& table = *screen->tableView();
    table.layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<QRBMessageTableViewCell>(table.cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    advance(3);  // the toast of the refused end has gone
    drain();
    // A record of the member's list, cut down to what is needed to find the doctor: the
    // consultation's number and DQYS, which may be empty.
    const auto record = [](const std::string& ZXBH, const std::string& DQYS) {
        return pf::Value(pf::Dict{{"DQYS", pf::Value(DQYS)}, {"ZXBH", pf::Value(ZXBH)}, {"XM", pf::Value("王丽华")},
                                  {"SFPJ", pf::Value("未评价")}});
    };
    const auto list = [](std::int64_t total, pf::Array records) {
        return pf::Json::write(pf::Value(pf::Dict{
            {"ReturnSuccess", pf::Value(0)},
            {"ReturnMsg", pf::Value("成功")},
            {"ResultList", pf::Value(pf::Array{pf::Value(
                               pf::Dict{{"Recordcount", pf::Value(total)}, {"TWZXList", pf::Value(std::move(records))}})})}}));
    };
    // The handler below reads this variable by reference on each request, so changing it later
    // changes the answer without setting a new one.
    bool answered = false;  // the consultation has its doctor's answer in the list
    answer("8", [&](const RecordedRequest& r) {
        const std::string pageAsked = params(r, ConfigKey::kCipherConsultQuestions).text("PageIndex").value_or("");
        pf::Array records;
        // Page 1 is full with ZX100 to ZX109, all of doctor D1, and ZX9 is alone on page 2. With a
        // total of 11 the search has to go on, and taking just any record would name D1 instead of
        // D24.
        if (pageAsked == "1")
            for (int i = 0; i < 10; ++i) records.push_back(record("ZX" + std::to_string(100 + i), "D1"));
        else
            records.push_back(record("ZX9", answered ? "D24" : ""));
        return list(11, std::move(records));
    });
    ASSERT_TRUE(tap(*cell->evaluateButton()));
    // The record of ZX9 is found but its DQYS is empty, which counts as no doctor. The
    // conversation stays in front.
    ASSERT_TRUE(waitFor([&] { return lastToast() == "暂时无法评价，请稍后再试"; }));
    EXPECT_EQ(front(), "QRBConsultDoctorViewController");
    EXPECT_EQ(params(requestsOfType("8").back(), ConfigKey::kCipherConsultQuestions).text("HYBH"), "HY1");

    answered = true;
    ASSERT_TRUE(tap(*cell->evaluateButton()));
    ASSERT_TRUE(waitFor([&] { return front() == "ViewController"; }));
    // The blank starting screen goes by the same class name, so the cast is what proves that this
    // is the evaluation screen.
    auto* evaluation = dynamic_cast<::ViewController*>(nav->viewControllers().back().get());
    ASSERT_TRUE(evaluation);
    EXPECT_EQ(evaluation->YSBH(), "D24");
    EXPECT_EQ(evaluation->ZXBH(), "ZX9");
    EXPECT_EQ(evaluation->ZXLB(), "T");
    answer("12", R"({"ReturnSuccess":0,"ReturnMsg":"评价成功"})");
    ASSERT_TRUE(tapButton("提交"));
    ASSERT_TRUE(tapDialogButton("提交"));
    ASSERT_TRUE(waitFor([&] { return !requestsOfType("12").empty(); }));
    const pf::Value sent = params(requestsOfType("12").back(), ConfigKey::kCipherConsultEvaluation);
    // The doctor found in the list reaches the request itself, not only the evaluation screen.
    EXPECT_EQ(sent.text("YSBH"), "D24");
    EXPECT_EQ(sent.text("ZXBH"), "ZX9");
}

TEST_F(PictureConsultTest, EndingWithNothingShownClosesTheScreen) {
    storeConsultation("0", "");
    // An empty history and no number: the list has only its tip, so there is nothing to evaluate
    // after the end.
    answer("11", historyReply(0, "0", {}));
    answer("22", kOk);
    openConversation();
    ASSERT_TRUE(tapButton("结束咨询"));
    ASSERT_TRUE(tapDialogButton("确定"));
    // The blank screen is in front again: the conversation closed itself instead of adding an
    // evaluation row as in the test before.
    ASSERT_TRUE(waitFor([&] { return front() == "ViewController"; }));
    EXPECT_EQ(stored("isConsulting"), "1");
}

// Counts how often the list would be told to change its row to evaluated.
struct StateHeard : ChangeEvalutionStateDelegate {
    int times = 0;
    void changeEvalutionState() override { ++times; }
};

TEST_F(PictureConsultTest, AConsultationFromTheListShowsItsEvaluationRowOnTheFirstLoadOnly) {
    storeConsultation("1", "");
    // Page 1 gives J10 down to J6 and page 2 J5 down to J1, ten in all, each five carrying the
    // text of its page. SFJS is "1", as these consultations have ended.
    answer("11", [](const RecordedRequest& r) {
        const int p = std::stoi(params(r, ConfigKey::kCipherConsultReplies).text("PageIndex").value_or("1"));
        pf::Array items;
        for (int i = 0; i < 5; ++i) items.push_back(element(10 - (p - 1) * 5 - i, i % 2, "第" + std::to_string(p) + "页", 1700000000 - p * 6000 - i * 600, false, "ZX3"));
        return historyReply(10, "1", std::move(items));
    });
    answer("12", R"({"ReturnSuccess":0,"ReturnMsg":"评价成功"})");
    // Declared outside the loop, as the screens are given its address and it has to outlive them.
    // It is also what keeps the count over both passes.
    StateHeard heard;
    for (const char* mark : {"未评价", "已评价"}) {
        auto screen = std::make_shared<QRBConsultDoctorViewController>();
        // All of this is set before the screen is shown, because its first load already depends on
        // it: which consultation to ask for, as which kind, and whether to offer the evaluation.
        screen->setDoctorZXBH("ZX3");
        screen->setIsConsulting(1);
        screen->setIsInputViewHidden(true);
        screen->setEvaluateButtonText(std::string(mark) == "未评价" ? "去评价" : "已评价");
        screen->setStateDelegate(&heard);
        screen->setDoctorYSBH("D7");  // as my consultations opens its row
        openConversation(screen);
        EXPECT_EQ(sentParams("11", ConfigKey::kCipherConsultReplies).text("ZXLB"), "1");
        EXPECT_TRUE(screen->rightBarButton()->isHidden());
        const bool offered = screen->dataSource().back()->message()->showEvaluateButton();
        EXPECT_EQ(offered, std::string(mark) == "未评价") << mark;
        // An evaluated consultation has no further row to tap, so that pass ends here.
        if (!offered) continue;
        auto& table = *screen->tableView();
        pullDownHistory(*screen);
        // Five messages and the evaluation row, then five older ones in front. A second evaluation
        // row with the older page would make it twelve.
        EXPECT_EQ(screen->dataSource().size(), 11u);  // ten messages and the one evaluation row
        table.layoutIfNeeded();
        // Offset minus the greatest offset is zero or negative, so the drag moves the list to its
        // end, where the evaluation row is.
        dragScroll(table, {0, table.contentOffset().y - std::max(0.0, table.contentSize().height - table.bounds().height())});
        table.layoutIfNeeded();
        // The last of eleven rows has index 10.
        auto cell = std::dynamic_pointer_cast<QRBMessageTableViewCell>(table.cellForRowAtIndexPath({0, 10}));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tap(*cell->evaluateButton()));
        advance(1);
        drain();
        auto* evaluation = dynamic_cast<::ViewController*>(nav->viewControllers().back().get());
        ASSERT_TRUE(evaluation);
        EXPECT_EQ(evaluation->ZXLB(), "T");
        ASSERT_TRUE(tapButton("提交"));
        ASSERT_TRUE(tapDialogButton("提交"));
        // The delegate hears of it once, and only after the server has accepted the evaluation.
        ASSERT_TRUE(waitFor([&] { return heard.times == 1; }));
        // D7 was handed over by the list when the screen was set up, and goes into the evaluation
        // as it is.
        EXPECT_EQ(sentParams("12", ConfigKey::kCipherConsultEvaluation).text("YSBH"), "D7");
    }
}

TEST_F(PictureConsultTest, TapsOnTheRowsCopyTextsAndOpenTheMembersPage) {
    storeConsultation("0", "ZX9");
    // Two messages: row 0 is message 0 from the member, row 1 is message 1 from the doctor.
    answer("11", page(2, 1));
    auto screen = openConversation();
    auto& table = *screen->tableView();
    table.layoutIfNeeded();
    auto doctor = std::dynamic_pointer_cast<QRBMessageTableViewCell>(table.cellForRowAtIndexPath({0, 1}));
    auto member = std::dynamic_pointer_cast<QRBMessageTableViewCell>(table.cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(doctor && member);
    ASSERT_TRUE(tap(*doctor->btnContent()));
    // The tap on the text opens a menu and copies nothing by itself; the copying happens when its
    // item is chosen.
    ASSERT_TRUE(pf::MenuController::shared().performItem("复制"));
    EXPECT_EQ(pf::Pasteboard::general().string(), "消息1");
    // The doctor's picture is tapped first because it leads nowhere. The member's own opens
    // another page, after which the rows would no longer be in front.
    ASSERT_TRUE(tap(*doctor->btnHeadImage()));
    drain();
    EXPECT_EQ(front(), "QRBConsultDoctorViewController");
    ASSERT_TRUE(tap(*member->btnHeadImage()));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openPersonalInformation");
    EXPECT_EQ(doorCalls("AccountDoors::openPersonalInformation"), (std::vector<std::vector<std::string>>{{"?"}}));
}

}  // namespace
