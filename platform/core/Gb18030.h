#pragma once
// Text in the GB 18030 encoding (the 2000 edition, a superset of GBK and GB 2312), as some
// outside servers send it. Decoding is strict: bytes that are not valid GB 18030 give no
// text rather than a text with replacement characters.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace pf {

class Gb18030 {
public:
    // The bytes as UTF-8 text; nothing when they are not valid GB 18030.
    static std::optional<std::string> decode(std::string_view bytes);
    static std::optional<std::string> decode(const Bytes& bytes);
    // UTF-8 text as GB 18030 bytes (every code point has a GB 18030 form); nothing when
    // the text is not valid UTF-8.
    static std::optional<std::string> encode(std::string_view utf8);
};

}  // namespace pf
