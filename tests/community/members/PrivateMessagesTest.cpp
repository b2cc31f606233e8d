// The private conversation as a person uses it: the rows' geometry and the time rule, the
// conversation loaded, sending (escaped out, shown back as typed), refused, failed and
// empty, one message per tap, and the input bar riding on the keyboard.
#include "community/members/MessageCell.h"
#include "community/members/WPGChatVC.h"
#include "foundation/ui/NSString_Extension.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/community/members/MembersTestSupport.h"

namespace {

using namespace memberstest;

// Builds a message for the layout test directly, with no server reply behind it. The default time
// matters: two lines made without a time share one time text, so the second of them shows no
// label.
MessageModel chatLine(const std::string& text, int type, const std::string& time = "2016-03-08 09:00:00") {
    MessageModel m;
    m.text = text;
    m.type = type;
    m.time = time;
    return m;
}

// Builds one entry of the list a reply carries. The text has to be given percent-escaped, as the
// chat unescapes it for display. The sender is a value rather than a string, so a test can give
// the id as a number or as text.
pf::Value sentMessage(const std::string& escaped, const pf::Value& from, const std::string& time) {
    return pf::Value(pf::Dict{{"message", pf::Value(escaped)},
                              {"sendTime", pf::Value(time)},
                              {"logo", pf::Value("")},
                              {"userId", from}});
}

// Wraps the entries in an accepted reply. The "success" result is needed: the same rows without it
// are not shown, as the load test checks further down.
pf::Value conversationReply(pf::Array list) {
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"pravateInfo", pf::Value(std::move(list))}});
}

TEST(MessageRows, PlaceTimeAvatarAndBubbleByWhoSentThem) {
    // The bubble is the text's size in the 14-point system font, 30 wider and 30 taller.
    const pf::Size word = NSString_Extension::sizeWithFont("你好", pf::Font::systemFont(14), {150, 1e9});
    // The frames below are derived from this measurement, so a font that measures nothing ends the
    // test here.
    ASSERT_GT(word.width, 0);
    const double w = word.width + 30, h = word.height + 30;
    std::vector<CellFrameModel> rows;
    // The rows so far are passed in because a new row is compared with them: the second call finds
    // the same time text already shown and drops its label.
    WPGChatVC::appendMessage(rows, chatLine("你好", MessageModel::kMine), 320);
    WPGChatVC::appendMessage(rows, chatLine("你好", MessageModel::kHis), 320);
    const CellFrameModel& mine = rows[0];
    EXPECT_TRUE(mine.message().showTime);
    EXPECT_EQ(mine.timeFrame(), pf::Rect(0, 0, 320, 40));
    // The avatar is 44 wide and stops 10 short of the right edge: 320 - 10 - 44 = 266. The 40
    // above it is the time strip.
    EXPECT_EQ(mine.iconFrame(), pf::Rect(266, 40, 44, 44));
    // 64 is margin, avatar and gap together: 10 + 44 + 10. One's own bubble therefore ends at x =
    // 256 whatever its width, and the other person's starts at 64.
    EXPECT_EQ(mine.textFrame(), pf::Rect(320 - 64 - w, 40, w, h));
    // The cell ends 10 below the lower of avatar and bubble. With a time strip the avatar ends at
    // 40 + 44 = 84; without one, as in the next row, it ends at 44.
    EXPECT_EQ(mine.cellHeght(), std::max(84.0, 40 + h) + 10);
    const CellFrameModel& his = rows[1];
    EXPECT_FALSE(his.message().showTime) << "the same time text shows once";
    EXPECT_EQ(his.timeFrame(), pf::Rect());
    EXPECT_EQ(his.iconFrame(), pf::Rect(10, 0, 44, 44));
    EXPECT_EQ(his.textFrame(), pf::Rect(64, 0, w, h));
    EXPECT_EQ(his.cellHeght(), std::max(44.0, h) + 10);
    // A long text wraps at 150: the bubble is at most 180 wide, and taller.
    WPGChatVC::appendMessage(rows, chatLine(std::string(40, 'w') + " 早餐吃燕麦和鸡蛋，血糖一直很稳定", 0, "later"), 320);
    EXPECT_LE(rows[2].textFrame().width(), 180);
    // h is a bubble of one line, so going past h plus another line's height takes more than two
    // lines of text.
    EXPECT_GT(rows[2].textFrame().height(), h + word.height);
    // The new time text gives this row its own 40-point strip. maxY already counts that strip, and
    // the bubble reaches below the avatar, so the bubble alone sets the height.
    EXPECT_EQ(rows[2].cellHeght(), rows[2].textFrame().maxY() + 10);
}

