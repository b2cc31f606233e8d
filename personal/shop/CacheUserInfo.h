#pragma once
// The member as the shop knows him: sex, member number, name, mobile number and photo
// address, kept in the user defaults so that they outlive the application, refreshed from
// the signed-in account by updateDefaultValue. isLogined ("YES" / "NO" in the defaults)
// says whether the shop has a signed-in member; isValid (this run only) whether the member
// is registered with the shop web kit now. A sign-out keeps the stored values.
#include <optional>
#include <string>

#include "platform/sdk/ShopWebKit.h"

class CacheUserInfo {
public:
    static CacheUserInfo& sharedManage();

    // "1", or "2" for a woman.
    std::string gender() const { return text("gender"); }
    void setGender(const std::string& v) { setProperty("gender", v); }
    // The member number (HYBH).
    std::string bid() const { return text("bid"); }
    void setBid(const std::string& v) { setProperty("bid", v); }
    std::string name() const { return text("name"); }
    void setName(const std::string& v) { setProperty("name", v); }
    std::string telephone() const { return text("telephone"); }
    void setTelephone(const std::string& v) { setProperty("telephone", v); }
    std::string avatar() const { return text("avatar"); }
    void setAvatar(const std::string& v) { setProperty("avatar", v); }
    std::string ipAddress() const { return text("ipaddress"); }
    void setIpAddress(const std::string& v) { setProperty("ipaddress", v); }
    // On only while the stored text is exactly "YES".
    bool isLogined() const { return text("isLogined") == "YES"; }
    void setIsLogined(bool v) { setProperty("isLogined", v ? "YES" : "NO"); }

    bool isValid() const { return isValid_; }
    void setIsValid(bool v) { isValid_ = v; }
    const std::string& userId() const { return userId_; }
    void setUserId(std::string v) { userId_ = std::move(v); }

    // Refreshes the stored values from the signed-in account: gender always ("2" when the
    // sign-in reply's XB is "女"), the member number, XM, SJHM and ZPURL each when present,
    // isLogined "YES" when a sign-in reply is stored; isValid goes off.
    static void updateDefaultValue();
    // The shop web kit's member record of a cache: id from bid, name and nickname from name.
    static pf::ShopUser shopUser(const CacheUserInfo& cache);
    // Whether the cache belongs to the account signed in now: "isload" is 1 and bid is the
    // account's member number. Only then is the member signed in to the shop pages.
    bool belongsToSignedInAccount() const;

    static void setProperty(const std::string& key, const std::string& value);
    static void resetForTesting();

private:
    CacheUserInfo() = default;
    static std::string text(const std::string& key);
    bool isValid_ = false;
    std::string userId_;
};
