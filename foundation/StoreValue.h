#pragma once
// A text that may be absent as the value an object-store attribute or filter takes: null
// when absent.
#include <optional>
#include <string>

#include "platform/core/Value.h"

inline pf::Value storeValue(const std::optional<std::string>& text) { return text ? pf::Value(*text) : pf::Value(); }
