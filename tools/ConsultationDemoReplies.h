#pragma once
// The demo service's consultation answers: the doctors of 浙江省人民医院 (H0571) for the
// consultation interface (type 15 in pages of ten, type 31 by name, department or
// speciality, type 25 for the report doctor list, type 23's message count), the community
// server's user lookup (GB 18030 JSON) and the drawn doctor portraits the records point at.
// The picture-text consultation's types and pictures are PictureConsultDemoReplies'.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace consultation_demo {

// The JSON answer of the consultation interface for the request's "type".
std::string webApi(const pf::test::RecordedRequest& r);
// The community user of the member asked for, as GB 18030 bytes.
std::string communityUser(const pf::test::RecordedRequest& r);
// A portrait under "demo/doctor-photos/", when the request asks for one.
std::optional<pf::test::LoopbackAnswer> portrait(const pf::test::RecordedRequest& r);
// A picture the build drew (a file name of the generated resources), as a PNG answer.
std::optional<pf::test::LoopbackAnswer> generatedPicture(const std::string& file);
// A UTF-8 text in GB 18030, as the community server writes it.
std::string toGb18030(const std::string& utf8);
// A type 15 reply of the demo doctors (for benchmarks and tests).
std::string doctorPage(const std::string& host, int pageIndex, int pageSize);

// The list item of a demo doctor (with both service flags), when there is one by that number.
std::optional<pf::Value> doctorItem(const std::string& YSBH, const std::string& host);

}  // namespace consultation_demo
