/*
 * Opens three report screens for callers that hold only a navigation controller and plain values.
 * Each function makes a new page, fills it through its setters and pushes it last, so the page has
 * its values before it goes on the stack.
 */
#include "reports/reading/ReadingDoors.h"

#include "platform/ui/NavigationController.h"
#include "reports/reading/ExpandReadViewController.h"
#include "reports/reading/HRDetailViewController.h"
#include "reports/reading/NewJiBingViewController.h"

namespace reading_doors {

void openHospitalReport(pf::NavigationController& nav, const pf::Dict& report) {
    auto page = std::make_shared<HRDetailViewController>();
    page->setReportDict(pf::Value(report));
    nav.pushViewController(page, true);
}

void openTypedReport(pf::NavigationController& nav, const std::string& owner, const std::string& number,
                     std::shared_ptr<PersonPhysicalReportInfo> report) {
    auto page = std::make_shared<ExpandReadViewController>();
    page->setHYBH(owner);
    page->setTJPH(number);
    page->setReportInfo(std::move(report));
    page->setPopLastVC(true);
    nav.pushViewController(page, true);
}

void openInterpretation(pf::NavigationController& nav, const std::string& item) {
    auto interpretation = std::make_shared<NewJiBingViewController>();
    // The second entry is the doctor, left empty because the caller passes only an item. The four
    // report values below are empty texts for the same reason: no report stands behind this item.
    interpretation->setGetDoctorArray({"全科", ""});
    interpretation->setCurrentTitle(item);
    interpretation->setOrganID("");
    interpretation->setPublishID("");
    interpretation->setEncryptPwd("");
    interpretation->setVerifyCode("");
    nav.pushViewController(interpretation, true);
}

}  // namespace reading_doors
