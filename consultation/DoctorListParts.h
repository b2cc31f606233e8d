#pragma once
// What the doctor lists share: the doctor row (type 1, "cell_G"), the text of a failed page
// and opening the doctor page with a record.
#include <memory>
#include <string>

#include "consultation/DoctorCalls.h"
#include "foundation/QDCollectDelegate.h"
#include "records/QRBDoctorQuestionModel.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"
#include "services/ServiceResult.h"

namespace pf {
class NavigationController;
}

namespace doctor_list_parts {

void registerDoctorRow(pf::TableView& table);
// A doctor row filled from the record, without a highlight on touch.
std::shared_ptr<pf::TableViewCell> doctorRow(pf::TableView& table, const QRBDoctorQuestionModel& doctor);
void openDoctor(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor,
                std::weak_ptr<QDCollectDelegate> collectDelegate = {});

}  // namespace doctor_list_parts
