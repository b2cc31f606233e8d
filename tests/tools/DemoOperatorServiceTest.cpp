#include "tests/support/SoapReplies.h"
#include "tools/DemoOperatorService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "services/ReplyContracts.h"
#include "platform/net/Http.h"
#include "tests/support/AppTest.h"
#include "tests/support/SourceTree.h"

namespace {

using DemoOperatorServiceTest = pf::test::AppTest;

pf::test::RecordedRequest reportList(const std::string& member) {
    return pf::test::soapRequest("YHJK_BGLR.asmx", "GetReportList", "<CYBH>" + member + "</CYBH>");
}

// Each family member's archive comes from the sample replies; a member number that would
// name a file outside them is answered with an empty list.
TEST_F(DemoOperatorServiceTest, MembersReportListsComeFromTheSamplesAndNowhereElse) {
    auto holder = DemoOperatorService::answer(reportList("1001"));
    ASSERT_TRUE(holder);
    EXPECT_TRUE(pf::Text::contains(holder->body, "<ListRepTJ>"));

    auto second = DemoOperatorService::answer(reportList("1002"));
    ASSERT_TRUE(second);
    EXPECT_TRUE(pf::Text::contains(second->body, "TJ2016050302"));

    for (const char* odd : {"../demo/GetReportList-1002", "1002/../../images/images", "9999"}) {
        auto answer = DemoOperatorService::answer(reportList(odd));
        ASSERT_TRUE(answer) << odd;
        EXPECT_FALSE(pf::Text::contains(answer->body, "<RepInfo>")) << odd;
        EXPECT_TRUE(pf::Text::contains(answer->body, "<ReturnSuccess>0</ReturnSuccess>")) << odd;
    }
}

namespace fs = std::filesystem;

// What the application's code can ask of the operator: every web method named beside its
// service file or by the services' wrappers, and every API path, as written in the sources.
struct Asked {
    std::set<std::pair<std::string, std::string>> methods;  // service file, web method
    std::set<std::string> paths;
};

Asked askedInSources() {
    static const std::regex methodThenFile(R"re("(\w+)"\s*,\s*(?:"\w+"\s*,\s*)?"(\w+\.(?:asmx|ASMX))")re");
    static const std::regex fileThenMethod(R"re("(\w+\.(?:asmx|ASMX))"\s*,\s*"(\w+)")re");
    static const std::regex reportMethod(R"re(reportRequest\(\s*\d+\s*,\s*"(\w+)")re");
    static const std::regex dietMethod(R"re((?:diet|enciphered)\(\s*"(\w+)")re");
    static const std::regex encyclopediaMethod(R"re(bk(?:Post|Enciphered|Detail|Paged|List)\(\s*"(\w+)")re");
    static const std::regex apiPath(
        R"re("((?:api|apiGene|ApiGene|MobilePush|Report|Sick|InterFace)/[\w/.]*)\??"(\s*\+)?)re");
    Asked asked;
    for (const char* folder : {"services", "app", "family", "reports", "monitoring", "devices", "consultation", "chat",
                               "encyclopedia", "diet", "community", "news", "personal", "foundation"}) {
        if (!fs::exists(pf::test::sourceRoot() / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(pf::test::sourceRoot() / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            auto each = [&](const std::regex& re, auto add) {
                for (std::sregex_iterator m(s.begin(), s.end(), re), end; m != end; ++m) add(*m);
            };
            each(methodThenFile, [&](const std::smatch& m) { asked.methods.insert({m[2], m[1]}); });
            each(fileThenMethod, [&](const std::smatch& m) {
                if (m[2] != "POST" && m[2] != "GET") asked.methods.insert({m[1], m[2]});
            });
            each(reportMethod, [&](const std::smatch& m) { asked.methods.insert({"YHJK_BGLR.asmx", m[1]}); });
            each(dietMethod, [&](const std::smatch& m) { asked.methods.insert({"YYCF_SWCX.asmx", m[1]}); });
            each(encyclopediaMethod, [&](const std::smatch& m) { asked.methods.insert({"BK_XXCX.asmx", m[1]}); });
            // An ".ashx" address is a picture's, loaded by the image views, not asked of the API.
            // The SOAP services' folder is checked by its methods above; a folder followed by
            // more of the address is asked with something below it.
            each(apiPath, [&](const std::smatch& m) {
                const std::string path = m[1];
                if (pf::Text::hasSuffix(path, ".ashx") || path == "InterFace/WebService/") return;
                asked.paths.insert(m[2].matched && pf::Text::hasSuffix(path, "/") ? path + "Share" : path);
            });
        }
    }
    return asked;
}

// Every web method and API path the application can send gets an answer from the demo
// service, so that no flow of the demo ends in "网络不给力" for want of one.
TEST_F(DemoOperatorServiceTest, AnswersEveryRequestTheApplicationCanSend) {
    const Asked asked = askedInSources();
    ASSERT_TRUE(asked.methods.count({"YHJK_BGLR.asmx", "OperateMember"})) << "the sources were not read";
    ASSERT_TRUE(asked.paths.count("MobilePush/List"));
    for (const auto& [file, method] : asked.methods) {
        pf::test::RecordedRequest r;
        r.method = "POST";
        r.target = r.path = "/InterFace/WebService/" + file;
        r.headers.push_back({"SOAPAction", "\"http://ws.example-operator.cn/" + method + "\""});
        const std::string body = "<soap:Envelope><soap:Body><" + method + "></" + method + "></soap:Body></soap:Envelope>";
        r.body = pf::Bytes(body.begin(), body.end());
        auto answer = DemoOperatorService::answer(r);
        ASSERT_TRUE(answer) << file << " " << method;
        EXPECT_EQ(answer->status, 200) << method;
        EXPECT_TRUE(pf::Text::contains(answer->body, "<" + method + "Response")) << method << ": " << answer->body;
        EXPECT_TRUE(DemoOperatorService::answersMethod(method)) << method;
    }
    for (const std::string& path : asked.paths) {
        pf::test::RecordedRequest r;
        r.method = "GET";
        r.target = r.path = "/" + path;
        EXPECT_TRUE(DemoOperatorService::answer(r)) << path;
    }
}

// The saves of the demo account succeed and carry what the screens read next: a new
// member's number, a new account's sign-in record, a found report; a wrong input is refused.
TEST_F(DemoOperatorServiceTest, SavesSucceedWithWhatTheScreensReadNext) {
    auto soap = [](const std::string& file, const std::string& method, const std::string& params) {
        pf::test::RecordedRequest r;
        r.path = "/InterFace/WebService/" + file;
        r.headers.push_back({"SOAPAction", "http://ws.example-operator.cn/" + method});
        const std::string body = "<" + method + ">" + params + "</" + method + ">";
        r.body = pf::Bytes(body.begin(), body.end());
        auto answer = DemoOperatorService::answer(r);
        return answer ? answer->body : std::string();
    };
    const struct {
        const char* name;
        std::string body;
        const char* expect;
    } cases[] = {
        {"member added", soap("YHJK_BGLR.asmx", "OperateMember", "<model><CSNY>19550302</CSNY></model><type>Add</type>"),
         "<CSNY>19550302</CSNY>"},
        {"member deleted", soap("YHJK_BGLR.asmx", "OperateMember", "<model><CYBH>1003</CYBH></model><type>Delete</type>"),
         "<ReturnSuccess>0<"},
        {"registration", soap("Consultant.asmx", "ConsultantRegV2", "<XM>139XXXX1111</XM><SJHM>13900001111</SJHM>"),
         "<SJHM>13900001111</SJHM>"},
        {"registered number", soap("Consultant.asmx", "ConsultantRegV2", "<SJHM>13800138000</SJHM>"),
         "<ReturnSuccess>-1<"},
        {"password reset", soap("Consultant.asmx", "ResetPassword", "<SJHM>13800138000</SJHM>"), "<HYBH>HY20160001<"},
        {"personal information", soap("Consultant.asmx", "UpdateConsultorBaseInfo", "<NC>阿伟</NC>"),
         "<ReturnSuccess>0<"},
        {"wrong old password", soap("Consultant.asmx", "UpdateConsultorBaseInfo", "<HYMM>x</HYMM><XMM>abc123</XMM>"),
         "原密码错误"},
        {"report by name", soap("YHJK.ASMX", "QueryRepByMobile", "<XM>%E5%BC%A0%E4%BC%9F</XM>"), "TJ2016050301"},
        {"no report for another name", soap("YHJK.ASMX", "QueryRepByMobile", "<XM>%E6%9D%8E</XM>"), "<RepList></RepList>"},
        {"hospital list", soap("YHJK.ASMX", "GetHospitalList", "<SF>浙江省</SF>"), "浙江省人民医院体检中心"},
        {"report deleted", soap("yhjk.asmx", "DeleteReport", ""), "删除成功"},
    };
    for (const auto& c : cases) EXPECT_TRUE(pf::Text::contains(c.body, c.expect)) << c.name << ": " << c.body;
    // Each member added in a run gets a number of its own.
    EXPECT_NE(soap("YHJK_BGLR.asmx", "OperateMember", "<type>Add</type>"),
              soap("YHJK_BGLR.asmx", "OperateMember", "<type>Add</type>"));
}

// "fail" makes the next answer of one method fail, once: without a message as a server
// error, with one as the service's refusal; other methods are not touched.
// A number registered in a home is an account of that home's demo from then on: it signs in
// with its password after the demo starts again, cannot be registered twice, keeps its own
// saves apart from the demo account's and takes a password reset.
TEST_F(DemoOperatorServiceTest, ARegisteredNumberIsKeptAcrossStartsOfItsHome) {
    auto consultant = [](const std::string& method, const std::string& params) {
        auto answer = DemoOperatorService::answer(pf::test::soapRequest("Consultant.asmx", method, params));
        return answer ? answer->body : std::string();
    };
    auto signIn = [&](const std::string& mobile, const std::string& password) {
        return consultant("ConsultantLogin", "<Account><HYZH></HYZH><HYMM>" + password + "</HYMM><SJHM>" + mobile +
                                                 "</SJHM><DZYX></DZYX><QQHM></QQHM></Account>");
    };
    auto registration = [&](const std::string& mobile) {
        return consultant("ConsultantRegV2", "<reg><XM>139XXXX" + mobile.substr(7) + "</XM><SJHM>" + mobile +
                                                 "</SJHM><MM>xm654321</MM><YZM>123456</YZM><XTBH>1</XTBH></reg>");
    };
    {
        DemoOperatorService first;
        EXPECT_TRUE(pf::Text::contains(registration("13900003333"), "<HYBH>HY20163333</HYBH>"));
        // A number whose last digits are the demo account's gets a member number of its own.
        const std::string other = registration("13900000001");
        EXPECT_TRUE(pf::Text::contains(other, "<ReturnSuccess>0</ReturnSuccess>")) << other;
        EXPECT_FALSE(pf::Text::contains(other, "<HYBH>HY20160001</HYBH>")) << other;
    }
    auto again = std::make_unique<DemoOperatorService>();
    const std::string signedIn = signIn("13900003333", "xm654321");
    EXPECT_TRUE(pf::Text::contains(signedIn, "<ReturnSuccess>0</ReturnSuccess>")) << signedIn;
    EXPECT_TRUE(pf::Text::contains(signedIn, "<HYBH>HY20163333</HYBH>")) << signedIn;
    EXPECT_TRUE(pf::Text::contains(signIn("13900003333", "zw123456"), "手机号或密码错误"));
    EXPECT_TRUE(pf::Text::contains(consultant("IsRegisterByMobile", "<SJHM>13900003333</SJHM>"), ">Y<"));
    EXPECT_TRUE(pf::Text::contains(consultant("IsRegisterByMobile", "<SJHM>13900004444</SJHM>"), ">N<"));
    EXPECT_TRUE(pf::Text::contains(registration("13900003333"), "该手机号已经注册"));

    // Its name saved is its own; the demo account keeps his.
    consultant("UpdateConsultorBaseInfo", "<HYBH>HY20163333</HYBH><XM>王小明</XM>");
    EXPECT_TRUE(pf::Text::contains(signIn("13900003333", "xm654321"), "<XM>王小明</XM>"));
    EXPECT_FALSE(pf::Text::contains(signIn("13800138000", "zw123456"), "王小明"));

    // A password reset is the password from then on.
    consultant("ResetPassword", "<param><SJHM>13900003333</SJHM><NewPwd>new12345</NewPwd><YZM>1</YZM><XTBH>1</XTBH></param>");
    again.reset();
    DemoOperatorService third;
    EXPECT_TRUE(pf::Text::contains(signIn("13900003333", "new12345"), "<HYBH>HY20163333</HYBH>"));
    EXPECT_TRUE(pf::Text::contains(signIn("13900003333", "xm654321"), "手机号或密码错误"));
}

TEST_F(DemoOperatorServiceTest, AFailureIsMadeForTheNextAnswerOfOneMethodOnly) {
    DemoOperatorService demo;
    auto post = [&](const std::string& method) {
        pf::HttpRequest request(demo.baseUrl() + "InterFace/WebService/Consultant.asmx", "POST");
        request.addHeader("SOAPAction", "http://ws.example-operator.cn/" + method);
        request.setBody("<" + method + "><SJHM>13800138000</SJHM></" + method + ">");
        return pf::Http::sendSynchronous(request);
    };
    demo.failNext("UpdateConsultorBaseInfo");
    demo.failNext("ResetPassword", "验证码已过期");
    EXPECT_EQ(post("GetVerifyCode").statusCode, 200);
    EXPECT_EQ(post("UpdateConsultorBaseInfo").statusCode, 503);
    const auto refused = post("ResetPassword");
    const std::string text = refused.bodyText();
    EXPECT_TRUE(pf::Text::contains(text, "<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>验证码已过期</ReturnMsg>")) << text;
    EXPECT_EQ(post("UpdateConsultorBaseInfo").statusCode, 200);
    EXPECT_TRUE(pf::Text::contains(post("ResetPassword").bodyText(), "密码重置成功"));

    // A failure of every request stays, met or not, until the failures are cleared.
    demo.failEvery("UpdateConsultorBaseInfo", DemoOperatorService::Failure::NoAnswer);
    EXPECT_TRUE(demo.failurePending("UpdateConsultorBaseInfo"));
    EXPECT_EQ(post("UpdateConsultorBaseInfo").statusCode, 503);
    EXPECT_FALSE(demo.failurePending("UpdateConsultorBaseInfo"));
    EXPECT_EQ(post("UpdateConsultorBaseInfo").statusCode, 503);
    demo.clearFailures();
    EXPECT_EQ(post("UpdateConsultorBaseInfo").statusCode, 200);
}

// Each kind of failure in the shape of its service: a web method's envelope, an API's JSON.
// The service keeps what each request asked for, by method or path.
TEST_F(DemoOperatorServiceTest, EachKindOfFailureTakesItsServicesShape) {
    using Failure = DemoOperatorService::Failure;
    DemoOperatorService demo;
    auto soap = [&] {
        pf::HttpRequest request(demo.baseUrl() + "InterFace/WebService/Consultant.asmx", "POST");
        request.addHeader("SOAPAction", "http://ws.example-operator.cn/ResetPassword");
        request.setBody("<ResetPassword><SJHM>13800138000</SJHM></ResetPassword>");
        return pf::Http::sendSynchronous(request);
    };
    auto api = [&] { return pf::Http::sendSynchronous(pf::HttpRequest(demo.baseUrl() + "MobilePush/List/", "GET")); };
    struct Case {
        Failure kind;
        int status;
        const char* soapHolds;  // "" for an empty body
        const char* soapLacks;
        const char* json;
    } cases[] = {
        {Failure::NoAnswer, 503, "service unavailable", "<ReturnSuccess>", "service unavailable"},
        {Failure::Refusal, 200, "<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>服务维护中</ReturnMsg>", "成功",
         R"({"success":false,"error":"服务维护中"})"},
        {Failure::OrdinaryRefusal, 200, "<ReturnSuccess>1</ReturnSuccess><ReturnMsg>服务维护中</ReturnMsg>", "-1",
         R"({"success":false,"error":"服务维护中"})"},
        {Failure::SilentRefusal, 200, "<ReturnSuccess>-1</ReturnSuccess>", "ReturnMsg", R"({"success":false})"},
        {Failure::SignInLost, 200, "<ReturnMsg>登录已失效，请重新登录</ReturnMsg>", "服务维护中",
         R"({"success":false,"ReturnSuccess":-1,"error":"登录已失效，请重新登录","ReturnMsg":"登录已失效，请重新登录"})"},
        {Failure::EmptyBody, 200, "", "<", ""},
        {Failure::NullBody, 200, "<ResetPasswordResult></ResetPasswordResult>", "ReturnSuccess", "null"},
        {Failure::Unparseable, 200, "<soap:Envelope", "</soap:Envelope>", R"({"success":tr)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DemoOperatorService::failureWord(c.kind));
        EXPECT_EQ(DemoOperatorService::failureNamed(DemoOperatorService::failureWord(c.kind)), c.kind);
        demo.failNext("ResetPassword", c.kind, "服务维护中");
        demo.failNext("MobilePush/List", c.kind, "服务维护中");
        EXPECT_TRUE(demo.failurePending("ResetPassword"));
        const auto fromSoap = soap();
        EXPECT_EQ(fromSoap.statusCode, c.status);
        if (std::string(c.soapHolds).empty()) EXPECT_EQ(fromSoap.bodyText(), "");
        else EXPECT_TRUE(pf::Text::contains(fromSoap.bodyText(), c.soapHolds)) << fromSoap.bodyText();
        EXPECT_FALSE(pf::Text::contains(fromSoap.bodyText(), c.soapLacks)) << fromSoap.bodyText();
        EXPECT_FALSE(demo.failurePending("ResetPassword"));
        const auto fromApi = api();
        EXPECT_EQ(fromApi.statusCode, c.status);
        EXPECT_EQ(fromApi.bodyText(), c.json);
    }
    const auto sent = demo.methodsSince(demo.requestCount() - 2);
    EXPECT_EQ(sent, (std::vector<std::string>{"ResetPassword", "MobilePush/List"}));
    EXPECT_FALSE(DemoOperatorService::failureNamed("--lost"));
}

// Each server refuses in its own form, which its contract reads as a refusal with the
// words: the community server's "result", the JSON APIs' "error", the phone card's
// "is_success" F. A web service whose replies carry no verdict (the encyclopedia's, the diet
// lists') refuses with a SOAP Fault, and its empty and null results are answers that found
// nothing.
TEST_F(DemoOperatorServiceTest, EachServerRefusesInItsOwnForm) {
    using Failure = DemoOperatorService::Failure;
    using Form = DemoOperatorService::Form;
    DemoOperatorService demo;
    auto get = [&](const std::string& path) {
        return pf::Http::sendSynchronous(pf::HttpRequest(demo.baseUrl() + path, "GET"));
    };
    auto soap = [&](const std::string& file, const std::string& method) {
        pf::HttpRequest request(demo.baseUrl() + "InterFace/WebService/" + file, "POST");
        request.addHeader("SOAPAction", "http://ws.example-operator.cn/" + method);
        request.setBody("<" + method + "><PageIndex>1</PageIndex></" + method + ">");
        return pf::Http::sendSynchronous(request);
    };
    auto readJson = [](const pf::HttpResponse& response) {
        const std::string text = pf::Gb18030::decode(response.body).value_or(response.bodyText());
        return pf::Json::parse(text).value_or(pf::Value());
    };
    const std::string community = "yhHomeServer/zero/addQuanZiQianDao_Cricle.do";
    for (Failure kind : {Failure::Refusal, Failure::OrdinaryRefusal, Failure::SilentRefusal}) {
        SCOPED_TRACE(DemoOperatorService::failureWord(kind));
        const bool worded = kind != Failure::SilentRefusal;
        demo.failNext(community, kind, "服务维护中");
        auto verdict = reply_contracts::verdictOf(readJson(get(community)), reply_contracts::kCommunity);
        EXPECT_EQ(verdict.kind, ReplyVerdict::Kind::Refused);
        EXPECT_EQ(verdict.words, worded ? std::optional<std::string>("服务维护中") : std::nullopt);

        demo.failNext("apiGene/News/Category", kind, "服务维护中");
        verdict = reply_contracts::verdictOf(readJson(get("apiGene/News/Category")), reply_contracts::kJsonApi);
        EXPECT_EQ(verdict.kind, ReplyVerdict::Kind::Refused);
        EXPECT_EQ(verdict.words, worded ? std::optional<std::string>("服务维护中") : std::nullopt);

        demo.failNext("InterFace/kq99bill/czk/SendEx.aspx", kind, "服务维护中");
        const std::string card = get("InterFace/kq99bill/czk/SendEx.aspx?Key=1").bodyText();
        EXPECT_TRUE(pf::Text::contains(card, "<is_success>F</is_success>")) << card;
        EXPECT_EQ(pf::Text::contains(card, "<content>服务维护中</content>"), worded) << card;

        for (const char* method : {"GetZZBKList", "GetSWXXList"}) {
            demo.failNext(method, kind, "服务维护中");
            const auto fault = soap(std::string(method) == "GetZZBKList" ? "BK_XXCX.asmx" : "YYCF_SWCX.asmx", method);
            EXPECT_EQ(fault.statusCode, 500) << method;
            EXPECT_TRUE(pf::Text::contains(fault.bodyText(), "<soap:Fault>")) << fault.bodyText();
            EXPECT_FALSE(pf::Text::contains(fault.bodyText(), "ReturnSuccess")) << fault.bodyText();
            EXPECT_EQ(DemoOperatorService::formOf(method), Form::NoVerdict);
        }
    }
    // Nothing found, in the encyclopedia's own list: the list's element is there, empty.
    const std::string found = soap("BK_XXCX.asmx", "GetZZBKList").bodyText();
    demo.failNext("GetZZBKList", Failure::EmptyBody);
    const auto none = soap("BK_XXCX.asmx", "GetZZBKList");
    EXPECT_EQ(none.statusCode, 200);
    EXPECT_TRUE(pf::Text::contains(found, "<ZZXXList><")) << found;
    EXPECT_TRUE(pf::Text::contains(none.bodyText(), "<ZZXXList />")) << none.bodyText();
    EXPECT_FALSE(pf::Text::contains(none.bodyText(), "<BK_")) << none.bodyText();
    demo.failNext("GetZZBKList", Failure::NullBody);
    EXPECT_TRUE(pf::Text::contains(soap("BK_XXCX.asmx", "GetZZBKList").bodyText(), "<GetZZBKListResult></GetZZBKListResult>"));

    EXPECT_EQ(DemoOperatorService::formOf(community), Form::Community);
    EXPECT_EQ(DemoOperatorService::formOf("apiGene/News/Category"), Form::JsonApi);
    EXPECT_EQ(DemoOperatorService::formOf("InterFace/kq99bill/czk/SendEx.aspx"), Form::PhoneCard);
    EXPECT_EQ(DemoOperatorService::formOf("ResetPassword"), Form::OperatorMethod);
}

// A path answered by code that reads the request is failed by the name it is asked by, and
// only that path.
TEST_F(DemoOperatorServiceTest, EveryPathItAnswersCanBeFailedByItsOwnName) {
    DemoOperatorService demo;
    auto get = [&](const std::string& path) {
        return pf::Http::sendSynchronous(pf::HttpRequest(demo.baseUrl() + path, "GET")).statusCode;
    };
    for (const char* path : {"apiGene/News/Favorite//InforCollectList", "InterFace/Alpay/Show.aspx",
                             "InterFace/kq99bill/czk/SendEx.aspx"}) {
        SCOPED_TRACE(path);
        const auto name = DemoOperatorService::requestNameOf(path);
        ASSERT_TRUE(name);
        demo.failNext(*name);
        EXPECT_EQ(get("apiGene/News/Category"), 200) << "another path is answered";
        EXPECT_EQ(get(path), 503);
        EXPECT_EQ(get(path), 200);
    }
    EXPECT_FALSE(DemoOperatorService::requestNameOf("Nope/Path"));
}

}  // namespace

