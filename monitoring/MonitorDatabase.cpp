/*
 * Opens the shared store under "bloodPressure.db" and resets that same SharedStore entry for
 * tests.
 */
#include "monitoring/MonitorDatabase.h"

#include "monitoring/SharedStore.h"

std::shared_ptr<MonitorDatabase> MonitorDatabase::shareDatabase() {
    return SharedStore<MonitorDatabase>::get("bloodPressure.db");
}

void MonitorDatabase::resetForTesting() { SharedStore<MonitorDatabase>::reset(); }
