/*
 * Runs an HttpRequestManager against a loopback HTTP server and checks both ends of each exchange.
 * A test registers an answer, issues a request by relative path or full address, and runs the main
 * loop until a callback fills a shared Outcome. It then compares the Outcome, and where the wire
 * format matters the request the server recorded, with exact expected bytes. The answer has to be
 * registered before the request goes out, and the recorded request is read only after the callback
 * has come.
 */
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpRequestManager.h"
#include "tests/support/AppTest.h"
#include "tests/support/LoopbackServer.h"

using namespace pf;
using pf::test::LoopbackAnswer;
using pf::test::LoopbackServer;
using pf::test::RecordedRequest;

namespace {

// Collects what one request reported. A callback sets done together with either value or error, so
// a test can tell "no callback yet" from success and from failure.
struct Outcome {
    bool done = false;
    bool onMain = false;
    std::optional<Value> value;
    std::optional<HttpError> error;
};

}  // namespace

class HttpRequestManagerTest : public pf::test::AppTest {
protected:
    LoopbackServer server;
    // Built from the server's address, so it must stay declared after server: members are
    // constructed in declaration order and destroyed in reverse.
    HttpRequestManager manager{server.baseUrl()};

    // The lambda owns a share of the Outcome, so a callback that comes after the test body has
    // returned still writes to a live object.
    HttpRequestManager::Success onSuccess(std::shared_ptr<Outcome> out) {
        return [out](const Value& v) {
            out->done = true;
            out->onMain = RunLoop::main().isMainThread();
            out->value = v;
        };
    }
    HttpRequestManager::Failure onFailure(std::shared_ptr<Outcome> out) {
        return [out](const HttpError& e) {
            out->done = true;
            out->onMain = RunLoop::main().isMainThread();
            out->error = e;
        };
    }
    // Uses EXPECT_TRUE because the ASSERT macros return void and cannot be used in a function with
    // a result. After a time-out the Outcome therefore comes back with neither value nor error,
    // and callers have to check before they dereference.
    std::shared_ptr<Outcome> get(const std::string& url, const Dict& params = {}) {
        auto out = std::make_shared<Outcome>();
        manager.GET(url, params, onSuccess(out), onFailure(out));
        EXPECT_TRUE(waitFor([&] { return out->done; }));
        return out;
    }
};

TEST_F(HttpRequestManagerTest, GetPutsEachParameterEscapedOnItsOwnIntoTheQuery) {
    server.answer("/apiGene/News/List/", 200, "application/json", R"({"a":1})");
    auto out = get("apiGene/News/List/", Dict{{"user.UserID", "a&b=c"}, {"Tag", ""}, {"名", "北京 1"}});
    ASSERT_TRUE(out->value) << (out->error ? out->error->message : "");
    EXPECT_TRUE(out->onMain);
    EXPECT_EQ(out->value->get("a")->intValue(), 1);
    auto rec = server.lastRequest();
    ASSERT_TRUE(rec);
    // Without escaping, the value "a&b=c" would split into a second parameter b. Here "&" becomes
    // %26 and "=" becomes %3D, an empty value keeps its "Tag=", a space becomes %20 and not "+",
    // and the parameters keep the order of the Dict.
    EXPECT_EQ(rec->query, "user.UserID=a%26b%3Dc&Tag=&%E5%90%8D=%E5%8C%97%E4%BA%AC%201");
    EXPECT_EQ(rec->queryItem("user.UserID"), "a&b=c");
    EXPECT_EQ(rec->queryItem("名"), "北京 1");

    // An address that already has a query gets the parameters appended with "&".
    get(server.url("apiGene/News/List/?x=1"), Dict{{"y", "2"}});
    EXPECT_EQ(server.lastRequest()->query, "x=1&y=2");
}

TEST_F(HttpRequestManagerTest, FormPostEscapesEachValueAndStatesItsLength) {
    server.answer("/Report/GetPhysicalInfo", 200, "text/json", "[]");
    auto out = std::make_shared<Outcome>();
    manager.POST("Report/GetPhysicalInfo", Dict{{"user.OrganID", "a&b=c"}, {"user.PublishID", "x+y %"}},
                 onSuccess(out), onFailure(out));
    ASSERT_TRUE(waitFor([&] { return out->done; }));
    ASSERT_TRUE(out->value);
    auto rec = server.lastRequest();
    ASSERT_TRUE(rec);
    // A bare "+" in a form body is decoded as a space, so "x+y %" has to travel as x%2By%20%25 to
    // come back unchanged.
    const std::string body = "user.OrganID=a%26b%3Dc&user.PublishID=x%2By%20%25";
    EXPECT_EQ(rec->method, "POST");
    EXPECT_EQ(rec->bodyText(), body);
    EXPECT_EQ(rec->header("Content-Type"), "application/x-www-form-urlencoded");
    // The length counts the escaped body, 49 bytes here, not the 39 that the unescaped names and
    // values would take.
    EXPECT_EQ(rec->header("Content-Length"), std::to_string(body.size()));
    auto items = rec->formItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].second, "a&b=c");
    EXPECT_EQ(items[1].second, "x+y %");
}

