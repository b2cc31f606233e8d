#include "services/SoapReply.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "services/ServiceReply.h"
#include "services/TxtReportNetService.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

class SoapReplyTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        storeFreshKey();
    }

    TxtReportNetService& service() { return TxtReportNetService::shareTxtReportNetworkService(); }

    // The report-detail request against the loopback server answering with body.
    std::optional<ServiceResult<pf::Value>> detail(const std::string& body, int status = 200) {
        answerSoap("YHJK_BGLR.asmx", "GetReportDetial", body, status);
        std::optional<ServiceResult<pf::Value>> out;
        int calls = 0;
        service().getTxtReportDeatailWithHYBH("HY1", "R1", [&](ServiceResult<pf::Value> r) {
            ++calls;
            onMain = pf::RunLoop::main().isMainThread();
            out.emplace(std::move(r));
        });
        EXPECT_TRUE(waitFor([&] { return out.has_value(); }, 10));
        EXPECT_EQ(calls, 1);
        return out;
    }

    static std::string status(const std::string& inner) { return "<Status>" + inner + "</Status>"; }

    bool onMain = false;
};

TEST_F(SoapReplyTest, ASuccessCarriesTheResultElementOnTheMainQueue) {
    const auto r = detail(soapReply(
        "GetReportDetial", status("<ReturnSuccess>0</ReturnSuccess><ReturnMsg>好</ReturnMsg>") +
                               "<modelList><TJ_TJBG_LR_XM><XMMC>血糖</XMMC></TJ_TJBG_LR_XM></modelList>"));
    ASSERT_TRUE(r && r->ok());
    EXPECT_TRUE(onMain);
    EXPECT_EQ(r->value()->get("modelList")->get("TJ_TJBG_LR_XM")->text("XMMC"), "血糖");
    EXPECT_FALSE(r->refusal());
    EXPECT_FALSE(r->transportError());
    EXPECT_EQ(r->refusalMessage(), std::nullopt);
}

TEST_F(SoapReplyTest, AFailedExchangeIsATransportErrorWithItsHttpStatus) {
    const auto fault = detail("<soap:Fault/>", 500);
    ASSERT_TRUE(fault);
    ASSERT_TRUE(fault->transportError());
    EXPECT_EQ(fault->transportError()->httpStatus, 500);
    EXPECT_FALSE(fault->ok());

    // Nobody listening: no HTTP status at all.
    Configuration::shared().set(ConfigKey::kServiceHost, "http://127.0.0.1:1/");
    std::optional<ServiceResult<pf::Value>> closed;
    service().getTxtReportDeatailWithHYBH("HY1", "R1", [&](ServiceResult<pf::Value> r) { closed.emplace(std::move(r)); });
    ASSERT_TRUE(waitFor([&] { return closed.has_value(); }, 20));
    ASSERT_TRUE(closed->transportError());
    EXPECT_EQ(closed->transportError()->httpStatus, 0);
}

