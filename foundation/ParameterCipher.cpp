#include "foundation/ParameterCipher.h"

#include "foundation/MyMD5.h"
#include "foundation/NSData_Encryption.h"
#include "platform/core/Crypto.h"

std::string ParameterCipher::encipher(const std::string& parameterText, const std::string& keyName) {
    const std::string keyText = MyMD5::md5(keyName);
    pf::Bytes plain(parameterText.begin(), parameterText.end());
    auto sealed = NSData_Encryption::AES256EncryptWithKey(plain, keyText);
    // With a 16-byte key the cipher cannot fail; an empty text stands for the impossible.
    if (!sealed) return {};
    return pf::Crypto::base64Encode(*sealed, true);
}
