#include "reports/reading/ReadingDoors.h"

#include "consultation/ExpertAListVC.h"
#include "diet/HomeViewController.h"
#include "encyclopedia/JiBingViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "reports/entry/ExpandTxtReportViewController.h"

namespace {

void push(pf::ViewController& from, std::shared_ptr<pf::ViewController> screen) {
    if (auto* nav = from.navigationController()) nav->pushViewController(std::move(screen), true);
}

}  // namespace

void ReadingDoors::openDoctorList(pf::ViewController& from, const std::vector<std::string>& doctorArray,
                                  const std::optional<std::string>& YYBH) {
    auto list = std::make_shared<ExpertAListVC>();
    list->setBHType(6);
    list->setReportDetailArray(doctorArray);
    if (YYBH) list->setYYBH(*YYBH);
    push(from, list);
}

void ReadingDoors::openDiet(pf::ViewController& from) { push(from, std::make_shared<HomeViewController>()); }

void ReadingDoors::openAbnormality(pf::ViewController& from, const pf::HttpRequest& request) {
    auto page = std::make_shared<JiBingViewController>();
    page->setCurrentTitle("体检异常解读");
    page->setJibingRequest(request);
    page->setAllDataKey("JBJD");
    page->setGetOrPoseMode(0);
    page->setGetDoctorArray({"全科", ""});
    push(from, page);
}

void ReadingDoors::openReportEditor(pf::ViewController& from, std::shared_ptr<PersonPhysicalReportInfo> report,
                                    const pf::Dict& savedItems) {
    auto editor = std::make_shared<ExpandTxtReportViewController>();
    editor->setOldReportInfo(std::move(report));
    editor->setOldDataSource(savedItems);
    push(from, editor);
}
