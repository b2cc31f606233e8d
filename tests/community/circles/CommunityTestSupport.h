#pragma once
// The community tests' fixture: the screen kit with the community server on the loopback
// host (its replies in GB 18030 JSON, as the server writes them), replies of circles and
// topics, and pictures of a chosen size.
#include <string>
#include <vector>

#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/gfx/GraphicsContext.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ScreenTest.h"

namespace communitytest {

inline constexpr const char* kServer = "yhHomeServer/zero/";

inline std::string gb18030(const std::string& utf8) { return pf::Gb18030::encode(utf8).value_or(""); }

// A list as the community server answers it: its verdict "result" "success" and the rows.
inline pf::Value dataReply(pf::Array data) {
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(std::move(data))}});
}

inline pf::Value signInReply(const pf::Value& userId, const pf::Value& nickName) {
    return pf::Value(pf::Dict{{"data", pf::Value(pf::Dict{{"userId", userId}, {"nickName", nickName}})}});
}

inline pf::Value circle(const std::string& id, const std::string& name, int posts = 12) {
    return pf::Value(pf::Dict{{"id", pf::Value(id)},
                              {"name", pf::Value(name)},
                              {"title", pf::Value(name + "的简介")},
                              {"person", pf::Value(100)},
                              {"postsCount", pf::Value(posts)},
                              {"imageUrl", pf::Value("")}});
}

inline pf::Value banner(const std::string& post, const std::string& title) {
    return pf::Value(pf::Dict{{"cricleId", pf::Value("1")},
                              {"postId", pf::Value(post)},
                              {"imageUrl", pf::Value("")},
                              {"title", pf::Value(title)}});
}

inline pf::Value topic(int n, const std::string& picture = "") {
    return pf::Value(pf::Dict{{"id", pf::Value(std::to_string(n))},
                              {"cricleId", pf::Value("2")},
                              {"contentImageUrl", pf::Value(picture)},
                              {"time", pf::Value("2016-01-05 10:22:33.0")},
                              {"backNumber", pf::Value(n)},
                              {"userId", pf::Value("10086")},
                              {"isEssence", pf::Value("1")},
                              {"isFresh", pf::Value("0")},
                              {"imageUrl", pf::Value("")},
                              {"isTop", pf::Value("0")},
                              {"name", pf::Value("话题" + std::to_string(n))},
                              {"belong", pf::Value("糖友交流圈")},
                              {"nickName", pf::Value("阿伟")},
                              {"zan", pf::Value(2)},
                              {"content", pf::Value("今天[微笑]")}});
}

inline pf::Value topicPage(int from, int count, const std::string& picture = "") {
    pf::Array data;
    for (int i = 0; i < count; ++i) data.push_back(topic(from + i, picture));
    return dataReply(std::move(data));
}

// A PNG of that size in points.
inline std::string pngOfSize(double width, double height) {
    pf::GraphicsContext ctx(pf::Size{width, height}, true, 1);
    ctx.setFillColor(pf::Color::rgb(120, 180, 90));
    ctx.fillRect(pf::Rect(0, 0, width, height));
    auto data = ctx.makeImage()->pngData();
    return std::string(data->begin(), data->end());
}

// A multipart form's text parts, in order, and its file part's headers (empty without one).
struct Form {
    std::vector<std::pair<std::string, std::string>> texts;
    std::string fileHeaders;
};

inline Form formOf(const pf::test::RecordedRequest& r) {
    Form form;
    const std::string body = r.bodyText();
    std::size_t at = 0;
    while ((at = body.find("Content-Disposition: form-data; name=\"", at)) != std::string::npos) {
        const std::size_t nameStart = at + 38, nameEnd = body.find('"', nameStart);
        const std::size_t headersEnd = body.find("\r\n\r\n", at);
        const std::string headers = body.substr(at, headersEnd - at);
        const std::size_t valueEnd = body.find("\r\n--", headersEnd);
        if (headers.find("filename=") != std::string::npos) form.fileHeaders = headers;
        else form.texts.push_back({body.substr(nameStart, nameEnd - nameStart),
                                   body.substr(headersEnd + 4, valueEnd - headersEnd - 4)});
        at = headersEnd;
    }
    return form;
}

class CommunityTest : public pf::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        useScreen(320, 568);
    }
    // The endpoint answers with that reply in GB 18030 (status, after a delay).
    void serve(const std::string& endpoint, const pf::Value& reply, int status = 200, double delay = 0) {
        op.onJson(std::string(kServer) + endpoint, gb18030(pf::Json::write(reply)), status, delay);
    }
    void serveText(const std::string& endpoint, const std::string& bytes, int status = 200) {
        op.onJson(std::string(kServer) + endpoint, bytes, status);
    }
    std::vector<pf::test::RecordedRequest> asked(const std::string& endpoint) const {
        return op.requestsFor(std::string(kServer) + endpoint);
    }
    std::string baseUrl() const { return op.server().baseUrl(); }
    // The screen on top of the stack in front: a door's stand-in by its door
    // ("AccountDoors::openSignIn"), any other by its class.
    std::string front() {
        auto* stack = pf::driver::visibleNavigationController(window());
        return stack ? door_fakes::screenName(stack->topViewController().get()) : "";
    }
};

}  // namespace communitytest