class PrivateMessagesTest : public MembersTest {
protected:
    // Opens a new chat with member 10089 over a plain root controller. The person is set before
    // the push because the load names him as receiver. The requests are counted before the push as
    // well, so that a second open in one test waits for its own request and not for an earlier
    // one.
    void open(const pf::Value& conversation) {
        serve(kMessages, conversation);
        CommunityArticleModel him;
        him.setUserID("10089");
        him.setNickName("营养师陈老师");
        chat = std::make_shared<WPGChatVC>();
        chat->setCaredPesonModel(him);
        const std::size_t before = asked(kMessages).size();
        showAsRoot(std::make_shared<pf::ViewController>(), true)->pushViewController(chat, false);
        drain();
        settle(*chat, kMessages, before + 1);
        chat->tableView()->layoutIfNeeded();
    }
    pf::TextField& field() { return *chat->textField(); }
    // Types the text and taps 发送; waits for the reply when one is asked.
    void send(const std::string& text) {
        // A refused send leaves its text in the field. Without this clearing, the next send of the
        // same words would type them after the old ones.
        field().setText("");
        if (!text.empty()) {
            ASSERT_TRUE(pf::test::type(field(), text));
        }
        const std::size_t before = asked(kSend).size();
        ASSERT_TRUE(pf::test::tap(*chat->sendButton()));
        // An empty text asks nothing of the server, so there is no reply to wait for. This branch
        // checks the message and leaves before the wait below, which could not be met.
        if (text.empty()) {
            drain();
            EXPECT_EQ(lastMessage(), "内容不能为空");
            advance(1);
            drain();
            return;
        }
        // Both halves are needed. The request is counted as soon as it goes out, while the button
        // comes back only once the reply has been handled.
        ASSERT_TRUE(waitFor([&] { return asked(kSend).size() > before && chat->sendButton()->isEnabled(); }));
        drain();
        advance(1);  // the message view takes touches until it hides
        drain();
    }
    // Walks the history from the newest record back, passing over records that are not a showing
    // and showings without text. The history spans earlier sends too, so the answer may be an
    // older message when the latest action showed none.
    std::string lastMessage() {
        const auto& history = pf::test::hudHistory();
        for (auto it = history.rbegin(); it != history.rend(); ++it)
            if (it->event == pf::HUDRecord::Event::Shown && !it->labelText.empty()) return it->labelText;
        return "";
    }
    // Collects the time texts in row order, leaving out rows whose label is suppressed. Its size
    // is therefore the number of labels on the page.
    std::vector<std::string> shownTimes() {
        std::vector<std::string> times;
        for (const CellFrameModel& row : chat->cellFrameDatas())
            if (row.message().showTime) times.push_back(row.message().time);
        return times;
    }
    std::shared_ptr<WPGChatVC> chat;
};

// Times are compared without their fraction: "09:00:01.0" and "09:00:01" count as the same second
// and give one label, which reads without the ".0". Three different seconds give three labels.
TEST_F(PrivateMessagesTest, LoadsTheConversationWithOneTimeLabelPerSecond) {
    struct Case {
        const char* what;
        std::vector<std::string> times;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"one second", {"2016-03-08 09:00:01.0", "2016-03-08 09:00:01.0", "2016-03-08 09:00:01"},
         {"2016-03-08 09:00:01"}},
        {"three seconds", {"2016-03-08 09:00:01.0", "2016-03-08 09:00:02.0", "2016-03-08 09:00:03"},
         {"2016-03-08 09:00:01", "2016-03-08 09:00:02", "2016-03-08 09:00:03"}},
    };
    for (const Case& c : cases) {
        pf::Array list;
        // The middle entry carries the member's id as a number and its neighbours carry the other
        // id as text, so one list covers both forms of id and both sides of the conversation.
        for (std::size_t i = 0; i < c.times.size(); ++i)
            list.push_back(sentMessage("%E4%BD%A0%E5%A5%BD", i == 1 ? pf::Value(10086) : pf::Value("10089"), c.times[i]));
        open(conversationReply(std::move(list)));
        EXPECT_EQ(asked(kMessages).back().queryItem("userId"), "10086");
        EXPECT_EQ(asked(kMessages).back().queryItem("receiverId"), "10089");
        EXPECT_EQ(chat->titleLbl()->text(), "营养师陈老师");
        // Stays at three in the second pass too, because open() makes a new chat and no rows carry
        // over.
        ASSERT_EQ(chat->cellFrameDatas().size(), 3u) << c.what;
        EXPECT_EQ(shownTimes(), c.shown) << c.what;
        EXPECT_EQ(chat->cellFrameDatas()[0].message().text, "你好");
        EXPECT_EQ(chat->cellFrameDatas()[1].message().type, MessageModel::kMine) << "a number id is the member's";
        EXPECT_EQ(chat->cellFrameDatas()[0].message().type, MessageModel::kHis);
    }
    auto& table = *chat->tableView();
    // The table belongs to the chat opened last. Row 1 is the member's own line there, so its cell
    // must have the mirrored layout.
    auto mine = std::dynamic_pointer_cast<MessageCell>(table.cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0)));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->iconView()->frame().maxX(), 310) << "10 from the right edge";
    EXPECT_EQ(mine->textView()->currentTitle(), "你好");
    shoot("PrivateMessages-conversation");

    // No list, or a failed load: no rows; a failure says so.
    open(pf::Value(pf::Dict{{"result", pf::Value("success")}, {"pravateInfo", pf::Value("none")}}));
    EXPECT_TRUE(chat->cellFrameDatas().empty());
    // Rows without the verdict the server's replies carry, or under a refusal, are no answer:
    // none is shown, the failure is told, and a refusal's words only when they are text.
    const pf::Array rows{sentMessage("%E4%BD%A0%E5%A5%BD", pf::Value("10089"), "2016-03-08 09:00:01.0")};
    const struct {
        const char* what;
        pf::Value reply;
        const char* told;
    } unanswered[] = {
        {"no result", pf::Value(pf::Dict{{"pravateInfo", pf::Value(rows)}}), "网络不给力"},
        {"a refusal", pf::Value(pf::Dict{{"result", pf::Value("fail")}, {"message", pf::Value("对方已拒收")},
                                         {"pravateInfo", pf::Value(rows)}}),
         "对方已拒收"},
        {"a refusal with a number", pf::Value(pf::Dict{{"result", pf::Value("fail")}, {"message", pf::Value(12345)},
                                                       {"pravateInfo", pf::Value(rows)}}),
         "网络不给力"},
    };
    for (const auto& c : unanswered) {
        open(c.reply);
        EXPECT_TRUE(chat->cellFrameDatas().empty()) << c.what;
        EXPECT_EQ(lastToast(), c.told) << c.what;
    }
    serve(kMessages, pf::Value(), 500);
    open(pf::Value());
    EXPECT_TRUE(chat->cellFrameDatas().empty());
}

