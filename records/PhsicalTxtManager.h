#pragma once
// The items of typed-in reports in the object store "physicalTxt.sqlite": one object per
// report, found by the report id. Used on the main thread only.
#include <memory>
#include <optional>
#include <string>

#include "foundation/ReportSQlite.h"
#include "records/PhysicalTxtInfo.h"

class PhsicalTxtManager {
public:
    using Text = std::optional<std::string>;

    static PhsicalTxtManager& sharedManager();
    static void resetForTesting();

    // The items of the report, nothing when none are stored.
    std::shared_ptr<PhysicalTxtInfo> physicalTxtWithReportId(const Text& reportId);
    // Stores the items of a report; items already stored for that id are replaced, so a
    // report has one set at most. Nothing happens without items.
    void addPhysicalTxtInfo(const std::shared_ptr<PhysicalTxtInfo>& info, const Text& reportId);
    // Rewrites the stored items of a report; stores nothing when it has none yet.
    void updatePhysicalTxtInfo(const std::shared_ptr<PhysicalTxtInfo>& info, const Text& reportId);
    // Deletes the items of a report.
    void deletePhysicalTxtWithReportId(const Text& reportId);

    static std::shared_ptr<PhysicalTxtInfo> InfoWithEntity(const ManagedObject& entity);
    // Copies the items into the object (a new one when none is given); nothing without items.
    std::shared_ptr<ManagedObject> entityWithEntity(std::shared_ptr<ManagedObject> entity,
                                                    const std::shared_ptr<PhysicalTxtInfo>& info);

    const std::shared_ptr<ReportSQlite>& sqlite() const { return sqlite_; }

private:
    PhsicalTxtManager();
    std::vector<std::shared_ptr<ManagedObject>> objectsOf(const Text& reportId);

    std::shared_ptr<ReportSQlite> sqlite_;
};
