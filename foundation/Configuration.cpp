#include "foundation/Configuration.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/TestResets.h"
#include "platform/core/Text.h"

namespace {

const std::map<std::string, std::string>& defaults() {
    static const std::map<std::string, std::string> d = {
        {ConfigKey::kServiceHost, "http://www.example-operator.cn/"},
        {ConfigKey::kServiceNamespace, "http://ws.example-operator.cn/"},
        {ConfigKey::kApiHost, "http://api.example-operator.cn/"},
        {ConfigKey::kEmrPartnerBase, "http://emr.example-partner.cn/API/"},
        {ConfigKey::kClinicalTestServer, "http://192.168.1.20/"},
        {ConfigKey::kClinicalDemoPassword, "qotys"},
        {ConfigKey::kGeneVerifyCode, "yh526"},
        {ConfigKey::kOperatorHosts, "www.example-operator.cn,api.example-operator.cn"},
        {ConfigKey::kUpdateHost, "http://update.example-operator.cn/"},
        {ConfigKey::kRequestTimeoutSeconds, "13"},
        {ConfigKey::kReplyLimitService, "8388608"},
        {ConfigKey::kReplyLimitApi, "2097152"},
        {ConfigKey::kReplyLimitReportDetail, "4194304"},
        {ConfigKey::kReplyLimitInterpretation, "65536"},
        {ConfigKey::kReplyLimitPicture, "10485760"},
        {ConfigKey::kCipherDietFLList, "yycfflist"},
        {ConfigKey::kCipherDietSWXXList, "yycfswxxlst"},
        {ConfigKey::kCipherDietFLListByGJZ, "yycfflistbygjz"},
        {ConfigKey::kCipherDietSWXXListByGJZ, "yycfswxxlistbgjz"},
        {ConfigKey::kCipherDietSPXXDetail, "yycfspxdetail"},
        {ConfigKey::kCipherDietSCXXDetail, "yycfscxdetail"},
        {ConfigKey::kCipherDietSCSWXXList, "yycfscswxlist"},
        {ConfigKey::kCipherShareLink, "sharelink"},
        {ConfigKey::kCipherImageLink, "imagelink"},
        {ConfigKey::kCipherConsultQuestions, "wdwtlbquery"},
        {ConfigKey::kCipherConsultAsk, "wdtwquest"},
        {ConfigKey::kCipherConsultReplies, "ysreplymsglst"},
        {ConfigKey::kCipherConsultEvaluation, "pjsubm"},
        {ConfigKey::kCipherConsultSend, "mysendmsgtxt"},
        {ConfigKey::kCipherConsultPhoneList, "dhzxlist"},
        {ConfigKey::kCipherConsultDoctorDetail, "ysdetail"},
        {ConfigKey::kCipherConsultReviews, "yspjlist"},
        {ConfigKey::kCipherConsultFollow, "ysgzchanges"},
        {ConfigKey::kCipherSocialLogin, "thirdlogin"},
        {ConfigKey::kCipherSocialBind, "bindsjhm"},
        {ConfigKey::kCipherConsultPicture, "downupload"},
        {ConfigKey::kCipherConsultIM, "imconsultopen"},
        {ConfigKey::kCommunityHost, "http://community.example-operator.cn:8088/"},
        {ConfigKey::kGuestMemberNumber, "JW753340744700503144"},
        {ConfigKey::kConsultedGuestMember, "HY201512300000000057"},
        {ConfigKey::kAnalyticsAppKey, "7c3a9e2f0b6d41e8a5c7093f"},
        {ConfigKey::kAnalyticsChannel, "App Store"},
        {ConfigKey::kShareWebAddress, "http://www.example-operator.cn/"},
        {ConfigKey::kWechatAppId, "wx4d0c9a61e2b7f850"},
        {ConfigKey::kWechatAppSecret, "e91c5a07d3b84f62c0a9e15d7b386f40"},
        {ConfigKey::kQQAppId, "1207486251"},
        {ConfigKey::kQQAppKey, "Tq3Wz8mPe5Ru2Ybx"},
        {ConfigKey::kWeiboRedirect, "http://www.example-operator.cn/weibo/callback"},
        {ConfigKey::kShopUserAgentKey, "4b9f0d26e1c83a57b2e9d04f61c7a85"},
        {ConfigKey::kShopAppId, "a0e74c19b85d2f6031"},
        {ConfigKey::kShopAppSecret, "5d2a8f1c6e09b7434a1e8c2f06d9b571"},
        {ConfigKey::kShopSite, "https://shop.example-mall.cn/"},
        {ConfigKey::kShopAlias, "yhjy8866"},
        {ConfigKey::kShopHosts, "shop.example-mall.cn"},
        {ConfigKey::kAppStorePage, "https://apps.example-store.cn/app/yhjy"},
        {ConfigKey::kServiceHotline, "400-660-8855"},
        {ConfigKey::kReportQueryFallbackAccount, "pvtjl"},
        {ConfigKey::kReportQueryFallbackPassword, "804917"},
        {ConfigKey::kIMAppKey, "8a48b5514f73ea32014f8c1f3e6a0d21"},
        {ConfigKey::kIMAppToken, "3c5e0f9d27b14a6c8e2d71f0b9a45c63"},
        {ConfigKey::kHealthTestWord, "yhjy-jkzc-7391"},
        {ConfigKey::kReachabilityTestHost, "www.baidu.com"},
        {ConfigKey::kDoctorShareTextLink, "http://www.yhjy.cn/app/download.html"},
        {ConfigKey::kPayHost, "http://pay.example-operator.cn/"},
        {ConfigKey::kWebPayHost, "http://webpay.example-operator.cn/"},
        {ConfigKey::kPayOperatorEmail, "service@example-operator.cn"},
        {ConfigKey::kDoctorSharePageLink, "http://www.yhjy.cn/app/doctor.html"},
        {ConfigKey::kAppDownloadLink, "http://t.yhjy.cn/app"},
        {ConfigKey::kHelpSiteHost, "http://help.example-operator.cn/"},
        {ConfigKey::kQQGroupNumber, "316528047"},
        {ConfigKey::kQQGroupKey, "5f0c8e2a91d7b4636a2e0f9c18b75d4e3c6a9f20b1e84d7c05a3f6e92d18b4c7"},
        {ConfigKey::kServiceQQ, "2850431769"},
        {ConfigKey::kServiceEmail, "service@yhjy.cn"},
        {ConfigKey::kCopyrightYears, "版权所有 2013-2026"},
        {ConfigKey::kCopyrightHolder, "悠衡家园健康管理服务中心"},
    };
    return d;
}

}  // namespace

