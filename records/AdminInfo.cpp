/*
 * Makes the shared holder on first use; a reset destroys it, so references handed out earlier must
 * not be used afterwards.
 */
#include "records/AdminInfo.h"

namespace {
std::unique_ptr<AdminInfo>& adminInfoSlot() {
    static std::unique_ptr<AdminInfo> slot;
    return slot;
}
}  // namespace

AdminInfo& AdminInfo::sharedManager() {
    auto& slot = adminInfoSlot();
    if (!slot) slot = std::make_unique<AdminInfo>();
    return *slot;
}

void AdminInfo::resetForTesting() { adminInfoSlot().reset(); }
