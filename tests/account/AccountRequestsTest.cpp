// The account's blocking requests and their typed answers, against a loopback operator: what
// a success carries, and every way an answer goes wrong judged as a failure, never as data.
#include <functional>

#include "account/AccountRequests.h"
#include "tests/account/AccountScreenTest.h"
#include "tests/support/SoapFailures.h"

using accounttest::status;

namespace {

// Sets up a reply for a SOAP method on the loopback operator, makes the matching blocking call and
// inspects the typed ServiceResult that comes back. The reply has to be in place before the call,
// since the call returns only with its outcome. The tests go from what a success carries, through
// the finer verdicts of the number check, to a cross of eight requests with the shared list of
// SOAP failures. For that cross, outcomeOf reduces results of different types to one Outcome, so
// that a single loop can judge them.
class AccountRequestsTest : public accounttest::AccountScreenTest {};

// The fallback wording given both to failureText and to the expected toldWith, so the two sides
// agree when a failure brings no words of its own.
constexpr const char* kWeak = "网络不给力哦";

// A request's outcome as the screens judge it: success, no reply, or what a failure is told with.
struct Outcome {
    bool ok = false;
    bool noReply = false;
    std::string told;
};
// A template because the requests return ServiceResult of different types, while the table below
// needs one return type for its std::function.
template <class T>
Outcome outcomeOf(const ServiceResult<T>& result) {
    // The words are asked for only on failure; a success leaves told empty. A transport error is
    // what counts as no reply.
    return {result.ok(), result.transportError() != nullptr, result ? "" : result.failureText(kWeak)};
}

}  // namespace

TEST_F(AccountRequestsTest, AnswersCarryWhatTheirSuccessSaid) {
    reply("GetVerifyCode", status(0, "发送成功", "XT-7"));
    const auto code = account::sendVerifyCode("1", "", "13800138000", "");
    ASSERT_TRUE(code.value());
    EXPECT_EQ(code.value()->XTBH, "XT-7");
    EXPECT_EQ(sent("GetVerifyCode", "SJHM"), "13800138000");
    // Without a third argument status writes no ReturnValue element, so XTBH must come back
    // absent, not as an empty text.
    reply("GetVerifyCode", status(0, "发送成功"));
    ASSERT_TRUE(account::sendVerifyCode("1", "", "13800138000", "").value());
    // A second request against the same reply: it stays installed until replaced, so it need not
    // be set again for each call.
    EXPECT_EQ(account::sendVerifyCode("1", "", "13800138000", "").value()->XTBH, std::nullopt);

    reply("UploadPersonPhoto", status(0, "成功", "http://pic/1.jpg"));
    const auto photo = account::uploadPhoto("QUJD", "2", "HY1");
    ASSERT_TRUE(photo.value());
    EXPECT_EQ(*photo.value(), "http://pic/1.jpg");

    reply("VerifyCode", status(0, "成功"));
    EXPECT_TRUE(account::confirmCode("XT-7", "1234").ok());
    EXPECT_EQ(sent("VerifyCode", "XTBH"), "XT-7");

    // Here the whole body is given, because accountReply puts a Status element with the account's
    // fields beside it, where the calls above read flat result fields.
    answer("ConsultantLogin", accounttest::accountReply("ConsultantLogin", 0, "登录成功", "HY42"));
    const auto signIn = account::signIn("secret", "13800138000");
    ASSERT_TRUE(signIn.value());
    EXPECT_EQ(signIn.value()->text("HYBH"), "HY42");
}

