/*
 * Each call sends one request through the shared ClientXMLObject, waits for the answer in
 * SoapReply::blocking and returns a ServiceResult: a failure passes through unchanged, an accepted
 * reply is read into the typed value. Three calls put their arguments in a dictionary; reviews and
 * evaluate pass them one by one behind four login parameters made for the function's name. Nothing
 * is kept between calls, so they need no order.
 */
#include "consultation/ConsultedDoctorCalls.h"

#include "foundation/KeyValueFiller.h"
#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"
#include "services/ReplyContracts.h"
#include "services/SoapReply.h"

namespace consulted_doctor_calls {

ServiceResult<DoctorDetail> detail(const std::string& YSBH, const std::string& HYBH) {
    const pf::Value request(pf::Dict{{"YSBH", pf::Value(YSBH)}, {"HYBH", pf::Value(HYBH)}});
    return SoapReply::blocking(ClientXMLObject::clientxmlObject().GetDoctorDetailInfo(request), "Status")
        .map([](const pf::Value& reply) {
            const pf::Value* detail = reply.get("DoctorDetail");
            // An accepted reply without DoctorDetail is still a success, with SFGZ and JJ both
            // absent; the caller has to allow for that.
            return detail ? KeyValueFiller::fill<DoctorDetail>(*detail) : DoctorDetail{};
        });
}

ServiceResult<doctor_calls::Accepted> workTime(const std::string& YSBH) {
    const pf::Value request(pf::Dict{{"YSBH", pf::Value(YSBH)}});
    return SoapReply::blocking(ClientXMLObject::clientxmlObject().GetDoctorWorkTime(request), "Status")
        .map([](const pf::Value&) { return doctor_calls::Accepted{}; });
}

// The member comes before the doctor here, the reverse of detail(). Both are strings, so a swapped
// pair would still compile.
ServiceResult<std::vector<ConsultedReview>> reviews(const std::string& HYBH, const std::string& YSBH, std::int64_t page,
                                 std::int64_t pageSize) {
    using Reviews = std::vector<ConsultedReview>;
    // The four values are made for this function name and go out in the order 0 to 3 ahead of the
    // call's own arguments.
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("ViewReadReviews");
    const auto answer = SoapReply::blocking(ClientXMLObject::clientxmlObject().ViewReadReviewsWithGUID(
                                                auth[0], auth[1], auth[2], auth[3], HYBH, YSBH, std::string("N"),
                                                std::to_string(page), std::to_string(pageSize), std::string("0")),
                                            "Status");
    const pf::Value* reply = answer.value();
    if (!reply) return answer.failureAs<Reviews>();
    // The blocking client takes rows read without a status for an answer; the reviews carry
    // their verdict in Status, and rows without it are no answer.
    const auto judged = reply_contracts::judged(*reply, reply_contracts::kOperatorStatus);
    if (!judged) return judged.failureAs<Reviews>();
    // An empty record stands for an empty list.
    const pf::Value* list = reply->get("list");
    // A reply that passed the verdict but has no list also gives an empty page, not a failure. A
    // record with at least one entry goes on to fillList.
    if (!list || (list->isDict() && list->dict()->empty())) return Reviews{};
    return KeyValueFiller::fillList<ConsultedReview>(*list);
}

ServiceResult<doctor_calls::Accepted> evaluate(const std::string& ZXBH, const std::string& YSBH,
                                               const std::string& PJNR, const std::string& HYBH,
                                               const std::string& PJXM) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("EvaluationOfDoctor");
    return SoapReply::blocking(ClientXMLObject::clientxmlObject().EvaluationOfDoctorWithGUID(
                                   auth[0], auth[1], auth[2], auth[3], ZXBH, YSBH, PJNR, "100", HYBH, PJXM),
                               "EvaluationOfDoctorResult")
        .map([](const pf::Value&) { return doctor_calls::Accepted{}; });
}

ServiceResult<bool> follow(const std::string& YSBH, const std::string& HYBH, const std::string& CZLX) {
    const pf::Value request(
        pf::Dict{{"YSBH", pf::Value(YSBH)}, {"HYBH", pf::Value(HYBH)}, {"CZLX", pf::Value(CZLX)}});
    return SoapReply::blocking(ClientXMLObject::clientxmlObject().DoDudozi(request), "DoDudoziResult")
        .map([](const pf::Value& reply) {
            const pf::Value* result = reply.get("DoDudoziResult");
            // Two outcomes to tell apart: a failed exchange stays a failed result, while a reply
            // that was let through with another ReturnSuccess, or with none, is a successful
            // result holding false. The caller has to check both.
            return result && result->text("ReturnSuccess").value_or("") == "0";
        });
}

}  // namespace consulted_doctor_calls
