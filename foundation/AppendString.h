#pragma once
#include <string>

class AppendString {
public:
    // The text as given: the request builders escape values themselves.
    static std::string appendStringEncodeURLWithString(const std::string& text);
};
