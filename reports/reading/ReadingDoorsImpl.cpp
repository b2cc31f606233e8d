/*
 * Carries out the Doors interface by pushing report screens, so that callers can open them through
 * the interface alone. Every door makes a new page, sets its values and pushes it last. One shared
 * object serves all calls, and installDoors hands it to install.
 */
#include "reports/reading/ReadingDoorsImpl.h"

#include "platform/ui/NavigationController.h"
#include "reports/reading/ExpandReadViewController.h"
#include "reports/reading/HRDetailViewController.h"
#include "reports/reading/NewJiBingViewController.h"

namespace reading_doors {
namespace {

// The interpretation of an item outside any report (its four report values empty), with the
// general-practice doctors.
std::shared_ptr<NewJiBingViewController> generalInterpretation(const std::string& item) {
    // None of the four report values is set here, so the page's own initial ones stand. Callers
    // may add more values before they push the page, as openRecognisedItem does.
    auto interpretation = std::make_shared<NewJiBingViewController>();
    interpretation->setGetDoctorArray({"全科", ""});
    interpretation->setCurrentTitle(item);
    return interpretation;
}

// Holds no fields: everything a door needs comes in with the call, which is why a single instance
// is enough.
class FeatureDoors final : public Doors {
public:
    void openHospitalReport(pf::NavigationController& nav, HRInfo report) override {
        auto page = std::make_shared<HRDetailViewController>();
        page->setReportInfo(std::move(report));
        nav.pushViewController(page, true);
    }

    void openTypedReport(pf::NavigationController& nav, const std::string& owner, const std::string& number, std::shared_ptr<PersonPhysicalReportInfo> report, bool popOne) override {
        auto page = std::make_shared<ExpandReadViewController>();
        page->setHYBH(owner);
        page->setTJPH(number);
        page->setReportInfo(std::move(report));
        // Here the caller decides whether going back skips this page; the choice is passed on
        // unchanged.
        page->setPopLastVC(popOne);
        nav.pushViewController(page, true);
    }

    void openInterpretation(pf::NavigationController& nav, const std::string& item) override {
        nav.pushViewController(generalInterpretation(item), true);
    }

    // Unlike the general interpretation, this one belongs to a report: it carries the report's
    // four values and the text-report mark, and leaves the page's doctor array as the page made
    // it.
    void openSheetItem(pf::NavigationController& nav, const std::string& item, const std::string& OrganID, const std::string& PublishID, const std::string& EncryptPwd, const std::string& VerifyCode) override {
        auto interpretation = std::make_shared<NewJiBingViewController>();
        interpretation->setCurrentTitle(item);
        interpretation->setOrganID(OrganID);
        interpretation->setPublishID(PublishID);
        interpretation->setEncryptPwd(EncryptPwd);
        interpretation->setVerifyCode(VerifyCode);
        interpretation->setIsFromTxtReport(true);
        nav.pushViewController(interpretation, true);
    }

    void openRecognisedItem(pf::NavigationController& nav, const std::string& item, const std::string& number) override {
        auto interpretation = generalInterpretation(item);
        // The item's number is the only difference from openInterpretation, and it has to be set
        // before the push.
        interpretation->setCurrentItmeId(number);
        nav.pushViewController(interpretation, true);
    }
};

}  // namespace

// The object is made on the first call and lives until the program ends, so the reference stays
// valid for whoever keeps it.
Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace reading_doors
