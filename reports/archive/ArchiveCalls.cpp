/*
 * Sends the report home's requests and turns their replies into typed results. Each request
 * function passes its keys to a service client and leaves the answer to a reader: the callback
 * ones wrap a reader around `done` with readingInto, while the blocking ones hand the client's
 * answer to a reader and return what it says. The readers keep no state and work from their
 * arguments alone, so they can be run on a reply without a request.
 */
#include "reports/archive/ArchiveCalls.h"

#include <utility>

#include "foundation/KeyValueFiller.h"
#include "screens/ReportFinding.h"
#include "services/ClientXMLObject.h"
#include "services/HealthNetworkService.h"
#include "services/JSONParser.h"
#include "services/LoginParameter.h"
#include "services/NewsListNetWorkService.h"
#include "services/ServiceReply.h"
#include "services/SoapReply.h"
#include "services/TxtReportNetService.h"

namespace archive_calls {


namespace {

// A message of a history list as the message rows show it.
struct MessageHead {
    Text n_title, n_content, time, n_extras_YS, n_extras_WZ, readed;
    // KeyValueFiller gets at the members through this list, which pairs each with the reply key it
    // is read from. A member added above needs its own entry here, or it stays empty.
    template <class Fill>
    void fields(const Fill& fill) {
        fill("n_title", n_title); fill("n_content", n_content); fill("time", time);
        fill("n_extras_YS", n_extras_YS); fill("n_extras_WZ", n_extras_WZ); fill("readed", readed);
    }
};

NewsListNetWorkService& service() { return NewsListNetWorkService::shareNewsListNetWorkService(); }

// What a hospital service's answer says beside the client's status.
struct OutsideAnswer {
    // False until the answer says otherwise, so an answer without the key counts as not deleted.
    bool success = false;
    Text error;
    template <class Fill>
    void fields(const Fill& fill) { fill("success", success); fill("error", error); }
};

}  // namespace

ServiceResult<std::optional<CoverDoctors>> readCoverDoctors(const pf::Value& reply) {
    // Judged first: the doctors of a refused reply, or of one without its verdict, are no
    // answer and are never shown.
    const ReplyVerdict verdict = reply_contracts::verdictOf(reply, reply_contracts::kConsultationApi);
    if (verdict.kind != ReplyVerdict::Kind::Success) return reply_contracts::refusalOf(verdict, reply);
    const pf::Value* list = reply.get("ResultList");
    // Each step passes a null on, so a reply lacking ResultList, its first entry or YSList ends at
    // the empty optional below instead of failing.
    const pf::Value* first = list ? list->at(0) : nullptr;
    const pf::Value* doctors = first ? first->get("YSList") : nullptr;
    // An empty YSList still enters this branch and gives an engaged optional with no doctors. That
    // differs from the empty optional of a missing list, which leaves the strip unchanged.
    if (const pf::Array* items = doctors ? doctors->array() : nullptr) {
        CoverDoctors read;
        read.reserve(items->size());
        for (const pf::Value& item : *items) read.push_back(QRBDoctorQuestionModel::fromListItem(item, false));
        return std::optional<CoverDoctors>(std::move(read));
    }
    // A success without its list leaves the strip as it is.
    return std::optional<CoverDoctors>();
}

void coverDoctors(const Text& HYBH, const Text& hospitals, ServiceCallback<std::optional<CoverDoctors>> done) {
    service().coverpageDoctorListWithHYBH(HYBH, hospitals, readingInto(std::move(done), readCoverDoctors));
}

ServiceResult<std::optional<QRBHistoryObject>> readNewestMessage(const pf::Value& reply, bool withReadFlag) {
    // An "error" found in the reply outweighs a "List" beside it: the list is then not even looked
    // up, and the reply ends as a refusal.
    const pf::Value* list = !reply.get("error") ? reply.get("List") : nullptr;
    if (!list || !list->isArray()) return ServiceRefusal::refused(reply.text("error"), reply);
    const pf::Value* newest = list->at(0);
    // The list came but holds no entry, which is a success with nothing to show, unlike the
    // missing list refused above.
    if (!newest) return std::optional<QRBHistoryObject>();
    const auto head = KeyValueFiller::fill<MessageHead>(*newest);
    // The values are matched by position, so their order has to follow the members of
    // QRBHistoryObject. The flag is dropped here when it was not asked for, even if the reply
    // carried one.
    QRBHistoryObject item{head.n_title, head.n_content, head.time, head.n_extras_YS, head.n_extras_WZ,
                          withReadFlag ? head.readed : std::nullopt, {}};
    return std::optional<QRBHistoryObject>(std::move(item));
}

void newestMessage(const Text& HYBH, const Text& mobile, const Text& rand, const Text& GUID, const Text& address,
                   const Text& memberKey, bool withReadFlag, ServiceCallback<std::optional<QRBHistoryObject>> done) {
    // The lambda holds withReadFlag by value because the callback may run after this function has
    // returned.
    service().getHistoryMessageWithHYBH(
        HYBH, mobile, rand, 1, GUID, address, memberKey,
        readingInto(std::move(done), [withReadFlag](const pf::Value& reply) { return readNewestMessage(reply, withReadFlag); }));
}

ServiceResult<Deleted> readOutsideDeletion(const pf::Value& answer) {
    const std::string status = report_finding::status(answer);
    // Has to come before the fill: without a reply there are no "success" or "error" fields to
    // judge.
    if (status == "1") return TransportError{"no reply", 0, pf::HttpErrorCode::None};
    const auto read = KeyValueFiller::fill<OutsideAnswer>(answer);
    // Both conditions are needed. Status "3" with success false is refused with the service's
    // text, and a status other than "1" or "3" is unjudged even if success is true.
    if (status == "3" && read.success) return Deleted{};
    return status == "3" ? ServiceRefusal::refused(read.error, answer) : ServiceRefusal::unjudged(read.error, answer);
}

// The parameter `service` hides the function service() of this file, so inside this body the name
// means the hospital's address.
ServiceResult<Deleted> deleteOutsideReport(const Text& HYBH, const Text& YYBH, const Text& BGBH, const Text& service) {
    return readOutsideDeletion(
        pf::Value(JSONParser::jsonParser().deleteHealthRepor__In_Third_Services__WithHYBH(HYBH, YYBH, BGBH, service)));
}

ServiceResult<Deleted> readBlockingDeletion(const pf::Array& result) {
    const auto judged = SoapReply::blocking(result);
    if (const pf::Value* reply = judged.value()) {
        // A reply that came is not yet a deletion. It is judged once more by the operator
        // contract, and one that fails is refused without words.
        if (SoapReply::judge(*reply, reply_contracts::kOperatorAnywhere)) return Deleted{};
        return ServiceRefusal::refused(std::nullopt, *reply);
    }
    if (judged.refusedAs(ServiceRefusal::Kind::Refused)) {
        // The verdict is formed again only for its words; its kind is not consulted, since the
        // refusal is already settled.
        const ReplyVerdict verdict = reply_contracts::verdictOf(judged.refusal()->reply, reply_contracts::kOperatorAnywhere);
        return ServiceRefusal::refused(verdict.words, judged.refusal()->reply);
    }
    // Reached when there is neither a reply nor a plain refusal, so the other refusal kinds end
    // here too and are told as a failed exchange.
    return TransportError{"no judged reply", 0, pf::HttpErrorCode::None};
}

ServiceResult<Deleted> deleteTypedReport(const XmlFragment& model, const std::string& deletedAs,
                                         const std::string& number) {
    const pf::Array* result = ClientXMLObject::clientxmlObject().Personal_Delete_ReportWithModel(model, deletedAs, number);
    // A null result is read as an empty array, so it takes the same path as an answer with nothing
    // collected.
    return readBlockingDeletion(result ? *result : pf::Array());
}

ServiceResult<Deleted> deleteHospitalReport(const Text& HYBH, const Text& YYBH, const Text& BGBH, const Text& DABH) {
    // The four values are passed on by position, 0 to 3, ahead of the report's own keys.
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("DeleteReport");
    return readBlockingDeletion(ClientXMLObject::clientxmlObject().deleteHealthReport__NewMethod__WithGUID(
        auth[0], auth[1], auth[2], auth[3], HYBH, YYBH, BGBH, DABH));
}

namespace {

// An asynchronous deletion's judged reply: nothing of it is read.
ServiceCallback<pf::Value> deletedInto(ServiceCallback<Deleted> done) {
    // Answers Deleted for whatever reply is handed to it, so the verdict must be settled before
    // this reader runs. A deletion whose service does not judge its replies must not be routed
    // through here.
    return readingInto(std::move(done), [](const pf::Value&) { return Deleted{}; });
}

}  // namespace

void deleteLabSheet(const Text& HYBH, const Text& YYBH, const Text& DABH, const Text& CXMM, ServiceCallback<Deleted> done) {
    TxtReportNetService::shareTxtReportNetworkService().deleteChemicalWithHYBH(HYBH, YYBH, DABH, CXMM,
                                                                               deletedInto(std::move(done)));
}

void deleteMedicalRecord(const Text& HYBH, const Text& DABH, ServiceCallback<Deleted> done) {
    HealthNetworkService::shareHealthNetworkService().deleteDZBLWithHYBH(HYBH, DABH, "", deletedInto(std::move(done)));
}

void deletePrescription(const Text& HYBH, const Text& BGBH, ServiceCallback<Deleted> done) {
    HealthNetworkService::shareHealthNetworkService().deleteCFXXByHYBH(HYBH, BGBH, deletedInto(std::move(done)));
}

}  // namespace archive_calls
