#pragma once
// The older doctor detail's calls on the blocking client, each judged by SoapReply::blocking
// and read into what the page shows: the doctor's detail (GetDoctorDetailInfo), his hours
// (GetDoctorWorkTime, only its verdict is read), a page of his reviews (ViewReadReviews), an
// evaluation (EvaluationOfDoctor) and following or unfollowing him (DoDudozi). Each blocks
// the calling (main) thread up to the request time-out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "consultation/DoctorCalls.h"
#include "platform/core/Value.h"
#include "services/ServiceResult.h"

namespace consulted_doctor_calls {

// DoctorDetail of the detail reply: whether the member follows the doctor (SFGZ, "N" for
// not) and his introduction (JJ).
struct DoctorDetail {
    std::optional<std::string> SFGZ, JJ;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("SFGZ", SFGZ);
        fill("JJ", JJ);
    }
};

// A review of the doctor: the reviewer's name and number (HYXM, HYBH), the time (ZXSJ), the
// text (ZXPJ), the tag codes joined by "," (PJXM) and the doctor and consultation it was
// written for (YSBH, ZXBH).
struct ConsultedReview {
    std::string HYXM, ZXSJ, ZXPJ, PJXM, YSBH, ZXBH;
    std::optional<std::string> HYBH;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("HYXM", HYXM), fill("HYBH", HYBH), fill("ZXSJ", ZXSJ), fill("ZXPJ", ZXPJ);
        fill("PJXM", PJXM), fill("YSBH", YSBH), fill("ZXBH", ZXBH);
    }
};

ServiceResult<DoctorDetail> detail(const std::string& YSBH, const std::string& HYBH);
ServiceResult<doctor_calls::Accepted> workTime(const std::string& YSBH);
// The reviews of a page (the records of "list": a list as it is, one record as a list of
// one).
ServiceResult<std::vector<ConsultedReview>> reviews(const std::string& HYBH, const std::string& YSBH, std::int64_t page,
                                 std::int64_t pageSize);
// An evaluation of the doctor YSBH (EvaluationOfDoctor, score "100"): ZXBH the
// consultation, PJNR the text, PJXM the tags.
ServiceResult<doctor_calls::Accepted> evaluate(const std::string& ZXBH, const std::string& YSBH,
                                               const std::string& PJNR, const std::string& HYBH,
                                               const std::string& PJXM);
// CZLX "0" unfollows, "1" follows; the value says whether DoDudoziResult's ReturnSuccess is "0".
ServiceResult<bool> follow(const std::string& YSBH, const std::string& HYBH, const std::string& CZLX);

}  // namespace consulted_doctor_calls
