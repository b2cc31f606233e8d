#pragma once
// The one way request parameters are enciphered before they are sent: the parameter
// text's UTF-8 bytes are enciphered (AES-128, ECB, PKCS#7) under the key text
// MyMD5::md5(keyName) - 16 upper-case hexadecimal characters, derived on every call and
// never stored - and written as padded Base64 without line breaks. Callers place the
// result in an XML element as is, or percent-escape it for a query or form value.
#include <string>

class ParameterCipher {
public:
    static std::string encipher(const std::string& parameterText, const std::string& keyName);
};
