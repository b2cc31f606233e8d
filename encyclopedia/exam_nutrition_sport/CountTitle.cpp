/*
 * Splits an entry's text into titled sections at the marks 【— and —】 and strips the marks and two
 * HTML tags from the descriptions. CountTitleWithString cuts the body at the opening marks, and
 * CountDictionaryWithTotalString cuts a piece at its first closing mark. "x【—A—】a【—B—】b" gives A
 * with "xa" and B with "xb", because the text before the first mark is put in front of each
 * section's description.
 */
#include "encyclopedia/exam_nutrition_sport/CountTitle.h"

namespace {

constexpr std::string_view kOpen = "【—", kClose = "—】";

void removeAll(std::string& text, std::string_view what) {
    // Searching again from the same position catches repeats that directly follow one another. The
    // sought text must not be empty, or the search would never move on.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

std::string cleaned(std::string text) {
    for (std::string_view what : {kOpen, kClose, std::string_view("<br />"), std::string_view("<p>")}) removeAll(text, what);
    return text;
}

}  // namespace

namespace CountTitle {

JiBingSection CountDictionaryWithTotalString(const std::string& piece, const std::string& head) {
    const std::size_t close = piece.find(kClose);
    if (close == std::string::npos) return {"", cleaned(head + piece)};
    return {piece.substr(0, close), cleaned(head + piece.substr(close + kClose.size()))};
}

std::vector<JiBingSection> CountTitleWithString(const std::string& body) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = body.find(kOpen);; at = body.find(kOpen, from)) {
        // The tail after the last mark is pushed before the loop ends, so pieces has at least one
        // entry and front() is valid. A body with no opening mark gives no sections.
        pieces.push_back(body.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + kOpen.size();
    }
    std::vector<JiBingSection> sections;
    std::string head = pieces.front();
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].find(kClose) == std::string::npos) {
            // Without a closing mark there is no title, so the text joins the section before it,
            // or the head while there is none.
            if (sections.empty()) head += pieces[i];
            else sections.back().description += cleaned(pieces[i]);
            continue;
        }
        sections.push_back(CountDictionaryWithTotalString(pieces[i], head));
    }
    return sections;
}

}  // namespace CountTitle
