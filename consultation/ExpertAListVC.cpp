/*
 * Stores the tapped row before the doctor page opens, and applies a follow change reported later
 * to that stored row.
 */
#include "consultation/ExpertAListVC.h"

#include "consultation/DoctorListParts.h"
#include "platform/core/Value.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<pf::TableViewCell> ExpertAListVC::doctorCell(pf::TableView& table, const QRBDoctorQuestionModel& doctor) {
    return doctor_list_parts::doctorRow(table, doctor);
}

void ExpertAListVC::doctorTapped(std::size_t row) {
    if (row >= rows().size()) return;
    selectRow_ = std::int64_t(row);
    if (auto* nav = navigationController())
        doctor_list_parts::openDoctor(*nav, rows()[row], pf::weakAs<QDCollectDelegate>(this));
}

void ExpertAListVC::changeCollectStateWithModel(const std::string& operation) {
    // selectRow_ is -1 until the first tap, and the rows may have been replaced by fewer since.
    if (selectRow_ < 0 || std::size_t(selectRow_) >= rows().size()) return;
    auto& doctor = *rows()[std::size_t(selectRow_)];
    const std::int64_t count = pf::Value(doctor.dFavourCountStr().value_or("")).intValue();
    // From a count of 12, "0" gives 13 and "1" gives 11.
    const std::int64_t change = pf::Value(operation).intValue() == 0 ? 1 : -1;
    doctor.setDFavourCountStr(std::to_string(count + change));
    render();
}
