/*
 * Hands out the process's one store for its database file through SharedStore, and has the test
 * resets drop it.
 */
#include "records/MonitorDatabase.h"

#include "records/SharedStore.h"
#include "platform/core/TestResets.h"

std::shared_ptr<MonitorDatabase> MonitorDatabase::shareDatabase() {
    return SharedStore<MonitorDatabase>::get("bloodPressure.db");
}

void MonitorDatabase::resetForTesting() { SharedStore<MonitorDatabase>::reset(); }

// Tests start without the shared state.
namespace {
[[maybe_unused]] const bool kMonitorDatabaseReset = pf::TestResets::add([] { ::MonitorDatabase::resetForTesting(); });
}  // namespace
