/*
 * Gives the evaluation screen its doctor number (empty when the model or its id is missing), its
 * request and its animated way back one screen.
 */
#include "consultation/EvaluationViewController.h"

#include "platform/ui/NavigationController.h"

std::string EvaluationViewController::doctorNumber() const {
    return doctorModel_ && doctorModel_->dIdStr() ? *doctorModel_->dIdStr() : std::string();
}

void EvaluationViewController::send(const doctor_calls::DoctorEvaluation& e, ServiceCallback<doctor_calls::Accepted> done) {
    doctor_calls::evaluateDoctor(e, std::move(done));
}

void EvaluationViewController::leave() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}
