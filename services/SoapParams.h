#pragma once
// Short forms for writing request parameters and reading the caller's dictionaries, shared
// by the sources that build SOAP requests. Brought into a source with
// `using namespace soap_params;` inside its unnamed namespace.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "services/SoapEnvelope.h"

namespace soap_params {

inline XmlFragment el(std::string_view name, const std::optional<std::string>& value) {
    return XmlFragment::element(name, value);
}
inline XmlFragment el(std::string_view name, const char* value) { return XmlFragment::element(name, value); }
inline XmlFragment el(std::string_view name, const XmlFragment& children) {
    return XmlFragment::element(name, children);
}
inline XmlFragment num(std::string_view name, std::int64_t value) { return XmlFragment::integer(name, value); }

// The AuthHeader values a caller passed in; an absent one is written "(null)".
inline AuthValues callerAuth(const std::optional<std::string>& GUID, const std::optional<std::string>& FunName,
                             const std::optional<std::string>& random, const std::optional<std::string>& Code) {
    return AuthValues{GUID.value_or("(null)"), FunName.value_or("(null)"), random.value_or("(null)"),
                      Code.value_or("(null)")};
}

// A dictionary member as text; absent (written "(null)") when missing, as the formatter writes it.
inline std::optional<std::string> textOf(const pf::Value& dictionary, const std::string& key) {
    const pf::Value* v = dictionary.get(key);
    if (!v) return std::nullopt;
    return pf::format("%@", *v);
}

// A dictionary member as a number; 0 when missing.
inline std::int64_t integerOf(const pf::Value& dictionary, const std::string& key) {
    const pf::Value* v = dictionary.get(key);
    return v ? v->intValue() : 0;
}

}  // namespace soap_params
