#pragma once
// AES encipher/decipher under a key text and two Base64 encoders, as operations on byte
// buffers (the receiver comes first).
//
// Despite the names, the cipher is AES-128: ECB mode, PKCS#7 padding, no IV. The key text
// is copied as UTF-8 into a zero-filled 33-byte buffer and its first 16 bytes are the key,
// so a short key text is padded with zero bytes and a long one is cut after 16 bytes.
#include <optional>
#include <string>

#include "platform/core/Value.h"

class NSData_Encryption {
public:
    // Nothing when the cipher fails.
    static std::optional<pf::Bytes> AES256EncryptWithKey(const pf::Bytes& data, const std::string& key);
    // Nothing when the cipher fails: a length that is not a multiple of 16, bad padding.
    static std::optional<pf::Bytes> AES256DecryptWithKey(const pf::Bytes& data, const std::string& key);
    // Padded Base64 of the text's UTF-8 bytes; the empty text for an empty text.
    static std::optional<std::string> base64encode(const std::string& text);
    // Base64 without "=" padding; the empty text for no bytes.
    static std::string newStringInBase64FromData(const pf::Bytes& data);
};
