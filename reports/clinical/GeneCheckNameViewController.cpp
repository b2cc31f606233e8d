#include "reports/clinical/GeneCheckNameViewController.h"

#include "reports/clinical/SearchGeneReportViewController.h"
#include "services/TxtReportNetService.h"

using namespace clinical_finding;

void GeneCheckNameViewController::checkLoginOrRegister() {
    const std::string name = typedName();
    if (name.empty()) return;
    const std::string who = account();
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    constexpr const char* kMethod = "QueryRepByMobile";
    TxtReportNetService::shareTxtReportNetworkService().getGeneReportListWithHYBH(
        who, mobile(), name, std::string(),
        [ui, who](const pf::HttpResponse&, const pf::Bytes& data) {
            ui(SearchGeneReportViewController::reportsFound(&data, kMethod, who,
                                                            "未能添加基因报告,请检查姓名是否输入正确"));
        },
        [ui, who](const pf::HttpError&, const pf::HttpResponse*) {
            ui(SearchGeneReportViewController::reportsFound(nullptr, kMethod, who, ""));
        });
}
