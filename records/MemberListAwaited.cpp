/*
 * Tracks a member-list request in two places: the awaited account in memory and the failed one in
 * the user defaults. asked() sets the first and clears the second, answered() clears the first on
 * a match, and failed() does the same and then writes the second.
 */
#include "records/MemberListAwaited.h"

#include "platform/core/TestResets.h"
#include "platform/core/UserDefaults.h"

namespace member_list_awaited {

namespace {

// The account whose member list could not be had, kept across restarts.
constexpr const char* kFailedKey = "MemberList_Failed_HYBH";

std::optional<std::string>& awaitedAccount() {
    static std::optional<std::string> account;
    return account;
}

[[maybe_unused]] const bool kMemberListAwaitedReset = pf::TestResets::add([] { awaitedAccount().reset(); });

}  // namespace

void asked(const std::optional<std::string>& HYBH) {
    awaitedAccount() = HYBH;
    pf::UserDefaults::standard().removeObjectForKey(kFailedKey);
}

void answered(const std::optional<std::string>& HYBH) {
    if (awaitedAccount() == HYBH) awaitedAccount().reset();
}

void failed(const std::optional<std::string>& HYBH) {
    answered(HYBH);
    if (HYBH) pf::UserDefaults::standard().setObject(pf::Value(*HYBH), kFailedKey);
}

bool isAwaited(const std::optional<std::string>& HYBH) { return HYBH && awaitedAccount() == HYBH; }

// A missing account is never reported as failed, though with nothing stored the two sides would
// compare equal.
bool hasFailed(const std::optional<std::string>& HYBH) {
    return HYBH && pf::UserDefaults::standard().stringForKey(kFailedKey) == HYBH;
}

}  // namespace member_list_awaited
