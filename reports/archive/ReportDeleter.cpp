#include "reports/archive/ReportDeleter.h"

#include <memory>

#include "screens/BasesViewController.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "reports/archive/DemoReports.h"
#include "reports/archive/HandleHRSQL.h"
#include "reports/archive/PhysicalReportManager.h"
#include "reports/archive/ReportRow.h"
#include "reports/clinical/HealthNetworkService.h"
#include "services/ClientXMLObject.h"
#include "services/JSONParser.h"
#include "services/LoginParameter.h"
#include "services/ServiceReply.h"
#include "services/SoapEnvelope.h"
#include "services/TxtReportNetService.h"

namespace {

using report_row::text;
const char* const kNetworkTrouble = BaseScreen::kNetworkFailureMild;

// The first element holding a ReturnSuccess, anywhere in a parsed reply.
const pf::Value* findStatus(const pf::Value& v, int depth = 0) {
    if (depth > 12) return nullptr;
    if (const pf::Dict* d = v.dict()) {
        if (d->contains("ReturnSuccess")) return &v;
        for (const auto& [key, child] : *d)
            if (const pf::Value* found = findStatus(child, depth + 1)) return found;
    } else if (const pf::Array* a = v.array()) {
        for (const pf::Value& child : *a)
            if (const pf::Value* found = findStatus(child, depth + 1)) return found;
    }
    return nullptr;
}

// The asynchronous services' replies: success only with an explicit ReturnSuccess 0.
std::pair<bool, std::string> judge(const pf::Bytes& data) {
    auto doc = pf::XmlDictionary::dictionaryFromXml(data);
    const pf::Value* status = doc ? findStatus(*doc) : nullptr;
    if (!status) return {false, "删除失败"};
    if (ServiceReply::isSuccess(status)) return {true, ""};
    return {false, ServiceReply::message(status).value_or("删除失败")};
}

// Sends through an asynchronous service; on success runs the local step, then done.
template <class Send>
void sendAsync(Send send, std::function<void()> local, ReportDeleter::Done done) {
    auto shared = std::make_shared<ReportDeleter::Done>(std::move(done));
    send([shared, local](const pf::HttpResponse&, const pf::Bytes& data) {
            auto [ok, reason] = judge(data);
            if (ok) local();
            (*shared)(ok, reason);
        },
        [shared](const pf::HttpError&, const pf::HttpResponse*) { (*shared)(false, kNetworkTrouble); });
}

// The blocking client's judged reply.
std::pair<bool, std::string> judgeBlocking(const pf::Value& reply) {
    const std::string status = reply.text("Web_Service_Status").value_or("");
    const pf::Value* judged = findStatus(reply);
    // Success needs the server's explicit word; a reply without a status is a failure.
    if (status == "4") {
        if (judged && ServiceReply::isSuccess(judged)) return {true, ""};
        return {false, "删除失败"};
    }
    if (status == "3") return {false, (judged ? ServiceReply::message(judged) : std::nullopt).value_or("删除失败")};
    return {false, kNetworkTrouble};
}

pf::Array onePair(const pf::Dict& row) {
    pf::Dict pair;
    pair.set("YYBH", text(row, "YYBH"));
    pair.set("BGBH", text(row, "BGBH"));
    return pf::Array{pf::Value(std::move(pair))};
}

}  // namespace

