/*
 * Fetches an abnormality interpretation and turns the reply into sections. interpretation() blocks
 * its thread on the request, checks and parses the body, and hands the result to
 * readInterpretation(), which alone decides between a reading and a refusal. A failed request, a
 * body that is not UTF-8 and one that is not JSON all reach it as the same empty optional.
 */
#include "encyclopedia/JiBingCalls.h"

#include <algorithm>

#include "foundation/Configuration.h"
#include "foundation/KeyValueFiller.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "services/ServiceReply.h"
#include "services/ServiceStore.h"

namespace jibing_calls {

namespace {

// One section of an interpretation.
struct InterpretationSection {
    std::string name, description;
    template <class Fill>
    void fields(const Fill& fill) { fill("name", name), fill("description", description); }
};

}  // namespace

ServiceResult<Interpretation> readInterpretation(const std::optional<pf::Value>& reply, const std::string& sectionsKey) {
    // Stands in for an absent reply, so that the filler and the refusal below have a value to work
    // with.
    const pf::Value none;
    const KeyValueFiller fill(reply ? *reply : none);
    std::optional<pf::Array> sections;
    fill(sectionsKey, sections);
    // Without its sections the reply is no reading; its message, when it gives one, is told.
    if (!sections) {
        return ServiceRefusal::unjudged(reply ? ServiceReply::message(&*reply) : std::nullopt, reply.value_or(none));
    }
    // An empty list gets this far too and gives a reading without sections, which is not a
    // failure.
    Interpretation reading;
    fill("XMMC", reading.XMMC);
    reading.sections.reserve(sections->size());
    for (const pf::Value& item : *sections) {
        auto section = KeyValueFiller::fill<InterpretationSection>(item);
        reading.sections.push_back({std::move(section.name), std::move(section.description)});
    }
    return reading;
}

ServiceResult<Interpretation> interpretation(pf::HttpRequest request, const std::string& sectionsKey) {
    // Asks for a fresh reply, passing over local and intermediate caches.
    request.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    // The calling thread waits for the reply: never longer than the service time-out.
    request.timeoutSeconds = std::min(request.timeoutSeconds,
                                      Configuration::shared().seconds(ConfigKey::kRequestTimeoutSeconds));
    request.maxBodyBytes = Configuration::shared().bytes(ConfigKey::kReplyLimitApi);
    // The two notifications bracket the blocking call; nothing returns between them, so the second
    // is posted after a failed request as well.
    ServiceStore::postNotification("creatNetView");
    const auto body = pf::Http::sendSynchronousBody(request);
    ServiceStore::postNotification("removeNetView");
    const std::string text = body ? std::string(body->begin(), body->end()) : std::string();
    // The text is checked before parsing, so bytes that are not valid UTF-8 never reach the JSON
    // parser.
    const auto reply = body && pf::Text::isValidUtf8(text) ? pf::Json::parse(text) : std::nullopt;
    if (reply) ServiceStore::noteReply(*reply);
    return readInterpretation(reply, sectionsKey);
}

}  // namespace jibing_calls
