/*
 * Sends the member's collect, share-link and collected-list requests and turns the replies into
 * typed results. Member number, mobile and "Rand" are looked up anew for each request that carries
 * them. For the two collect services the reply passes through readingInto to a reader that first
 * looks for a lost sign-in, then checks the verdict or the shape, and only then builds the result.
 * The share-link request hands its callback straight to its service, so no reply is read here.
 */
#include "encyclopedia/detail/EncyCollectCalls.h"

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "foundation/KeyValueFiller.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/UserDefaults.h"
#include "services/ImageShareNetworkService.h"
#include "services/NewsListNetWorkService.h"
#include "services/ReplyContracts.h"

namespace ency_calls {

namespace {

// An unset "Rand" stays nullopt in the collect calls; shareLink turns it into an empty text
// instead.
std::optional<std::string> randCode() { return pf::UserDefaults::standard().stringForKey("Rand"); }

}  // namespace

void switchCollected(const std::optional<std::string>& number, const char* kind, std::int64_t current,
                     ServiceCallback<Accepted> done) {
    NewsListNetWorkService::shareNewsListNetWorkService().baikeCollectWithHYBH(
        SignedInAccount::memberNumber(), SignedInAccount::mobile(), randCode(), number, kind,
        std::to_string(current), readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<Accepted> {
            // This must come before the verdict is judged: the caller treats a lost sign-in apart
            // from other refusals, and judging first would report it as an ordinary one.
            if (auto lost = BaiKeNetworkService::lostSignIn(reply)) return std::move(*lost);
            ServiceResult<pf::Value> judged = reply_contracts::judged(reply, reply_contracts::kJsonApi);
            if (!judged) return judged.failureAs<Accepted>();
            return Accepted{};
        }));
}

void shareLink(const std::optional<std::string>& number, const char* kind, ServiceCallback<std::string> done) {
    // A missing number or "Rand" goes out as empty text, so the four keys are present in each
    // request.
    pf::Dict params{{"SBBH", pf::Value(randCode().value_or(""))},
                    {"ZXBH", pf::Value(number.value_or(""))},
                    {"ZXLB", pf::Value("")},
                    {"FXLB", pf::Value(kind)}};
    ImageShareNetworkService::shareNetworkService().shareLink(pf::Value(std::move(params)), "ShareLink", std::move(done));
}

namespace {
// Whether a value the reply may leave out or null is of one of the kinds allowed.
bool absentOr(const pf::Value* value, bool text, bool number) {
    // Absent and null pass whatever the flags; a value that is present must be of an allowed kind.
    // With text false and number true, 12 passes and "12" does not.
    return !value || value->isNull() || (text && value->string()) || (number && value->isNumber());
}

// Whether the reply's values have the types a page of collected entries has: each entry an
// object whose words (name, kind of collection, time) are texts, its number and codes texts
// or numbers, and the count a number.
bool wellTyped(const pf::Array& rows, const pf::Value* count) {
    if (!absentOr(count, false, true)) return false;
    // One badly typed row refuses the whole page, while an empty list passes and gives a page
    // without entries.
    for (const pf::Value& row : rows) {
        if (!row.isDict()) return false;
        for (const char* word : {"Title", "SCLB", "SCSJ"})
            if (!absentOr(row.get(word), true, false)) return false;
        for (const char* code : {"BKXXLB", "XXBH", "SCCS"})
            if (!absentOr(row.get(code), true, true)) return false;
    }
    return true;
}
}  // namespace

void collectedPage(int pageSize, int page, ServiceCallback<CollectedPage> done) {
    NewsListNetWorkService::shareNewsListNetWorkService().getBaikeCollectListWithHYBH(
        SignedInAccount::memberNumber(), SignedInAccount::mobile(), randCode(), pageSize, page,
        readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<CollectedPage> {
            if (auto lost = BaiKeNetworkService::lostSignIn(reply)) return std::move(*lost);
            const pf::Array* rows = reply.get("data") ? reply.get("data")->array() : nullptr;
            const pf::Value* count = reply.get("Recordcount");
            // The types are checked before any row is filled, so KeyValueFiller sees only rows
            // that passed.
            if (!rows || !wellTyped(*rows, count)) return ServiceRefusal{};
            // The count is the server's own figure, not the number of rows read: without
            // "Recordcount" it is 0 even when rows follow.
            CollectedPage read{.rows = {}, .count = count ? count->intValue() : 0};
            read.rows.reserve(rows->size());
            for (const pf::Value& row : *rows) read.rows.push_back(KeyValueFiller::fill<CollectedEntry>(row));
            return read;
        }));
}

}  // namespace ency_calls
