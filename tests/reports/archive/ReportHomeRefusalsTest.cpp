// The report home's downloads refused by the operator: the member's report list and the doctor
// strip are taken only on their explicit success; a refusal tells the server's words, a reply
// without its verdict the home's failure text, and a lost sign-in signs the member out once,
// told once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "doors/AccountDoors.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "records/HRUpdateTimeManager.h"
#include "records/HandleHRSQL.h"
#include "reports/archive/NewTopViewController.h"
#include "services/GetGUID.h"
#include "tests/reports/archive/ArchiveTestSupport.h"
#include "tests/reports/archive/OperatorService.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"

namespace {

using namespace pf::test;
using archive_test::OperatorService;

constexpr const char* kHolderAccount = "HY20160001";
constexpr const char* kWebApi = "/InterFace/WebService/WebApi.aspx";
// The doctors of the member's hospitals, as the consultation interface lists them.
constexpr const char* kDoctors =
    R"("ResultList":[{"YSList":[{"XM":"王建国","ZCMC":"主任医师","YSBH":"D1"},)"
    R"({"XM":"李秀英","ZCMC":"副主任医师","YSBH":"D2"},{"XM":"陈明","ZCMC":"主治医师","YSBH":"D3"}]}])";

std::string doctorsReply(const std::string& verdict) { return "{" + verdict + kDoctors + "}"; }

class ReportHomeRefusalsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        op.start();
        pf::UserDefaults::standard().setBool(true, "reportListIntroduce");
        pf::UserDefaults::standard().setObject(pf::Value("1"), "YHNL_Auto_popNameView");
        archive_test::addHolder(kHolderAccount);
        HandleHRSQL::setLocalSqlite3UpdateTime();
    }

    // Signed in (again: a lost sign-in before may have ended the last one) with a login key.
    void signIn() {
        archive_test::signIn(kHolderAccount, "13800138000");
        GetGUID::RefreshGUIDWithString("GUID-TEST");
    }

    // The home, shown fresh, once its downloads have come back.
    void showHome() {
        home = std::make_shared<NewTopViewController>();
        auto nav = pf::NavigationController::initWithRootViewController(home);
        nav->setNavigationBarHidden(true);
        setRootViewController(window(), nav);
        drain();
    }

    // The toasts shown since before, once every reply of what the home asked has come back.
    std::vector<std::string> toldSince(std::size_t before) {
        EXPECT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
        drain();
        const auto toasts = toastTexts();
        return {toasts.begin() + std::ptrdiff_t(std::min(before, toasts.size())), toasts.end()};
    }

    std::size_t signOuts() const { return door_fakes::callsOf("AccountDoors::signOut").size(); }

    // A reply that is not a success, and what the member is told of it.
    struct Refusal {
        const char* what;
        // The reply, or the status block of one, as the test answers with it.
        std::string reply;
        const char* told;
        // The sign-outs it ends in.
        std::size_t signOuts;
    };
    // Each case signed in afresh, answered by answer, then act: the member is told the case's
    // words alone and signed out as often as it says; then, once told, the test's own checks.
    void expectEachTold(const std::vector<Refusal>& cases, const std::function<void(const Refusal&)>& answer,
                        const std::function<void()>& act, const std::function<void()>& then = {}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            signIn();
            answer(c);
            const std::size_t before = toastTexts().size();
            const std::size_t signedOut = signOuts();
            act();
            EXPECT_EQ(toldSince(before), std::vector<std::string>{c.told});
            if (then) then();
            EXPECT_EQ(signOuts(), signedOut + c.signOuts);
            advance(3);  // the toast goes
        }
    }

    // The member's report list answered with the status given and an empty list.
    void answerReportList(const Refusal& c) {
        op.always("GetReportList", archive_test::soap("GetReportList", c.reply + "<ListRepTJ></ListRepTJ>"));
    }

    OperatorService op;
    std::shared_ptr<NewTopViewController> home;
};

