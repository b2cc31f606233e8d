/*
 * Picks, from the row's kind, one server request and one local removal, and lets the removal run
 * only after the request succeeded. Demo rows and rows whose YYJKDZ is "qin" leave early, before
 * any request is built. Typed-in, photographed and hospital deletions have their result in hand
 * before deleteReport returns; lab sheets, medical records and prescriptions finish later, through
 * the callback judgedThen builds. Either way judge turns the result into the pair that done
 * receives.
 */
#include "reports/archive/ReportDeleter.h"

#include "screens/BasesViewController.h"
#include "platform/core/Text.h"
#include "reports/archive/DemoReports.h"
#include "records/HandleHRSQL.h"
#include "records/PhysicalReportManager.h"
#include "reports/archive/ArchiveCalls.h"
#include "reports/archive/ReportKinds.h"
#include "reports/archive/ReportHomeModel.h"
#include "services/SoapEnvelope.h"

namespace {

const char* const kDeleteNetworkTrouble = BaseScreen::kNetworkFailureMild;

using archive_calls::Deleted;

// A deletion's outcome as the member is told it.
std::pair<bool, std::string> judge(const ServiceResult<Deleted>& result) {
    if (result) return {true, ""};
    // Tested before the general failure, so a broken connection gets the fixed network text and
    // only other failures take their text from the result.
    if (result.transportError()) return {false, kDeleteNetworkTrouble};
    return {false, result.failureText("删除失败")};
}

// The callback of an asynchronous deletion: on success runs the local step, then done.
ServiceCallback<Deleted> judgedThen(std::function<void()> local, ReportDeleter::Done done) {
    // Both functions are moved into the callback, which may run after deleteReport has returned
    // and its locals are gone.
    return [local = std::move(local), done = std::move(done)](ServiceResult<Deleted> result) {
        auto [ok, reason] = judge(result);
        // The local step comes before done, so a done that reads the store again no longer finds
        // the row.
        if (ok) local();
        done(ok, reason);
    };
}

// The local removals take a list of hospital and report number pairs; this makes a list of one. A
// text the row lacks goes in as "", so both keys are present.
pf::Array onePair(const ReportHomeRow& row) {
    pf::Dict pair;
    pair.set("YYBH", row.string("YYBH"));
    pair.set("BGBH", row.string("BGBH"));
    return pf::Array{pf::Value(std::move(pair))};
}

}  // namespace

void ReportDeleter::deleteReport(const ReportHomeRow& row, const std::optional<std::string>& account, Done done) {
    const ReportKind& kindRow = ReportKinds::of(row.text("YLZD4"));
    const std::string number = row.string("BGBH");
    auto localByNumber = [number, account] {
        HandleHRSQL::delete_SingleReport_WithBGBH(number);
        PhysicalReportManager::sharedManager().deletePhysicalReportInfoWithBGBH(number, account);
    };
    // onePair runs here, not when the closure is called: the closure holds copies and stays valid
    // if the row is gone when the reply comes.
    auto localByPair = [pair = onePair(row), account] { HandleHRSQL::deleteLocalOverdueHReportUseHYBH(account, pair, ""); };

    // The demo archive is the phone's own: nothing is sent.
    if (DemoReports::isDemoRow(row)) {
        // Checked ahead of the kind, since a demo row may carry the kind of a hospital report and
        // would otherwise be sent to the server.
        DemoReports::deleteRow(row);
        return done(true, "");
    }
    if (row.text("YYJKDZ") == "qin") {
        localByNumber();
        return done(true, "");
    }
    const ReportDeletion deletion = kindRow.deletion;
    if (deletion == ReportDeletion::TypedIn || deletion == ReportDeletion::Photo) {
        // The request takes the day alone: "2023-05-06 08:30:00" is cut to "2023-05-06".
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
        auto [ok, reason] = judge(archive_calls::deleteTypedReport(model, std::string(kindRow.deletedAs), number));
        if (ok) localByNumber();
        return done(ok, reason);
    }
    // done is moved into the callback in this branch and the next two, so each must return at
    // once; code running on would call an emptied function.
    if (deletion == ReportDeletion::LabSheet)
        return archive_calls::deleteLabSheet(account, row.string("YYBH"), row.string("DABH"), row.string("CXMM"),
                                             judgedThen(localByPair, std::move(done)));
    if (deletion == ReportDeletion::MedicalRecord)
        return archive_calls::deleteMedicalRecord(account, row.string("DABH"), judgedThen(localByPair, std::move(done)));
    if (deletion == ReportDeletion::Prescription)
        return archive_calls::deletePrescription(account, number, judgedThen(localByPair, std::move(done)));
    // Hospital exam reports, gene reports and any other hospital kind.
    const std::string service = row.string("YYJKDZ");
    // All three conditions must hold. A row with BGZSF "Y" but YYJKDZ "(null)" names no service to
    // ask and takes the ordinary hospital deletion below.
    if (row.text("BGZSF") == "Y" && !service.empty() && service != "(null)") {
        auto [ok, reason] = judge(archive_calls::deleteOutsideReport(account, row.string("YYBH"), number, service));
        if (ok)
            HandleHRSQL::deleteLocal_HealthRepor__In_Third_Services__OverdueHReportUseHYBH(account, "Y", onePair(row),
                                                                                          "");
        return done(ok, reason);
    }
    auto [ok, reason] = judge(
        archive_calls::deleteHospitalReport(account, row.string("YYBH"), number, row.string("DABH")));
    if (ok) localByPair();
    done(ok, reason);
}
