#pragma once
// Pattern extraction, measuring, date-text conversion, containment and trimming of texts.
// Patterns are regular expressions matched case-insensitively; positions count UTF-16 units.
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

class NSString_Extension {
public:
    // One text per match: the part the group covers (0: the whole match). Nothing for an
    // absent pattern or one that does not compile (logged); an empty list for no match.
    static std::optional<std::vector<std::string>> itemsForPattern(const std::string& receiver,
                                                                   const std::optional<std::string>& pattern);
    static std::optional<std::vector<std::string>> itemsForPattern(const std::string& receiver,
                                                                   const std::optional<std::string>& pattern,
                                                                   unsigned captureGroupIndex);
    // The group's text in the first match; "" when nothing matches; nothing for an absent
    // or invalid pattern.
    static std::optional<std::string> itemForPatter(const std::string& receiver,
                                                    const std::optional<std::string>& pattern);
    static std::optional<std::string> itemForPattern(const std::string& receiver,
                                                     const std::optional<std::string>& pattern,
                                                     unsigned captureGroupIndex);
    // The drawn size within maxSize, wrapping at its width.
    static pf::Size sizeWithFont(const std::string& receiver, const pf::Font& font, pf::Size maxSize);
    // Seconds since 1970 of the text read with the format in the device's zone; 0 when it
    // does not read. The receiver is not used.
    static double timeIntervalFromString(const std::string& receiver, const std::string& text,
                                         const std::string& format);
    // The same plus the device zone's present offset from GMT.
    static double localTimeIntervalFromString(const std::string& receiver, const std::string& text,
                                              const std::string& format);
    static bool contains(const std::string& receiver, const std::string& text);
    static std::string trim(const std::string& receiver);
};
