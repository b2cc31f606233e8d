#pragma once
// The 咨询 page of the favourites until the consulted doctors' page is placed here: an empty
// white page holding nothing and asking nothing, behind the names the consultation doors
// give that page.
#include <memory>

#include "platform/gfx/Geometry.h"

namespace pf {
class View;
class ViewController;
}  // namespace pf

namespace consultation_doors {

std::shared_ptr<pf::View> consultedDoctorsPage(pf::Rect frame, pf::ViewController& host);
bool consultedDoctorsEmpty(pf::View& page);
void loadConsultedDoctors(pf::View& page);

}  // namespace consultation_doors
