#include "records/MemberListAwaited.h"

#include "platform/core/TestResets.h"

namespace member_list_awaited {

namespace {

std::optional<std::string>& awaitedAccount() {
    static std::optional<std::string> account;
    return account;
}

[[maybe_unused]] const bool kMemberListAwaitedReset = pf::TestResets::add([] { awaitedAccount().reset(); });

}  // namespace

void asked(const std::optional<std::string>& HYBH) { awaitedAccount() = HYBH; }

void answered(const std::optional<std::string>& HYBH) {
    if (awaitedAccount() == HYBH) awaitedAccount().reset();
}

bool isAwaited(const std::optional<std::string>& HYBH) { return HYBH && awaitedAccount() == HYBH; }

}  // namespace member_list_awaited
