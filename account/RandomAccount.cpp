/*
 * Makes up registration credentials from a mobile number and random numbers, keeping no state.
 */
#include "account/RandomAccount.h"

#include "platform/core/Crypto.h"
#include "platform/core/Text.h"

std::string RandomAccount::getAccountUseMobileNumber(const std::string& mobile) {
    const std::size_t length = pf::Text::utf16Length(mobile);
    if (length <= 3) return mobile;
    // The early return keeps length - 3 above zero; "12345" masks 5 - 3 = 2 and gives "123XX".
    const std::size_t masked = length >= 7 ? 4 : length - 3;
    return pf::Text::utf16SubstringTo(mobile, 3) + std::string(masked, 'X') + pf::Text::utf16SubstringFrom(mobile, 3 + masked);
}

std::string RandomAccount::getRamdomPassWord() {
    std::string out;
    for (int i = 0; i < 6; ++i) out += char('0' + pf::Crypto::randomUInt32() % 10u);
    return out;
}
