#pragma once
#include <string>

class NSString_containsString {
public:
    // Whether the text occurs in the receiver; the empty text occurs nowhere.
    static bool myContainsString(const std::string& receiver, const std::string& text);
};
