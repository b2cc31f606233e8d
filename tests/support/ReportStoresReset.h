#pragma once
// Drops the objects of every store a report-list synchronisation writes, and the user
// defaults, with their connections: the next use opens the files again.
#include <filesystem>

#include "records/InstitutionManager.h"
#include "records/PersonManager.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "records/HReportSql3.h"
#include "records/PhsicalImageManager.h"
#include "records/PhsicalTxtManager.h"
#include "records/PhysicalReportManager.h"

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

// Makes `root` an empty application home, quiet, with no report store open yet.
inline void enterEmptyReportHome(const std::filesystem::path& root) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    pf::AppHome::setRoot(root);
    pf::Log::setQuiet(true);
    dropReportStores();
}

}  // namespace pf::test
