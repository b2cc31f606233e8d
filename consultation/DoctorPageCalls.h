#pragma once
// The doctor page's calls of the consultation interface, each with one typed callback
// (replies judged by the consultation interface's contract, reply_contracts::kConsultationApi): the doctor's detail (type 17), a page
// of his reviews (type 18) and following or unfollowing him (type 19, "0" follow, "1"
// unfollow);
// and the phone booking (MemberConsulte on the blocking client) read into its outcome.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consultation/DoctorCalls.h"
#include "records/QRBDoctorQuestionModel.h"
#include "platform/core/Value.h"
#include "services/ServiceResult.h"

namespace doctor_page_calls {

// The member number sent for a visitor who is not signed in.
inline constexpr const char* kGuestMember = "JW753340744700503144";
// The consultation kind of the doctor page's calls.
inline constexpr const char* kDoctorKind = "D";

// A member's review of the doctor: his name and mobile number (XM, SJHM), the time (PJSJ),
// the comment (PJNR), the score out of 100 (PJFS) and the tags joined by "#" (BQPL). A text
// the reply did not give ("(null)", "<null>" among them) is empty.
struct DoctorReview {
    std::string XM, SJHM, PJSJ, PJNR, PJFS, BQPL;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("XM", XM), fill("SJHM", SJHM), fill("PJSJ", PJSJ);
        fill("PJNR", PJNR), fill("PJFS", PJFS), fill("BQPL", BQPL);
    }
};
DoctorReview reviewOf(const pf::Value& entry);
// The reviews of a list (entries that are not records left out).
std::vector<DoctorReview> reviewsOf(const pf::Array& list);

// A page of a doctor's reviews: the total Recordcount and the reviews of YSDetial, from the
// first record of ResultList.
struct ReviewPage {
    std::int64_t Recordcount = 0;
    std::optional<pf::Array> YSDetial;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("Recordcount", Recordcount);
        fill("YSDetial", YSDetial);
    }
    std::vector<DoctorReview> reviews;  // of YSDetial
};

// The doctor of a detail reply, read from YSDetial of the first record of ResultList. A
// reply without ResultList refuses with its ReturnMsg (where it says one), an empty one
// with "数据错误".
ServiceResult<std::shared_ptr<QRBDoctorQuestionModel>> readDetail(const pf::Value& reply);
// A page of reviews; a reply without ResultList refuses with its ReturnMsg (or nothing),
// one without a first record or whose YSDetial is no list with "数据错误".
ServiceResult<ReviewPage> readReviews(const pf::Value& reply);

void doctorDetail(const std::string& HYBH, const std::string& YSBH,
                  ServiceCallback<std::shared_ptr<QRBDoctorQuestionModel>> done);
void reviews(const std::string& YSBH, std::int64_t pageIndex, std::int64_t pageSize, ServiceCallback<ReviewPage> done);
void follow(const std::string& HYBH, const std::string& YSBH, const std::string& CZLX,
            ServiceCallback<doctor_calls::Accepted> done);

// What a booking came to.
struct Booking {
    enum class Kind {
        Booked,      // the number to dial is in `value`
        NoReply,     // nothing arrived or nothing could be read
        Refused,     // the server's message is in `value`
        NoVerdict,   // an answer without a status
        SessionEnded,  // a refusal that ended the sign-in, which the account tells
    };
    Kind kind = Kind::NoVerdict;
    std::string value;
};
// Books a phone consultation; blocks the calling (main) thread up to the request time-out.
Booking book(const std::string& YSBH, const std::string& HYBH, const std::string& ZXZSJHM, const std::string& YSLX);

}  // namespace doctor_page_calls
