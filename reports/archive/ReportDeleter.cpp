#include "reports/archive/ReportDeleter.h"


#include "screens/BasesViewController.h"
#include "platform/core/Text.h"
#include "reports/archive/DemoReports.h"
#include "records/HandleHRSQL.h"
#include "records/PhysicalReportManager.h"
#include "reports/archive/ArchiveCalls.h"
#include "reports/archive/ReportKinds.h"
#include "reports/archive/ReportHomeModel.h"
#include "services/ClientXMLObject.h"
#include "services/HealthNetworkService.h"
#include "services/LoginParameter.h"
#include "services/ServiceReply.h"
#include "services/SoapEnvelope.h"
#include "services/SoapReply.h"
#include "services/TxtReportNetService.h"

namespace {

const char* const kDeleteNetworkTrouble = BaseScreen::kNetworkFailureMild;

using archive_calls::Deleted;

// The asynchronous services' replies: success only with an explicit ReturnSuccess 0,
// wherever the reply keeps it.
std::pair<bool, std::string> judge(const ServiceResult<Deleted>& result) {
    if (result) return {true, ""};
    if (result.transportError()) return {false, kDeleteNetworkTrouble};
    return {false, result.failureText("删除失败")};
}

// Sends through an asynchronous service, whose reply keeps its status anywhere; on success
// runs the local step, then done.
template <class Send>
void sendAsync(Send send, std::function<void()> local, ReportDeleter::Done done) {
    ServiceCallback<Deleted> judged = [local, done = std::move(done)](ServiceResult<Deleted> result) {
        auto [ok, reason] = judge(result);
        if (ok) local();
        done(ok, reason);
    };
    send(readingInto(std::move(judged), [](const pf::Value&) { return Deleted{}; }));
}

// The blocking client's judged reply.
std::pair<bool, std::string> judgeBlocking(const pf::Array* result) {
    const auto judged = SoapReply::blocking(result ? *result : pf::Array());
    // Success needs the server's explicit word; a reply without a status is a failure.
    if (const pf::Value* reply = judged.value()) {
        if (SoapReply::judge(*reply, SoapReply::StatusAt::Anywhere)) return {true, ""};
        return {false, "删除失败"};
    }
    if (judged.refusedAs(ServiceRefusal::Kind::Refused)) {
        const pf::Value* status = SoapReply::statusOf(judged.refusal()->reply, SoapReply::StatusAt::Anywhere);
        return {false, (status ? ServiceReply::message(status) : std::nullopt).value_or("删除失败")};
    }
    return {false, kDeleteNetworkTrouble};
}

pf::Array onePair(const ReportHomeRow& row) {
    pf::Dict pair;
    pair.set("YYBH", row.string("YYBH"));
    pair.set("BGBH", row.string("BGBH"));
    return pf::Array{pf::Value(std::move(pair))};
}

}  // namespace

void ReportDeleter::deleteReport(const ReportHomeRow& row, const std::optional<std::string>& account, Done done) {
    const std::string kind = row.string("YLZD4");
    const ReportKind& kindRow = ReportKinds::of(kind);
    const std::string number = row.string("BGBH");
    auto localByNumber = [number, account] {
        HandleHRSQL::delete_SingleReport_WithBGBH(number);
        PhysicalReportManager::sharedManager().deletePhysicalReportInfoWithBGBH(number, account);
    };
    auto localByPair = [pair = onePair(row), account] { HandleHRSQL::deleteLocalOverdueHReportUseHYBH(account, pair, ""); };

    // The demo archive is the phone's own: nothing is sent.
    if (DemoReports::isDemoRow(row)) {
        DemoReports::deleteRow(row);
        return done(true, "");
    }
    if (row.text("YYJKDZ") == "qin") {
        localByNumber();
        return done(true, "");
    }
    const ReportDeletion deletion = kindRow.deletion;
    if (deletion == ReportDeletion::TypedIn || deletion == ReportDeletion::Photo) {
        const std::string date = row.string("TJRQ");
        const XmlFragment model = XmlFragment::element(
            "model", XmlFragment::element("TJPH", number) +
                         XmlFragment::element("TJRQ", pf::Text::utf16SubstringTo(date, 10)) +
                         XmlFragment::element("TJYY", row.string("TJDW")) +
                         XmlFragment::integer("TJNL", pf::Text::integerValue(row.text("NL"))) +
                         XmlFragment::element("CYBH", row.string("CYBH")) +
                         XmlFragment::element("LB", deletion == ReportDeletion::Photo ? "图片" : "录入") +
                         XmlFragment::element("SM", ""));
        // The service tells photographed reports and typed-in lab sheets apart; every other
        // typed-in kind is deleted as a typed-in exam report.
        pf::Array* result = ClientXMLObject::clientxmlObject().Personal_Delete_ReportWithModel(
            model, std::string(kindRow.deletedAs), number);
        auto [ok, reason] = judgeBlocking(result);
        if (ok) localByNumber();
        return done(ok, reason);
    }
    if (deletion == ReportDeletion::LabSheet) {
        return sendAsync(
            [&](ServiceCallback<pf::Value> read) {
                TxtReportNetService::shareTxtReportNetworkService().deleteChemicalWithHYBH(
                    account, row.string("YYBH"), row.string("DABH"), row.string("CXMM"), std::move(read));
            },
            localByPair, std::move(done));
    }
    if (deletion == ReportDeletion::MedicalRecord) {
        return sendAsync(
            [&](ServiceCallback<pf::Value> done) {
                HealthNetworkService::shareHealthNetworkService().deleteDZBLWithHYBH(account, row.string("DABH"), "",
                                                                                     std::move(done));
            },
            localByPair, std::move(done));
    }
    if (deletion == ReportDeletion::Prescription) {
        return sendAsync(
            [&](ServiceCallback<pf::Value> done) {
                HealthNetworkService::shareHealthNetworkService().deleteCFXXByHYBH(account, number, std::move(done));
            },
            localByPair, std::move(done));
    }
    // Hospital exam reports, gene reports and any other hospital kind.
    const std::string service = row.string("YYJKDZ");
    if (row.text("BGZSF") == "Y" && !service.empty() && service != "(null)") {
        auto [ok, reason] = judge(archive_calls::deleteOutsideReport(account, row.string("YYBH"), number, service));
        if (ok)
            HandleHRSQL::deleteLocal_HealthRepor__In_Third_Services__OverdueHReportUseHYBH(account, "Y", onePair(row),
                                                                                          "");
        return done(ok, reason);
    }
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("DeleteReport");
    pf::Array& result = ClientXMLObject::clientxmlObject().deleteHealthReport__NewMethod__WithGUID(
        auth[0], auth[1], auth[2], auth[3], account, row.string("YYBH"), number, row.string("DABH"));
    auto [ok, reason] = judgeBlocking(&result);
    if (ok) localByPair();
    done(ok, reason);
}
