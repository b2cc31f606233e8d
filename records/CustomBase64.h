#pragma once
// The reversible scrambling of every text the report store keeps.
//
// Each UTF-8 byte becomes two characters: its high half from one sixteen-letter table and
// its low half from another, both in ascending character order. So the scrambled form
//   - is deterministic and reversible,
//   - never holds a quote, a semicolon or a space (letters only),
//   - sorts exactly like the original bytes, which keeps "yyyy-MM-dd" dates (and any other
//     texts) in their order when the store sorts the scrambled column.
// A missing text is scrambled like the text "(null)"; unscrambling gives the empty text for
// nothing, for the empty text, for the scrambled "(null)" and for anything that is not a
// scrambled text.
#include <optional>
#include <string>
#include <string_view>

class CustomBase64 {
public:
    static std::string customEncodeWithString(const std::optional<std::string>& text);
    static std::string customDecodeWithString(const std::optional<std::string>& text);
    // What customEncodeWithString gives, written at `out` (encodedSize characters, no
    // terminator); the end of what was written.
    static std::size_t encodedSize(std::optional<std::string_view> text);
    static char* encodeTo(std::optional<std::string_view> text, char* out);
};
