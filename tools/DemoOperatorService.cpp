#include "tools/DemoOperatorService.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "foundation/Configuration.h"
#include "foundation/SafeFileName.h"
#include "monitoring/DemoReadings.h"
#include "platform/core/AppHome.h"
#include "tools/OperatorReplies.h"
#include "tools/ReadingDemoReplies.h"

namespace ops = operator_replies;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

pf::test::LoopbackAnswer reply(const char* type, std::string body) { return {200, type, std::move(body), {}, 0}; }
pf::test::LoopbackAnswer xml(std::string body) { return reply("text/xml; charset=utf-8", std::move(body)); }

// The sample report list of a member, when the resources hold one. The member number
// comes from the request, so the file name is made safe and kept inside the folder.
std::optional<std::string> demoReportList(const std::string& member) {
    if (member.empty()) return std::nullopt;
    auto path = SafeFileName::pathInFolder(pf::AppHome::resources() / "demo", "GetReportList-" + member + ".xml");
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

DemoOperatorService::DemoOperatorService() { server_.setFallback(&DemoOperatorService::answer); }

DemoOperatorService::~DemoOperatorService() = default;

void DemoOperatorService::configure() const {
    auto& c = Configuration::shared();
    c.set(ConfigKey::kServiceHost, server_.baseUrl());
    c.set(ConfigKey::kApiHost, server_.baseUrl());
    c.set(ConfigKey::kUpdateHost, server_.baseUrl());
    c.set(ConfigKey::kServiceNamespace, ops::kSoapNamespace);
    c.set(ConfigKey::kOperatorHosts, "127.0.0.1:" + std::to_string(server_.port()));
}

std::optional<pf::test::LoopbackAnswer> DemoOperatorService::answer(const pf::test::RecordedRequest& r) {
    if (auto reading = reading_demo::answer(r)) return reading;
    const std::string action = r.header("SOAPAction").value_or("");
    const std::string method = action.substr(action.rfind('/') == std::string::npos ? 0 : action.rfind('/') + 1);
    const std::string body = r.bodyText();
    auto is = [&](const char* m) { return method == m || method == std::string(m) + "\""; };

    if (endsWith(r.path, "/apk/iphoneyhnl.xml")) return reply("text/xml", ops::versionFile());
    // The latest messages of the report home, asked of the API host as ".../List/?query".
    if (endsWith(r.path, "/MobilePush/List/") || endsWith(r.path, "/MobilePush/List"))
        return reply("application/json", ops::reportMessages());
    if (endsWith(r.path, "/apiGene/History/HistoryList/") || endsWith(r.path, "/apiGene/History/HistoryList"))
        return reply("application/json", ops::healthTips());
    if (endsWith(r.path, "/InterFace/WebService/WebApi.aspx") && r.queryItem("type") == "26")
        return reply("application/json", ops::coverDoctors());
    if (endsWith(r.path, "/InterFace/WebService/Api.aspx"))
        return reply("application/json", ops::socialSignIn());
    if (endsWith(r.path, "Authentication.asmx") && is("Login")) return xml(ops::loginKey());
    if (endsWith(r.path, "Consultant.asmx")) {
        if (is("ConsultantLogin")) {
            const bool right = DemoReadings::requestField(body, "SJHM") == ops::kMobile &&
                               DemoReadings::requestField(body, "HYMM") == ops::kPassword;
            return xml(right ? ops::signIn() : ops::signInRefused("手机号或密码错误"));
        }
        if (is("IsRegisterByMobile"))
            return xml(ops::registered(DemoReadings::requestField(body, "SJHM") == ops::kMobile));
        if (is("GetVerifyCode")) return xml(ops::verifyCodeSent());
        if (is("VerifyCode")) return xml(ops::verifyCodeAccepted());
    }
    if (endsWith(r.path, "YHJK_BGLR.asmx")) {
        if (is("GetMemberList")) return xml(ops::family());
        if (is("GetReportList")) {
            const std::string member = DemoReadings::requestField(body, "CYBH");
            if (member == "1001") return xml(ops::holderReports());
            // The other members' archives are sample replies among the resources.
            if (auto sample = demoReportList(member)) return xml(*sample);
            return xml(ops::soap("GetReportList", ops::status(0, "成功")));
        }
    }
    if (endsWith(r.path, "WLWInterface.asmx")) {
        if (auto readings = DemoReadings::answer(is("XT_GetList") ? "XT_GetList" : is("XY_GetList") ? "XY_GetList"
                                                 : is("XT_AddOrUpdate") ? "XT_AddOrUpdate"
                                                 : is("XY_AddOrUpdate") ? "XY_AddOrUpdate" : method, body)) {
            return xml(*readings);
        }
    }
    return std::nullopt;
}
