#pragma once
// The diet screens' fixture: the screen kit with the diet service's replies built from
// records, the SearchString of a request deciphered and read as JSON, and the catalogue
// and meal-record pages found on the diet home.
#include <optional>
#include <string>
#include <vector>

#include "diet/FootRecordView.h"
#include "diet/FootSelectView.h"
#include "diet/HomeViewController.h"
#include "diet/MaterialDetailViewController.h"
#include "diet/RecipesDetailViewController.h"
#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "foundation/NSData_Encryption.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/OutsideWork.h"
#include "platform/sdk/ShareKit.h"
#include "services/SoapEnvelope.h"
#include "tests/support/ScreenTest.h"

namespace diettest {

using namespace pf::test;

// A food record as the service writes it.
inline std::string food(const std::string& SWBH, const std::string& MC, const std::string& GX = "",
                        const std::string& FLDH = "1") {
    return "<YYCF_SWXX><SWBH>" + SWBH + "</SWBH><MC>" + MC + "</MC><TBLJ></TBLJ><GX>" + SoapEnvelope::escape(GX) +
           "</GX><FLDH>" + FLDH +
           "</FLDH></YYCF_SWXX>";
}
inline std::string category(const std::string& FLBH, const std::string& FLMC, const std::string& TPLJ = "") {
    return "<YYCF_FLXX><FLBH>" + FLBH + "</FLBH><FLMC>" + FLMC + "</FLMC><JLS>3</JLS><TPLJ>" + TPLJ +
           "</TPLJ></YYCF_FLXX>";
}
inline std::string categories(const std::string& rows) {
    return soapReply("GetFLDetailList", statusBlock(0, "成功") + "<FLXXList>" + rows + "</FLXXList>");
}
inline std::string foods(const std::string& rows) {
    return soapReply("GetSWXXList", statusBlock(0, "成功") + "<SWXXList>" + rows + "</SWXXList>");
}
inline std::string meal(int CB, const std::string& rows) {
    return "<YYCF_SYJL><CB>" + std::to_string(CB) + "</CB><SWXXList>" + rows + "</SWXXList></YYCF_SYJL>";
}
inline std::string day(const std::string& meals) {
    return soapReply("GetSYJLList", statusBlock(0, "成功") + "<SYJLList>" + meals + "</SYJLList>");
}

// The text of an element of a request's body.
inline std::optional<std::string> elementOf(const RecordedRequest& r, const std::string& name) {
    const std::string body = r.bodyText();
    const auto open = body.find("<" + name + ">");
    if (open == std::string::npos) return std::nullopt;
    const auto start = open + name.size() + 2;
    return body.substr(start, body.find("</" + name + ">", start) - start);
}

// A request's SearchString deciphered with the GetSWXXList key name and read as JSON.
inline pf::Value searchJson(const RecordedRequest& r) {
    const auto text = elementOf(r, "SearchString");
    if (!text) return {};
    const auto bytes = pf::Crypto::base64Decode(*text);
    if (!bytes) return {};
    const auto plain = NSData_Encryption::AES256DecryptWithKey(
        *bytes, MyMD5::md5(Configuration::shared().string(ConfigKey::kCipherDietSWXXList)));
    if (!plain) return {};
    return pf::Json::parse(std::string(plain->begin(), plain->end())).value_or(pf::Value());
}
// Where a diet share can go, in the sheet's order.
inline std::vector<std::string> dietShareTargets() {
    using namespace pf::share_target;
    return {WechatSession, WechatTimeline, WechatFavorite, Qzone, Sina, QQ, TencentWeibo, Renren, Email, Sms};
}

inline pf::Value json(const std::string& text) { return pf::Json::parse(text).value_or(pf::Value()); }

class DietTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        op.onSoap("GetFLDetailList", categories(""));
        op.onSoap("GetSWXXList", foods(""));
        op.onSoap("GetSYJLList", day(""));
    }
    void signIn(const std::string& member = "HY1") {
        signInAs(pf::Dict{{"HYBH", pf::Value(member)}, {"XM", pf::Value("张伟")}, {"SJHM", pf::Value("13800138000")}});
    }
    std::shared_ptr<HomeViewController> openHome(std::int64_t offset = 0) {
        auto home = std::make_shared<HomeViewController>();
        home->setContentOffsetX(offset);
        showOver(std::make_shared<pf::ViewController>(), home, true);
        drain();
        return home;
    }
    // Lets the replies out come in and be handled, however long a loaded machine takes.
    void settle() {
        pf::OutsideWork::runMainLoopUntilIdle(30.0);
        drain();
        window().layoutIfNeeded();
    }
    std::vector<RecordedRequest> requests(const std::string& method) { return op.requestsFor(method); }
};

}  // namespace diettest
