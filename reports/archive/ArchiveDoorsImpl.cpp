#include "reports/archive/ArchiveDoorsImpl.h"

#include "reports/archive/LoginAccount_ReportList.h"

#include "reports/archive/CAReportCollectionViewCell.h"
#include "screens/HealthCheckNameViewController.h"
#include "platform/ui/NavigationController.h"

namespace archive_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void registerReportCard(pf::CollectionView& grid, const std::string& identifier) override {
        grid.registerClass<CAReportCollectionViewCell>(identifier);
    }

    void showReportOnCard(pf::CollectionViewCell& card, const pf::Dict& report, bool markHidden, pf::IndexPath path) override {
        auto& reportCard = static_cast<CAReportCollectionViewCell&>(card);
        reportCard.setModelDic(report);
        reportCard.setHidden(markHidden);
        reportCard.setIndexPath(path);
    }

    void openReportSearchByName(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<HealthCheckNameViewController>(), true);
    }

    bool requestMySelfReportListWithHYBH(const std::optional<std::string>& HYBH, const std::optional<std::string>& CYBH, const std::optional<std::string>& C_HYBH, std::int64_t SelectMemberTags) override {
        return LoginAccount_ReportList::requestMySelfReportListWithHYBH(HYBH, CYBH, C_HYBH, SelectMemberTags);
    }

    HRInfo sortDataForChemicalList(const pf::Value& record) override {
        return LoginAccount_ReportList::sortDataForChemicalList(record);
    }

    HRInfo sortDataForMedicalList(const pf::Value& record) override {
        return LoginAccount_ReportList::sortDataForMedicalList(record);
    }

    HRInfo sortDataForRecipel(const pf::Value& record) override {
        return LoginAccount_ReportList::sortDataForRecipel(record);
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

}  // namespace archive_doors
