// The consultation's doctor page opens the chat with him: at once while the messaging
// service is signed in, else once the chat's sign-in to it has answered; signed out, the
// sign-in. The doctor page, the chat and the sign-in are each their feature's own screens.
#include <gtest/gtest.h>

#include "consultation/QDExpertDetailViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/components/Toast.h"
#include "tests/chat/ConsultDialogFixture.h"

namespace {

using namespace pf::test;
using DoctorPageChatTest = chattest::ConsultDialogTest;

TEST_F(DoctorPageChatTest, TheDoctorPageOpensTheChatAfterTheMessagingSignIn) {
    const struct {
        bool signedIn, messagingIn;
        int answer;
        const char* top;
        const char* toast;
    } cases[] = {
        {true, true, 200, "IMConsultDialogVC", ""},
        {true, false, 200, "IMConsultDialogVC", ""},
        {true, false, 408, "QDExpertDetailViewController", "即时通话现在不可用"},
        {false, false, 200, "UserLoginViewController", ""},
    };
    // The doctor page's detail offers 图文咨询; the consultation opens as before.
    const std::string detail = pf::Json::write(pf::Value(pf::Dict{
        {"ReturnSuccess", pf::Value(0)},
        {"ResultList", pf::Value(pf::Array{pf::Value(pf::Dict{{"YSDetial", pf::Value(pf::Dict{
                                                                  {"YSBH", pf::Value(kDoctor)},
                                                                  {"XM", pf::Value("陈志明")},
                                                                  {"SFTGTWZXFW", pf::Value("Y")}})}})})}}));
    op.onJson(kWebApi, [detail](const pf::test::RecordedRequest& r) -> std::optional<pf::test::OperatorStub::Reply> {
        if (r.queryItem("type") == "17") return pf::test::OperatorStub::Reply{detail};
        return pf::test::OperatorStub::Reply{openingReply(0, "成功", "Z9")};
    });
    for (const auto& c : cases) {
        pf::Toast::resetForTesting();
        if (!c.signedIn) pf::UserDefaults::standard().setObject(pf::Value("0"), "isload");
        IMGlobalInfo::sharedLoginInfo().setIsAutoLogin(c.messagingIn);
        auto page = std::make_shared<QDExpertDetailViewController>();
        page->setModel(doctor());
        showOver(std::make_shared<pf::ViewController>(), page, true);
        ASSERT_TRUE(waitFor([&] { return page->doctorModel() != nullptr; }));
        drain();
        ASSERT_TRUE(selectRow(*page->tableView(), pf::IndexPath{4, 0}));
        drain();
        ASSERT_TRUE(tapButton("确定"));
        if (c.signedIn && !c.messagingIn) {
            ASSERT_TRUE(waitFor([&] { return client->pendingLogins() == 1; }, 3));
            client->answerLogin(pf::ImError{c.answer, ""});
            client->flush();
        }
        drain();
        EXPECT_EQ(navigationStackClassNames(window()).back(), c.top) << c.answer;
        EXPECT_EQ(lastToast(), c.toast) << c.answer;
        if (!c.signedIn) {
            EXPECT_EQ(pf::UserDefaults::standard().stringForKey("LoginAccount_Success_Back"), "2");
        }
    }
}

}  // namespace
