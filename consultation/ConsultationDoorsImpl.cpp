#include "consultation/ConsultationDoorsImpl.h"

#include "consultation/ConsultDoctorIMService.h"

#include "consultation/ColletcConsultView.h"
#include "consultation/ExpertAListVC.h"
#include "consultation/NewReportDoctorView.h"
#include "consultation/QDCommunicateTableViewCell.h"
#include "consultation/QDExpertDetailViewController.h"
#include "consultation/QRBMyQuestionTableViewCell.h"
#include "consultation/QRBDoctorConsultViewController.h"
#include "platform/ui/NavigationController.h"

namespace consultation_doors::impl {

void openConsultMenu(pf::NavigationController& nav, bool fromReadings) {
    auto menu = std::make_shared<QRBDoctorConsultViewController>();
    menu->setMessageCount(0);
    menu->setIsFromBloodPressure(fromReadings);
    nav.pushViewController(menu, true);
}

void openDoctorList(pf::NavigationController& nav, const std::vector<std::string>& doctorArray,
                    const std::optional<std::string>& YYBH) {
    auto list = std::make_shared<ExpertAListVC>();
    list->setBHType(6);
    list->setReportDetailArray(doctorArray);
    if (YYBH) list->setYYBH(*YYBH);
    nav.pushViewController(list, true);
}

std::shared_ptr<pf::View> doctorStrip(pf::Rect frame) {
    auto strip = std::make_shared<NewReportDoctorView>();
    strip->setFrame(frame);
    return strip;
}

void showDoctorsOnStrip(pf::View& strip, const pf::Array& doctors) {
    static_cast<NewReportDoctorView&>(strip).loadDataWithArray(doctors);
}

void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor) {
    auto page = std::make_shared<QDExpertDetailViewController>();
    page->setModel(std::move(doctor));
    nav.pushViewController(page, true);
}

void registerDialogueRow(pf::TableView& table) {
    table.registerClass<QDCommunicateTableViewCell>(QDCommunicateTableViewCell::kDialogueIdentifier);
}

std::shared_ptr<pf::TableViewCell> dialogueRow(pf::TableView& table, const IMMessageObject& dialogue) {
    auto cell = table.dequeueReusableCellWithIdentifier(QDCommunicateTableViewCell::kDialogueIdentifier);
    if (!cell) cell = std::make_shared<QDCommunicateTableViewCell>(pf::TableViewCellStyle::Default,
                                                                   QDCommunicateTableViewCell::kDialogueIdentifier);
    static_cast<QDCommunicateTableViewCell&>(*cell).loadDialogueModel(dialogue);
    return cell;
}

double dialogueRowHeight() { return QDCommunicateTableViewCell::kRowHeight; }

std::shared_ptr<pf::TableViewCell> doctorListRow(pf::TableView& table, const QRBDoctorQuestionModel& doctor) {
    auto cell = std::dynamic_pointer_cast<QRBMyQuestionTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QRBMyQuestionTableViewCell::kDoctorListIdentifier));
    if (!cell) cell = std::make_shared<QRBMyQuestionTableViewCell>(pf::TableViewCellStyle::Default,
                                                                   QRBMyQuestionTableViewCell::kDoctorListIdentifier, 1);
    cell->questionListModel(doctor);
    return cell;
}

void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor,
                    std::weak_ptr<QDCollectDelegate> collectDelegate) {
    auto page = std::make_shared<QDExpertDetailViewController>();
    page->setModel(std::move(doctor));
    page->setCollectDelegate(std::move(collectDelegate));
    nav.pushViewController(page, true);
}

std::shared_ptr<pf::View> consultedDoctorsPage(pf::Rect frame, pf::ViewController& host) {
    auto page = std::make_shared<ColletcConsultView>(frame);
    page->setDelegate(host.weak_from_this());
    return page;
}

bool consultedDoctorsEmpty(pf::View& page) {
    auto* doctors = dynamic_cast<ColletcConsultView*>(&page);
    return !doctors || doctors->consultExpertArrays().empty();
}

void loadConsultedDoctors(pf::View& page) {
    if (auto* doctors = dynamic_cast<ColletcConsultView*>(&page)) doctors->loadConsultExpertMsg();
}

void startIMConsultDoctorWithHYBH(const std::optional<std::string>& HYBH, const std::optional<std::string>& YSBH, ServiceCallback<pf::Value> done) {
    ConsultDoctorIMService::sharedConsultDoctorIMService().startIMConsultDoctorWithHYBH(HYBH, YSBH, std::move(done));
}

}  // namespace consultation_doors::impl

namespace consultation_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openConsultMenu(pf::NavigationController& nav, bool fromReadings) override { return impl::openConsultMenu(nav, fromReadings); }
    void openDoctorList(pf::NavigationController& nav, const std::vector<std::string>& doctorArray, const std::optional<std::string>& YYBH) override { return impl::openDoctorList(nav, doctorArray, YYBH); }
    std::shared_ptr<pf::View> doctorStrip(pf::Rect frame) override { return impl::doctorStrip(std::move(frame)); }
    void showDoctorsOnStrip(pf::View& strip, const pf::Array& doctors) override { return impl::showDoctorsOnStrip(strip, doctors); }
    void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor) override { return impl::openDoctorPage(nav, std::move(doctor)); }
    void registerDialogueRow(pf::TableView& table) override { return impl::registerDialogueRow(table); }
    std::shared_ptr<pf::TableViewCell> dialogueRow(pf::TableView& table, const IMMessageObject& dialogue) override { return impl::dialogueRow(table, dialogue); }
    double dialogueRowHeight() override { return impl::dialogueRowHeight(); }
    std::shared_ptr<pf::TableViewCell> doctorListRow(pf::TableView& table, const QRBDoctorQuestionModel& doctor) override { return impl::doctorListRow(table, doctor); }
    void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor, std::weak_ptr<QDCollectDelegate> collectDelegate) override { return impl::openDoctorPage(nav, std::move(doctor), std::move(collectDelegate)); }
    std::shared_ptr<pf::View> consultedDoctorsPage(pf::Rect frame, pf::ViewController& host) override { return impl::consultedDoctorsPage(std::move(frame), host); }
    bool consultedDoctorsEmpty(pf::View& page) override { return impl::consultedDoctorsEmpty(page); }
    void loadConsultedDoctors(pf::View& page) override { return impl::loadConsultedDoctors(page); }
    void startIMConsultDoctorWithHYBH(const std::optional<std::string>& HYBH, const std::optional<std::string>& YSBH, ServiceCallback<pf::Value> done) override { return impl::startIMConsultDoctorWithHYBH(HYBH, YSBH, std::move(done)); }
};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

}  // namespace consultation_doors
