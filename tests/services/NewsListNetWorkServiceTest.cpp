/*
 * Checks the JSON service's calls end to end against a local test server: which query or form
 * fields go out, which replies count as success, and how large a reply may be. Most tests hand an
 * Outcome to the service through onSuccess and onFailure or the single onDone, wait until its done
 * flag is set, then look at the result and at the recorded request. Reply limits are changed
 * through the shared Configuration, and URL escaping is tested without the server.
 */
#include "services/NewsListNetWorkService.h"

#include "foundation/Configuration.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

using Text = NewsListNetWorkService::Text;

class NewsListNetWorkServiceTest : public ServiceTest {
protected:
    struct Outcome {
        // The callbacks write into an Outcome by reference, so it has to stay alive until wait has
        // returned. done is written last in them, when the other fields are already filled in.
        bool done = false, succeeded = false, onMain = false;
        pf::Value object;
        pf::HttpErrorCode code = pf::HttpErrorCode::None;
    };
    NewsListNetWorkService::Success onSuccess(Outcome& o) {
        return [&o](const pf::Value& v) {
            o.object = v;
            o.succeeded = true;
            o.onMain = pf::RunLoop::main().isMainThread();
            o.done = true;
        };
    }
    NewsListNetWorkService::Failure onFailure(Outcome& o) {
        return [&o](const pf::HttpError& e) {
            o.code = e.code;
            o.onMain = pf::RunLoop::main().isMainThread();
            o.done = true;
        };
    }
    // The one-callback form: a value is a success, a transport error a failure with its code.
    NewsListNetWorkService::Done onDone(Outcome& o) {
        // A result that is neither a value nor a transport error still sets done, with succeeded
        // false and code None, so wait can end and the test sees a failure without a transport
        // code.
        return [&o](ServiceResult<pf::Value> result) {
            if (const pf::Value* v = result.value()) {
                o.object = *v;
                o.succeeded = true;
            } else if (const TransportError* e = result.transportError()) {
                o.code = e->code;
            }
            o.onMain = pf::RunLoop::main().isMainThread();
            o.done = true;
        };
    }
    bool wait(Outcome& o) { return waitFor([&] { return o.done; }); }
    NewsListNetWorkService& service() { return NewsListNetWorkService::shareNewsListNetWorkService(); }
};

// The percent sign is itself escaped, so text already escaped is escaped again: %2B becomes %252B.
// Letters, Chinese characters and the punctuation in the sixth row pass through unchanged, while a
// space becomes %20, not a plus sign.
TEST(NewsListNetWorkServiceEscape, EscapeTable) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a+b/c=", "a%2Bb%2Fc%3D"},
        {"100%", "100%25"},
        {"%2B", "%252B"},
        {"]", "%5D"},
        {"\\", "%5C"},
        {"中文abc-._~,;:@$'()*", "中文abc-._~,;:@$'()*"},
        {" ?#&!^`{}|[\"<>", "%20%3F%23%26%21%5E%60%7B%7D%7C%5B%22%3C%3E"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NewsListNetWorkService::URLEncode(in), out) << in;
    EXPECT_FALSE(NewsListNetWorkService::URLEncode(std::nullopt));
}

TEST_F(NewsListNetWorkServiceTest, ArticleRequestSendsTheTagTwiceAndTheClientIdentityLast) {
    server.answer("/apiGene/News/View/", 200, "application/json", R"({"Title":"t"})");
    Outcome o;
    service().getNewsDetailWithHYBH("HY1", "138", "7,YHNL,IOS,V3.7", "N 1", onDone(o));
    ASSERT_TRUE(wait(o));
    EXPECT_TRUE(o.succeeded);
    EXPECT_TRUE(o.onMain);
    EXPECT_EQ(o.object.text("Title"), "t");
    auto r = *server.lastRequest();
    EXPECT_EQ(r.queryItem("user.VerifyCode"), "7,YHNL,IOS,V3.7");
    EXPECT_EQ(r.queryItem("SBBH"), "7,YHNL,IOS,V3.7");
    EXPECT_EQ(r.queryItem("NewsID"), "N 1");
    EXPECT_EQ(r.queryItems.back().first, "OperationLog");
}