TEST_F(SoapReplyTest, TheReturnSuccessRuleDecidesBetweenValueAndRefusal) {
    using Kind = ServiceRefusal::Kind;
    struct Case {
        std::string status;
        bool ok;
        Kind kind;
        std::optional<long long> code;
        bool statusGiven;
    };
    const std::vector<Case> cases = {
        {status("<ReturnSuccess>0</ReturnSuccess>"), true, Kind::Unjudged, 0, true},
        {status("<ReturnSuccess> +0 </ReturnSuccess>"), true, Kind::Unjudged, 0, true},
        {status("<ReturnSuccess>1</ReturnSuccess><ReturnMsg>不行</ReturnMsg>"), false, Kind::Refused, 1, true},
        {status("<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>请重新登录</ReturnMsg>"), false, Kind::SignInLost, -1,
         true},
        // Not a number, a fraction, nothing: no verdict, and never a success.
        {status("<ReturnSuccess>ok</ReturnSuccess>"), false, Kind::Unjudged, std::nullopt, true},
        {status("<ReturnSuccess>0.5</ReturnSuccess>"), false, Kind::Unjudged, std::nullopt, true},
        {status("<ReturnSuccess></ReturnSuccess>"), false, Kind::Unjudged, std::nullopt, true},
        {status("<ReturnMsg>没有状态</ReturnMsg>"), false, Kind::Unjudged, std::nullopt, false},
        {"", false, Kind::Unjudged, std::nullopt, false},
        // A status beside the result element is not its status.
        {"<ReturnSuccess>0</ReturnSuccess>", false, Kind::Unjudged, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const auto r = detail(soapReply("GetReportDetial", c.status));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok(), c.ok);
        if (c.ok) continue;
        ASSERT_TRUE(r->refusal());
        EXPECT_EQ(r->refusal()->kind, c.kind);
        EXPECT_EQ(r->refusal()->returnSuccess, c.code);
        EXPECT_EQ(r->refusal()->statusGiven, c.statusGiven);
        // A refusal keeps what was read, so a caller can look further.
        EXPECT_TRUE(r->refusal()->reply.isDict() || c.status.empty());
        if (c.kind == Kind::SignInLost) storeFreshKey();  // the lost sign-in took the login key
    }
    const auto refused = detail(soapReply("GetReportDetial", status("<ReturnSuccess>3</ReturnSuccess><ReturnMsg>已删除</ReturnMsg>")));
    EXPECT_EQ(refused->refusalMessage(), "已删除");
}

TEST_F(SoapReplyTest, AMalformedOrForeignEnvelopeIsARefusalWithoutVerdict) {
    const std::string ok = status("<ReturnSuccess>0</ReturnSuccess>");
    for (const std::string& body : {
             std::string("<not xml"),
             std::string(""),
             // Another method's result.
             soapReply("GetReportList", ok),
             // No envelope around the body.
             std::string("<soap:Body><GetReportDetialResponse><GetReportDetialResult>") + ok +
                 "</GetReportDetialResult></GetReportDetialResponse></soap:Body>",
             // Two bodies make a list, not a result.
             std::string("<soap:Envelope><soap:Body/><soap:Body><GetReportDetialResponse><GetReportDetialResult>") +
                 ok + "</GetReportDetialResult></GetReportDetialResponse></soap:Body></soap:Envelope>",
         }) {
        SCOPED_TRACE(body);
        const auto r = detail(body);
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->refusal());
        EXPECT_EQ(r->refusal()->kind, ServiceRefusal::Kind::Unjudged);
        EXPECT_FALSE(r->refusal()->statusGiven);
        EXPECT_EQ(r->refusalMessage(), std::nullopt);
    }
}

TEST_F(SoapReplyTest, AReplyReaderNextToItsRequestReadsTheValueItPromises) {
    // The upload keeps its status in the result element and answers the readings' ids.
    answerSoap("WLWInterface.asmx", "XT_AddOrUpdate",
               soapReply("XT_AddOrUpdate", "<ReturnSuccess>0</ReturnSuccess><ReturnValue>7,8</ReturnValue>"));
    std::optional<ServiceResult<std::optional<std::string>>> ids;
    service().addBloodSugarItemWithHYBH("HY1", "0", "0", {BloodSugarModel()},
                                        [&](ServiceResult<std::optional<std::string>> r) { ids.emplace(std::move(r)); });
    ASSERT_TRUE(waitFor([&] { return ids.has_value(); }, 10));
    ASSERT_TRUE(ids->ok());
    EXPECT_EQ(*ids->value(), "7,8");

    answerSoap("WLWInterface.asmx", "XT_AddOrUpdate",
               soapReply("XT_AddOrUpdate", "<ReturnSuccess>2</ReturnSuccess><ReturnMsg>重复</ReturnMsg>"));
    ids.reset();
    service().addBloodSugarItemWithHYBH("HY1", "0", "0", {BloodSugarModel()},
                                        [&](ServiceResult<std::optional<std::string>> r) { ids.emplace(std::move(r)); });
    ASSERT_TRUE(waitFor([&] { return ids.has_value(); }, 10));
    EXPECT_TRUE(ids->refusedAs(ServiceRefusal::Kind::Refused));
    EXPECT_EQ(ids->refusalMessage(), "重复");
}

