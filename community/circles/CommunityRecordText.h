#pragma once
// How a value of a community reply becomes a record's text: a text unchanged, a number in
// decimal, a JSON null as "<null>", a missing key (or a list or object) as "". A flag is
// set only when that text's integer value is 1 ("1" set; "0", "", "(null)", "2", "true"
// clear).
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace community_text {

std::string of(const pf::Value* value);
std::string of(const pf::Value& record, std::string_view key);
bool flag(const pf::Value& record, std::string_view key);

}  // namespace community_text
