/*
 * Wraps ICU regular expressions behind an interface that takes and returns UTF-8 strings. The
 * constructor compiles the pattern once; each operation then converts its text to ICU's UTF-16
 * string, runs a new matcher over it and converts the outcome back. An invalid pattern is caught
 * by the valid_ check that opens each operation, before the compiled pattern is touched.
 */
#include "platform/core/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace pf {

// The compiled pattern is immutable and shared by copies; each operation makes its own
// matcher, so one expression can be used from several threads.
struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

icu::UnicodeString toUnicode(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string toUtf8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// Needs a matcher whose last find succeeded. For "a(b)?c" on "ac", group 0 has range 0 to 2, while
// group 1 reports start -1 and stays unmatched but keeps its place in the list.
RegexMatch matchFrom(icu::RegexMatcher& m, const icu::UnicodeString& input) {
    RegexMatch r;
    UErrorCode st = U_ZERO_ERROR;
    int32_t groups = m.groupCount();
    for (int32_t g = 0; g <= groups; ++g) {
        RegexGroup grp;
        // ICU calls do nothing once the status holds an error, so it is reset for each group.
        st = U_ZERO_ERROR;
        int32_t s = m.start(g, st), e = m.end(g, st);
        if (U_SUCCESS(st) && s >= 0 && e >= s) {
            grp.matched = true;
            grp.range = {static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)};
            grp.text = toUtf8(input.tempSubStringBetween(s, e));
        }
        r.groups.push_back(std::move(grp));
    }
    r.range = r.groups[0].range;
    r.text = r.groups[0].text;
    return r;
}

}  // namespace

Regex::Regex(std::string_view pattern, unsigned options) : pattern_(pattern), options_(options) { compile(); }
Regex::~Regex() = default;
Regex::Regex(const Regex&) = default;
Regex& Regex::operator=(const Regex&) = default;

void Regex::compile() {
    uint32_t flags = 0;
    if (options_ & CaseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    if (options_ & AllowCommentsAndWhitespace) flags |= UREGEX_COMMENTS;
    if (options_ & DotMatchesLineSeparators) flags |= UREGEX_DOTALL;
    if (options_ & AnchorsMatchLines) flags |= UREGEX_MULTILINE;
    UErrorCode st = U_ZERO_ERROR;
    UParseError pe{};
    auto c = std::make_shared<Compiled>();
    c->pattern.reset(icu::RegexPattern::compile(toUnicode(pattern_), flags, pe, st));
    // Dropping the compiled pattern leaves a null pointer, so operations must test valid_ before
    // using it.
    if (U_FAILURE(st) || !c->pattern) {
        valid_ = false;
        error_ = std::string(u_errorName(st)) + " at offset " + std::to_string(pe.offset);
        compiled_.reset();
        return;
    }
    valid_ = true;
    compiled_ = std::move(c);
}

bool Regex::matches(std::string_view text) const {
    if (!valid_) return false;
    // The matcher refers to this string without copying it, so the string must outlive the
    // matcher.
    icu::UnicodeString input = toUnicode(text);
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(compiled_->pattern->matcher(input, st));
    if (U_FAILURE(st)) return false;
    // The match must span the whole input: "b" fails on "abc" here, though firstMatch() finds it.
    bool ok = m->matches(st);
    return U_SUCCESS(st) && ok;
}

std::optional<RegexMatch> Regex::firstMatch(std::string_view text) const {
    if (!valid_) return std::nullopt;
    icu::UnicodeString input = toUnicode(text);
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(compiled_->pattern->matcher(input, st));
    if (U_FAILURE(st) || !m->find(0, st) || U_FAILURE(st)) return std::nullopt;
    return matchFrom(*m, input);
}

// Each find goes on from the end of the previous match, so matches do not overlap: "aa" on "aaa"
// gives one.
std::vector<RegexMatch> Regex::allMatches(std::string_view text) const {
    std::vector<RegexMatch> out;
    if (!valid_) return out;
    icu::UnicodeString input = toUnicode(text);
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(compiled_->pattern->matcher(input, st));
    if (U_FAILURE(st)) return out;
    while (m->find(st) && U_SUCCESS(st)) out.push_back(matchFrom(*m, input));
    return out;
}

// Falls back to the unchanged text on any failure, including a template that names a group the
// pattern lacks. With pattern "(a)(b)" and template "$2$1", "xab" becomes "xba".
std::string Regex::replace(std::string_view text, std::string_view replacementTemplate) const {
    if (!valid_) return std::string(text);
    icu::UnicodeString input = toUnicode(text);
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(compiled_->pattern->matcher(input, st));
    if (U_FAILURE(st)) return std::string(text);
    icu::UnicodeString result = m->replaceAll(toUnicode(replacementTemplate), st);
    if (U_FAILURE(st)) return std::string(text);
    return toUtf8(result);
}

}  // namespace pf
