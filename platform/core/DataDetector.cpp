/*
 * Scans a text with up to three patterns and returns what it finds as ranges, each with the
 * address to open. Web addresses are collected first, then mail addresses, then telephone numbers;
 * a mail or telephone match that overlaps one already kept is dropped, so the order of the passes
 * decides which wins. The finds gather kind by kind, so a final sort restores text order.
 */
#include "platform/core/DataDetector.h"

#include <algorithm>

#include "platform/core/Regex.h"
#include "platform/core/Text.h"

namespace pf {

namespace {

// An address runs to the first blank, quote, angle bracket or full-width punctuation;
// sentence punctuation at its very end belongs to the sentence.
const Regex& linkPattern() {
    static const Regex r(
        "(?:(?:https?|ftp)://|www\\.)[^\\s<>\"'，。！？、；：（）【】《》“”‘’]+", Regex::CaseInsensitive);
    return r;
}

const Regex& mailPattern() {
    static const Regex r("(?<![A-Za-z0-9._%+-])[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}");
    return r;
}

const Regex& phonePattern() {
    // The digit guards on both sides stop a number from being cut out of a longer run: twelve
    // digits in a row never yield an eleven-digit mobile number.
    static const Regex r(
        "(?<![0-9])(?:"
        "(?:\\+?86[- ]?)?1[3-9][0-9](?:[- ]?[0-9]{4}){2}"  // mobile
        "|[48]00[- ]?[0-9]{3}[- ]?[0-9]{4}"               // service numbers
        "|0[1-9][0-9]{1,2}[- ]?[0-9]{7,8}"                // area code and number
        ")(?![0-9])");
    return r;
}

std::string trimTrailingPunctuation(std::string s) {
    while (!s.empty() && std::string_view(".,;:!?)]}'\"").find(s.back()) != std::string_view::npos) s.pop_back();
    return s;
}

// Ranges that only touch, such as 0 to 5 and 5 to 8, do not overlap.
bool overlaps(const TextRange& a, const TextRange& b) { return a.location < b.end() && b.location < a.end(); }

}  // namespace

std::vector<DataDetectorMatch> DataDetector::matches(std::string_view text) const {
    std::vector<DataDetectorMatch> out;
    auto taken = [&](const TextRange& r) {
        return std::any_of(out.begin(), out.end(), [&](const DataDetectorMatch& m) { return overlaps(m.range, r); });
    };
    if (types_ & DataDetectorTypes::Link) {
        for (const auto& m : linkPattern().allMatches(text)) {
            std::string t = trimTrailingPunctuation(m.text);
            if (t.empty()) continue;
            DataDetectorMatch d{DataDetectorTypes::Link, {m.range.location, Text::utf16Length(t)}, t, t};
            if (Text::hasPrefix(Text::lowercase(t), "www.")) d.url = "http://" + t;
            out.push_back(std::move(d));
        }
        for (const auto& m : mailPattern().allMatches(text)) {
            if (taken(m.range)) continue;
            out.push_back({DataDetectorTypes::Link, m.range, m.text, "mailto:" + m.text});
        }
    }
    if (types_ & DataDetectorTypes::PhoneNumber) {
        for (const auto& m : phonePattern().allMatches(text)) {
            if (taken(m.range)) continue;
            std::string digits;
            // Separators are dropped: "400-123-4567" opens as "tel:4001234567".
            for (char c : m.text)
                if ((c >= '0' && c <= '9') || c == '+') digits += c;
            out.push_back({DataDetectorTypes::PhoneNumber, m.range, m.text, "tel:" + digits});
        }
    }
    std::sort(out.begin(), out.end(),
              [](const DataDetectorMatch& a, const DataDetectorMatch& b) { return a.range.location < b.range.location; });
    return out;
}

}  // namespace pf
