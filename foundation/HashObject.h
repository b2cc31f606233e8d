#pragma once
// MD5 of a text as 32 upper-case hexadecimal digits, for the authentication header's
// Code and the JSON clients' signatures. An absent or empty text gives the empty text.
// The digest covers the text's UTF-8 bytes up to its first NUL character.
#include <optional>
#include <string>

class HashObject {
public:
    static std::string returnMD5Hash(const std::optional<std::string>& text);
};
