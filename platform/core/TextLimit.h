#pragma once
// An upper bound on a text a person types: the characters a person sees, with a bound in
// UTF-16 units beside it (one such character can be made of any number of code points).
// Text fields and text views take one (`setTextLimit`): typing or pasting past it keeps
// what fits, whole characters only, and drops the rest.
#include <cstddef>
#include <string>
#include <string_view>

namespace pf {

struct TextLimit {
    // The UTF-16 units one character a person sees may take within a limit of characters:
    // enough for the longest emoji sequences (a family, a flag of a region).
    static constexpr std::size_t kUnitsPerCharacter = 16;

    std::size_t characters = 0;
    std::size_t units = 0;

    // At most n characters a person sees (and n * kUnitsPerCharacter units).
    static constexpr TextLimit ofCharacters(std::size_t n) { return {n, n * kUnitsPerCharacter}; }
    // At most n UTF-16 units (a character outside the basic plane counts 2).
    static constexpr TextLimit ofUnits(std::size_t n) { return {n, n}; }

    // Whether the text stays within both bounds.
    bool admits(std::string_view text) const;
    // What of the replacement a text keeps when the replacement goes between before and
    // after: all of it when the result stays within the limit, else its longest leading
    // part of whole characters that does (possibly nothing).
    std::string fitting(std::string_view before, std::string_view replacement, std::string_view after) const;

    bool operator==(const TextLimit&) const = default;
};

}  // namespace pf
