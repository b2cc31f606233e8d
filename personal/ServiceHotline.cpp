#include "personal/ServiceHotline.h"

#include "foundation/Configuration.h"
#include "platform/ui/Application.h"

std::string ServiceHotline::number() { return Configuration::shared().string(ConfigKey::kServiceHotline); }

std::string ServiceHotline::dialAddress() {
    std::string digits;
    for (char c : number())
        if (c >= '0' && c <= '9') digits += c;
    return "tel://" + digits;
}

bool ServiceHotline::dial() { return pf::Application::shared().openURL(dialAddress()); }