TEST_F(NewsListNetWorkServiceTest, FavouriteListsCarryNoClientIdentity) {
    server.answer("/apiGene/News/InforCollectList/", 200, "application/json", "{}");
    server.answer("/API/DZBLInfo", 200, "text/javascript", "{}");
    Outcome a, b;
    service().getBaikeCollectListWithHYBH("HY1", "138", "r", 10, 2, onSuccess(a), onFailure(a));
    ASSERT_TRUE(wait(a));
    auto r = *server.lastRequest();
    EXPECT_FALSE(r.queryItem("OperationLog"));
    EXPECT_EQ(r.queryItem("PageSize"), "10");
    EXPECT_EQ(r.queryItem("PageIndex"), "2");
    service().DZBLDeatailForQinglanWithZHID("Z", "M", "H", onDone(b));
    ASSERT_TRUE(wait(b));
    EXPECT_TRUE(b.succeeded);
    // Comparing the whole target fixes the order of the three fields and rules out any extra one,
    // OperationLog included.
    EXPECT_EQ(server.lastRequest()->target, "/API/DZBLInfo?ZHID=Z&MZBH=M&HZBH=H");
}

TEST_F(NewsListNetWorkServiceTest, MissingDeviceTagIsRepairedByAKeyRequestFirst) {
    // Two requests are expected from one call: a Login for a key, then the call itself. The order
    // matters because SBBH in the second must equal what is stored under Rand.
    answerSoap("Authentication.asmx", "Login", loginReply("KEY"));
    server.answer("/apiGene/Sick/TJJDDZ", 200, "application/json", "{}");
    Outcome o;
    service().praiseReadItemWithXMBH("X1", onDone(o));
    ASSERT_TRUE(wait(o));
    auto all = server.requests();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(pf::Text::hasSuffix(all[0].path, "Authentication.asmx"));
    EXPECT_EQ(all[1].queryItem("SBBH"), pf::UserDefaults::standard().stringForKey("Rand"));
    EXPECT_EQ(all[1].queryItem("YYBH"), "85");
}

TEST_F(NewsListNetWorkServiceTest, PushConfirmationToAForeignHostSendsNothingAndFails) {
    Outcome o;
    service().commitNotificationURLGiveWebServiceUseUrl("http://tracker.example.net/c", "HY1", "138", "r",
                                                        onDone(o));
    ASSERT_TRUE(wait(o));
    EXPECT_FALSE(o.succeeded);
    EXPECT_TRUE(o.onMain);
    // The call is turned down before anything is sent, yet the callback still has to come, and on
    // the main thread, so the caller isn't left waiting.
    EXPECT_EQ(server.requestCount(), 0u);

    server.answer("/c", 200, "application/json", "{}");
    Outcome ok;
    service().commitNotificationURLGiveWebServiceUseUrl(server.url("c"), "HY1", "138", "r", onDone(ok));
    ASSERT_TRUE(wait(ok));
    EXPECT_TRUE(ok.succeeded);
    EXPECT_EQ(server.lastRequest()->queryItem("u.HYBH"), "HY1");
}

TEST_F(NewsListNetWorkServiceTest, ReportDetailPostsTheSignedFormAndRejectsNonJson) {
    // Status 200 with an HTML body: the HTTP exchange itself went well, so the failure must come
    // from the reply not being JSON.
    server.answer("/Report/GetPhysicalInfo", 200, "text/html", "<html>error</html>");
    Outcome o;
    service().findHealthReportDetailInfoUseHospitalCode("H1", "R1", "pw", "rand", "(null)", onDone(o));
    ASSERT_TRUE(wait(o));
    EXPECT_FALSE(o.succeeded);
    // The request was complete and went out although its reply is rejected, so the form can still
    // be checked. Positions 0 and 3 fix the first and the last of its four fields.
    auto form = server.lastRequest()->formItems();
    ASSERT_EQ(form.size(), 4u);
    EXPECT_EQ(form[0].first, "user.OrganID");
    EXPECT_EQ(form[3], (std::pair<std::string, std::string>{"user.VerifyCode", "rand"}));
}

