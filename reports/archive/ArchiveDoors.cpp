/*
 * Lets other subsystems show the archive's report card and open its name search without knowing
 * the classes behind them. A grid registers the card first, then fills the cells it dequeues.
 */
#include "reports/archive/ArchiveDoors.h"

#include "reports/archive/CAReportCollectionViewCell.h"
#include "reports/archive/HealthCheckNameViewController.h"
#include "platform/ui/NavigationController.h"

namespace archive_doors {

void registerReportCard(pf::CollectionView& grid, const std::string& identifier) {
    grid.registerClass<CAReportCollectionViewCell>(identifier);
}

void showReportOnCard(pf::CollectionViewCell& card, const pf::Dict& report, bool markHidden, pf::IndexPath path) {
    // The cast is unchecked: a cell of another class would be undefined behaviour.
    auto& reportCard = static_cast<CAReportCollectionViewCell&>(card);
    reportCard.setModelDic(report);
    reportCard.setHidden(markHidden);
    reportCard.setIndexPath(path);
}

void openReportSearchByName(pf::NavigationController& nav) {
    nav.pushViewController(std::make_shared<HealthCheckNameViewController>(), true);
}

}  // namespace archive_doors
