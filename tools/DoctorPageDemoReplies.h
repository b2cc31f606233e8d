#pragma once
// The demo service's answers for the doctor's page: the detail of every demo doctor (type
// 17: speciality and introduction, fees, hours, scores, review count and the newest three
// reviews), the reviews (type 18: 45 for the first doctor, three for the others), the
// follows (type 19, kept in the home's demo state so that a restart finds them) and the phone booking (MemberConsulte: the number to dial,
// or, for the second doctor, a balance too low). The texts, reviewers and the demo account's
// follows are the reply catalogue's part "doctor-page".
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace doctor_page_demo {

// The doctor whose reviews run to three pages, and the one whose booking is refused.
inline constexpr const char* kManyReviewsDoctor = "D1";
inline constexpr const char* kLowBalanceDoctor = "D2";

// The JSON answer for types 17, 18 and 19; nothing for another type.
std::optional<std::string> webApi(const pf::test::RecordedRequest& r);
// The SOAP answer of MemberConsulte for the doctor in the request body.
std::string memberConsulte(const std::string& YSBH);
// The follows, shared by both doctor pages: whether the member follows the doctor (the demo
// account's own follows unless unfollowed, and every follow the member made).
bool followed(const std::string& member, const std::string& YSBH);
void setFollowed(const std::string& member, const std::string& YSBH, bool follow);
// The n-th review (from 0) of a doctor.
pf::Value review(int n);
// Takes up the follows this home's demo kept (none in a fresh home: the demo account's own).
void restore();

}  // namespace doctor_page_demo
