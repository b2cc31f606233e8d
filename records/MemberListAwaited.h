#pragma once
// The account whose member list a sign-in has asked the server for and not had yet. Until
// it comes the account's members are not known by number (the holder may stand as "0"), and
// the synchronisation the list starts downloads the holder's reports itself (telling the
// member when they cannot be had), so no screen downloads a member's reports meanwhile.
// Main thread only. A failed request is remembered, so that the report home asks again at
// its next visit.
#include <optional>
#include <string>

namespace member_list_awaited {

// The sign-in asked for the account's member list.
void asked(const std::optional<std::string>& HYBH);
// Its answer came; an answer for another account changes nothing.
void answered(const std::optional<std::string>& HYBH);
// Its request failed: the account's members stay unknown until it is asked again (kept
// across restarts), and no screen downloads reports for the stand-in holder meanwhile.
void failed(const std::optional<std::string>& HYBH);
// Whether the account's member list is still out.
bool isAwaited(const std::optional<std::string>& HYBH);
// Whether the account's member list could not be had when it was last asked.
bool hasFailed(const std::optional<std::string>& HYBH);

}  // namespace member_list_awaited
