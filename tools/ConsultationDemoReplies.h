#pragma once
// The demo service's consultation answers: the doctors of 浙江省人民医院 (H0571) for the
// consultation interface (type 15 in pages of ten, type 31 by name, department or
// speciality, type 25 for the report doctor list, type 23's message count) and the drawn
// doctor portraits the records point at. The records are the reply catalogue's part
// "consultation-doctors". The picture-text consultation's types and pictures are
// PictureConsultDemoReplies'.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace consultation_demo {

// The JSON answer of the consultation interface for the request's "type".
std::string webApi(const pf::test::RecordedRequest& r);
// A portrait under "demo/doctor-photos/", when the request asks for one.
std::optional<pf::test::LoopbackAnswer> portrait(const pf::test::RecordedRequest& r);
// A picture the build drew (a file name of the generated resources), as a PNG answer.
std::optional<pf::test::LoopbackAnswer> generatedPicture(const std::string& file);

// The list item of a demo doctor (with both service flags), when there is one by that number.
std::optional<pf::Value> doctorItem(const std::string& YSBH, const std::string& host);

}  // namespace consultation_demo
