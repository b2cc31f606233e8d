#include "consultation/DoctorPageCalls.h"

#include <memory>

#include "consultation/DoctorCalls.h"
#include "services/ClientXMLObject.h"
#include "services/NewsListNetWorkService.h"
#include "services/SoapReply.h"

namespace doctor_page_calls {

namespace {

NewsListNetWorkService::Callbacks judgedWhole(ServiceCallback<pf::Value> done) {
    return NewsListNetWorkService::delivered(std::move(done), NewsListNetWorkService::judged);
}

NewsListNetWorkService& service() { return NewsListNetWorkService::shareNewsListNetWorkService(); }

}  // namespace

void doctorDetail(const std::string& HYBH, const std::string& YSBH, ServiceCallback<pf::Value> done) {
    auto [success, failure] = judgedWhole(std::move(done));
    service().doctorDetailMessageWithHYBH(HYBH, YSBH, std::string(kDoctorKind), std::move(success), std::move(failure));
}

void reviews(const std::string& YSBH, std::int64_t pageIndex, std::int64_t pageSize, ServiceCallback<pf::Value> done) {
    auto [success, failure] = judgedWhole(std::move(done));
    service().doctorReviewsListWithYSBH(YSBH, std::to_string(pageIndex), std::to_string(pageSize),
                                        std::string(kDoctorKind), std::move(success), std::move(failure));
}

void follow(const std::string& HYBH, const std::string& YSBH, const std::string& CZLX, ServiceCallback<pf::Value> done) {
    auto [success, failure] = judgedWhole(std::move(done));
    service().changeCollectDoctorStateWithHYBH(HYBH, YSBH, CZLX, std::move(success), std::move(failure));
}

Booking book(const std::string& YSBH, const std::string& HYBH, const std::string& ZXZSJHM, const std::string& YSLX) {
    const pf::Value request(pf::Dict{{"YSBH", pf::Value(YSBH)},
                                     {"HYBH", pf::Value(HYBH)},
                                     {"ZXZSJHM", pf::Value(ZXZSJHM)},
                                     {"YSLX", pf::Value(YSLX)}});
    const ServiceResult<pf::Value> result =
        SoapReply::blocking(ClientXMLObject::clientxmlObject().MemberConsulte(request), "MemberConsulteResult");
    Booking out;
    if (const pf::Value* reply = result.value()) {
        const pf::Value* booked = reply->get("MemberConsulteResult");
        out.kind = Booking::Kind::Booked;
        out.value = QRBDoctorQuestionModel::replyText(booked ? booked->get("ReturnValue") : nullptr);
    } else if (result.transportError()) {
        out.kind = Booking::Kind::NoReply;
    } else if (result.refusedAs(ServiceRefusal::Kind::Unjudged)) {
        out.kind = Booking::Kind::NoVerdict;
    } else {
        out.kind = Booking::Kind::Refused;
        out.value = result.failureText();
    }
    return out;
}

}  // namespace doctor_page_calls
