#include "foundation/NSString_containsString.h"

#include "platform/core/Text.h"

// Older systems searched for the text's range and newer ones have a containment test;
// both answer alike, including no for the empty text, so one search serves.
bool NSString_containsString::myContainsString(const std::string& receiver, const std::string& text) {
    return pf::Text::contains(receiver, text);
}
