/*
 * Every operation except the existence check runs the same two steps: the manager does its work
 * first, then the weakly held delegate is locked and, if still alive, told before the method
 * returns. A change to the store is therefore made whether or not anyone listens, and a caller
 * must be ready for its callback to run inside its own call.
 */
#include "reports/archive/VKNPhysicalReportRequst.h"

bool VKNPhysicalReportRequst::CheckIDExistInPhysicalReportsWithID(const Text& reportId, const Text& HYBH) {
    return manager_->CheckIDExistInPhysicalReportsWithID(reportId, HYBH);
}

void VKNPhysicalReportRequst::allPhysicalReportsWithHYBH(const Text& HYBH) {
    const auto reports = manager_->allPhysicalReportWithHYBH(HYBH);
    // An account without reports is no failure: the flag is true and the list goes over as the
    // manager gave it.
    if (auto delegate = delegate_.lock()) delegate->allPhysicalReportRequst(this, reports, true);
}

void VKNPhysicalReportRequst::sendPhysicalReportRequst(const Report& report) {
    const auto stored = manager_->addPhysicalReportInfo(report);
    // A null from the manager is passed on together with false, so a delegate has to look at the
    // flag before it uses the report.
    if (auto delegate = delegate_.lock()) delegate->sendPhysicalReportRequst(this, stored, stored != nullptr);
}

void VKNPhysicalReportRequst::getPhysicalReportRequstWithReportId(const Text& reportId, const Text& HYBH) {
    const auto report = manager_->physicalReportWithReportId(reportId, HYBH);
    if (auto delegate = delegate_.lock()) delegate->getPhysicalReportRequst(this, report, report != nullptr);
}

void VKNPhysicalReportRequst::updatePhysicalReportRequst(const Report& report) {
    const auto stored = manager_->updatePhysicalReportInfo(report);
    if (auto delegate = delegate_.lock()) delegate->updatePhysicalReportRequst(this, stored, stored != nullptr);
}

void VKNPhysicalReportRequst::updatePhysicalReportRequestWithPersonId(const Text& personId,
                                                                      const std::vector<Report>& list) {
    const auto answer = manager_->updatePhysicalReportWithPersonId(personId, list);
    if (auto delegate = delegate_.lock()) delegate->updatePhysicalReportRequestWithPersonId(personId, answer, true);
}
