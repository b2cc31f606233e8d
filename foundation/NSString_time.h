#pragma once
// Texts of the community screens: how long ago a post was written, and URL-decoded texts.
#include <optional>
#include <string>

class NSString_time {
public:
    // "N分钟前", "N小时前", "N天前 HH:mm", or the date part of a "yyyy-MM-dd HH:mm:ss" time.
    static std::string intervalSinceNow(const std::string& time);
    // "+" as space, then percent escapes decoded as UTF-8; nothing for a bad escape.
    static std::optional<std::string> URLDecoding(const std::string& text);
};
