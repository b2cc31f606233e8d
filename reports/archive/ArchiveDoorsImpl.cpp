#include "reports/archive/ArchiveDoorsImpl.h"

#include "reports/archive/LoginAccount_ReportList.h"

#include "screens/HealthCheckNameViewController.h"
#include "platform/ui/NavigationController.h"

namespace archive_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openReportSearchByName(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<HealthCheckNameViewController>(), true);
    }

    bool requestMySelfReportListWithHYBH(const std::optional<std::string>& HYBH, const std::optional<std::string>& CYBH, const std::optional<std::string>& C_HYBH, std::int64_t SelectMemberTags) override {
        return LoginAccount_ReportList::requestMySelfReportListWithHYBH(HYBH, CYBH, C_HYBH, SelectMemberTags);
    }
};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

}  // namespace archive_doors
