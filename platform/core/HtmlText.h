#pragma once
// Reading HTML bodies (encyclopedia entries, news) into text: libxml2's HTML parser
// builds the tree, forgiving unclosed and misnested tags as browsers do, and the walk
// below keeps what a reader sees: paragraphs and line breaks as "\n", white space
// collapsed as a browser collapses it, character entities decoded, list items marked,
// scripts, styles and the head left out, an image by its alt text. Bold, underlined,
// heading and link stretches are reported as spans so that the drawing layer can style
// them; link addresses are kept as written, except script addresses, which are dropped.
//
// Outside input is bounded: a body larger than kMaxInputBytes or nested deeper than
// kMaxDepth is refused (nothing), never half read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TextRange.h"

namespace pf {

class HtmlText {
public:
    static constexpr std::size_t kMaxInputBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 200;

    struct Span {
        TextRange range;  // UTF-16 units of text
        bool bold = false;
        bool underline = false;
        int heading = 0;  // 1-6 inside <h1>..<h6>
        std::optional<std::string> link;
    };
    struct Document {
        std::string text;
        std::vector<Span> spans;  // in the order their elements close
        // The text of <title>, which is not part of the body text.
        std::string title;
    };

    // Nothing when the HTML is refused (too large, too deep).
    static std::optional<Document> parse(std::string_view html);
    // The body as plain text; nothing when refused.
    static std::optional<std::string> plainText(std::string_view html);
};

}  // namespace pf
