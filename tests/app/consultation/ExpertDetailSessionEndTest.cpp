// The older doctor detail's phone booking when the server has ended the session: the
// account's sign-out says so, once, and the detail adds nothing over it.
#include "consultation/ExpertDetailVC.h"
#include "doors/AccountDoors.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/components/Toast.h"
#include "records/ConsultedDoctor.h"
#include "tests/consultation/ConsultationTestSupport.h"
#include "tests/support/SoapReplies.h"

namespace {

using namespace pf::test;

// Books a consultation from the older doctor detail while the operator answers the booking with
// -1, and checks what the member sees. The page's loading calls are all answered with success
// first, so the session is still valid when the button is tapped and the booking alone can end it.
class ExpertDetailSessionEndTest : public consulttest::ConsultationTest {};

TEST_F(ExpertDetailSessionEndTest, ABookingThatEndsTheSessionIsToldOnceByTheSignOut) {
    op.onSoap("GetDoctorDetailInfo",
              soapReply("GetDoctorDetailInfo", statusBlock(0, "成功") + "<DoctorDetail><YSBH>D1</YSBH><SFGZ>N</SFGZ></DoctorDetail>"));
    op.onSoap("GetDoctorWorkTime", soapReply("GetDoctorWorkTime", statusBlock(0, "成功") + "<WorkTime_List/>"));
    op.onSoap("ViewReadReviews", soapReply("ViewReadReviews", statusBlock(0, "成功") + "<list/>"));
    // This text differs from the toast expected below, so the test can tell the sign-out's own
    // words from the reply's.
    op.onSoap("MemberConsulte", flatReply("MemberConsulte", -1, "登录超时，请重新登录"));
    signIn("HY1");
    pf::UserDefaults::standard().setObject(pf::Value("13800138000"), "Save_First_MobileNumber");
    auto page = std::make_shared<ExpertDetailVC>();
    const pf::Value doctor(pf::Dict{{"YSBH", pf::Value("D1")}, {"XM", pf::Value("周敏")}, {"ZXFWFS", pf::Value("D")},
                                    {"YSLX", pf::Value("1")}, {"SFBZ", pf::Value("3")}});
    page->setDicss(ConsultedDoctor::read(doctor), pf::Image::imageNamed("touxiang_nan.jpg"));
    showOver(std::make_shared<pf::ViewController>(), page);
    drain();
    advance(0.2);
    drain();
    ASSERT_TRUE(AccountDoors::installed().isSignedIn());
    // Clears earlier toasts, so the count of one below covers the booking alone.
    pf::Toast::resetForTesting();
    ASSERT_TRUE(tap(*page->consultButton()));
    drain();
    // The second drain runs work queued during the first, so a late toast or alert would still be
    // caught.
    drain();
    // The sign-out says it; no alert says it again over it.
    EXPECT_EQ(lastToast(), "登录已失效，请重新登录");
    EXPECT_EQ(pf::Toast::shownToasts().size(), 1u);
    EXPECT_EQ(visibleDialog(), nullptr);
    EXPECT_FALSE(AccountDoors::installed().isSignedIn());
    // The refused booking must stop before the app hands a URL to the system.
    EXPECT_TRUE(pf::Application::shared().openedURLs().empty());
}

}  // namespace
