/*
 * Creates the shared record on first use and registers a reset that overwrites it in place with
 * default values.
 */
#include "consultation/UVSingleTon.h"

#include "platform/core/TestResets.h"

namespace {
[[maybe_unused]] const bool kUVSingleTonReset = pf::TestResets::add([] { UVSingleTon::resetForTesting(); });
}  // namespace

UVSingleTon& UVSingleTon::shareInstance() {
    static UVSingleTon instance;
    return instance;
}

void UVSingleTon::resetForTesting() { shareInstance() = UVSingleTon(); }
