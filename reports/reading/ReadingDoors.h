#pragma once
// The screens of other subsystems that the reading screens open, in one place: the
// doctor list for a report's department and doctor, the diet home, the abnormality
// interpretation of a link in a hospital report, and the editor of a typed-in report.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/gfx/Geometry.h"
#include "platform/net/Http.h"

namespace pf {
class View;
class ViewController;
}
class PersonPhysicalReportInfo;

class ReadingDoors {
public:
    // The doctor list (kind 6) for (department, doctor), at a hospital when one is given.
    static void openDoctorList(pf::ViewController& from, const std::vector<std::string>& doctorArray,
                               const std::optional<std::string>& YYBH);
    // The diet home on its first page.
    static void openDiet(pf::ViewController& from);
    // The abnormality interpretation "体检异常解读" of a link in a report's content.
    static void openAbnormality(pf::ViewController& from, const pf::HttpRequest& request);
    // The editor of a typed-in report, with the report and its saved items that have a
    // result (item number text -> item record).
    static void openReportEditor(pf::ViewController& from, std::shared_ptr<PersonPhysicalReportInfo> report,
                                 const pf::Dict& savedItems);
};
