#include "records/AdminInfo.h"

namespace {
std::unique_ptr<AdminInfo>& sharedSlot() {
    static std::unique_ptr<AdminInfo> slot;
    return slot;
}
}  // namespace

AdminInfo& AdminInfo::sharedManager() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<AdminInfo>();
    return *slot;
}

void AdminInfo::resetForTesting() { sharedSlot().reset(); }