TEST_F(SoapReplyTest, AListWithABadRowIsReadAndMarked) {
    answerSoap("YHJK_BGLR.asmx", "GetMemberList",
               soapReply("GetMemberList", status("<ReturnSuccess>0</ReturnSuccess>") +
                                              "<MemberList><HY_JTCY><CYBH>1</CYBH></HY_JTCY><HY_JTCY><CYBH>\x01"
                                              "</CYBH></HY_JTCY></MemberList>"));
    std::optional<ServiceResult<MemberList>> list;
    service().memberListWithHYBH("HY1", [&](ServiceResult<MemberList> r) { list.emplace(std::move(r)); });
    ASSERT_TRUE(waitFor([&] { return list.has_value(); }, 10));
    ASSERT_TRUE(list->ok());
    ASSERT_EQ(list->value()->members.size(), 1u);
    EXPECT_EQ(list->value()->members[0].CYBH, "1");
    EXPECT_TRUE(list->value()->rowsLeftOut);
}

TEST_F(SoapReplyTest, TheReadingAndReportListsReachTheirCallersRead) {
    // A reading list: its readings filed under the numbers it was asked with.
    answerSoap("WLWInterface.asmx", "XY_GetList",
               soapReply("XY_GetList", status("<ReturnSuccess>0</ReturnSuccess>") +
                                           "<LS><WLW_SBCL_XY><XYPID>5</XYPID><SSY>120</SSY></WLW_SBCL_XY></LS>"));
    std::optional<ServiceResult<ReadingListReply<BloodpressureModel>>> readings;
    service().checkBloodPressureDataWithHYBH("HY1", "0", "0", "", "", "1", "1", "0",
                                             [&](ServiceResult<ReadingListReply<BloodpressureModel>> r) {
                                                 onMain = pf::RunLoop::main().isMainThread();
                                                 readings.emplace(std::move(r));
                                             });
    ASSERT_TRUE(waitFor([&] { return readings.has_value(); }, 10));
    EXPECT_TRUE(onMain);
    ASSERT_TRUE(readings->value());
    const BloodpressureModel* first = readings->value()->first();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->systolic(), "120");
    EXPECT_EQ(first->userID(), "HY1");
    EXPECT_EQ(first->personID(), "0");

    answerSoap("WLWInterface.asmx", "XT_GetList",
               soapReply("XT_GetList", status("<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>请重新登录</ReturnMsg>")));
    std::optional<ServiceResult<ReadingListReply<BloodSugarModel>>> refused;
    service().checkBloodSugarDataWithHYBH(
        "HY1", "CY1", "1", "", "", "1", "1", "0",
        [&](ServiceResult<ReadingListReply<BloodSugarModel>> r) { refused.emplace(std::move(r)); });
    ASSERT_TRUE(waitFor([&] { return refused.has_value(); }, 10));
    EXPECT_TRUE(refused->refusedAs(ServiceRefusal::Kind::SignInLost));
    EXPECT_EQ(refused->refusalMessage(), "请重新登录");
    storeFreshKey();  // the lost sign-in took the login key with it

    // A report list: a record XML cannot carry is left out and the list marked; a refusal
    // keeps its message.
    std::optional<ServiceResult<pf::Value>> reports;
    auto askReports = [&] {
        reports.reset();
        service().Personal_Get_ReportList_WithHYBH("HY1", "0", "HY1",
                                                   [&](ServiceResult<pf::Value> r) { reports.emplace(std::move(r)); });
        return waitFor([&] { return reports.has_value(); }, 10);
    };
    answerSoap("YHJK_BGLR.asmx", "GetReportList",
               soapReply("GetReportList", status("<ReturnSuccess>0</ReturnSuccess>") +
                                              "<ListRepTJ><RepInfo><BGBH>B1</BGBH></RepInfo><RepInfo><BGBH>\x01"
                                              "</BGBH></RepInfo></ListRepTJ>"));
    ASSERT_TRUE(askReports());
    ASSERT_TRUE(reports->value());
    EXPECT_EQ(reports->value()->get("ListRepTJ")->get("RepInfo")->text("BGBH"), "B1");
    EXPECT_TRUE(ServiceReply::hasRowsLeftOut(*reports->value()));

    answerSoap("YHJK_BGLR.asmx", "GetReportList",
               soapReply("GetReportList", status("<ReturnSuccess>1</ReturnSuccess><ReturnMsg>查询失败</ReturnMsg>")));
    ASSERT_TRUE(askReports());
    EXPECT_TRUE(reports->refusedAs(ServiceRefusal::Kind::Refused));
    EXPECT_EQ(reports->refusalMessage(), "查询失败");
}

