#pragma once
// MD5 of a text as upper-case hexadecimal: the 16-character middle cut (the key text of
// the parameter cipher) and the full 32 digits (password and report-code digests).
// The digest covers the text's UTF-8 bytes up to its first NUL character.
#include <string>

class MyMD5 {
public:
    // Digits 9 to 24 of the 32-digit form, i.e. digest bytes 4 to 11.
    static std::string md5(const std::string& text);
    static std::string md5for32(const std::string& text);
};
