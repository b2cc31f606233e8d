#pragma once
// The pictures of the blood-sugar gauge and the blood-pressure dial. A picture of that
// name in the application's resources wins; otherwise it is drawn here, once, at the
// screen's scale:
//   "bloodsugar_clor_circle"  the gauge's colour band (87:49): a semicircular ring,
//                             yellow over the low 30 degrees, green over the normal 120,
//                             red over the top 30, its centre at half the width from the top;
//   "bloodsugar_half_white"   the white overlay of the same rectangle, opaque wherever the
//                             gauge's arc can run;
//   "bloodsugar_low_state", "bloodsugar_state_nomal", "bloodsugar_state_high"
//                             the level images (7:9 drops in the level's colour);
//   "circleRound_bloodPressure" the dial (2:1): six grade segments in the grade colours,
//                             centred on the six arrow angles, turning about a point 1/60
//                             of the width above the bottom edge;
//   "arrow_bloodPressure"     a 40 x 40 marker that points at the dial's left end;
//   "new_quetion_for_blood", "sense-click_bloodPressur" the question button, normal and
//                             pressed.
// Null for any other name that the resources do not hold.
#include <memory>
#include <string>

#include "screens/Theme.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

class MonitoringArtwork {
public:
    static std::shared_ptr<pf::Image> named(const std::string& name);

    // The level and grade colours of the readings (from the theme).
    static pf::Color bloodSugarLevelColor(const std::string& level);  // 偏低, 正常, else 偏高
    static pf::Color bloodPressureGradeColor(long long grade) { return theme::gradeColor(grade); }  // 1 to 6
};
