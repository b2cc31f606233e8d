#pragma once
// A change made in a history: re-classifying a blood-sugar reading R as fasting (choice 1)
// or after a meal (2), or voiding a reading of either kind (3). The service hears of it
// first; only its success (ReturnSuccess 0) changes the store:
//   1. R gets its new kind and level (1, 2) or "N" (3) and the current time as createTime;
//      the upload list starts with R.
//   2. L, the member's newest valid reading, gets the current time too. When L is another
//      reading than R it goes up after R as the extra reading, so that the service's newest
//      change time stays the newest local createTime. When R is L and R is being voided,
//      the second-newest valid reading S goes up instead as the extra reading (none when
//      there is no S).
//   3. Success: a kind change writes each sent reading's kind, level and createTime; a
//      void stores the extra reading's new createTime (a pending one by its own row only,
//      so no second row arises) and then voids R. Ids the service returns for readings
//      not uploaded before are taken when there is one decimal id per reading sent.
//   4. Anything else: R's kind, level, validity and createTime return to what they were
//      before the user chose (the `before` snapshot), and nothing is stored.
// The answer comes on the main thread; `done` learns whether the change was stored.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "monitoring/ReadingSync.h"

template <class Kind>
class ReadingChange {
public:
    using Model = typename Kind::Model;
    using Text = std::optional<std::string>;

    struct Before {
        Text measureTime, state, iseffective, createTime;
    };
    static Before snapshot(const Model& reading);
    static void restore(Model& reading, const Before& before);

    static void apply(std::shared_ptr<Model> reading, std::int64_t choice, const Before& before, const Text& HYBH,
                      const Text& CYBH, const Text& GXBH, std::function<void(bool stored)> done);
};

using BloodSugarChange = ReadingChange<BloodSugarSyncKind>;
using BloodPressureChange = ReadingChange<BloodPressureSyncKind>;
