#include "services/GetGUID.h"

#include "foundation/HashObject.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"
#include "services/ServiceStore.h"

void GetGUID::getGuid() {
    auto& defaults = pf::UserDefaults::standard();
    const std::string tag = LoginParameter::randomTag();
    defaults.setObject(pf::Value(tag), "Rand");

    // Until the first-use guide has been seen there is no account number to speak of.
    const std::optional<std::string> mobile = defaults.integerForKey("Local_Verson_Code") != 0
                                                  ? SignedInAccount::mobile()
                                                  : defaults.stringForKey("Only_OpenUUID_Feedback");
    const std::string mobileTag = HashObject::returnMD5Hash(mobile);
    const std::string verifyCode = HashObject::returnMD5Hash(pf::format("%@%@%@", tag, mobile, mobileTag));

    pf::Array& results = ClientXMLObject::clientxmlObject().LoginWithMobile(mobile, verifyCode,
                                                                           defaults.stringForKey("Rand"), mobileTag);
    const pf::Value* reply = results.empty() ? nullptr : &results[0];
    const std::optional<std::string> status = reply ? reply->text("Web_Service_Status") : std::nullopt;
    if (!status) return;
    switch (pf::Text::intValue(*status)) {
        case 1:
        case 2:
        case 3:
            ServiceStore::removeLoginKey();
            break;
        case 4: {
            const pf::Value* result = reply->get("LoginResult");
            const std::optional<std::string> key = result ? result->text("ReturnValue") : std::nullopt;
            if (key && !key->empty()) {
                RefreshGUIDWithString(key);
            } else {
                // A success without a key is a failed sign-in of the device.
                ServiceStore::removeLoginKey();
            }
            break;
        }
        default:
            break;
    }
}

void GetGUID::RefreshGUIDWithString(const std::optional<std::string>& key) {
    if (!key) {
        ServiceStore::removeLoginKey();
        return;
    }
    ServiceStore::setLoginKeyTime(ServiceStore::formatLocalDate(pf::Date::now(), "yyyy-MM-dd HH:mm:ss"));
    ServiceStore::setLoginKey(*key);
}

std::string GetGUID::getChargeSJMWithGUID() {
    const std::string tag = LoginParameter::randomTag();
    return tag + "," + LoginParameter::getRightGUID();
}
