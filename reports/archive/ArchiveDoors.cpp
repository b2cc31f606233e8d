#include "reports/archive/ArchiveDoors.h"

#include "reports/archive/CAReportCollectionViewCell.h"

namespace archive_doors {

void registerReportCard(pf::CollectionView& grid, const std::string& identifier) {
    grid.registerClass<CAReportCollectionViewCell>(identifier);
}

void showReportOnCard(pf::CollectionViewCell& card, const pf::Dict& report, bool markHidden, pf::IndexPath path) {
    auto& reportCard = static_cast<CAReportCollectionViewCell&>(card);
    reportCard.setModelDic(report);
    reportCard.setHidden(markHidden);
    reportCard.setIndexPath(path);
}

}  // namespace archive_doors