// Only a capital Y or N decides: the lower-case n in the third row and the missing ReturnValue in
// the fourth both give Unsaid, yet the check itself still succeeds.
TEST_F(AccountRequestsTest, TheNumberCheckSaysKnownUnknownOrNeitherAndAnEarlierCode) {
    const struct {
        const char* fields;
        account::NumberCheck::Known known;
        bool codeAlreadySent;
    } cases[] = {
        {"<ReturnSuccess>0</ReturnSuccess><ReturnMsg>已注册</ReturnMsg><ReturnValue>Y</ReturnValue>",
         account::NumberCheck::Known::Yes, false},
        {"<ReturnSuccess>0</ReturnSuccess><ReturnMsg>已发验证码</ReturnMsg><ReturnValue>N</ReturnValue>",
         account::NumberCheck::Known::No, true},
        {"<ReturnSuccess>0</ReturnSuccess><ReturnMsg>未注册</ReturnMsg><ReturnValue>n</ReturnValue>",
         account::NumberCheck::Known::Unsaid, false},
        {"<ReturnSuccess>0</ReturnSuccess>", account::NumberCheck::Known::Unsaid, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        reply("IsRegisterByMobile", c.fields);
        const auto check = account::checkNumber("13800138000");
        ASSERT_TRUE(check.value());
        EXPECT_EQ(check.value()->known, c.known);
        EXPECT_EQ(check.value()->codeAlreadySent, c.codeAlreadySent);
    }
    // A reply without a verdict is no answer, whatever number it names; no reply is none either.
    reply("IsRegisterByMobile", "<ReturnSuccess>x</ReturnSuccess><ReturnValue>N</ReturnValue>");
    // ReturnSuccess "x" is no verdict, so the result holds no value although ReturnValue says N;
    // the refusal kind tells this apart from a refusal by the operator.
    const auto unjudged = account::checkNumber("13800138000");
    EXPECT_FALSE(unjudged.value());
    EXPECT_TRUE(unjudged.refusedAs(ServiceRefusal::Kind::Unjudged));
    // An HTTP 503 is judged as a transport error, not as an answer.
    op.onSoap("IsRegisterByMobile", "down", 503);
    EXPECT_TRUE(account::checkNumber("13800138000").transportError());
}

TEST_F(AccountRequestsTest, EveryWayAnAnswerGoesWrongIsAFailureToldWithItsWordsOrTheWeakNetwork) {
    const struct {
        const char* method;
        // Hides each request's own result type behind Outcome, with arguments fixed in the lambda.
        std::function<Outcome()> send;
    } requests[] = {
        {"IsRegisterByMobile", [] { return outcomeOf(account::checkNumber("13800138000")); }},
        {"GetVerifyCode", [] { return outcomeOf(account::sendVerifyCode("1", "", "13800138000", "")); }},
        {"VerifyCode", [] { return outcomeOf(account::confirmCode("XT-1", "1234")); }},
        {"UpdateConsultorBaseInfo", [] { return outcomeOf(account::updateBaseInfo({"HY1", "", "", "", "", "", "", ""})); }},
        {"UploadPersonPhoto", [] { return outcomeOf(account::uploadPhoto("QUJD", "2", "HY1")); }},
        {"ConsultantLogin", [] { return outcomeOf(account::signIn("secret", "13800138000")); }},
        {"ConsultantRegV2", [] { return outcomeOf(account::registerAccount("u", "13800138000", "p", "1", "XT")); }},
        {"ResetPassword", [] { return outcomeOf(account::sendPasswordReset("13800138000", "p", "1", "XT")); }},
    };
    for (const auto& request : requests) {
        for (const auto& failure : pf::test::soapFailures(request.method)) {
            SCOPED_TRACE(std::string(request.method) + ": " + failure.name);
            // Replaces the reply of the previous pass, so each request meets exactly the failure
            // named in the trace.
            op.onSoap(request.method, failure.reply.body, failure.reply.status);
            const Outcome outcome = request.send();
            EXPECT_FALSE(outcome.ok);
            EXPECT_EQ(outcome.told, failure.toldWith(kWeak));
            // Words from the server prove that a reply arrived, so noReply must be false. Without
            // words either case is possible, and nothing is claimed.
            if (!failure.message.empty()) {
                EXPECT_FALSE(outcome.noReply);
            }
        }
    }
}
