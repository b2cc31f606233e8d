// The promotion-code page and the invitation page, as a member uses them.
#include "personal/InputCodeViewController.h"
#include "personal/ShareCodeView.h"
#include "personal/ShareViewController.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/components/Toast.h"
#include "tests/personal/wallet/WalletTestSupport.h"
#include "tests/support/SoapFailures.h"

using namespace pf::test;
using namespace wallettest;

namespace {

// Drives the promotion-code page and the invitation page through their visible controls against
// scripted SOAP replies, then checks the toast, the values sent and what stays on screen. Every
// test signs in and registers its reply before the request can go out: the invitation page asks
// for its code as soon as it is shown, the promotion page only when its button is tapped. Requests
// and share sheets accumulate between rounds of a loop, so counts are compared with a number taken
// beforehand.
class CodeScreensTest : public WalletTest {};

TEST_F(CodeScreensTest, ACodeIsCheckedThenRedeemedAndThePageStaysAsItWas) {
    struct Case {
        std::string typed;
        std::optional<std::string> reply;  // nothing: not sent; "": no answer from the server
        std::string toast;
    };
    // The first two rows are stopped by the page itself: nothing typed, then seven characters.
    // Eight spaces do go out, so the page's own check neither trims the input nor asks for digits.
    // The remaining rows are decided by the reply.
    const std::vector<Case> cases = {
        {"", std::nullopt, "优惠码不能为空"},
        {"1234567", std::nullopt, "优惠码输入错误"},
        // The service says its verdict in Status: a reply without one redeems nothing.
        {"        ", flatReply("MemberUseRegCode", 0, "成功"), "网络不给力哦"},
        {"88886666", soapReply("MemberUseRegCode", ""), "网络不给力哦"},
        {"88886666", soapReply("MemberUseRegCode", statusBlock(0, "成功")), "验证成功"},
        {"12345678", soapReply("MemberUseRegCode", statusBlock(-1, "优惠码无效")), "优惠码无效"},
        // A refusal without words of its own is still said.
        {"12345678", soapReply("MemberUseRegCode", statusBlock(-1, "")), "网络不给力哦"},
        {"12345678", std::string(), "网络不给力哦"},
    };
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.typed + "]");
        // The log of requests keeps those of earlier cases, so only the difference from this count
        // says whether this case sent anything.
        const std::size_t before = op.requestsFor("MemberUseRegCode").size();
        // An empty reply goes out with status 500 to stand for a server that gave no answer. Cases
        // that must not send leave the optional empty, and it is not dereferenced.
        if (c.reply) op.onSoap("MemberUseRegCode", *c.reply, c.reply->empty() ? 500 : 200);
        // Each case gets a new page, so text typed in the previous one cannot leak into the check
        // of the input below.
        auto screen = std::make_shared<InputCodeViewController>();
        showOver(std::make_shared<pf::ViewController>(), screen);
        EXPECT_NE(findByText(window(), "优惠码"), nullptr);
        // The field is looked up by its placeholder, and the four leading spaces belong to that
        // text.
        auto* input = field("    请输入体验码或邀请码");
        ASSERT_NE(input, nullptr);
        if (!c.typed.empty()) {
            ASSERT_TRUE(type(*input, c.typed));
        }
        ASSERT_TRUE(tapButton("提交"));
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(op.requestsFor("MemberUseRegCode").size(), before + (c.reply ? 1 : 0));
        if (c.reply) {
            // The code goes out exactly as typed, the eight spaces included, together with the
            // signed-in member's number.
            EXPECT_EQ(op.sent("MemberUseRegCode", "YQM"), c.typed);
            EXPECT_EQ(op.sent("MemberUseRegCode", "HYBH"), "HY20160001");
        }
        // Holds after success as well as failure: the page neither clears the field nor closes
        // itself.
        EXPECT_EQ(input->text(), c.typed);
        EXPECT_EQ(navigationStackClassNames(window()).back(), "InputCodeViewController");
    }
}

TEST_F(CodeScreensTest, ACodeWithMarkupReachesTheServerEscapedAsOneValue) {
    signIn();
    op.onSoap("MemberUseRegCode", soapReply("MemberUseRegCode", statusBlock(0, "成功")));
    showOver(std::make_shared<pf::ViewController>(), std::make_shared<InputCodeViewController>());
    // Eight characters long, so it passes the page's own check and really is sent.
    ASSERT_TRUE(type(*field("    请输入体验码或邀请码"), "<a>&1234"));
    ASSERT_TRUE(tapButton("提交"));
    // The expected value is the escaped form as it stands in the request. Put in raw, the typed
    // "<a>" would be read as an element inside the SOAP body instead of as part of the code.
    EXPECT_EQ(op.sent("MemberUseRegCode", "YQM"), "&lt;a&gt;&amp;1234");
    auto shot = shoot("wallet-promotion-code");
    // The prompt, the code as typed and the button (the toast aside).
    EXPECT_TRUE(regionLooksLike(*shot, pf::Rect(0, 64, 320, 190), "wallet-promotion-code-form"));
}