TEST_F(PrivateMessagesTest, SendsEscapedAndShowsTheTextBackAsTyped) {
    open(conversationReply({}));
    // The server stores the escaped text as it came and echoes the whole conversation.
    op.onJson(std::string(kServer) + kSend,
              [](const pf::test::RecordedRequest& r) -> std::optional<pf::test::OperatorStub::Reply> {
                  // The second entry repeats whatever text the request carried, so the row checked
                  // below has made the whole trip: typed, escaped, echoed and unescaped.
                  pf::Array list{sentMessage("%E5%A5%BD", pf::Value(10089), "2016-03-08 09:00:00.0"),
                                 sentMessage(r.queryItem("message").value_or(""), pf::Value(10086), "2016-03-08 09:01:00.0")};
                  const pf::Value reply(pf::Dict{{"message", pf::Value("Send success")}, {"pravateInfo", pf::Value(std::move(list))}});
                  return pf::test::OperatorStub::Reply{gb18030(pf::Json::write(reply))};
              });
    struct Case {
        const char *typed, *sent;
    };
    // The cases cover a space, which goes as %20 and not as a plus, a three-byte character, the
    // percent sign itself, and the signs that separate or join query values. Left unescaped,
    // "&x=1+2" would end the message and begin another parameter.
    for (const Case& c : {Case{"a b中", "a%20b%E4%B8%AD"}, Case{"100%", "100%25"}, Case{"&x=1+2", "%26x%3D1%2B2"}}) {
        send(c.typed);
        EXPECT_EQ(asked(kSend).back().queryItem("message"), c.sent) << c.typed;
        EXPECT_EQ(asked(kSend).back().queryItem("receiverId"), "10089");
        EXPECT_EQ(chat->cellFrameDatas().back().message().text, c.typed);
        EXPECT_EQ(chat->cellFrameDatas().back().message().type, MessageModel::kMine);
        EXPECT_EQ(lastMessage(), "发送成功");
        EXPECT_EQ(field().text(), "");
    }
    // Each reply lists two entries, yet three sends leave three rows: the other person's listed
    // line is not added along with one's own. The rows share the time 09:01:00, hence the single
    // label.
    EXPECT_EQ(chat->cellFrameDatas().size(), 3u) << "one row per send";
    EXPECT_EQ(shownTimes().size(), 1u);
    shoot("PrivateMessages-sent");
}

