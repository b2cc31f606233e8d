/*
 * Pulls matches out of texts with regular expressions and puts the platform's measuring, date
 * parsing, search and trimming behind static calls. Both extraction paths go through one compile
 * step, so they treat an absent or invalid pattern alike, and the short forms pass on group 0.
 * Nothing is kept between calls: a pattern is compiled afresh each time.
 */
#include "foundation/ui/NSString_Extension.h"

#include "platform/core/DateFormatter.h"
#include "platform/core/Log.h"
#include "platform/core/Regex.h"
#include "platform/core/Text.h"
#include "platform/gfx/TextMeasure.h"

namespace {

// An absent pattern ends quietly, while an invalid one leaves a log entry with the text, the
// pattern and the error; callers see the same empty optional for both.
std::optional<pf::Regex> compile(const std::string& receiver, const std::optional<std::string>& pattern) {
    if (!pattern) return std::nullopt;
    pf::Regex regex(*pattern, pf::Regex::CaseInsensitive);
    if (!regex.isValid()) {
        pf::Log::write(pf::format("Error for create regular expression:\nString: %@\nPattern %@\nError: %@\n",
                                  receiver, *pattern, regex.error()));
        return std::nullopt;
    }
    return regex;
}

}  // namespace

std::optional<std::vector<std::string>> NSString_Extension::itemsForPattern(
    const std::string& receiver, const std::optional<std::string>& pattern) {
    return itemsForPattern(receiver, pattern, 0);
}

std::optional<std::vector<std::string>> NSString_Extension::itemsForPattern(
    const std::string& receiver, const std::optional<std::string>& pattern, unsigned captureGroupIndex) {
    auto regex = compile(receiver, pattern);
    if (!regex) return std::nullopt;
    std::vector<std::string> items;
    // The list keeps the order in which the matches come back, and equal texts are not merged.
    for (const auto& match : regex->allMatches(receiver)) items.push_back(match.group(captureGroupIndex));
    return items;
}

std::optional<std::string> NSString_Extension::itemForPatter(const std::string& receiver,
                                                             const std::optional<std::string>& pattern) {
    return itemForPattern(receiver, pattern, 0);
}

std::optional<std::string> NSString_Extension::itemForPattern(const std::string& receiver,
                                                              const std::optional<std::string>& pattern,
                                                              unsigned captureGroupIndex) {
    auto regex = compile(receiver, pattern);
    if (!regex) return std::nullopt;
    auto match = regex->firstMatch(receiver);
    // An empty string can also mean that the pattern matched but the group covered no text.
    return match ? match->group(captureGroupIndex) : std::string();
}

pf::Size NSString_Extension::sizeWithFont(const std::string& receiver, const pf::Font& font, pf::Size maxSize) {
    return pf::TextMeasure::boundingRect(receiver, font, maxSize, pf::LineBreakMode::WordWrap, true);
}

double NSString_Extension::timeIntervalFromString(const std::string&, const std::string& text,
                                                  const std::string& format) {
    auto date = pf::DateFormatter::parseDate(text, format);
    // The first second of 1970 in GMT gives 0 as well, so a 0 alone does not prove a failed read.
    return date ? date->timeIntervalSince1970() : 0;
}

double NSString_Extension::localTimeIntervalFromString(const std::string& receiver, const std::string& text,
                                                       const std::string& format) {
    // The offset is added to the fallback 0 too: in a zone eight hours ahead, a text that does not
    // read gives 28800.
    return timeIntervalFromString(receiver, text, format) + pf::TimeZone::systemTimeZone().secondsFromGMT();
}

bool NSString_Extension::contains(const std::string& receiver, const std::string& text) {
    return pf::Text::contains(receiver, text);
}

std::string NSString_Extension::trim(const std::string& receiver) { return pf::Text::trim(receiver); }
