#pragma once
// The abnormality interpretation's call: the request its opener prepared, sent on the calling
// thread (never longer than the service time-out, the reply within the API's size limit, with
// the shell's activity view announced), and its JSON reply read into the interpretation.
#include <optional>
#include <string>
#include <vector>

#include "encyclopedia/exam_nutrition_sport/CountTitle.h"
#include "platform/core/Value.h"
#include "platform/net/Http.h"
#include "services/ServiceResult.h"

namespace jibing_calls {

// An interpretation as read from its reply: the sections under the opener's key (name and
// description) and the item's name (XMMC).
struct Interpretation {
    std::vector<JiBingSection> sections;
    std::string XMMC;
};

// A reply is an interpretation when it is an object holding its list of sections (empty
// where there is none to give; an entry that is no object is a section without texts);
// anything else (no reply, null, an object without the list such as a refusal) is a
// refusal, with the server's message where it gave one.
ServiceResult<Interpretation> readInterpretation(const std::optional<pf::Value>& reply, const std::string& sectionsKey);

// Sends the request and reads its reply (a body that is not UTF-8 or not JSON is no reply).
ServiceResult<Interpretation> interpretation(pf::HttpRequest request, const std::string& sectionsKey);

}  // namespace jibing_calls
