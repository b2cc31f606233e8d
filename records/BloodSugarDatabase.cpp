/*
 * Hands out the one shared store and changes a reading's kind and level together.
 */
#include "records/BloodSugarDatabase.h"

#include "records/SharedStore.h"
#include "platform/core/TestResets.h"

std::shared_ptr<BloodSugarDatabase> BloodSugarDatabase::shareBloodSugarDatabase() {
    return SharedStore<BloodSugarDatabase>::get("bloodSugar.db");
}

void BloodSugarDatabase::resetForTesting() { SharedStore<BloodSugarDatabase>::reset(); }

bool BloodSugarDatabase::changeMeasureTime(const std::optional<std::string>& measureTime,
                                           const std::optional<std::string>& state, const BloodSugarModel& item) {
    // An absent text is bound as a default-made pf::Value, which keeps it apart from an empty
    // text.
    auto text = [](const std::optional<std::string>& t) { return t ? pf::Value(*t) : pf::Value(); };
    return change([&] {
        // The && chain stops at the first step that fails, so createTime is stamped only after
        // both updates succeeded.
        return run("update bloodSugar_table set measureTime=? where _id=?", {text(measureTime), rowId(item)}) &&
               run("update bloodSugar_table set state=? where _id=?", {text(state), rowId(item)}) &&
               stampCreateTime(item);
    });
}

// Tests start without the shared state.
namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
[[maybe_unused]] const bool kBloodSugarDatabaseReset = pf::TestResets::add([] { ::BloodSugarDatabase::resetForTesting(); });
}  // namespace
