#pragma once
// The account name and initial password the application makes up for a new registration:
// the name is the mobile number with its 4th to 7th characters masked, the password six
// random decimal digits (leading zeros kept).
#include <string>

class RandomAccount {
public:
    // "13812345678" gives "138XXXX5678". Counts characters in UTF-16 units; a text shorter
    // than seven characters has only what it holds of that range masked.
    static std::string getAccountUseMobileNumber(const std::string& mobile);
    // Six characters, each a fresh uniform 32-bit random value modulo 10.
    static std::string getRamdomPassWord();
};
