#pragma once
// The chat's sign-in to the messaging service: a member signed in to the account (number,
// name and portrait stored), the in-process messaging client, and a sign-in run and answered.
#include <optional>

#include "chat/IMGlobalInfo.h"
#include "chat/IMSignIn.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "tests/support/AppTest.h"

namespace chattest {

class MessagingSignInTest : public pf::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& d = pf::UserDefaults::standard();
        d.setObject(pf::Value("1"), "isload");
        d.setObject(pf::Value("HY77"), "SQL__LOCAL_HYBH");
        d.setObject(pf::Value(pf::Dict{{"XM", pf::Value("张伟")}, {"ZPURL", pf::Value("http://p/z.png")}}), "DoctorDict");
    }
    std::shared_ptr<pf::InProcessInstantMessagingClient> im() { return pf::InProcessInstantMessagingClient::installed(); }
    // Runs the sign-in and answers it; the outcome once it reached the main queue.
    std::optional<IMSignIn::Outcome> signInAnswered(std::optional<pf::ImError> answer) {
        std::optional<IMSignIn::Outcome> outcome;
        IMSignIn::signInIfNeeded([&](IMSignIn::Outcome o) { outcome = o; });
        if (answer) {
            EXPECT_TRUE(im()->answerLogin(*answer));
            im()->flush();
            EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        }
        return outcome;
    }
    const IMGlobalInfo& info() { return IMGlobalInfo::sharedLoginInfo(); }
};

}  // namespace chattest
