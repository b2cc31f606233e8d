#include "tests/fuzz/FuzzEntries.h"

#include "platform/core/Json.h"
#include "services/ImageShareNetworkService.h"

namespace fuzz {

// A share-link reply (the JSON the share service answers for an article, an entry or a
// report's pictures) as the share sheets read it: a link only on an explicit success with a
// non-empty address, and then that address as the reply gives it.
void shareLink(const std::uint8_t* data, std::size_t size) {
    const auto reply = pf::Json::parse(textOf(data, size));
    if (!reply) return;
    const auto link = ImageShareNetworkService::readShareLink(*reply);
    check(link.transportError() == nullptr);
    if (const std::string* shown = link.value()) {
        const pf::Value* success = reply->get("success");
        const pf::Value* url = reply->get("URL");
        check(success && success->boolValue() && url && url->string() && *url->string() == *shown);
        check(!shown->empty());
    }
}

}  // namespace fuzz
