#include "platform/core/TextLimit.h"

#include <vector>

#include "platform/core/Text.h"

namespace pf {

bool TextLimit::admits(std::string_view text) const {
    // Units first: a text over them is refused without the character walk.
    return Text::utf16Length(text) <= units && Text::characterCount(text) <= characters;
}

std::string TextLimit::fitting(std::string_view before, std::string_view replacement, std::string_view after) const {
    std::string whole;
    auto fits = [&](std::string_view middle) {
        whole.assign(before).append(middle).append(after);
        return admits(whole);
    };
    if (fits(replacement)) return std::string(replacement);
    const std::size_t kept = Text::utf16Length(before) + Text::utf16Length(after);
    const std::size_t room = units > kept ? units - kept : 0;
    // The cuts between whole characters of the replacement that leave its units in the room;
    // the longest that fits is found by halving (one more character never makes a text
    // shorter).
    std::vector<std::size_t> ends = Text::characterEnds(replacement);
    std::size_t count = 0;
    while (count < ends.size() && ends[count] <= room) ++count;
    std::size_t lo = 0, hi = count;  // the first lo cuts fit; none past hi does
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        if (fits(Text::utf16SubstringTo(replacement, ends[mid - 1]))) lo = mid;
        else hi = mid - 1;
    }
    return lo == 0 ? std::string() : Text::utf16SubstringTo(replacement, ends[lo - 1]);
}

}  // namespace pf
