/*
 * Runs one input through the readers of uploads, report details, interpretations and push
 * payloads, and aborts through check when an accepted result breaks a rule. The upload and
 * typed-in report readers take the raw bytes; the others take a value pf::Json has already parsed,
 * so text that is not JSON never reaches them. Most checks concern what the readers promise their
 * callers, such as texts that are not empty and HTML that parses. Only pushPayload writes to
 * shared state here, the standard user defaults.
 */
#include "tests/fuzz/FuzzEntries.h"

#include <string_view>

#include "app/PushPayload.h"
#include "platform/core/HtmlText.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "records/HospitalReportDetail.h"
#include "reports/reading/ItemInterpretation.h"
#include "reports/reading/TxtReportDetail.h"
#include "services/TxtReportNetService.h"

// The entries of the readers that live in the feature folders; their fuzz targets and the
// replay test link the whole application.
namespace fuzz {

void readingUpload(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    for (const char* method : {"XT_AddOrUpdate", "XY_AddOrUpdate"}) {
        const auto result = TxtReportNetService::readUpload(bytes, method);
        // A reply is a value or a refusal, never a failed exchange; ReturnSuccess -1 and only
        // that is a lost sign-in.
        const ServiceRefusal* refusal = result.refusal();
        // Exactly one of the two must hold: a value with a refusal fails, and so does a result
        // with neither.
        check(result.ok() != (refusal != nullptr));
        if (refusal) check((refusal->kind == ServiceRefusal::Kind::SignInLost) == (refusal->returnSuccess == -1));
    }
}

void reportDetail(const std::uint8_t* data, std::size_t size) {
    if (const auto reply = pf::Json::parse(textOf(data, size))) {
        // Called on any JSON value, report or not; it only has to return.
        HospitalReportDetail::errorOf(*reply);
        if (const auto detail = HospitalReportDetail::fromReply(*reply)) {
            const auto abnormal = detail->abnormalItems();
            // The abnormal items are a selection, so no item may be listed twice or added.
            check(abnormal.size() <= detail->itemCount());
            for (const auto& item : abnormal) check(!item.flagText().empty());
            check(detail->JKJY.empty() || pf::HtmlText::parse(detail->JKJY).has_value());
        }
    }
    // Runs whether or not the JSON reading succeeded, since the same bytes are now tried as a SOAP
    // reply.
    const auto result = TxtReportNetService::readReportDetail(pf::Bytes(data, data + size));
    if (const pf::Value* record = result.value()) TxtReportDetail::fromResult(*record);
    else check(result.refusal() != nullptr);
}

void interpretation(const std::uint8_t* data, std::size_t size) {
    const auto reply = pf::Json::parse(textOf(data, size));
    if (!reply) return;
    if (const auto read = ItemInterpretation::fromReply(*reply)) {
        check(read->praiseCount >= 0);
        for (const auto& section : read->sections)
            check(!section.description.empty() && pf::HtmlText::parse(section.description).has_value());
    }
    // This and the two readers below run even when fromReply refused the reply, as each reads the
    // same value on its own.
    ItemInterpretation::errorOf(*reply);
    for (const auto& news : RelatedNews::listOf(*reply)) check(!news.Title.empty());
    if (const auto code = PrintCode::fromReply(*reply)) check(!code->code.empty() && code->validSeconds > 0);
}

void pushPayload(const std::uint8_t* data, std::size_t size) {
    const auto payload = pf::Json::parse(textOf(data, size));
    // A list, number or text is valid JSON but no payload, and stops here.
    if (!payload || !payload->isDict()) return;
    auto& defaults = pf::UserDefaults::standard();
    // One fixed key, so each input replaces the one before it.
    defaults.setObject(*payload, "Receive_Remote_Notification");
    const auto stored = defaults.objectForKey("Receive_Remote_Notification");
    check(stored.has_value() && *stored == *payload);
    // Reads the stored copy, not the parsed one, so the payload is tested as it comes out of the
    // defaults.
    const PushPayload read = PushPayload::read(*stored);
    // Even {} gets this far, so read must supply a text when the payload has none.
    check(!read.alertText.empty());
}

}  // namespace fuzz
