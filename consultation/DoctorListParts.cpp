/*
 * Makes and fills the doctor row for a table and opens the doctor page from a record. A table has
 * to go through registerDoctorRow before doctorRow is used on it, because doctorRow takes both the
 * cell's existence and its type from that registration.
 */
#include "consultation/DoctorListParts.h"

#include "consultation/QDExpertDetailViewController.h"
#include "screens/QRBMyQuestionTableViewCell.h"
#include "platform/ui/NavigationController.h"
#include "screens/BasesViewController.h"

namespace doctor_list_parts {

void registerDoctorRow(pf::TableView& table) {
    table.registerClass(
        [](const std::string& id) {
            return std::make_shared<QRBMyQuestionTableViewCell>(pf::TableViewCellStyle::Default, id, 1);
        },
        QRBMyQuestionTableViewCell::kDoctorListIdentifier);
}

std::shared_ptr<pf::TableViewCell> doctorRow(pf::TableView& table, const QRBDoctorQuestionModel& doctor) {
    auto cell = table.dequeueReusableCellWithIdentifier(QRBMyQuestionTableViewCell::kDoctorListIdentifier);
    auto* row = static_cast<QRBMyQuestionTableViewCell*>(cell.get());
    row->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    // A dequeued cell may still show another doctor, so the record is filled in on every call.
    row->questionListModel(doctor);
    return cell;
}

void openDoctor(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor,
                std::weak_ptr<QDCollectDelegate> collectDelegate) {
    auto page = std::make_shared<QDExpertDetailViewController>();
    // The record and the delegate are handed over before the push, so the page has both by the
    // time it is shown.
    page->setModel(std::move(doctor));
    page->setCollectDelegate(std::move(collectDelegate));
    nav.pushViewController(page, true);
}

}  // namespace doctor_list_parts
