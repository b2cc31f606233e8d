#pragma once
// The encyclopedia's calls of the collect and share services, each with one typed callback:
// switching an entry's collected state, an entry's share link and a page of the member's
// collected entries. The requests are NewsListNetWorkService's and ImageShareNetworkService's
// (signed with the member's number, mobile and "Rand"); here their JSON replies are read
// once. A failed exchange is a transport error.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "services/ServiceResult.h"

namespace ency_calls {

// Asks to switch the signed-in member's collection of an entry (XXLB its kind, SFSC the
// current flag): whether the reply's "success" is true.
void switchCollected(const std::optional<std::string>& number, const char* kind, std::int64_t current,
                     ServiceCallback<bool> done);

// The share link of an entry (FXLB its kind): the reply's "URL" when it says success with a
// non-empty link (ServiceReply::isShareLinkSuccess); any other reply is a refusal without a
// verdict.
void shareLink(const std::optional<std::string>& number, const char* kind, ServiceCallback<std::string> done);

// A page of the member's collected entries: the records of the reply's "data" list, handed on
// as the service writes them, and the server's "Recordcount" (0 when missing). A reply
// without the list is a refusal without a verdict, never a page without entries.
struct CollectedPage {
    pf::Array rows;
    std::int64_t count = 0;
};
void collectedPage(int pageSize, int page, ServiceCallback<CollectedPage> done);

}  // namespace ency_calls