TEST_F(SoapReplyTest, TheBlockingClientsStatusReadsIntoTheSameResult) {
    using Kind = ServiceRefusal::Kind;
    auto reply = [](const char* status) {
        pf::Dict d;
        if (status) d.set("Web_Service_Status", status);
        d.set("Status", pf::Value(pf::Dict{{"ReturnSuccess", pf::Value("-1")}, {"ReturnMsg", pf::Value("账号异常")}}));
        return pf::Array{pf::Value(std::move(d))};
    };
    EXPECT_TRUE(SoapReply::blocking(reply("4")).ok());
    EXPECT_TRUE(SoapReply::blocking(reply("1")).transportError());
    EXPECT_TRUE(SoapReply::blocking(reply("2")).transportError());
    const auto refused = SoapReply::blocking(reply("3"), "Status");
    ASSERT_TRUE(refused.refusedAs(Kind::Refused));
    EXPECT_EQ(refused.refusalMessage(), "账号异常");
    EXPECT_EQ(refused.refusal()->reply.text("Web_Service_Status"), "3");
    // Without a verdict: no status, an unknown one, no reply at all.
    EXPECT_TRUE(SoapReply::blocking(reply(nullptr)).refusedAs(Kind::Unjudged));
    EXPECT_TRUE(SoapReply::blocking(reply("5")).refusedAs(Kind::Unjudged));
    EXPECT_TRUE(SoapReply::blocking(pf::Array{}).refusedAs(Kind::Unjudged));
}

}  // namespace

TEST_F(SoapReplyTest, AReplyThatNeedNotCarryAStatusIsRefusedByOneItCarries) {
    using Kind = ServiceRefusal::Kind;
    const std::string rows = "<List><Row><MC>甲</MC></Row></List>";
    const struct {
        std::string status;
        bool ok;
        Kind kind;
        std::optional<std::string> message;
    } cases[] = {
        {"", true, Kind::Unjudged, std::nullopt},
        {status("<ReturnSuccess>0</ReturnSuccess>"), true, Kind::Unjudged, std::nullopt},
        {status("<ReturnSuccess>1</ReturnSuccess><ReturnMsg>查询失败</ReturnMsg>"), false, Kind::Refused, "查询失败"},
        {status("<ReturnSuccess>-1</ReturnSuccess>"), false, Kind::SignInLost, std::nullopt},
        // Words without a verdict are no refusal's words.
        {status("<ReturnMsg>没有结果</ReturnMsg>"), false, Kind::Unjudged, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string body = soapReply("GetList", c.status + rows);
        const auto r = SoapReply::judge(SoapReply::resultOf(pf::Bytes(body.begin(), body.end()), "GetList"),
                                      reply_contracts::kOperatorCarried);
        EXPECT_EQ(r.ok(), c.ok);
        if (c.ok) {
            EXPECT_NE(r.value()->get("List"), nullptr);
            continue;
        }
        ASSERT_TRUE(r.refusal());
        EXPECT_EQ(r.refusal()->kind, c.kind);
        EXPECT_EQ(r.refusalMessage(), c.message);
    }
    const auto unreadable = SoapReply::judge(std::nullopt, reply_contracts::kOperatorCarried);
    ASSERT_TRUE(unreadable.refusal());
    EXPECT_EQ(unreadable.refusal()->kind, Kind::Unjudged);
}
