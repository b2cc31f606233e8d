#pragma once
// The typed-in and photographed reports of every account in the object store
// "physicalReport.sqlite": one head object per (report id, account), with its items
// (PhsicalTxtManager) and pictures (PhsicalImageManager) kept beside it by report id.
// Storing a report also adds its institution to the institution store. Used on the main
// thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ReportSQlite.h"
#include "records/PersonPhysicalReportInfo.h"

class PhysicalReportManager {
public:
    using Text = std::optional<std::string>;
    using Report = std::shared_ptr<PersonPhysicalReportInfo>;

    static PhysicalReportManager& sharedManager();
    static void resetForTesting();

    bool CheckIDExistInPhysicalReportsWithID(const Text& reportId, const Text& HYBH);
    // Stores the report (updating the stored one of the same id and account); its items
    // (type 1) or pictures (type 2) replace any stored ones. Nothing for nothing.
    Report addPhysicalReportInfo(const Report& report);
    // Updates the stored report of the same id and account (adding it when missing); items
    // are rewritten only where some are stored.
    Report updatePhysicalReportInfo(const Report& report);
    // One report with its member, items and pictures; nothing when absent.
    Report physicalReportWithReportId(const Text& reportId, const Text& HYBH);
    // Report heads (no items or pictures), newest exam date first.
    std::vector<Report> allPhysicalReportWithHYBH(const Text& HYBH);
    std::vector<Report> getPhysicalReportWithPersonId(const Text& personId, const Text& HYBH);
    // Deletes the reports with that id, their items and their pictures.
    void deletePhysicalReportInfoWithBGBH(const Text& reportId);
    // The same under one account only; items and pictures go once no account holds the id.
    void deletePhysicalReportInfoWithBGBH(const Text& reportId, const Text& HYBH);
    // Does nothing and answers nothing.
    Report updatePhysicalReportWithPersonId(const Text& personId, const std::vector<Report>& list);

    // Stores many report heads (no items, no pictures) with one save: a stored head of the
    // same id and account takes the new fields. False when the save fails (nothing written).
    bool storeReportHeads(const std::vector<Report>& heads);
    // The same; when the save succeeds and the heads' account is `HYBH`, `held` takes the
    // heads the member `personId` then holds under that account (what
    // getPhysicalReportWithPersonId would read, in no particular order) without reading the
    // store again. `held` stays empty-handed (nullopt) when that cannot be told.
    bool storeReportHeads(const std::vector<Report>& heads, const Text& personId, const Text& HYBH,
                          std::optional<std::vector<Report>>* held);

private:
    PhysicalReportManager();
    std::vector<std::shared_ptr<ManagedObject>> fetch(const std::string& format, pf::Array args);
    Report store(const Report& report, bool adding);
    static void fillHead(ManagedObject& object, const PersonPhysicalReportInfo& report);
    static Report headOf(const ManagedObject& object);

    std::shared_ptr<ReportSQlite> sqlite_;
};
