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
#include "services/ServiceResult.h"

namespace ency_calls {

// Asks to switch the signed-in member's collection of an entry (XXLB its kind, SFSC the
// current flag): accepted when the reply's "success" is true, any other reply a refusal.
void switchCollected(const std::optional<std::string>& number, const char* kind, std::int64_t current,
                     ServiceCallback<Accepted> done);

// The share link of an entry (FXLB its kind): the reply's "URL" when it says success with a
// non-empty link (ImageShareNetworkService::shareLink); any other reply is a refusal without a
// verdict.
void shareLink(const std::optional<std::string>& number, const char* kind, ServiceCallback<std::string> done);

// A collected entry: its encyclopedia (BKXXLB: 0 gene disease, 1 disease, 2 medicine,
// 3 symptom, 4 sport, 5 gene article), number (XXBH) and name (Title), and the row's texts:
// the collection's kind, time and count (SCLB, SCSJ, SCCS).
struct CollectedEntry {
    std::optional<std::string> BKXXLB, XXBH, Title, SCLB, SCSJ, SCCS;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("BKXXLB", BKXXLB), fill("XXBH", XXBH), fill("Title", Title);
        fill("SCLB", SCLB), fill("SCSJ", SCSJ), fill("SCCS", SCCS);
    }
    // The encyclopedia as a number (-1 when the entry names none).
    std::int64_t kind() const;
};

// A page of the member's collected entries: the entries of the reply's "data" list and the
// server's "Recordcount" (0 when missing). A reply without the list, or whose values have
// the wrong types (an entry that is no object, a name, kind or time that is no text, a count
// that is no number), is a refusal without a verdict, never a page without entries.
struct CollectedPage {
    std::vector<CollectedEntry> rows;
    std::int64_t count = 0;
};
void collectedPage(int pageSize, int page, ServiceCallback<CollectedPage> done);

}  // namespace ency_calls
