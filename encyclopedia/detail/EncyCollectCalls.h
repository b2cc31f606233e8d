#pragma once
// The encyclopedia's calls of the collect and share services, each with one typed callback:
// switching an entry's collected state, an entry's share link and a page of the member's
// collected entries. The requests are NewsListNetWorkService's and ImageShareNetworkService's
// (signed with the member's number, mobile and "Rand"); here their JSON replies are read
// once. A failed exchange is a transport error.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "records/CollectedEntry.h"
#include "services/ServiceResult.h"

namespace ency_calls {

// Asks to switch the signed-in member's collection of an entry (XXLB its kind, SFSC the
// current flag). The collect call is one of the JSON APIs (reply_contracts::kJsonApi):
// accepted when the reply's "success" is true; "success" false a refusal with the server's
// words ("error", else "message", when they are text); any other reply a refusal without a
// verdict; a reply that says the sign-in is lost that refusal.
void switchCollected(const std::optional<std::string>& number, const char* kind, std::int64_t current,
                     ServiceCallback<Accepted> done);

// The share link of an entry (FXLB its kind): the reply's "URL" when it says success with a
// non-empty link (ImageShareNetworkService::shareLink); any other reply is a refusal without a
// verdict.
void shareLink(const std::optional<std::string>& number, const char* kind, ServiceCallback<std::string> done);

// A page of the member's collected entries (records/CollectedEntry.h). A reply without the
// "data" list, or whose values have the wrong types (an entry that is no object, a name,
// kind or time that is no text, a count that is no number), is a refusal without a
// verdict, never a page without entries; a reply that says the sign-in is lost is that
// refusal.
using CollectedEntry = ::CollectedEntry;
using CollectedPage = ::CollectedEntries;
void collectedPage(int pageSize, int page, ServiceCallback<CollectedPage> done);

}  // namespace ency_calls