TEST_F(CodeScreensTest, TheInvitationPageShowsTheCodeTileByTileAndSharesIt) {
    signIn();
    // Has to be registered before the page is shown, because the request goes out on opening and
    // the code is read straight afterwards.
    op.onSoap("GetMemberRegCode", flatReply("GetMemberRegCode", 0, "成功", "528630"));
    auto kit = pf::InProcessShareKit::installed();
    auto screen = std::make_shared<ShareViewController>();
    showOver(std::make_shared<pf::ViewController>(), screen);
    EXPECT_EQ(op.sent("GetMemberRegCode", "HYBH"), "HY20160001");
    EXPECT_EQ(screen->shareCodeMessage(), "528630");
    auto* codeView = findByClass(*screen->view(), "ShareCodeView");
    ASSERT_NE(codeView, nullptr);
    // Each character has its own label, in reading order, so 528630 gives six texts.
    EXPECT_EQ(textsIn(*codeView), (std::vector<std::string>{"5", "2", "8", "6", "3", "0"}));
    std::vector<double> xs;
    // Positions are converted into the code view's coordinates, because a label's own frame is
    // relative to its direct parent and would not show the spacing if each label sat inside a
    // tile.
    for (pf::View* label : findAllByClass(*codeView, "Label")) xs.push_back(label->convertRect_toView(label->bounds(), codeView).origin.x);
    // Tiles start 36 points apart, so the sixth one starts at 5 * 36 = 180.
    EXPECT_EQ(xs, (std::vector<double>{0, 36, 72, 108, 144, 180}));
    shoot("wallet-invitation");

    ASSERT_TRUE(tapButton("推荐"));
    const auto sheets = kit->sheets();
    ASSERT_FALSE(sheets.empty());
    const auto& sheet = sheets.back();
    // Searches for the sentence instead of comparing the whole text, so other wording around it
    // may change. The spaces on both sides of the code are part of the match.
    EXPECT_NE(sheet.text.find("我的邀请码是 528630 ，注册后帮我填一下哦"), std::string::npos);
    EXPECT_EQ(sheet.targets.size(), 10u);
    EXPECT_EQ(sheet.targets.front(), pf::share_target::WechatSession);
    EXPECT_EQ(sheet.defaults.title, "分享邀请码");
    EXPECT_EQ(sheet.defaults.wechatMessageType, 4);
}

TEST_F(CodeScreensTest, AFailedCodeFetchLeavesNoTilesAndTheButtonWorks) {
    signIn();
    // The two ways to fail differ in who supplies the words: a 500 without a body gets the page's
    // general text, while a refusal that carries a message shows that message.
    for (const auto& [reply, status, toast] :
         std::vector<std::tuple<std::string, int, std::string>>{
             {"", 500, "网络不给力哦"},
             {soapReply("GetMemberRegCode", returnFields(-1, "账号异常")), 200, "账号异常"}}) {
        SCOPED_TRACE(toast);
        op.onSoap("GetMemberRegCode", reply, status);
        auto screen = std::make_shared<ShareViewController>();
        showOver(std::make_shared<pf::ViewController>(), screen);
        EXPECT_EQ(lastToast(), toast);
        auto* codeView = findByClass(*screen->view(), "ShareCodeView");
        ASSERT_NE(codeView, nullptr);
        // The code view exists even without a code; it just holds no text. Looking it up first
        // keeps this check from passing merely because the view is missing.
        EXPECT_TRUE(textsIn(*codeView).empty());
        // The installed kit keeps the sheets of earlier rounds, so the tap is proved by a rise of
        // one.
        const std::size_t before = pf::InProcessShareKit::installed()->sheets().size();
        ASSERT_TRUE(tapButton("推荐"));
        EXPECT_EQ(pf::InProcessShareKit::installed()->sheets().size(), before + 1);
    }
}

// A verdict of no known kind is told as any failure, with the page's own text even where the
// reply gave words (words are told only with a refusal), on both pages; a lost sign-in is
// told and signs the member out.
TEST_F(CodeScreensTest, AnUnjudgedReplyOrALostSignInIsToldOnBothPages) {
    // Writes the same verdict twice, directly in the result and again inside Status. The promotion
    // page's replies carry it in Status and the invitation page's carry it at the top, so one
    // helper serves both methods.
    const auto verdict = [](const std::string& method, const std::string& returnSuccess, const std::string& said) {
        const std::string fields = "<ReturnSuccess>" + returnSuccess + "</ReturnSuccess><ReturnMsg>" + said + "</ReturnMsg>";
        return soapReply(method, fields + "<Status>" + fields + "</Status>");
    };
    const struct {
        const char* what;
        std::string returnSuccess, said, toast;
        bool signsOut;
    } cases[] = {
        {"unjudged", "2", "", "网络不给力哦", false},
        {"unjudged with words", "x", "稍后再试", "网络不给力哦", false},
        {"signed out", "-1", kSoapFailureSignInLost, kSoapFailureSignInLost, true},
    };
    const char* const methods[] = {"GetMemberRegCode", "MemberUseRegCode"};
    // Copying each name into a std::string makes the comparison with "GetMemberRegCode" below
    // compare text; on plain char pointers it would compare addresses.
    for (const std::string method : methods) {
        for (const auto& c : cases) {
            SCOPED_TRACE(method + " " + c.what);
            // Repeated in every round, because the last case of each method signs the member out.
            signIn();
            // Successive cases expect the same words, so a toast left from the round before could
            // make a silent page pass.
            pf::Toast::resetForTesting();
            op.onSoap(method, verdict(method, c.returnSuccess, c.said));
            if (method == "GetMemberRegCode") {
                showOver(std::make_shared<pf::ViewController>(), std::make_shared<ShareViewController>());
            } else {
                showOver(std::make_shared<pf::ViewController>(), std::make_shared<InputCodeViewController>());
                // An eight-character code is needed to get past the page's own check; without it
                // no request would go out and the scripted verdict would never be met.
                ASSERT_TRUE(type(*field("    请输入体验码或邀请码"), "88886666"));
                ASSERT_TRUE(tapButton("提交"));
            }
            drain();
            EXPECT_EQ(lastToast(), c.toast);
            // The stored flag reads 1 while the member is signed in, so it must survive the
            // unjudged replies and change only when the sign-in is lost.
            EXPECT_EQ(pf::UserDefaults::standard().integerForKey("isload") == 1, !c.signsOut);
        }
    }
}

}  // namespace
