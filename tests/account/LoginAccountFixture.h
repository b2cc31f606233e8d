/*
 * Runs the account store against scripted service replies. SetUp stores a login key and scripts
 * the member and report lists, signIn hands a parsed sign-in reply straight to the store, and
 * settled waits for the requests that follow from it. The free functions read back what the store
 * left in the defaults and the person manager. A test that needs another reply scripts it after
 * SetUp and before signIn.
 */
#pragma once
// The account store's fixture: the operator's sign-in and member replies.
#include "account/LoginAccount.h"
#include "records/PersonManager.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/XmlDictionary.h"
#include "platform/sdk/Analytics.h"
#include "records/HReportSql3.h"
#include "services/ServiceStore.h"
#include "tests/services/ServiceTestSupport.h"
#include "tools/OperatorReplies.h"

namespace accounttest {

namespace ops = operator_replies;
using Text = std::optional<std::string>;

inline pf::UserDefaults& loginDefaults() { return pf::UserDefaults::standard(); }

// The ConsultantLoginResult of a reply, read the way the asynchronous sign-in reads it.
inline pf::Value loginResult(const std::string& envelope) {
    auto doc = pf::XmlDictionary::dictionaryFromXml(envelope);
    const pf::Value* v = doc ? doc->get("soap:Envelope") : nullptr;
    // A missing level passes null on, so a reply that cannot be parsed or lacks a step ends as an
    // empty Value.
    for (const char* k : {"soap:Body", "ConsultantLoginResponse", "ConsultantLoginResult"}) v = v ? v->get(k) : nullptr;
    return v ? *v : pf::Value();
}

inline std::vector<std::string> members(const char* account = ops::kAccount) {
    std::vector<std::string> out;
    for (const auto& p : PersonManager::sharedManager().allPersonWithPersonHYBH(std::string(account)))
        out.push_back(p->personId().value_or("-") + ":" + p->name().value_or("-"));
    return out;
}

class LoginAccountTest : public servicetest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        storeFreshKey("KEY");
        answerSoap("YHJK_BGLR.asmx", "GetMemberList", ops::family());
        answerSoap("YHJK_BGLR.asmx", "GetReportList", ops::holderReports());
    }

    void signIn(const std::string& hybh = ops::kAccount) {
        LoginAccount::loginAccountUserInformationDictionary(loginResult(ops::signIn(hybh)), std::string(ops::kMobile),
                                                            std::string(ops::kPassword));
    }
    std::size_t requestsFor(const std::string& method) {
        std::size_t n = 0;
        // Matches part of the SOAPAction header, so a longer action name containing the method
        // counts too.
        for (const auto& r : server.requests())
            if (r.header("SOAPAction").value_or("").find(method) != std::string::npos) ++n;
        return n;
    }
    // Waits until the member list was answered and its report synchronisation ran.
    bool settled(std::size_t reportLists = 1) {
        // The drain runs only once enough report lists were requested; a timeout returns false
        // without it.
        return waitFor([&] { return requestsFor("GetReportList") >= reportLists; }) && (drain(), true);
    }
};

}  // namespace accounttest
