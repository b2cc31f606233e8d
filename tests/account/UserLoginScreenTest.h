/*
 * Drives the sign-in screen through both of its ways in. For the password, a test fills the form
 * and signIn taps and waits until the answer has been dealt with. For the social way, the share
 * kit plays authorization and profile, the server answers QuickLogin, and quickLoginParameters
 * opens the sealed request to show what was sent. The waits are needed because these answers
 * arrive asynchronously.
 */
#pragma once
// The sign-in screen's fixture: the screen opened over two screens, its form filled and
// sent, the social sign-in's share kit and its replies.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "account/UserLoginViewController.h"
#include "foundation/MyMD5.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/net/Http.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/ShareKit.h"
#include "tests/account/AccountScreenTest.h"

namespace accounttest {

using namespace pf::test;

inline constexpr const char* kQuickLoginPath = "/InterFace/WebService/Api.aspx";

// The parameters of a QuickLogin request, deciphered as the operator does.
inline std::optional<pf::Value> quickLoginParameters(const pf::test::RecordedRequest& r) {
    const auto at = r.query.find("ParamList=");
    if (at == std::string::npos) return std::nullopt;
    // The layers come off in the reverse of their making: percent escapes, base64, AES, then JSON.
    // Everything after the 10 characters of "ParamList=" is taken, so it has to be the last
    // parameter of the query.
    auto sealed = pf::Crypto::base64Decode(pf::Http::percentUnescape(r.query.substr(at + 10)));
    if (!sealed) return std::nullopt;
    const std::string key = MyMD5::md5("thirdlogin");
    auto plain = pf::Crypto::aes128EcbDecrypt(*sealed, pf::Bytes(key.begin(), key.end()));
    if (!plain) return std::nullopt;
    return pf::Json::parse(std::string(plain->begin(), plain->end()));
}

class UserLoginViewControllerTest : public AccountScreenTest {
protected:
    // Two screens lie below, so a test can tell a return to the root from a step back by one.
    UserLoginViewController& open(std::vector<std::string> below = {"OpenerScreen", "SecondScreen"}) {
        return show(std::make_shared<UserLoginViewController>(), std::move(below));
    }
    void fill(const std::string& phone, const std::string& password) {
        field("请输入手机号码")->setText(phone);
        field("请输入密码")->setText(password);
    }
    static std::string check(const std::string& value, const std::string& message) {
        return result("IsRegisterByMobile", 0, message, value);
    }
    // Signs in and waits for the asynchronous answer to be handled.
    void signIn() {
        // Counted beforehand, so that a sign-in made earlier in the same test cannot end the wait.
        const auto before = requestsFor("ConsultantLogin").size();
        auto content = screen().backScrollView();  // outlives the screen while it leaves
        ASSERT_TRUE(tapButton("登录"));
        ASSERT_TRUE(waitFor([&] { return requestsFor("ConsultantLogin").size() > before; }));
        ASSERT_TRUE(waitFor([&] { return !hudState(*content) || !hudState(*content)->showing; }));
        drain();
    }
    UserLoginViewController& screen() {
        // The whole stack is searched, since another screen may lie on top of the sign-in by now.
        for (auto& vc : nav_->viewControllers())
            if (auto* s = dynamic_cast<UserLoginViewController*>(vc.get())) return *s;
        throw std::runtime_error("no sign-in screen");
    }
    std::vector<std::string> events(const std::string& id) {
        std::vector<std::string> out;
        for (auto& e : pf::InProcessAnalytics::installed()->events(id)) out.push_back(e.name);
        return out;
    }
    static std::shared_ptr<pf::InProcessShareKit> kit() { return pf::InProcessShareKit::installed(); }
    void answerQuickLogin(const std::string& json) { server.answer(kQuickLoginPath, 200, "application/json", json); }
    bool quickLoginAnswered() {
        return waitFor([&] {
            // A request from an earlier attempt counts too, so a test that loops has to clear the
            // server between rounds.
            for (auto& r : server.requests())
                if (r.path == kQuickLoginPath) return true;
            return false;
        });
    }
};

// What makes the account bound is the member number together with the basic data; the null DZYX
// checks that an empty field in that data does no harm.
inline const std::string kBound = R"({"ReturnSuccess":1,"HYBH":"HY77","HYJBXX":{"HYBH":"HY77","XM":"微博用户","SJHM":"13700007777",)"
                           R"("XB":"男","DZYX":null,"QQHM":"1"}})";

}  // namespace accounttest
