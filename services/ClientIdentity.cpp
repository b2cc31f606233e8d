#include "services/ClientIdentity.h"

#include "foundation/SignedInAccount.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"

std::string ClientIdentity::operationLog(const std::string& platformWord) {
    auto& defaults = pf::UserDefaults::standard();
    return pf::format("YHNL,%@,%@,%@,%@,App Store,%@", platformWord, pf::Bundle::shortVersion(),
                      defaults.stringForKey("MORA_Advice_Model"), pf::Device::current().systemVersion(),
                      SignedInAccount::memberNumber());
}