TEST_F(HttpRequestManagerTest, MultipartPostFramesEachPartAndTheFile) {
    server.answer("/upload", 200, "application/json", R"({"ok":true})");
    auto out = std::make_shared<Outcome>();
    // Holds CR, LF and a zero byte, so text handling anywhere on the way would alter or shorten
    // the file.
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x00};
    manager.POST("upload", Dict{{"title", "体检"}, {"n", 3}}, "picture", "a.png", "image/png", file, onSuccess(out),
                 onFailure(out));
    ASSERT_TRUE(waitFor([&] { return out->done; }));
    ASSERT_TRUE(out->value);
    auto rec = server.lastRequest();
    ASSERT_TRUE(rec);
    auto ct = rec->header("Content-Type").value_or("");
    const std::string prefix = "multipart/form-data; boundary=";
    // rfind with position 0 can match only at the start, which makes this a "starts with" check.
    ASSERT_EQ(ct.rfind(prefix, 0), 0u) << ct;
    const std::string b = ct.substr(prefix.size());
    ASSERT_FALSE(b.empty());
    // The client chooses the boundary, so the expected body is built from the one in the header.
    // Each part opens with "--" and the boundary, and the end mark has a further "--" behind it.
    // The number 3 is written as text, and only the file part has a Content-Type.
    std::string expected = "--" + b + "\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\n体检\r\n" +
                           "--" + b + "\r\nContent-Disposition: form-data; name=\"n\"\r\n\r\n3\r\n" + "--" + b +
                           "\r\nContent-Disposition: form-data; name=\"picture\"; filename=\"a.png\"\r\n" +
                           "Content-Type: image/png\r\n\r\n" + std::string(file.begin(), file.end()) + "\r\n--" +
                           b + "--\r\n";
    EXPECT_EQ(rec->bodyText(), expected);
    EXPECT_EQ(rec->header("Content-Length"), std::to_string(expected.size()));
}

TEST_F(HttpRequestManagerTest, JsonReaderAcceptsOnlyJsonContentTypesAndSuccessStatuses) {
    // Each failing row breaks one condition and keeps the others good: valid JSON under text/html
    // fails on its type, and valid JSON with status 500 fails on its status. Letter case and a
    // charset parameter in the type make no difference.
    struct Case {
        int status;
        std::string contentType;
        std::string body;
        std::optional<HttpErrorCode> error;  // nothing: success
    } cases[] = {
        {200, "application/json", R"({"k":"v"})", std::nullopt},
        {200, "text/json; charset=utf-8", R"({"k":"v"})", std::nullopt},
        {200, "text/javascript", R"({"k":"v"})", std::nullopt},
        {200, "Application/JSON", R"({"k":"v"})", std::nullopt},
        {200, "text/html", R"({"k":"v"})", HttpErrorCode::CannotDecodeContentData},
        {200, "text/plain", R"({"k":"v"})", HttpErrorCode::CannotDecodeContentData},
        {200, "", R"({"k":"v"})", HttpErrorCode::CannotDecodeContentData},
        {200, "application/json", "<html>error</html>", HttpErrorCode::CannotParseResponse},
        // Nothing to read is no empty success.
        {200, "application/json", "", HttpErrorCode::CannotParseResponse},
        {200, "application/json", " \r\n", HttpErrorCode::CannotParseResponse},
        {200, "application/json", "null", HttpErrorCode::CannotParseResponse},
        {200, "text/json", " null\n", HttpErrorCode::CannotParseResponse},
        {500, "application/json", R"({"k":"v"})", HttpErrorCode::BadServerResponse},
        {404, "application/json", R"({"k":"v"})", HttpErrorCode::BadServerResponse},
    };
    int i = 0;
    for (const auto& c : cases) {
        // A path of its own for each row keeps an earlier answer from being served again. It is
        // registered as "/case0" and requested as "case0", relative to the base address.
        const std::string path = "/case" + std::to_string(i++);
        server.answer(path, c.status, c.contentType, c.body);
        auto out = get(path.substr(1));
        EXPECT_TRUE(out->onMain);
        if (!c.error) {
            ASSERT_TRUE(out->value) << c.contentType;
            EXPECT_EQ(out->value->text("k"), "v");
        } else {
            ASSERT_TRUE(out->error) << c.contentType << " " << c.status;
            EXPECT_EQ(out->error->code, *c.error) << c.contentType << " " << c.status;
        }
    }
}

TEST_F(HttpRequestManagerTest, RawModeHandsBackTheBodyWhateverItsType) {
    server.answer("/page", 200, "text/html", "<html/>");
    // The same text/html reply would be CannotDecodeContentData in the default mode; here its
    // bytes arrive unparsed in data().
    manager.setResponseMode(HttpRequestManager::ResponseMode::RawBytes);
    auto out = get("page");
    ASSERT_TRUE(out->value);
    ASSERT_TRUE(out->value->data());
    EXPECT_EQ(std::string(out->value->data()->begin(), out->value->data()->end()), "<html/>");
}

TEST_F(HttpRequestManagerTest, CancelledRequestReportsNothing) {
    server.answer("/slow", 200, "application/json", "{}", {}, 0.3);
    auto out = std::make_shared<Outcome>();
    auto op = manager.GET("slow", {}, onSuccess(out), onFailure(out));
    // Cancelling only once the server has the request makes sure that a transfer in flight is
    // cancelled, not one that never started.
    ASSERT_TRUE(server.waitForRequests(1));
    op->cancel();
    // The condition is never true, so this simply keeps the main loop running for a second, well
    // past the 0.3 second delay, to give a stray callback the chance to show up.
    waitFor([] { return false; }, 1.0);
    EXPECT_FALSE(out->done);
}
