#pragma once
// The demo service's answers for the doctors the demo account has consulted and their older
// detail page: twelve consulted doctors of 浙江省人民医院 (MyConsultedDoctor, ten a page),
// each doctor's detail with the follows of this run, shared with the newer doctor page
// (GetDoctorDetailInfo, DoDudozi), his consulting hours (GetDoctorWorkTime) and fourteen
// reviews, one of them the account's own (ViewReadReviews, in pages).
#include <string>

#include "tests/support/LoopbackServer.h"

namespace consulted_demo {

inline constexpr int kConsultedDoctors = 12;
inline constexpr int kReviews = 14;

std::string myConsultedDoctor(const pf::test::RecordedRequest& r);
std::string doctorDetail(const pf::test::RecordedRequest& r);
std::string workTime(const pf::test::RecordedRequest& r);
std::string reviews(const pf::test::RecordedRequest& r);
std::string doDudozi(const pf::test::RecordedRequest& r);

}  // namespace consulted_demo
