#pragma once
// What the report features' calls files share: the refusal of a reply that arrived and says
// no in its own way.
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Value.h"
#include "services/ServiceResult.h"

namespace report_calls {

// A reply that arrived and says no, with the words it gave (none: the screen's own).
inline ServiceRefusal refusedWith(const pf::Value& reply, std::optional<std::string> message) {
    return ServiceRefusal::refused(std::move(message), reply);
}

}  // namespace report_calls
