#include "services/LoginParameter.h"

#include "foundation/CountTimeInterval.h"
#include "foundation/HashObject.h"
#include "platform/core/Crypto.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "services/GetGUID.h"
#include "services/ServiceStore.h"

std::uint32_t LoginParameter::randomNumber() {
    const std::uint32_t r1 = pf::Crypto::randomUInt32();
    const std::uint32_t r2 = pf::Crypto::randomUInt32();
    return (r1 % 100000u) + (r2 % 10u) * 1000000u;
}

std::string LoginParameter::randomTag() {
    return pf::format("%i,%@,%@,V%@", randomNumber(), "YHNL", "IOS", pf::Bundle::shortVersion());
}

std::string LoginParameter::getRightGUID() {
    // The key is asked for once: a renewal that failed is not followed at once by another
    // request (each blocks for up to the time-out); the call goes without a key and is not
    // sent, and the member's next action asks again.
    if (CountTimeInterval::countTimeInterValUseLastTime(ServiceStore::loginKeyTime())) {
        GetGUID::getGuid();
        ServiceStore::setSignedOut();
    } else if (!ServiceStore::loginKey()) {
        GetGUID::getGuid();
    }
    // No envelope carries this key (SoapEnvelope::write): the call fails without being sent.
    return ServiceStore::loginKey().value_or("(null)");
}

AuthValues LoginParameter::getFourBasicLoginParameterUseFunName(const std::string& funName) {
    const std::string tag = randomTag();
    const std::string guid = getRightGUID();
    const std::string code = HashObject::returnMD5Hash(tag + guid + funName);
    return AuthValues{guid, funName, tag, code};
}
