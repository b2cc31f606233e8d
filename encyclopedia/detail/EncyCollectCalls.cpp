#include "encyclopedia/detail/EncyCollectCalls.h"

#include "foundation/SignedInAccount.h"
#include "platform/core/UserDefaults.h"
#include "services/ImageShareNetworkService.h"
#include "services/NewsListNetWorkService.h"
#include "services/ServiceReply.h"

namespace ency_calls {

namespace {

std::optional<std::string> randCode() { return pf::UserDefaults::standard().stringForKey("Rand"); }

// The one callback of a request with its reply read by read (a failure stays as it is).
template <class T, class Reader>
ServiceCallback<pf::Value> readWith(ServiceCallback<T> done, Reader read) {
    return [done = std::move(done), read](ServiceResult<pf::Value> result) {
        if (const pf::Value* reply = result.value()) return done(read(*reply));
        done(result.template failureAs<T>());
    };
}

}  // namespace

void switchCollected(const std::optional<std::string>& number, const char* kind, std::int64_t current,
                     ServiceCallback<bool> done) {
    NewsListNetWorkService::shareNewsListNetWorkService().baikeCollectWithHYBH(
        SignedInAccount::memberNumber(), SignedInAccount::mobile(), randCode(), number, kind,
        std::to_string(current), readWith(std::move(done), [](const pf::Value& reply) {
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
        readWith(std::move(done), [](const pf::Value& reply) -> ServiceResult<std::string> {
            if (!ServiceReply::isShareLinkSuccess(&reply)) return ServiceRefusal{};
            return *reply.text("URL");
        }));
}

void collectedPage(int pageSize, int page, ServiceCallback<CollectedPage> done) {
    NewsListNetWorkService::shareNewsListNetWorkService().getBaikeCollectListWithHYBH(
        SignedInAccount::memberNumber(), SignedInAccount::mobile(), randCode(), pageSize, page,
        readWith(std::move(done), [](const pf::Value& reply) -> ServiceResult<CollectedPage> {
            const pf::Array* rows = reply.get("data") ? reply.get("data")->array() : nullptr;
            if (!rows) return ServiceRefusal{};
            const pf::Value* count = reply.get("Recordcount");
            return CollectedPage{.rows = *rows, .count = count ? count->intValue() : 0};
        }));
}

}  // namespace ency_calls
