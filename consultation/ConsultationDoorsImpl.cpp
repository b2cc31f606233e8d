#include "consultation/ConsultationDoorsImpl.h"

#include "consultation/ExpertAListVC.h"
#include "consultation/ExpertDetailVC.h"
#include "consultation/NewReportDoctorView.h"
#include "consultation/QDCommunicateTableViewCell.h"
#include "consultation/QDExpertDetailViewController.h"
#include "consultation/QRBDoctorConsultViewController.h"
#include "platform/ui/NavigationController.h"

namespace consultation_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openConsultMenu(pf::NavigationController& nav, bool fromReadings) override {
        auto menu = std::make_shared<QRBDoctorConsultViewController>();
        menu->setMessageCount(0);
        menu->setIsFromBloodPressure(fromReadings);
        nav.pushViewController(menu, true);
    }

    void openDoctorList(pf::NavigationController& nav, const std::vector<std::string>& doctorArray, const std::optional<std::string>& YYBH) override {
        auto list = std::make_shared<ExpertAListVC>();
        list->setBHType(6);
        list->setReportDetailArray(doctorArray);
        if (YYBH) list->setYYBH(*YYBH);
        nav.pushViewController(list, true);
    }

    std::shared_ptr<pf::View> doctorStrip(pf::Rect frame) override {
        auto strip = std::make_shared<NewReportDoctorView>();
        strip->setFrame(frame);
        return strip;
    }

    void showDoctorsOnStrip(pf::View& strip, const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& doctors) override {
        static_cast<NewReportDoctorView&>(strip).loadDataWithArray(doctors);
    }

    void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor) override {
        auto page = std::make_shared<QDExpertDetailViewController>();
        page->setModel(std::move(doctor));
        nav.pushViewController(page, true);
    }

    void registerDialogueRow(pf::TableView& table) override {
        table.registerClass<QDCommunicateTableViewCell>(QDCommunicateTableViewCell::kDialogueIdentifier);
    }

    std::shared_ptr<pf::TableViewCell> dialogueRow(pf::TableView& table, const IMMessageObject& dialogue) override {
        auto cell = table.dequeueReusableCellWithIdentifier(QDCommunicateTableViewCell::kDialogueIdentifier);
        if (!cell) cell = std::make_shared<QDCommunicateTableViewCell>(pf::TableViewCellStyle::Default,
                                                                       QDCommunicateTableViewCell::kDialogueIdentifier);
        static_cast<QDCommunicateTableViewCell&>(*cell).loadDialogueModel(dialogue);
        return cell;
    }

    double dialogueRowHeight() override { return QDCommunicateTableViewCell::kRowHeight; }

    void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor, std::weak_ptr<QDCollectDelegate> collectDelegate) override {
        auto page = std::make_shared<QDExpertDetailViewController>();
        page->setModel(std::move(doctor));
        page->setCollectDelegate(std::move(collectDelegate));
        nav.pushViewController(page, true);
    }

    void openConsultedDoctor(pf::NavigationController& nav, ConsultedDoctor doctor, std::shared_ptr<pf::Image> photo, std::weak_ptr<QDCollectDelegate> collectDelegate) override {
        auto detail = std::make_shared<ExpertDetailVC>();
        detail->setDelegate(std::move(collectDelegate));
        detail->setDicss(std::move(doctor), std::move(photo));
        nav.pushViewController(detail, true);
    }
};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace consultation_doors
