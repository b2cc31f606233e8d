/*
 * Pins how each reply contract turns a service reply into a value or a refusal. Replies are built
 * as SOAP envelopes and read through SoapReply::read, or written as JSON and handed to judged;
 * outcomeOf then flattens the result into an Outcome that the tables compare field by field. The
 * first test reads empty replies under seven contracts, the second fixes when the operator's words
 * may be shown, and the third goes through the JSON contracts row by row. No server is involved.
 */
#include "services/ReplyContracts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "services/SoapReply.h"

namespace {

using Kind = ServiceRefusal::Kind;

pf::Bytes bytes(const std::string& text) { return pf::Bytes(text.begin(), text.end()); }

// A reply to method in the operator's namespace holding inner in its result element.
pf::Bytes soap(const std::string& method, const std::string& inner) {
    // The namespace is taken from the configuration instead of being written out, so these replies
    // follow the configured value.
    return bytes(SoapReply::envelope(method, Configuration::shared().string(ConfigKey::kServiceNamespace), inner));
}

// What a reader makes of a reply: a value, or a refusal of a kind with its words.
struct Outcome {
    // kind and words mean something only when ok is false. words is nullopt when the refusal has
    // no text to show, which is not the same as an empty string.
    bool ok;
    Kind kind;
    std::optional<std::string> words;
};

Outcome outcomeOf(const ServiceResult<pf::Value>& r) {
    if (r.ok()) return {true, Kind::Unjudged, std::nullopt};
    // A transport error is given the words "transport", which no row in the tables expects, so it
    // can't pass for a refusal that is Unjudged and without words.
    if (!r.refusal()) return {false, Kind::Unjudged, std::string("transport")};
    return {false, r.refusal()->kind, r.refusalMessage()};
}

TEST(ReplyContractsTest, TheSameEmptyListIsNothingFoundWithoutAVerdictAndAFailureWhereTheVerdictIsMissing) {
    // One empty list, as a search that found nothing answers, read under each contract.
    const pf::Bytes emptyList = soap("GetJBJGList", "<JBJGList></JBJGList>");
    // Two shapes of nothing: emptyList has a list element without entries, emptyResult has a
    // result element with no content at all. Each contract has to treat both alike.
    const pf::Bytes emptyResult = soap("GetJBJGList", "");
    struct Case {
        const char* name;
        const ReplyContract* contract;
        // false marks the contracts that need a verdict: the empty reply carries none, so it isn't
        // taken as an answer.
        bool ok;
    };
    const std::vector<Case> cases = {
        {"no verdict: the encyclopedia", &reply_contracts::kEncyclopedia, true},
        {"no verdict: the diet lists", &reply_contracts::kDietLists, true},
        {"a status only when carried", &reply_contracts::kOperatorCarried, true},
        {"status in the result", &reply_contracts::kOperatorResult, false},
        {"status in Status", &reply_contracts::kOperatorStatus, false},
        {"status anywhere", &reply_contracts::kOperatorAnywhere, false},
        {"diet actions", &reply_contracts::kDietActions, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const pf::Bytes* reply : {&emptyList, &emptyResult}) {
            const Outcome o = outcomeOf(SoapReply::read(*reply, "GetJBJGList", *c.contract));
            EXPECT_EQ(o.ok, c.ok);
            if (!c.ok) {
                // Unjudged, not Refused: the reply never said no, its verdict is just absent, and
                // there are no words to show.
                EXPECT_EQ(o.kind, Kind::Unjudged);
                EXPECT_EQ(o.words, std::nullopt);
            }
        }
        // Whatever the contract, a body that does not read, or another method's, is no answer.
        for (const std::string& broken : {std::string("<soap:Envelope><soap:Body><GetJBJG"), std::string("null"),
                                          std::string()}) {
            // Cut-off XML, the text null and an empty body fail even under the contracts that need
            // no verdict, so a damaged reply can't be mistaken for an empty list.
            EXPECT_FALSE(SoapReply::read(bytes(broken), "GetJBJGList", *c.contract).ok()) << broken;
        }
        // This reply is well formed and carries a list element, but it answers GetYPJGList while
        // GetJBJGList was asked for; the method name has to match.
        EXPECT_FALSE(SoapReply::read(soap("GetYPJGList", "<YPJGList/>"), "GetJBJGList", *c.contract).ok());
    }
}

TEST(ReplyContractsTest, WordsAreShownOnlyWithARefusalVerdictAndOnlyAsText) {
    struct Case {
        const char* status;
        bool ok;
        Kind kind;
        std::optional<std::string> words;
    };
    // ReturnSuccess 0 accepts, 1 refuses and -1 refuses as a lost sign-in. Text that is no number,
    // such as ok, counts as no verdict even beside words of success, so it gives Unjudged and the
    // words are dropped.
    const std::vector<Case> cases = {
        {"<ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg>", true, Kind::Unjudged, std::nullopt},
        {"<ReturnSuccess>1</ReturnSuccess><ReturnMsg>号码已注册</ReturnMsg>", false, Kind::Refused, "号码已注册"},
        {"<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>登录已失效，请重新登录</ReturnMsg>", false, Kind::SignInLost,
         "登录已失效，请重新登录"},
        // A status with words and no verdict: the words are no refusal's.
        {"<ReturnMsg>查询成功</ReturnMsg>", false, Kind::Unjudged, std::nullopt},
        {"<ReturnSuccess>ok</ReturnSuccess><ReturnMsg>成功</ReturnMsg>", false, Kind::Unjudged, std::nullopt},
        // A refusal whose words are blank says nothing of its own.
        {"<ReturnSuccess>1</ReturnSuccess><ReturnMsg>  </ReturnMsg>", false, Kind::Refused, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Each row is wrapped in a Status element, because kOperatorStatus looks for the verdict
        // there.
        const Outcome o = outcomeOf(SoapReply::read(soap("GetReportDetial", std::string("<Status>") + c.status +
                                                                                "</Status>"),
                                                    "GetReportDetial", reply_contracts::kOperatorStatus));
        EXPECT_EQ(o.ok, c.ok);
        if (c.ok) continue;
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.words, c.words);
    }
}

TEST(ReplyContractsTest, TheCommunityAndJsonRowsReadTheirOwnVerdicts) {
    struct Case {
        // Held by pointer, so a row refers to the shared contract object itself and several rows
        // can use the same one.
        const ReplyContract* contract;
        const char* json;
        bool ok;
        Kind kind;
        std::optional<std::string> words;
    };
    // Types count as much as values. kJsonApi wants a boolean, so the string "true" is Unjudged,
    // while kNewsPosts wants the integer 1 and leaves the boolean true Unjudged. An error field
    // without success differs by contract: kNewsReads refuses on it, kItemInterpretation takes the
    // reply as the answer, and kJsonApi finds no verdict. Where success false and ReturnSuccess -1
    // meet in an item interpretation, the -1 wins and gives SignInLost with the ReturnMsg words.
    const std::vector<Case> cases = {
        {&reply_contracts::kCommunity, R"({"result":"success","data":[]})", true, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kCommunity, R"({"result":"fail","message":"标题过长"})", false, Kind::Refused, "标题过长"},
        // A number where the words go is no message.
        {&reply_contracts::kCommunity, R"({"result":"fail","message":12345})", false, Kind::Refused, std::nullopt},
        {&reply_contracts::kCommunity, R"({"message":"成功"})", false, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kCommunity, R"({"result":1})", false, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kJsonApi, R"({"success":true,"data":{}})", true, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kJsonApi, R"({"success":false,"error":"已收藏"})", false, Kind::Refused, "已收藏"},
        {&reply_contracts::kJsonApi, R"({"success":false,"message":"服务暂停"})", false, Kind::Refused, "服务暂停"},
        {&reply_contracts::kJsonApi, R"({"success":false,"error":404})", false, Kind::Refused, std::nullopt},
        {&reply_contracts::kJsonApi, R"({"success":"true"})", false, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kJsonApi, R"({"error":"出错了"})", false, Kind::Unjudged, std::nullopt},
        // The news posts: "success" the integer 1.
        {&reply_contracts::kNewsPosts, R"({"success":1})", true, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kNewsPosts, R"({"success":0,"error":"已订阅"})", false, Kind::Refused, "已订阅"},
        {&reply_contracts::kNewsPosts, R"({"success":true})", false, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kNewsPosts, R"({"Web_Service_Status":"1"})", false, Kind::Unjudged, std::nullopt},
        // The news reads: the reply is the answer unless it carries a refusal.
        {&reply_contracts::kNewsReads, R"({"data":[]})", true, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kNewsReads, R"({"success":false,"error":"无权限"})", false, Kind::Refused, "无权限"},
        {&reply_contracts::kNewsReads, R"({"error":12345,"data":[]})", false, Kind::Refused, std::nullopt},
        {&reply_contracts::kNewsReads, R"({"ReturnSuccess":-1,"ReturnMsg":"请重新登录"})", false, Kind::SignInLost,
         "请重新登录"},
        {&reply_contracts::kNewsReads, R"({"ReturnSuccess":"x","ReturnMsg":"成功"})", false, Kind::Unjudged,
         std::nullopt},
        // The item interpretation: either form's verdict where it carries one, else the answer.
        {&reply_contracts::kItemInterpretation, R"({"XMMC":"尿酸","data":[]})", true, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kItemInterpretation, R"({"error":"暂无解读"})", true, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kItemInterpretation, R"({"ReturnSuccess":0,"ReturnMsg":"成功"})", true, Kind::Unjudged,
         std::nullopt},
        {&reply_contracts::kItemInterpretation, R"({"success":false,"ReturnSuccess":-1,"ReturnMsg":"登录已失效"})",
         false, Kind::SignInLost, "登录已失效"},
        {&reply_contracts::kItemInterpretation, R"({"ReturnSuccess":2,"ReturnMsg":12345})", false, Kind::Refused,
         std::nullopt},
        {&reply_contracts::kItemInterpretation, R"({"success":false,"error":"暂停服务"})", false, Kind::Refused,
         "暂停服务"},
        {&reply_contracts::kItemInterpretation, R"({"success":false,"message":"暂停服务"})", false, Kind::Refused,
         "暂停服务"},
        {&reply_contracts::kItemInterpretation, R"({"success":"false","data":[]})", false, Kind::Unjudged,
         std::nullopt},
        {&reply_contracts::kItemInterpretation, R"({"ReturnSuccess":"x","ReturnMsg":"成功"})", false, Kind::Unjudged,
         std::nullopt},
        {&reply_contracts::kItemInterpretation, "null", false, Kind::Unjudged, std::nullopt},
        // The platform sign-in: ReturnSuccess above 0; 0 and the operator's -1 refuse, and end
        // no sign-in (no one is signed in there).
        {&reply_contracts::kSocialSignIn, R"({"ReturnSuccess":1,"HYBH":""})", true, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kSocialSignIn, R"({"ReturnSuccess":"1"})", true, Kind::Unjudged, std::nullopt},
        {&reply_contracts::kSocialSignIn, R"({"ReturnSuccess":0,"ReturnMsg":"验证码错误"})", false, Kind::Refused,
         "验证码错误"},
        {&reply_contracts::kSocialSignIn, R"({"ReturnSuccess":-1,"ReturnMsg":"系统维护中"})", false, Kind::Refused,
         "系统维护中"},
        {&reply_contracts::kSocialSignIn, R"({"success":false,"error":"系统维护中"})", false, Kind::Unjudged,
         std::nullopt},
        {&reply_contracts::kSocialSignIn, R"(["ReturnSuccess"])", false, Kind::Unjudged, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The parsed JSON is judged directly, with no envelope to unwrap. The check after the loop
        // passes nullopt instead of a value: kEncyclopedia, which accepts an empty list because it
        // asks for no verdict, must still reject having no value at all.
        const Outcome o = outcomeOf(reply_contracts::judged(pf::Json::parse(c.json), *c.contract));
        EXPECT_EQ(o.ok, c.ok);
        if (c.ok) continue;
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.words, c.words);
    }
    // Nothing read at all is no answer under any contract.
    EXPECT_FALSE(reply_contracts::judged(std::nullopt, reply_contracts::kEncyclopedia).ok());
}

}  // namespace