void ReportDeleter::deleteReport(const pf::Dict& row, const std::optional<std::string>& account, Done done) {
    const std::string kind = text(row, "YLZD4");
    const std::string number = text(row, "BGBH");
    auto localByNumber = [number, account] {
        HandleHRSQL::delete_SingleReport_WithBGBH(number);
        PhysicalReportManager::sharedManager().deletePhysicalReportInfoWithBGBH(number, account);
    };
    auto localByPair = [row, account] { HandleHRSQL::deleteLocalOverdueHReportUseHYBH(account, onePair(row), ""); };

    // The demo archive is the phone's own: nothing is sent.
    if (DemoReports::isDemoRow(row)) {
        DemoReports::deleteRow(row);
        return done(true, "");
    }
    if (text(row, "YYJKDZ") == "qin") {
        localByNumber();
        return done(true, "");
    }
    if (report_row::isTypedInKind(kind) || kind == "图片报告") {
        const std::string date = text(row, "TJRQ");
        const XmlFragment model = XmlFragment::element(
            "model", XmlFragment::element("TJPH", number) +
                         XmlFragment::element("TJRQ", pf::Text::utf16SubstringTo(date, 10)) +
                         XmlFragment::element("TJYY", text(row, "TJDW")) +
                         XmlFragment::integer("TJNL", pf::Text::integerValue(text(row, "NL"))) +
                         XmlFragment::element("CYBH", text(row, "CYBH")) +
                         XmlFragment::element("LB", kind == "图片报告" ? "图片" : "录入") +
                         XmlFragment::element("SM", ""));
        // The service tells photographed reports and typed-in lab sheets apart; every other
        // typed-in kind is deleted as a typed-in exam report.
        const std::string requestKind = kind == "图片报告" || kind == "化验单" ? kind : "体检报告";
        pf::Array* result = ClientXMLObject::clientxmlObject().Personal_Delete_ReportWithModel(model, requestKind,
                                                                                               number);
        auto [ok, reason] = judgeBlocking(result && !result->empty() ? (*result)[0] : pf::Value());
        if (ok) localByNumber();
        return done(ok, reason);
    }
    if (kind == "检验单") {
        return sendAsync(
            [&](TxtReportNetService::Success s, TxtReportNetService::Failure f) {
                TxtReportNetService::shareTxtReportNetworkService().deleteChemicalWithHYBH(
                    account, text(row, "YYBH"), text(row, "DABH"), text(row, "CXMM"), std::move(s), std::move(f));
            },
            localByPair, std::move(done));
    }
    if (kind == "电子病历") {
        return sendAsync(
            [&](TxtReportNetService::Success s, TxtReportNetService::Failure f) {
                HealthNetworkService::shareHealthNetworkService().deleteDZBLWithHYBH(account, text(row, "DABH"), "",
                                                                                     std::move(s), std::move(f));
            },
            localByPair, std::move(done));
    }
    if (kind == "门诊处方") {
        return sendAsync(
            [&](TxtReportNetService::Success s, TxtReportNetService::Failure f) {
                HealthNetworkService::shareHealthNetworkService().deleteCFXXByHYBH(account, number, std::move(s),
                                                                                   std::move(f));
            },
            localByPair, std::move(done));
    }
    // Hospital exam reports, gene reports and any other hospital kind.
    const std::string service = text(row, "YYJKDZ");
    if (text(row, "BGZSF") == "Y" && !service.empty() && service != "(null)") {
        const pf::Value answer(JSONParser::jsonParser().deleteHealthRepor__In_Third_Services__WithHYBH(
            account, text(row, "YYBH"), number, service));
        const std::string status = answer.text("Web_Service_Status").value_or("");
        const pf::Value* success = answer.get("success");
        if (status == "3" && success && success->boolValue()) {
            HandleHRSQL::deleteLocal_HealthRepor__In_Third_Services__OverdueHReportUseHYBH(account, "Y", onePair(row),
                                                                                          "");
            return done(true, "");
        }
        return done(false, status == "1" ? kNetworkTrouble : answer.text("error").value_or("删除失败"));
    }
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("DeleteReport");
    pf::Array& result = ClientXMLObject::clientxmlObject().deleteHealthReport__NewMethod__WithGUID(
        auth[0], auth[1], auth[2], auth[3], account, text(row, "YYBH"), number, text(row, "DABH"));
    auto [ok, reason] = judgeBlocking(result.empty() ? pf::Value() : result[0]);
    if (ok) localByPair();
    done(ok, reason);
}
