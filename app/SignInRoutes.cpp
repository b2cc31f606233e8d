/*
 * Registers one maker per return code instead of a finished screen, so no view controller is built
 * at installation and each run of a maker gives a new one.
 */
#include "app/SignInRoutes.h"

#include <memory>

#include "account/SignInReturn.h"
#include "consultation/QRBDoctorConsultViewController.h"
#include "reports/archive/NewTopViewController.h"
#include "reports/archive/RelateReportViewController.h"
#include "reports/reading/BGCollectionViewController.h"

namespace sign_in_routes {

void install() {
    sign_in_return::setScreenForCode(1, [] { return std::make_shared<NewTopViewController>(); });
    sign_in_return::setScreenForCode(4, [] { return std::make_shared<RelateReportViewController>(); });
    sign_in_return::setScreenForCode(5, [] { return std::make_shared<QRBDoctorConsultViewController>(); });
    sign_in_return::setScreenForCode(6, [] {
        auto picker = std::make_shared<BGCollectionViewController>();
        // The value is the literal six-character text, not a null pointer or an empty string.
        picker->setBGLX("(null)");
        return picker;
    });
}

}  // namespace sign_in_routes
