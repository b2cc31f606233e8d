#pragma once
// The pictures of photographed reports in the object store "phsicalImage.sqlite": one object
// per picture, kept in the report's display order. Used on the main thread only.
#include <memory>
#include <optional>
#include <string>

#include "foundation/ReportSQlite.h"
#include "records/PersonPhysicalReportInfo.h"

class PhsicalImageManager {
public:
    using Text = std::optional<std::string>;

    static PhsicalImageManager& sharedManager();
    static void resetForTesting();

    // The report's pictures in display order; nothing when it has none.
    std::shared_ptr<PhysicalImageInfo> physicalImageWithReportId(const Text& reportId);
    // Replaces the report's pictures with the given list (an empty list removes them).
    void setPhysicalImageInfo(const PhysicalImageInfo& info, const Text& reportId);
    void deletePhysicalImageWithReportId(const Text& reportId);

private:
    PhsicalImageManager();
    std::vector<std::shared_ptr<ManagedObject>> objectsOf(const Text& reportId);

    std::shared_ptr<ReportSQlite> sqlite_;
};