TEST_F(NewsListNetWorkServiceTest, WithOneCallbackTheReplyIsTheValueAndEveryFailureATransportError) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool sent;  // the report's fields are all there
        // A failure that isn't an HTTP error carries 0: both the 200 reply that isn't JSON and the
        // request that was not sent.
        int httpStatus;  // of the transport error; -1 for a value
    } cases[] = {
        {"a JSON reply, whatever it says", 200, R"({"success":false,"error":"密码错误"})", true, -1},
        {"an HTTP error", 503, R"({"success":true})", true, 503},
        {"a reply that is not JSON", 200, "<html>error</html>", true, 0},
        {"a request not sent", 200, R"({"success":true})", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer("/Report/GetPhysicalInfo", c.status, "application/json", c.body);
        std::optional<ServiceResult<pf::Value>> result;
        int calls = 0;
        bool onMain = false;
        // Passing no password leaves the report's fields incomplete, which is how the last case
        // gets a call that fails without a request. The server stands ready with a good JSON
        // reply, so a value in that case would mean the request had gone out after all.
        service().findHealthReportDetailInfoUseHospitalCode(
            "H1", "R1", c.sent ? Text("pw") : std::nullopt, "rand", "(null)", [&](ServiceResult<pf::Value> r) {
                ++calls;
                onMain = pf::RunLoop::main().isMainThread();
                result.emplace(std::move(r));
            });
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
        EXPECT_TRUE(onMain);
        if (c.httpStatus < 0) {
            ASSERT_TRUE(result->value());
            EXPECT_EQ(result->value()->text("error"), "密码错误");
        } else {
            ASSERT_TRUE(result->transportError());
            EXPECT_EQ(result->transportError()->httpStatus, c.httpStatus);
        }
        pf::RunLoop::main().drain();
        EXPECT_EQ(calls, 1);
    }
}

// A JSON object of exactly `size` bytes.
std::string jsonOfSize(std::size_t size) { return R"({"p":")" + std::string(size - 8, 'x') + R"("})"; }

TEST_F(NewsListNetWorkServiceTest, EachKindOfReplyIsRefusedPastItsOwnLimit) {
    using Call = std::function<void(NewsListNetWorkService&, Outcome&)>;
    struct Case {
        const char* path;
        const char* limitKey;
        Call call;
    } cases[] = {
        {"/apiGene/Sick/TJXMDetail", ConfigKey::kReplyLimitInterpretation,
         [this](auto& s, Outcome& o) { s.getNewJiBingDetailWithYYBH("85", "尿酸", "1", "1", "P", "E", "V", onDone(o)); }},
        {"/Report/GetPhysicalInfo", ConfigKey::kReplyLimitReportDetail,
         [this](auto& s, Outcome& o) {
             s.findHealthReportDetailInfoUseHospitalCode("H1", "R1", "pw", "rand", "(null)", onDone(o));
         }},
        {"/API/DZBLInfo", ConfigKey::kReplyLimitReportDetail,
         [this](auto& s, Outcome& o) { s.DZBLDeatailForQinglanWithZHID("Z", "M", "H", onDone(o)); }},
        {"/apiGene/News/View/", ConfigKey::kReplyLimitApi,
         [this](auto& s, Outcome& o) {
             s.getNewsDetailWithHYBH("HY1", "138", "7", "N1", onDone(o));
         }},
    };
    const std::size_t limits[] = {300, 400, 500};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Each kind its own limit; the others stay wide.
        for (const char* key : {ConfigKey::kReplyLimitInterpretation, ConfigKey::kReplyLimitReportDetail,
                                ConfigKey::kReplyLimitApi})
            Configuration::shared().set(key, "100000");
        // The loop above resets all three limits, so the previous case's 400 doesn't linger. With
        // the others at 100000, only this key can refuse a body of 500 bytes.
        Configuration::shared().set(c.limitKey, std::to_string(limits[1]));
        for (std::size_t size : limits) {
            // The frame around the x characters takes 8 bytes, so size 400 means 392 of them;
            // jsonOfSize needs a size of at least 8, as the subtraction is unsigned. With the
            // limit at 400, sizes 300 and 400 pass and 500 is refused: a reply of exactly the
            // limit is still allowed.
            server.answer(c.path, 200, "application/json", jsonOfSize(size));
            Outcome o;
            c.call(service(), o);
            ASSERT_TRUE(wait(o));
            EXPECT_EQ(o.succeeded, size <= limits[1]) << size;
            if (size > limits[1]) {
                EXPECT_EQ(o.code, pf::HttpErrorCode::DataLengthExceedsMaximum);
            }
        }
    }
}

TEST_F(NewsListNetWorkServiceTest, AReportDetailPastItsDefaultLimitIsRefused) {
    // This test sets no limit of its own, so the default applies. 5 << 20 is 5,242,880 bytes of
    // well-formed JSON, which must be refused for its size alone.
    server.answer("/Report/GetPhysicalInfo", 200, "application/json", jsonOfSize(5 << 20));
    Outcome o;
    service().findHealthReportDetailInfoUseHospitalCode("H1", "R1", "pw", "rand", "(null)", onDone(o));
    ASSERT_TRUE(wait(o));
    EXPECT_FALSE(o.succeeded);
    EXPECT_EQ(o.code, pf::HttpErrorCode::DataLengthExceedsMaximum);
}

}  // namespace
