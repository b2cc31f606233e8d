#pragma once
// The wallet screens' fixture: a signed-in member (or none) and the account's replies on the
// loopback operator.
#include <memory>
#include <string>
#include <utility>

#include "foundation/Configuration.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ViewController.h"
#include "tests/support/ReplyCatalogue.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

namespace wallettest {

// The demo account's reply (the reply catalogue's) with the fields a test sets.
inline std::string accountReply(int returnSuccess, const std::string& message, const std::string& balance = "12.50",
                                const std::string& gift = "3", const std::string& until = "2016-12-31") {
    using pf::test::ReplyCatalogue;
    std::string reply = *ReplyCatalogue::shared().soap("GetMyAccount");
    const std::pair<const char*, std::string> fields[] = {{"ReturnSuccess", std::to_string(returnSuccess)},
                                                          {"ReturnMsg", message},
                                                          {"ZHYE", balance},
                                                          {"ZHZSYE", gift},
                                                          {"ZSYXQ", until}};
    for (const auto& [name, text] : fields) reply = ReplyCatalogue::withText(std::move(reply), name, text);
    return reply;
}

inline std::string advertsReply(const std::string& method, int count) {
    std::string list = "<ADList>";
    for (int i = 0; i < count; ++i)
        list += "<ADInfo><URL>http://127.0.0.1:9/ad" + std::to_string(i) + ".png</URL><NR>http://127.0.0.1:9/page" +
                std::to_string(i) + ".html</NR></ADInfo>";
    return pf::test::soapReply(method, pf::test::statusBlock(0, "成功") + list + "</ADList>");
}

class WalletTest : public pf::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The demo account's replies unless a test sets its own; no adverts by default.
        op.answerFromCatalogue();
        op.onSoap("GetPicList", advertsReply("GetPicList", 0));
        op.onSoap("GetADList", advertsReply("GetADList", 0));
        // The pay servers are the same loopback server.
        auto& config = Configuration::shared();
        config.set(ConfigKey::kPayHost, server.baseUrl());
        config.set(ConfigKey::kWebPayHost, server.baseUrl());
    }
    void signIn(bool withName = true) {
        pf::Dict account{{"HYBH", pf::Value("HY20160001")}, {"SJHM", pf::Value("13800138000")},
                         {"ZPURL", pf::Value("")}};
        if (withName) account.set("XM", pf::Value("张伟"));
        pf::test::signInAs(account);
    }
    std::string defaultsText(const std::string& key) {
        return pf::UserDefaults::standard().stringForKey(key).value_or("<none>");
    }
};

}  // namespace wallettest
