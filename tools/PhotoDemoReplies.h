#pragma once
// What the demo operator service answers for photographed reports: saving, changing and
// deleting one (OperateImageReport: a new report number "VM" + digits, a row per picture
// with its own upload address and Upload "Y"), the "CPY" picture uploads (answered "SAV";
// the service then holds the picture), a report's pictures (GetReportImageDetial, with the
// full and thumbnail addresses it serves), the recognition of a picture
// (GetImageReportResults "XD" / "SM", keeping a corrected text from SetImageReportResults)
// and the pictures themselves: those uploaded and the holder's and the demo report's,
// photographs of a paper exam report drawn here. The holder's report, the recognised text and
// the paper report's words are the reply catalogue's part "photo-reports"; the share link is
// its fixed reply.
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "tests/support/LoopbackServer.h"

namespace photo_demo {

inline constexpr const char* kPicturePath = "photo-reports/";

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);
// A GetReportList reply with the member's photographed heads (LB "图片") added.
std::string withPhotoReports(const std::string& member, std::string reply);
// A photograph of page `page` (0, 1, 2) of a paper exam report, as JPEG; the thumbnail is a
// quarter of its size.
pf::Bytes paperReport(int page, bool thumbnail = false);
// Takes up the reports, pictures and corrected texts this home's demo kept (none in a fresh
// home): they stay across restarts, and a report number once given is never given again.
void restore();

}  // namespace photo_demo
