/*
 * Tests a screen by a run-time cross-cast; null or an unrelated screen gives false.
 */
#include "platform/ui/ModalInPresentation.h"

#include "platform/ui/ViewController.h"

namespace pf {

bool ModalInPresentation::holds(const ViewController* screen) {
    auto* modal = dynamic_cast<const ModalInPresentation*>(screen);
    return modal && modal->isModalInPresentation();
}

}  // namespace pf
