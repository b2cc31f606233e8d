/*
 * Keeps the shop member's texts in the user defaults and only isValid_ and userId_ in memory, so
 * every getter reads the current stored text. updateDefaultValue copies the account in; shopUser
 * and belongsToSignedInAccount read it back.
 */
#include "personal/shop/CacheUserInfo.h"

#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "platform/core/TestResets.h"
#include "platform/core/UserDefaults.h"

namespace {
[[maybe_unused]] const bool kCacheUserInfoReset = pf::TestResets::add([] { CacheUserInfo::resetForTesting(); });
}  // namespace

CacheUserInfo& CacheUserInfo::sharedManage() {
    static CacheUserInfo cache;
    return cache;
}

void CacheUserInfo::resetForTesting() {
    // Only the in-memory fields are reset; the stored texts stay.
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
    const SignedInMember record = SignedInMember::stored();
    cache.setGender(record.isFemale() ? "2" : "1");
    // From here on, a missing field leaves the earlier stored text in place.
    if (auto member = SignedInAccount::memberNumber()) cache.setBid(*member);
    if (record.name) cache.setName(*record.name);
    if (record.mobile) cache.setTelephone(*record.mobile);
    if (record.portrait) cache.setAvatar(*record.portrait);
    if (SignedInAccount::signInReply()) cache.setIsLogined(true);
    // With the flag off, GoodsDetailVC::loadRequestFromString registers the member again instead
    // of loading straight away.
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
    // bid() is "" when nothing is stored, so without the empty check an empty member number would
    // match an empty cache.
    return member && !member->empty() && *member == bid();
}
