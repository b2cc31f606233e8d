#include "services/QueryItems.h"

#include "platform/net/Http.h"

std::string QueryItems::escape(std::string_view value) { return pf::Http::percentEscape(value); }

QueryItems& QueryItems::add(std::string_view name, const std::optional<std::string>& value) {
    items_.emplace_back(escape(name), value ? escape(*value) : std::string("(null)"));
    return *this;
}

QueryItems& QueryItems::add(std::string_view name, const char* value) {
    return add(name, value ? std::optional<std::string>(value) : std::nullopt);
}

QueryItems& QueryItems::add(std::string_view name, std::int64_t value) {
    items_.emplace_back(escape(name), std::to_string(value));
    return *this;
}

QueryItems& QueryItems::addEscaped(std::string_view name, std::string escapedValue) {
    items_.emplace_back(escape(name), std::move(escapedValue));
    return *this;
}

std::string QueryItems::str() const {
    std::string out;
    for (const auto& [name, value] : items_) {
        if (!out.empty()) out += '&';
        out += name;
        out += '=';
        out += value;
    }
    return out;
}
