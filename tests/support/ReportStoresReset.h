#pragma once
// Drops the objects of every store a report-list synchronisation writes, and the user
// defaults, with their connections: the next use opens the files again.
#include "family/InstitutionManager.h"
#include "family/PersonManager.h"
#include "platform/core/UserDefaults.h"
#include "reports/archive/HReportSql3.h"
#include "reports/archive/PhsicalImageManager.h"
#include "reports/archive/PhsicalTxtManager.h"
#include "reports/archive/PhysicalReportManager.h"

namespace pf::test {

inline void dropReportStores() {
    HReportSql3::resetForTesting();
    PhysicalReportManager::resetForTesting();
    PhsicalTxtManager::resetForTesting();
    PhsicalImageManager::resetForTesting();
    InstitutionManager::resetForTesting();
    PersonManager::resetForTesting();
    pf::UserDefaults::resetForTesting();
}

}  // namespace pf::test
