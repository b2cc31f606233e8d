/*
 * Answers with a blank white page that never counts as empty although it holds nothing. Its load
 * reports nothing back, so a caller must not wait for it.
 */
#include "personal/favourites/ConsultedDoctorsPage.h"

#include "platform/ui/View.h"

namespace consultation_doors {

std::shared_ptr<pf::View> consultedDoctorsPage(pf::Rect frame, pf::ViewController&) {
    auto page = std::make_shared<pf::View>(frame);
    page->setBackgroundColor(pf::Color::whiteColor());
    return page;
}

bool consultedDoctorsEmpty(pf::View&) { return false; }

void loadConsultedDoctors(pf::View&) {}

}  // namespace consultation_doors