Configuration& Configuration::shared() {
    static Configuration instance;
    return instance;
}

std::string Configuration::string(const std::string& key) const {
    {
        std::lock_guard lock(mutex_);
        auto it = overrides_.find(key);
        if (it != overrides_.end()) return it->second;
    }
    auto d = defaults().find(key);
    return d != defaults().end() ? d->second : std::string();
}

bool Configuration::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return overrides_.count(key) || defaults().count(key);
}

void Configuration::set(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    overrides_[key] = value;
}

void Configuration::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    overrides_.erase(key);
}

std::vector<std::string> Configuration::list(const std::string& key) const {
    std::vector<std::string> out;
    for (const auto& piece : pf::Text::split(string(key), ","))
        if (auto part = pf::Text::trim(piece); !part.empty()) out.push_back(std::move(part));
    return out;
}

double Configuration::seconds(const std::string& key) const {
    auto read = [](const std::string& text) {
        const std::string t = pf::Text::trim(text);
        char* end = nullptr;
        const double v = t.empty() ? 0 : std::strtod(t.c_str(), &end);
        return (end && *end == '\0' && v > 0 && std::isfinite(v)) ? v : 0.0;
    };
    if (const double v = read(string(key)); v > 0) return v;
    auto d = defaults().find(key);
    return d != defaults().end() ? read(d->second) : 0.0;
}

std::size_t Configuration::bytes(const std::string& key) const {
    auto read = [](const std::string& text) -> std::size_t {
        const std::string t = pf::Text::trim(text);
        if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
        return std::size_t(std::strtoull(t.c_str(), nullptr, 10));
    };
    if (const std::size_t v = read(string(key)); v > 0) return v;
    auto d = defaults().find(key);
    return d != defaults().end() ? read(d->second) : 0;
}

void Configuration::resetForTesting() {
    auto& c = shared();
    std::lock_guard lock(c.mutex_);
    c.overrides_.clear();
}

// Tests start without the shared state.
namespace {
[[maybe_unused]] const bool kConfigurationReset = pf::TestResets::add([] { ::Configuration::resetForTesting(); });
}  // namespace
