#pragma once
// The four values of the authentication header every SOAP request carries, and the
// current web-service login key.
//   [GUID, FunName, random tag, Code]; random tag "<n>,YHNL,IOS,V<short version>";
//   Code = MD5(random tag + GUID + FunName) as 32 upper-case hexadecimal digits.
// The login key is renewed when it is more than one day old or has no stored time; every
// renewal for age also signs the account out ("isload" "0").
#include <cstdint>
#include <string>

#include "services/SoapEnvelope.h"

class LoginParameter {
public:
    static AuthValues getFourBasicLoginParameterUseFunName(const std::string& funName);
    // The current login key, renewed first when too old or missing; "(null)" when none
    // could be obtained.
    static std::string getRightGUID();

    // n = (r1 mod 100000) + (r2 mod 10) * 1000000 from two strong random numbers.
    static std::uint32_t randomNumber();
    // "<n>,YHNL,IOS,V<short version>" with a fresh n.
    static std::string randomTag();
};
