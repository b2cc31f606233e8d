#include "personal/shop/CacheUserInfo.h"

#include "foundation/SignedInAccount.h"
#include "platform/core/TestResets.h"
#include "platform/core/UserDefaults.h"

namespace {
[[maybe_unused]] const bool kCacheUserInfoReset = pf::TestResets::add([] { CacheUserInfo::resetForTesting(); });

std::optional<std::string> present(const pf::Value& reply, const char* key) {
    const pf::Value* v = reply.get(key);
    if (!v || v->isNull() || v->isArray() || v->isDict()) return std::nullopt;
    return v->description();
}
}  // namespace

CacheUserInfo& CacheUserInfo::sharedManage() {
    static CacheUserInfo cache;
    return cache;
}

void CacheUserInfo::resetForTesting() {
    sharedManage().isValid_ = false;
    sharedManage().userId_.clear();
}

std::string CacheUserInfo::text(const std::string& key) {
    return pf::UserDefaults::standard().stringForKey(key).value_or("");
}

void CacheUserInfo::setProperty(const std::string& key, const std::string& value) {
    pf::UserDefaults::standard().setObject(pf::Value(value), key);
}

void CacheUserInfo::updateDefaultValue() {
    CacheUserInfo& cache = sharedManage();
    const std::optional<pf::Value> reply = SignedInAccount::signInReply();
    const pf::Value record = reply ? *reply : pf::Value();
    cache.setGender(present(record, "XB").value_or("") == "女" ? "2" : "1");
    if (auto member = SignedInAccount::memberNumber()) cache.setBid(*member);
    if (auto v = present(record, "XM")) cache.setName(*v);
    if (auto v = present(record, "SJHM")) cache.setTelephone(*v);
    if (auto v = present(record, "ZPURL")) cache.setAvatar(*v);
    if (reply) cache.setIsLogined(true);
    cache.setIsValid(false);
}

pf::ShopUser CacheUserInfo::shopUser(const CacheUserInfo& cache) {
    pf::ShopUser user;
    user.userId = cache.bid();
    user.userName = cache.name();
    user.nickName = cache.name();
    user.gender = cache.gender();
    user.avatar = cache.avatar();
    user.telephone = cache.telephone();
    return user;
}

bool CacheUserInfo::belongsToSignedInAccount() const {
    if (pf::UserDefaults::standard().stringForKey("isload").value_or("") != "1") return false;
    const std::optional<std::string> member = SignedInAccount::memberNumber();
    return member && !member->empty() && *member == bid();
}
