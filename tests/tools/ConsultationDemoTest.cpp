// The demo service's consultation answers: the hospital's doctors paged and searched, the
// report doctor list, the message count, the community lookup, the drawn portraits and the
// activity week's page.
#include <gtest/gtest.h>

#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/gfx/Image.h"
#include "tests/support/AppTest.h"
#include "tools/DemoOperatorService.h"

namespace {

using ConsultationDemoTest = pf::test::AppTest;

// Builds the request by hand, so no server has to run. The query goes into queryItems only, not
// into target. The portrait test below expects addresses under this same host and port.
pf::test::RecordedRequest get(const std::string& path, std::vector<std::pair<std::string, std::string>> query) {
    pf::test::RecordedRequest r;
    r.method = "GET";
    r.target = r.path = path;
    r.queryItems = std::move(query);
    r.headers.push_back({"Host", "127.0.0.1:8080"});
    return r;
}

// EXPECT is used because ASSERT can't stand in a function that returns a value. A body that isn't
// JSON gives an empty Value without a failure here, so it shows only in the caller's checks.
pf::Value webApi(std::vector<std::pair<std::string, std::string>> query) {
    auto answer = DemoOperatorService::answer(get("/InterFace/WebService/WebApi.aspx", std::move(query)));
    EXPECT_TRUE(answer);
    return answer ? pf::Json::parse(answer->body).value_or(pf::Value()) : pf::Value();
}

// Counts the YSList of the first ResultList entry. A missing step on the way counts as 0, so an
// expected 0 doesn't tell an empty list from an absent one.
std::size_t doctors(const pf::Value& reply) {
    const pf::Value* first = reply.get("ResultList") ? reply.get("ResultList")->at(0) : nullptr;
    const pf::Value* list = first ? first->get("YSList") : nullptr;
    return list && list->array() ? list->array()->size() : 0;
}

TEST_F(ConsultationDemoTest, TheHospitalsDoctorsComeTenAPageAndAreFoundByNameDepartmentOrSpeciality) {
    const pf::Value first = webApi({{"type", "15"}, {"YYBH", "H0571,H0572"}, {"PageIndex", "1"}});
    EXPECT_EQ(doctors(first), 10u);
    // Recordcount is the total over all pages, not the size of this one: 23 at ten a page makes
    // 10, 10 and 3, which is why page 3 below holds three.
    EXPECT_EQ(first.get("ResultList")->at(0)->get("Recordcount")->intValue(), 23);
    EXPECT_EQ(doctors(webApi({{"type", "15"}, {"YYBH", "H0571"}, {"PageIndex", "3"}})), 3u);
    EXPECT_EQ(doctors(webApi({{"type", "15"}, {"YYBH", "H9"}, {"PageIndex", "1"}})), 0u);
    // The searches name no hospital; the keywords are a department, a doctor's name and a
    // speciality in turn.
    EXPECT_EQ(doctors(webApi({{"type", "31"}, {"KeyWord", "内分泌"}, {"PageIndex", "1"}})), 5u);
    EXPECT_EQ(doctors(webApi({{"type", "31"}, {"KeyWord", "王建国"}, {"PageIndex", "1"}})), 1u);
    EXPECT_EQ(doctors(webApi({{"type", "31"}, {"KeyWord", "糖尿病"}, {"PageIndex", "1"}})), 2u);
    const pf::Value report = webApi({{"type", "25"}, {"YYBH", "H0571"}, {"KSMC", "全科"}, {"PageIndex", "1"}});
    EXPECT_EQ(doctors(report), 7u);
    // get gives a pointer, so this checks that the report list's doctors lack the field, not that
    // it holds a false value.
    EXPECT_FALSE(report.get("ResultList")->at(0)->get("YSList")->at(0)->get("SFTGZXFW"));
    EXPECT_EQ(webApi({{"type", "23"}, {"HYBH", "HY1"}}).get("ResultList")->at(0)->get("Recordcount")->intValue(), 2);
}

TEST_F(ConsultationDemoTest, TheCommunityLookupIsGb18030AndThePortraitsAreDrawnPictures) {
    auto lookup = DemoOperatorService::answer(get("/yhHomeServer/zero/getUserId_User.do", {{"uuid", "HY1"}}));
    ASSERT_TRUE(lookup);
    // The body has to be decoded before it is parsed, unlike the WebApi answers, which webApi
    // parses as they come.
    const auto text = pf::Gb18030::decode(std::string_view(lookup->body));
    ASSERT_TRUE(text);
    const auto reply = pf::Json::parse(*text);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->get("data")->text("userId"), "CHY1");
    EXPECT_EQ(reply->get("data")->text("nickName"), "悠衡会员");

    const pf::Value page = webApi({{"type", "15"}, {"YYBH", "H0571"}, {"PageIndex", "1"}});
    const std::string photo = *page.get("ResultList")->at(0)->get("YSList")->at(0)->text("ZPURL");
    EXPECT_EQ(photo.rfind("http://127.0.0.1:8080/demo/doctor-photos/", 0), 0u) << photo;
    // Cuts the 21 characters of scheme, host and port off, leaving the path that a request
    // carries.
    auto portrait = DemoOperatorService::answer(get(photo.substr(std::string("http://127.0.0.1:8080").size()), {}));
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->contentType, "image/png");
    // Decoding the bytes shows that they are a picture, which the content type alone doesn't.
    EXPECT_TRUE(pf::Image::imageWithData(pf::Bytes(portrait->body.begin(), portrait->body.end())));
    // A path that climbs out of the photo folder gets no answer at all.
    EXPECT_FALSE(DemoOperatorService::answer(get("/demo/doctor-photos/../../CMakeCache.txt", {})));
}

// The report home's banner opens the activity week's page below the service host.
TEST_F(ConsultationDemoTest, TheActivityWeeksPageAndItsBannerAreServed) {
    // The page has to be there both below the service folder and at the host's root.
    for (const char* path : {"/InterFace/WebService/hdzt.aspx", "/hdzt.aspx"}) {
        auto page = DemoOperatorService::answer(get(path, {}));
        ASSERT_TRUE(page) << path;
        EXPECT_EQ(page->contentType, "text/html; charset=utf-8");
        EXPECT_NE(page->body.find("<h2>体检报告免费解读周</h2>"), std::string::npos) << page->body;
    }
    auto banner = DemoOperatorService::answer(get("/InterFace/WebService/hdzt/banner.png", {}));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->contentType, "image/png");
    EXPECT_TRUE(pf::Image::imageWithData(pf::Bytes(banner->body.begin(), banner->body.end())));
    // This name ends in "hdzt.aspx" too, so matching the page by the end of the path alone would
    // fail here.
    EXPECT_FALSE(DemoOperatorService::answer(get("/InterFace/WebService/xhdzt.aspx", {})));
}

}  // namespace