TEST_F(PrivateMessagesTest, EmptyRefusedAndFailedSendsKeepTheText) {
    open(conversationReply({}));
    send("");
    EXPECT_TRUE(asked(kSend).empty());

    // A reply without "Send success" is told by a toast, a failed request by the message view. An
    // empty toast here means that no new one may appear; an empty message is not checked, since
    // lastMessage() could still find an older one.
    struct Case {
        pf::Value reply;
        int status;
        const char *toast, *message;
    };
    const Case cases[] = {
        {pf::Value(pf::Dict{{"message", pf::Value("对方设置了不接收私信")}}), 200, "对方设置了不接收私信", ""},
        {pf::Value(pf::Dict{{"result", pf::Value("fail")}}), 200, "发送失败", ""},
        {pf::Value(), 500, "", "发送失败"},
    };
    for (const Case& c : cases) {
        serve(kSend, c.reply, c.status);
        const std::size_t toasts = pf::test::toastTexts().size();
        send("晚上好");
        if (*c.toast) {
            EXPECT_EQ(lastToast(), c.toast);
        } else {
            EXPECT_EQ(pf::test::toastTexts().size(), toasts);
        }
        if (*c.message) {
            EXPECT_EQ(lastMessage(), c.message);
        }
        EXPECT_EQ(field().text(), "晚上好") << "kept for another try";
        EXPECT_TRUE(chat->cellFrameDatas().empty());
    }
    // "Send success" without the stored list: the sent text as one's own row, timed now.
    serve(kSend, pf::Value(pf::Dict{{"message", pf::Value("Send success")}}));
    send("收到");
    // The refused sends left no rows behind, so this one is the first.
    ASSERT_EQ(chat->cellFrameDatas().size(), 1u);
    EXPECT_EQ(chat->cellFrameDatas()[0].message().text, "收到");
    EXPECT_EQ(chat->cellFrameDatas()[0].message().type, MessageModel::kMine);
    EXPECT_FALSE(chat->cellFrameDatas()[0].message().time.empty());
}

TEST_F(PrivateMessagesTest, OneTapSendsOneMessage) {
    open(conversationReply({}));
    // The reply is held back for 0.3 seconds so that the second tap lands while the first send is
    // still under way.
    serve(kSend, pf::Value(pf::Dict{{"message", pf::Value("Send success")}}), 200, 0.3);
    // Types and taps by hand, because send() returns only after the button is enabled again and
    // would miss the disabled state.
    ASSERT_TRUE(pf::test::type(field(), "好的"));
    ASSERT_TRUE(pf::test::tap(*chat->sendButton()));
    EXPECT_FALSE(chat->sendButton()->isEnabled());
    // The result is ignored on purpose: whether the tap is taken is not the point, the count of
    // requests below is.
    pf::test::tap(*chat->sendButton());
    ASSERT_TRUE(waitFor([&] { return chat->cellFrameDatas().size() == 1; }));
    drain();
    EXPECT_EQ(asked(kSend).size(), 1u);
    EXPECT_TRUE(chat->sendButton()->isEnabled());
}

TEST_F(PrivateMessagesTest, TheInputBarRidesOnTheKeyboardAndGoesBackWhenItCloses) {
    pf::Array list;
    // The sender changes with each line and the twelve times differ, so each row shows a label.
    // For i = 5 the id is 10086 and the time is 2016-03-07 09:00:01.
    for (int i = 0; i < 12; ++i)
        list.push_back(sentMessage("%E6%B6%88%E6%81%AF" + std::to_string(i), pf::Value(i % 2 ? 10086 : 10089),
                                   "2016-03-0" + std::to_string(6 + i / 4) + " 09:00:0" + std::to_string(i % 4)));
    open(conversationReply(std::move(list)));
    // The page starts below the 64-point bar, so its own height is 568 - 64 = 504. The 44-point
    // input bar begins at 460, which is also the table's height.
    const double h = 568, bar = 64;
    EXPECT_EQ(chat->toolBar()->frame(), pf::Rect(0, h - 44 - bar, 320, 44));
    EXPECT_EQ(chat->tableView()->frame().height(), h - 44 - bar);
    ASSERT_TRUE(pf::test::tap(field()));
    drain();
    ASSERT_TRUE(pf::Application::shared().isKeyboardVisible());
    // The height is read from the running keyboard, so the check does not depend on a fixed size.
    const double keyboard = pf::Application::shared().keyboardFrame().height();
    EXPECT_EQ(chat->tableView()->frame().height(), h - 44 - bar - keyboard);
    // The table gives up exactly the keyboard's height and the input bar stays attached to its
    // lower edge, so the last rows are not hidden behind either.
    EXPECT_EQ(chat->toolBar()->frame().y(), chat->tableView()->frame().maxY());
    shoot("PrivateMessages-keyboard");
    pf::test::pressReturn(field());
    drain();
    advance(1);
    EXPECT_FALSE(pf::Application::shared().isKeyboardVisible());
    EXPECT_EQ(chat->toolBar()->frame().y(), h - 44 - bar);
    EXPECT_EQ(chat->tableView()->frame().height(), h - 44 - bar);
    EXPECT_TRUE(asked(kSend).empty()) << "return does not send";
}

}  // namespace
