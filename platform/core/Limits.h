#pragma once
// Bounds on data from outside (replies, files, messages, store filters).
#include <cstddef>

namespace pf {

// The deepest nesting any reader accepts: lists and objects in JSON, elements in XML,
// parentheses and negations in store filters. Real data stays far below; deeper input
// is malformed and takes the reader's normal failure path.
inline constexpr std::size_t kMaxNestingDepth = 512;

}  // namespace pf
