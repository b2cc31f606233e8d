#pragma once
// Regular expressions with the platform's (ICU) syntax. Positions and lengths are in
// UTF-16 units. A pattern that does not compile gives an invalid expression that matches
// nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TextRange.h"


namespace pf {

struct RegexGroup {
    bool matched = false;  // an optional group that took no part has no range
    TextRange range;
    std::string text;
};

struct RegexMatch {
    TextRange range;
    std::string text;
    // groups[0] is the whole match, then each capture group in order.
    std::vector<RegexGroup> groups;
    // The text of group n; empty when it did not take part or does not exist.
    std::string group(std::size_t n) const { return n < groups.size() ? groups[n].text : std::string(); }
};

class Regex {
public:
    enum Options : unsigned {
        None = 0,
        CaseInsensitive = 1u << 0,
        AllowCommentsAndWhitespace = 1u << 1,
        DotMatchesLineSeparators = 1u << 3,
        AnchorsMatchLines = 1u << 4,
    };

    explicit Regex(std::string_view pattern, unsigned options = None);
    ~Regex();
    Regex(const Regex&);
    Regex& operator=(const Regex&);

    bool isValid() const { return valid_; }
    const std::string& pattern() const { return pattern_; }
    // The error text of a pattern that did not compile.
    const std::string& error() const { return error_; }

    // Whether the whole text matches (a "matches" predicate).
    bool matches(std::string_view text) const;
    std::optional<RegexMatch> firstMatch(std::string_view text) const;
    std::vector<RegexMatch> allMatches(std::string_view text) const;
    std::size_t numberOfMatches(std::string_view text) const { return allMatches(text).size(); }
    // Replaces every match with the template ("$1" for a group, "\\$" for a dollar).
    std::string replace(std::string_view text, std::string_view replacementTemplate) const;

private:
    void compile();
    struct Compiled;
    std::string pattern_;
    unsigned options_ = None;
    bool valid_ = false;
    std::string error_;
    std::shared_ptr<const Compiled> compiled_;
};

}  // namespace pf
