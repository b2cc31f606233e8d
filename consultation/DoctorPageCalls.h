#pragma once
// The doctor page's calls of the consultation interface, each with one typed callback
// (replies judged by NewsListNetWorkService::judged): the doctor's detail (type 17), a page
// of his reviews (type 18) and following or unfollowing him (type 19, "0" follow, "1"
// unfollow);
// and the phone booking (MemberConsulte on the blocking client) read into its outcome.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "services/ServiceResult.h"

namespace doctor_page_calls {

// The member number sent for a visitor who is not signed in.
inline constexpr const char* kGuestMember = "JW753340744700503144";
// The consultation kind of the doctor page's calls.
inline constexpr const char* kDoctorKind = "D";

void doctorDetail(const std::string& HYBH, const std::string& YSBH, ServiceCallback<pf::Value> done);
void reviews(const std::string& YSBH, std::int64_t pageIndex, std::int64_t pageSize, ServiceCallback<pf::Value> done);
void follow(const std::string& HYBH, const std::string& YSBH, const std::string& CZLX, ServiceCallback<pf::Value> done);

// What a booking came to.
struct Booking {
    enum class Kind {
        Booked,      // the number to dial is in `value`
        NoReply,     // nothing arrived or nothing could be read
        Refused,     // the server's message is in `value`
        NoVerdict,   // an answer without a status
    };
    Kind kind = Kind::NoVerdict;
    std::string value;
};
// Books a phone consultation; blocks the calling (main) thread up to the request time-out.
Booking book(const std::string& YSBH, const std::string& HYBH, const std::string& ZXZSJHM, const std::string& YSLX);

}  // namespace doctor_page_calls