TEST_F(ReportHomeRefusalsTest, AReportListThatIsNotASuccessIsToldAndALostSignInSignsOutOnce) {
    op.always(kWebApi, R"({"ReturnSuccess":0,"ReturnMsg":"成功","ResultList":[]})");
    const std::vector<Refusal> cases = {
        {"a lost sign-in with words", pf::test::statusBlock(-1, "登录已失效，请重新登录"), "登录已失效，请重新登录", 1},
        {"a lost sign-in without words", pf::test::statusBlock(-1, ""), "登录已失效，请重新登录", 1},
        {"an ordinary refusal", pf::test::statusBlock(1, "报告服务维护中"), "报告服务维护中", 0},
        {"words without a verdict", "<Status><ReturnMsg>查询成功</ReturnMsg></Status>", "网络不给力", 0},
    };
    expectEachTold(cases, [&](const Refusal& c) { answerReportList(c); },
                   [&] {
                       const std::size_t asked = op.callsOf("GetReportList").size();
                       showHome();
                       ASSERT_TRUE(waitFor([&] { return op.callsOf("GetReportList").size() > asked; }));
                   });
}

TEST_F(ReportHomeRefusalsTest, TheDoctorStripShowsOnlyTheDoctorsOfASuccess) {
    HRUpdateTimeManager::sharedManager().stampMemberUpdateTimeWithMemberTag(0);  // no report list is due
    // Its doctors are shown on a success.
    signIn();
    op.always(kWebApi, doctorsReply(R"("ReturnSuccess":0,"ReturnMsg":"成功",)"));
    showHome();
    ASSERT_TRUE(waitFor([&] {
        drain();
        return findByText(window(), "王建国") != nullptr;
    }));

    const std::vector<Refusal> cases = {
        {"a lost sign-in", doctorsReply(R"("ReturnSuccess":-1,"ReturnMsg":"登录已失效，请重新登录",)"),
         "登录已失效，请重新登录", 1},
        {"a refusal that keeps its list", doctorsReply(R"("ReturnSuccess":1,"ReturnMsg":"医生列表暂不可用",)"),
         "医生列表暂不可用", 0},
        {"no verdict", doctorsReply(R"("ReturnMsg":"成功",)"), "网络不给力", 0},
    };
    expectEachTold(
        cases, [&](const Refusal& c) { op.always(kWebApi, c.reply); }, [&] { showHome(); },
        [&] { EXPECT_EQ(findByText(window(), "王建国"), nullptr) << "no doctor of the refused reply is shown"; });

    // A guest's strip has no sign-in to end: a ReturnSuccess -1 is told with its words. (The
    // home asks for the guest's strip as the sign-out comes; that answer is had first.)
    op.always(kWebApi, doctorsReply(R"("ReturnSuccess":-1,"ReturnMsg":"服务暂停，请稍后再试",)"));
    const std::size_t asked = op.callsOf(kWebApi).size();
    pf::test::signOutAsTheAccountDoes();
    ASSERT_TRUE(waitFor([&] {
        drain();
        return op.callsOf(kWebApi).size() > asked && toastTexts().back() == "服务暂停，请稍后再试";
    }));
    advance(5);  // its toast has gone
    const std::size_t before = toastTexts().size();
    const std::size_t signedOut = signOuts();
    showHome();
    EXPECT_EQ(toldSince(before), std::vector<std::string>{"服务暂停，请稍后再试"});
    EXPECT_EQ(findByText(window(), "王建国"), nullptr);
    EXPECT_EQ(signOuts(), signedOut);
}

// Right after a sign-in the account tells that a member's reports are due: the report list
// downloaded then is told as the home tells it, and a lost sign-in signs out once, told once.
TEST_F(ReportHomeRefusalsTest, AReportListDueAtSignInTellsItsRefusalAndALostSignInSignsOutOnce) {
    setRootViewController(window(), std::make_shared<pf::ViewController>());
    drain();
    const std::vector<Refusal> cases = {
        {"a lost sign-in", pf::test::statusBlock(-1, ""), "登录已失效，请重新登录", 1},
        {"an ordinary refusal", pf::test::statusBlock(1, "报告服务维护中"), "报告服务维护中", 0},
        {"words without a verdict", "<Status><ReturnMsg>查询成功</ReturnMsg></Status>", "网络不给力", 0},
    };
    expectEachTold(cases, [&](const Refusal& c) { answerReportList(c); }, [&] {
        pf::NotificationCenter::defaultCenter().post(
            AccountDoors::kMemberReportsDueNotification, nullptr,
            pf::Value(pf::Dict{{"HYBH", pf::Value(kHolderAccount)}, {"CYBH", pf::Value("1001")}}));
    });
}

}  // namespace
