#pragma once
// Bounds on data from outside (replies, files, messages, store filters).
#include <cstddef>

namespace pf {

// The deepest nesting any reader accepts: lists and objects in JSON, elements in XML,
// parentheses and negations in store filters. Real data stays far below; deeper input
// is malformed and takes the reader's normal failure path.
inline constexpr std::size_t kMaxNestingDepth = 512;

// The largest file of the home read whole into memory (a cache, a list, a downloaded
// picture). A larger one is not read.
inline constexpr std::size_t kMaxReadFileBytes = 64 * 1024 * 1024;
// The secure store holds a few passwords, tokens and keys: a file larger than this is not
// the store's, and is set aside like a damaged one.
inline constexpr std::size_t kMaxSecureStoreBytes = 1024 * 1024;
// The settings: the whole file, and one entry's value (the largest real ones, the cached
// sign-in reply and member lists, stay far below). A larger file is set aside like a
// damaged one; a larger value is dropped as an unreadable entry.
inline constexpr std::size_t kMaxDefaultsFileBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxDefaultsValueBytes = 4 * 1024 * 1024;

}  // namespace pf
