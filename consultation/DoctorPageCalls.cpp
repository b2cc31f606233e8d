/*
 * Sends the doctor page's requests and turns the replies into typed outcomes. For the detail and
 * the reviews, delivered splits the caller's one callback into a success and a failure callback
 * around a reader, and both readers go through readFirst to reach the first record of ResultList.
 * Following needs only the verdict, so it has no reader. Booking takes another path: it waits for
 * the reply and sorts the result into a Booking kind itself.
 */
#include "consultation/DoctorPageCalls.h"

#include <memory>

#include "consultation/DoctorCalls.h"
#include "services/ClientXMLObject.h"
#include "foundation/KeyValueFiller.h"
#include "services/NewsListNetWorkService.h"
#include "services/ReplyContracts.h"
#include "services/ServiceReply.h"
#include "services/SoapReply.h"

namespace doctor_page_calls {

namespace {

NewsListNetWorkService& service() { return NewsListNetWorkService::shareNewsListNetWorkService(); }

// The first record of the judged reply's ResultList read by read; a reply without the
// list refuses with its ReturnMsg where it says one, an empty list with "数据错误".
template <class T, class Read>
ServiceResult<T> readFirst(const pf::Value& reply, Read read) {
    const auto judged = reply_contracts::judged(reply, reply_contracts::kConsultationApi);
    const pf::Value* r = judged.value();
    // A reply that failed the judgement keeps its failure, only retyped to T, and its list is
    // never looked at.
    if (!r) return judged.template failureAs<T>();
    const pf::Value* list = r->get("ResultList");
    if (!list || !list->isArray()) return ServiceRefusal::unjudged(ServiceReply::message(r));
    const pf::Value* first = list->at(0);
    // at(0) gives null for an empty list, which is how emptiness is noticed.
    if (!first) return ServiceRefusal::unjudged("数据错误");
    return read(*first);
}

}  // namespace

DoctorReview reviewOf(const pf::Value& entry) {
    auto review = KeyValueFiller::fill<DoctorReview>(entry);
    // Cleaning goes through fields, so all six texts are treated alike: an XM of "(null)" becomes
    // empty, and a text later added to fields is cleaned without a change here.
    review.fields([](std::string_view, std::string& text) { text = QRBDoctorQuestionModel::shownText(text); });
    return review;
}

std::vector<DoctorReview> reviewsOf(const pf::Array& list) {
    std::vector<DoctorReview> reviews;
    reviews.reserve(list.size());
    // Skipped entries make the result shorter than the list: ten entries with one null give nine
    // reviews, while the page's Recordcount stays as the server sent it.
    for (const pf::Value& entry : list)
        if (entry.isDict()) reviews.push_back(reviewOf(entry));
    return reviews;
}

ServiceResult<std::shared_ptr<QRBDoctorQuestionModel>> readDetail(const pf::Value& reply) {
    using Doctor = std::shared_ptr<QRBDoctorQuestionModel>;
    return readFirst<Doctor>(reply, [](const pf::Value& first) -> ServiceResult<Doctor> {
        const pf::Value* detail = first.get("YSDetial");
        // A missing YSDetial is not refused here, unlike in readReviews; doctorFromDetail then
        // gets an empty value to read.
        return doctor_calls::doctorFromDetail(detail ? *detail : pf::Value());
    });
}

ServiceResult<ReviewPage> readReviews(const pf::Value& reply) {
    return readFirst<ReviewPage>(reply, [](const pf::Value& first) -> ServiceResult<ReviewPage> {
        ReviewPage page = KeyValueFiller::fill<ReviewPage>(first);
        // An absent list is a refusal, but a present and empty one passes and gives a page without
        // reviews.
        if (!page.YSDetial) return ServiceRefusal::unjudged("数据错误");
        page.reviews = reviewsOf(*page.YSDetial);
        return page;
    });
}

void doctorDetail(const std::string& HYBH, const std::string& YSBH,
                  ServiceCallback<std::shared_ptr<QRBDoctorQuestionModel>> done) {
    // done is moved away here, so from now on the caller is reached only through success or
    // failure.
    auto [success, failure] = NewsListNetWorkService::delivered(std::move(done), readDetail);
    service().doctorDetailMessageWithHYBH(HYBH, YSBH, std::string(kDoctorKind), std::move(success), std::move(failure));
}

void reviews(const std::string& YSBH, std::int64_t pageIndex, std::int64_t pageSize, ServiceCallback<ReviewPage> done) {
    auto [success, failure] = NewsListNetWorkService::delivered(std::move(done), readReviews);
    service().doctorReviewsListWithYSBH(YSBH, std::to_string(pageIndex), std::to_string(pageSize),
                                        std::string(kDoctorKind), std::move(success), std::move(failure));
}

void follow(const std::string& HYBH, const std::string& YSBH, const std::string& CZLX,
            ServiceCallback<doctor_calls::Accepted> done) {
    auto [success, failure] = doctor_calls::accepted(std::move(done));
    service().changeCollectDoctorStateWithHYBH(HYBH, YSBH, CZLX, std::move(success), std::move(failure));
}

// Nothing is thrown or called back to tell the outcome: the caller reads kind first, since value
// holds the number to dial for Booked, the server's words for Refused and nothing for the other
// kinds.
Booking book(const std::string& YSBH, const std::string& HYBH, const std::string& ZXZSJHM, const std::string& YSLX) {
    const pf::Value request(pf::Dict{{"YSBH", pf::Value(YSBH)},
                                     {"HYBH", pf::Value(HYBH)},
                                     {"ZXZSJHM", pf::Value(ZXZSJHM)},
                                     {"YSLX", pf::Value(YSLX)}});
    const auto result =
        SoapReply::blocking(ClientXMLObject::clientxmlObject().MemberConsulte(request), "MemberConsulteResult")
            .map([](const pf::Value& reply) {
                const pf::Value* booked = reply.get("MemberConsulteResult");
                // The result record may be absent even in a reply judged a success, so replyText
                // is given null instead of a field of it.
                return QRBDoctorQuestionModel::replyText(booked ? booked->get("ReturnValue") : nullptr);
            });
    Booking out;
    // The order of the branches matters: the session test dereferences result.refusal(), so a
    // value and a transport error have to be ruled out before it.
    if (const std::string* number = result.value()) {
        out.kind = Booking::Kind::Booked;
        out.value = *number;
    } else if (result.transportError()) {
        out.kind = Booking::Kind::NoReply;
    } else if (result.refusedAs(ServiceRefusal::Kind::Unjudged)) {
        // An ordinary refusal (a ReturnSuccess other than 0 and -1) that says why is told as
        // a refusal; one without words is an answer without a verdict.
        const auto said = result.refusalMessage();
        out.kind = said && !said->empty() ? Booking::Kind::Refused : Booking::Kind::NoVerdict;
        // For NoVerdict value stays empty, so no blank message is passed off as the server's
        // reason.
        if (out.kind == Booking::Kind::Refused) out.value = *said;
    } else if (ServiceReply::signInLoss(result.refusal()->reply.get("MemberConsulteResult")) !=
                   ServiceReply::SignInLoss::None ||
               result.refusalMessage() == ServiceReply::kLoginKeyLostText) {
        // The client has ended the session on this word, and the account tells the member.
        out.kind = Booking::Kind::SessionEnded;
    } else {
        // What remains is a refusal that is neither unjudged nor the end of the session.
        out.kind = Booking::Kind::Refused;
        out.value = result.failureText();
    }
    return out;
}

}  // namespace doctor_page_calls
