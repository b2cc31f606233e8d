#pragma once
// The blood-sugar readings of every family member in "Documents/bloodSugar.db" (see
// ReadingStore for the rules and the queue). One shared store per process, made on first
// use; besides the common operations it changes a reading's measuring kind.
#include <memory>
#include <optional>
#include <string>

#include "records/ReadingColumns.h"
#include "records/ReadingStore.h"

class BloodSugarDatabase : public ReadingStore<BloodSugarColumns> {
public:
    using ReadingStore::ReadingStore;

    // The shared store on the application home's file.
    static std::shared_ptr<BloodSugarDatabase> shareBloodSugarDatabase();
    // Forgets the shared store (a test's fresh home gets a fresh one).
    static void resetForTesting();

    // Writes the kind and the level to the reading's row (by mainKey), then its createTime,
    // as one change.
    bool changeMeasureTime(const std::optional<std::string>& measureTime, const std::optional<std::string>& state,
                           const BloodSugarModel& item);
};
