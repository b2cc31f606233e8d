#include "encyclopedia/detail/EncyCollectCalls.h"

#include "foundation/KeyValueFiller.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/UserDefaults.h"
#include "services/ImageShareNetworkService.h"
#include "services/NewsListNetWorkService.h"
#include "services/ServiceReply.h"

namespace ency_calls {

namespace {

std::optional<std::string> randCode() { return pf::UserDefaults::standard().stringForKey("Rand"); }

}  // namespace

void switchCollected(const std::optional<std::string>& number, const char* kind, std::int64_t current,
                     ServiceCallback<bool> done) {
    NewsListNetWorkService::shareNewsListNetWorkService().baikeCollectWithHYBH(
        SignedInAccount::memberNumber(), SignedInAccount::mobile(), randCode(), number, kind,
        std::to_string(current), readingInto(std::move(done), [](const pf::Value& reply) {
            const pf::Value* success = reply.get("success");
            return success && success->boolValue();
        }));
}

void shareLink(const std::optional<std::string>& number, const char* kind, ServiceCallback<std::string> done) {
    pf::Dict params{{"SBBH", pf::Value(randCode().value_or(""))},
                    {"ZXBH", pf::Value(number.value_or(""))},
                    {"ZXLB", pf::Value("")},
                    {"FXLB", pf::Value(kind)}};
    ImageShareNetworkService::shareNetworkService().shareImageWithParamList(
        pf::Value(std::move(params)), "ShareLink",
        readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<std::string> {
            if (!ServiceReply::isShareLinkSuccess(&reply)) return ServiceRefusal{};
            return *reply.text("URL");
        }));
}

std::int64_t CollectedEntry::kind() const { return BKXXLB ? pf::Value(*BKXXLB).intValue() : -1; }

void collectedPage(int pageSize, int page, ServiceCallback<CollectedPage> done) {
    NewsListNetWorkService::shareNewsListNetWorkService().getBaikeCollectListWithHYBH(
        SignedInAccount::memberNumber(), SignedInAccount::mobile(), randCode(), pageSize, page,
        readingInto(std::move(done), [](const pf::Value& reply) -> ServiceResult<CollectedPage> {
            const pf::Array* rows = reply.get("data") ? reply.get("data")->array() : nullptr;
            if (!rows) return ServiceRefusal{};
            const pf::Value* count = reply.get("Recordcount");
            CollectedPage read{.rows = {}, .count = count ? count->intValue() : 0};
            read.rows.reserve(rows->size());
            for (const pf::Value& row : *rows) read.rows.push_back(KeyValueFiller::fill<CollectedEntry>(row));
            return read;
        }));
}

}  // namespace ency_calls
