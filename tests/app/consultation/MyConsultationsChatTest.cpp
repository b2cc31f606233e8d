// My consultations' dialogue rows open the chat: at once while the messaging service is
// signed in, else once the chat's sign-in to it has answered; signed out, the sign-in.
#include <gtest/gtest.h>

#include "chat/IMGlobalInfo.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/components/Toast.h"
#include "tests/consultation/MyConsultationsFixture.h"
#include "tests/support/ListDriver.h"

namespace {

using namespace pf::test;
using namespace consulttest;
using Client = pf::InProcessInstantMessagingClient;

TEST_F(MyConsultationsTest, ADialogueOpensTheChatOnceMessagingHasSignedIn) {
    storeDialogue("D7", "您好f001", 1465956000000);
    // The chat opens its consultation as it appears; an unanswered opening would be told
    // whenever its reply came, so it is answered here.
    answer("27", R"({"ReturnSuccess":0,"ReturnMsg":"成功","ReturnValue":"Z7"})");
    auto client = Client::installed();
    struct Case {
        bool messagingIn;
        int answer;
        const char* top;
        const char* toast;
    };
    const Case cases[] = {
        {true, 0, "IMConsultDialogVC", ""},
        {false, 200, "IMConsultDialogVC", ""},
        {false, 500, "QRBMyQuestionViewController", "即时通话现在不可用"},
    };
    for (const Case& c : cases) {
        IMGlobalInfo::sharedLoginInfo().setIsAutoLogin(c.messagingIn);
        auto& s = open();
        ASSERT_TRUE(page("图文咨询"));
        ASSERT_EQ(s.middleArr().size(), 1u);
        pf::Toast::resetForTesting();
        ASSERT_TRUE(selectRow(*s.middleTableView(), pf::IndexPath{0, 0}));
        if (!c.messagingIn) {
            ASSERT_TRUE(waitFor([&] { return client->pendingLogins() == 1; }, 3));
            client->answerLogin(pf::ImError{c.answer, ""});
            client->flush();
            ASSERT_TRUE(waitFor([&] {
                drain();
                return navigationStackClassNames(window()).back() == c.top && lastToast() == c.toast;
            })) << c.answer;
        }
        drain();
        EXPECT_EQ(navigationStackClassNames(window()).back(), c.top) << c.answer;
        EXPECT_EQ(lastToast(), c.toast) << c.answer;
    }
    // A member who is not signed in goes to the sign-in instead.
    pf::UserDefaults::standard().setObject(pf::Value("0"), "isload");
    IMGlobalInfo::sharedLoginInfo().setIsAutoLogin(false);
    auto& s = open();
    ASSERT_TRUE(page("图文咨询"));
    ASSERT_TRUE(selectRow(*s.middleTableView(), pf::IndexPath{0, 0}));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "UserLoginViewController");
}

}  // namespace
