#include "community/circles/ShareData.h"

#include "platform/core/TestResets.h"

namespace {
[[maybe_unused]] const bool kReset = pf::TestResets::add([] { ShareData::resetForTesting(); });
}

ShareData& ShareData::sharedData() {
    static ShareData instance;
    return instance;
}

void ShareData::reset() {
    userId_.reset();
    isSetName_.reset();
}

void ShareData::resetForTesting() { sharedData().reset(); }
