#pragma once
// The blood-pressure readings of every family member in "Documents/bloodPressure.db" (see
// ReadingStore for the rules and the queue). One shared store per process, made on first
// use.
#include <memory>

#include "records/ReadingColumns.h"
#include "records/ReadingStore.h"

class MonitorDatabase : public ReadingStore<BloodPressureColumns> {
public:
    using ReadingStore::ReadingStore;

    static std::shared_ptr<MonitorDatabase> shareDatabase();
    static void resetForTesting();

    // The names this store's callers use for two of the common operations.
    bool addValueWithModel(const BloodpressureModel& model) { return addItemWithModel(model); }
    std::vector<BloodpressureModel> selectAllItemsWithCYBH(const std::optional<std::string>& CYBH) {
        return selectAllDataWithCYBH(CYBH);
    }
};
