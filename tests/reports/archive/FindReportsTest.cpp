// The report hub and the two find screens as a member uses them, against the operator's
// service and a hospital's own report service on a loopback server.
#include <gtest/gtest.h>

#include <algorithm>

#include "screens/HelpWebViewController.h"
#include "foundation/AppendString.h"
#include "records/HRUpdateTimeManager.h"
#include "records/HandleHRSQL.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reports/archive/DemoReports.h"
#include "records/HReportSql3.h"
#include "screens/HealthCheckNameViewController.h"
#include "reports/archive/NewTopViewController.h"
#include "reports/archive/RelateReportViewController.h"
#include "screens/SearchReportViewController.h"
#include "services/GetGUID.h"
#include "tests/reports/archive/ArchiveTestSupport.h"
#include "tests/reports/archive/OperatorService.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"

namespace {

using namespace pf::test;
using archive_test::OperatorService;

constexpr const char* kHolderAccount = "HY20160001";

// Builds one report entry of a search reply. The flag goes into BGZSF and comes back as the part
// after the slash in stored(); the service is the address that may be asked for the report itself.
// HYBH is a fixed "X", yet the tests find the rows under kHolderAccount, so the account a row is
// stored under does not come from the reply.
std::string record(const char* number, const char* flag, const std::string& service = "") {
    return std::string("<RepInfo><HYBH>X</HYBH><YYBH>H0571</YYBH><BGBH>") + number +
           "</BGBH><YYMC>浙江省人民医院体检中心</YYMC><TJRQ>2016-05-03</TJRQ><XM>张伟</XM><XB>男</XB>"
           "<YYLOGO>2016-05-05 09:12:33</YYLOGO><YYJKDZ>" + service + "</YYJKDZ><BGZSF>" + flag + "</BGZSF></RepInfo>";
}

// Each test starts signed in as the holder, with the operator's service already running. Replies
// are scripted on op, a screen is opened over the home and driven by taps, and the outcome is read
// from the store, the toasts, the dialog or the navigation stack.
class FindReportsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The service runs before any screen exists, because the home may already ask it something
        // when it first appears.
        op.start();
        pf::UserDefaults::standard().setBool(true, "reportListIntroduce");
        archive_test::signIn(kHolderAccount, "13800138000");
        archive_test::addHolder(kHolderAccount);
        HRUpdateTimeManager::sharedManager().stampMemberUpdateTimeWithMemberTag(0);  // the home downloads nothing
        HandleHRSQL::setLocalSqlite3UpdateTime();
    }

    // The home with the screen pushed over it.
    template <class Screen>
    Screen& open(std::shared_ptr<Screen> screen) {
        // Each call builds a new home and navigation stack and makes it the window's root, so a
        // test can call this repeatedly and start from a two-screen stack each time. The stores,
        // the user defaults and the toast history are not reset here and carry over. The caller
        // gets a plain reference: what keeps the screen alive is the stack, so the reference must
        // not be used once the screen has been popped.
        home = std::make_shared<NewTopViewController>();
        nav = pf::NavigationController::initWithRootViewController(home);
        nav->setNavigationBarHidden(true);
        setRootViewController(window(), nav);
        drain();
        nav->pushViewController(screen, false);
        drain();
        window().layoutIfNeeded();
        return *screen;
    }

    // Gives each of the holder's rows as report number, slash, flag, such as "N1/N". Sorting makes
    // the comparison independent of the order in which the store returns them.
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        for (const auto& row : HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(kHolderAccount))
            out.push_back(row.BGBH().value_or("") + "/" + row.YLZD2().value_or(""));
        std::sort(out.begin(), out.end());
        return out;
    }

    // A failed assertion here leaves only this helper; the calling test records the failure and
    // carries on with the next statement.
    void typeName(HealthCheckNameViewController& screen, const std::string& name) {
        ASSERT_TRUE(type(*screen.nameTextField()->obTextField(), name));
    }

    // Members are destroyed in reverse order, so the fixture lets go of nav and home before the
    // service stops.
    OperatorService op;
    std::shared_ptr<NewTopViewController> home;
    std::shared_ptr<pf::NavigationController> nav;
};

TEST_F(FindReportsTest, ByNameStoresTheReportsAndAsksEachOutsideServiceOnce) {
    // The six entries cover the possible routes. N1 to N3 are stored straight from this reply. Y1
    // and Y2 name the same outside service, which must be asked once for both. Y3 has the flag but
    // no address, so there is nowhere to ask.
    const std::string outside = op.server.url("hospital");
    op.always("QueryRepByMobile",
              archive_test::soap("QueryRepByMobile",
                                 archive_test::ok() + "<RepList>" + record("N1", "N") + record("N2", "N") +
                                     record("N3", "N") + record("Y1", "Y", outside) + record("Y2", "Y", outside) +
                                     record("Y3", "Y") + "</RepList>"));
    // The outside answer decides what is stored for its hospital: Y2 was listed by the operator
    // but is not returned here, so it is not stored, while Y9 was never listed and is.
    op.always("/hospital/Report/QueryRepByMobile",
              R"({"success":true,"error":"","data":[{"BGBH":"Y1","FMIF":"http://img/1.jpg"},{"BGBH":"Y9"}]})");
    auto& screen = open(std::make_shared<HealthCheckNameViewController>());
    EXPECT_NE(findByText(window(), "如果你在体检中心预留了姓名"), nullptr);
    writeGalleryImage(*window().renderImage(), "HealthCheckNameViewController-typing");
    typeName(screen, "张伟");
    ASSERT_TRUE(tap(*screen.nextBtn()));
    drain();
    EXPECT_EQ(stored(), (std::vector<std::string>{"N1/N", "N2/N", "N3/N", "Y1/Y", "Y9/Y"}));
    std::size_t outsideCalls = 0;
    // The comparison yields 0 or 1, so the sum is the number of requests that reached the outside
    // path.
    for (auto& r : op.server.requests()) outsideCalls += r.path == "/hospital/Report/QueryRepByMobile";
    EXPECT_EQ(outsideCalls, 1u);
    // The mobile number is the one of the signed-in account, not something typed on the screen.
    // The name is sent URL-encoded, so it is compared in that form.
    const auto sent = op.callsOf("QueryRepByMobile").front().bodyText();
    EXPECT_TRUE(pf::Text::contains(sent, "<Param1>13800138000</Param1>"));
    EXPECT_TRUE(pf::Text::contains(sent, "<Param2>" + AppendString::appendStringEncodeURLWithString("张伟") + "</Param2>"));
    // After a successful search the find screen is gone from the stack and only the home is left.
    EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"NewTopViewController"}));
    EXPECT_FALSE(pf::UserDefaults::standard().boolForKey("RELATE_REPORT_IDENTIFY"));
}

TEST_F(FindReportsTest, ByNameTellsWhatWentWrongAndStays) {
    struct Case {
        const char* what;
        std::optional<std::string> reply;  // nothing: a server fault
        const char* alert;
    };
    // A reply's own words reach the alert only when it also carries a failing verdict. Status 1
    // and status 2 are treated alike, and empty words are replaced by the network message. A reply
    // with words but no ReturnSuccess counts as a failure although it says the query succeeded and
    // lists a report, and its words are not shown.
    const Case cases[] = {
        {"refused", archive_test::soap("QueryRepByMobile", pf::test::statusBlock(2, "姓名与手机号不匹配")),
         "姓名与手机号不匹配"},
        {"no reply", std::nullopt, "网络不给力哦"},
        {"refused without words", archive_test::soap("QueryRepByMobile", pf::test::statusBlock(1, "")), "网络不给力哦"},
        {"words without a verdict",
         archive_test::soap("QueryRepByMobile", "<Status><ReturnMsg>查询成功</ReturnMsg></Status><RepList>" +
                                                    record("N1", "N") + "</RepList>"),
         "网络不给力哦"},
        {"an ordinary refusal", archive_test::soap("QueryRepByMobile", pf::test::statusBlock(1, "请稍后再查")),
         "请稍后再查"},
    };
    for (const auto& c : cases) {
        // The handler refers to c and is replaced at the start of the next round, so it does not
        // answer with an earlier case. The case without a reply is sent as a 404 with an empty
        // body.
        op.on("QueryRepByMobile", [&](const RecordedRequest&) -> std::optional<OperatorService::Soap> {
            if (!c.reply) return OperatorService::Soap{"", 0, 404};
            return OperatorService::Soap{*c.reply};
        });
        auto& screen = open(std::make_shared<HealthCheckNameViewController>());
        // The first tap comes before a name is typed and is answered by a toast on the screen; the
        // search is made by the second tap, and its failure arrives as a dialog instead.
        ASSERT_TRUE(tap(*screen.nextBtn()));
        EXPECT_EQ(toastTexts().back(), "请输入姓名") << c.what;
        typeName(screen, "张伟");
        ASSERT_TRUE(tap(*screen.nextBtn()));
        drain();
        EXPECT_EQ(dialogMessage(), c.alert) << c.what;
        // Closing the dialog must not close the screen with it, so that the member can correct the
        // name and try again.
        tapDialogButton("确定");
        EXPECT_EQ(visibleController(window())->className(), "HealthCheckNameViewController") << c.what;
    }
}

TEST_F(FindReportsTest, NothingFoundOffersTheHospitalAccountOrExplains) {
    // A successful reply with an empty list is not a failure: it leads on to the search by
    // hospital account instead of showing an alert.
    op.always("QueryRepByMobile", archive_test::soap("QueryRepByMobile", archive_test::ok() + "<RepList></RepList>"));
    auto& screen = open(std::make_shared<HealthCheckNameViewController>());
    typeName(screen, "张伟");
    ASSERT_TRUE(tap(*screen.nextBtn()));
    drain();
    EXPECT_EQ(visibleController(window())->className(), "SearchReportViewController");

    pf::UserDefaults::standard().setObject(pf::Value("1"), "YHNL_UserName_AddReport");  // a report message led here
    // The same empty reply is used again; only the key set above differs, and it turns the move to
    // the other screen into a dialog with an explanation on offer.
    auto& again = open(std::make_shared<HealthCheckNameViewController>());
    typeName(again, "张伟");
    ASSERT_TRUE(tap(*again.nextBtn()));
    drain();
    EXPECT_EQ(dialogTitle(), "温馨提示");
    EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"哦", "咋回事"}));
    ASSERT_TRUE(tapDialogButton("咋回事"));
    advance(0.2);
    drain();
    // The cast gives null when another screen is on top, which the assertion catches before the
    // title and address are read.
    auto* help = dynamic_cast<HelpWebViewController*>(visibleController(window()));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->myTitle(), "查不到报告");
    // Only the end of the address is compared, so the test does not depend on the base it is built
    // from.
    EXPECT_TRUE(pf::Text::hasSuffix(help->urlStr(), "Web/help.aspx?type=cbdbg"));
}

TEST_F(FindReportsTest, AnUnreachableOutsideServiceStopsButKeepsWhatWasStored) {
    RefusingPort gone;
    const std::string outside = gone.url("hospital");
    // N1 needs no further request while Y1 points at the port that refuses connections, so one
    // search has both a part that succeeds and a part that fails.
    op.always("QueryRepByMobile",
              archive_test::soap("QueryRepByMobile", archive_test::ok() + "<RepList>" + record("N1", "N") +
                                                         record("Y1", "Y", outside) + "</RepList>"));
    auto& screen = open(std::make_shared<HealthCheckNameViewController>());
    typeName(screen, "张伟");
    ASSERT_TRUE(tap(*screen.nextBtn()));
    drain();
    // The failure must not undo N1. Y1 is absent because its entry in the operator's list is not
    // stored in place of the answer that never came.
    EXPECT_EQ(stored(), (std::vector<std::string>{"N1/N"}));
    // Unlike after a complete search, the find screen stays on top, so the search can be repeated.
    EXPECT_EQ(visibleController(window())->className(), "HealthCheckNameViewController");
    // The find screen's own word (the home below tells of its own download as well).
    const auto toasts = toastTexts();
    // The whole history is searched instead of the last toast, because the home's own toast may
    // come after this one.
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "网络不给力哦"), toasts.end());
}

TEST_F(FindReportsTest, AnOutsideServicesFailedAnswerIsToldWithItsWordsOrTheNetworkFailure) {
    // A missing error and an empty one are told alike, as the network failure. These failures come
    // as a toast, whereas the operator's own refusal opens a dialog.
    const std::pair<const char*, const char*> failures[] = {
        {R"({"success":false,"error":"姓名不符"})", "姓名不符"},
        {R"({"success":false,"error":""})", "网络不给力哦"},
        {R"({"success":false})", "网络不给力哦"},
    };
    for (const auto& [body, told] : failures) {
        op.always("/outside/Report/QueryRepByMobile", body);
        op.always("QueryRepByMobile",
                  archive_test::soap("QueryRepByMobile", archive_test::ok() + "<RepList>" + record("N1", "N") +
                                                             record("Y1", "Y", op.server.url("outside")) + "</RepList>"));
        advance(3);  // the toast before has gone
        auto& screen = open(std::make_shared<HealthCheckNameViewController>());
        typeName(screen, "张伟");
        // toastTexts() keeps the earlier rounds' toasts, and two rounds expect the same words.
        // Counting just before the tap and looking only past that count stops an old toast from
        // passing for a new one.
        const std::size_t before = toastTexts().size();
        ASSERT_TRUE(tap(*screen.nextBtn()));
        drain();
        const auto toasts = toastTexts();
        const std::vector<std::string> shown(toasts.begin() + std::ptrdiff_t(before), toasts.end());
        EXPECT_NE(std::find(shown.begin(), shown.end(), told), shown.end()) << body;
    }
}

TEST_F(FindReportsTest, BackFromAPushOnlyDismisses) {
    auto screen = std::make_shared<HealthCheckNameViewController>();
    // With the push tag set and the screen presented in a navigation controller of its own, the
    // back button has to dismiss it. This is why the first half builds its home by hand instead of
    // calling open(), which pushes.
    screen->setPushTag(std::string("push"));
    pf::UserDefaults::standard().setObject(pf::Value("1"), "YHNL_UserName_AddReport");
    home = std::make_shared<NewTopViewController>();
    nav = pf::NavigationController::initWithRootViewController(home);
    setRootViewController(window(), nav);
    drain();
    home->presentViewController(pf::NavigationController::initWithRootViewController(screen), false);
    drain();
    ASSERT_TRUE(tap(*screen->leftBarButton()));
    drain();
    EXPECT_EQ(presentedController(window()), nullptr);
    // Dismissing leaves the pending key as it was and does not set the auto-pop one.
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("YHNL_UserName_AddReport"), "1");
    EXPECT_FALSE(pf::UserDefaults::standard().stringForKey("YHNL_Auto_popNameView"));

    auto& pushed = open(std::make_shared<HealthCheckNameViewController>());
    ASSERT_TRUE(tap(*pushed.leftBarButton()));
    drain();
    // The key checked here is the one still set from the first half: going back from a pushed
    // screen removes it and sets the auto-pop key to "1". The second half therefore depends on the
    // first having run.
    EXPECT_FALSE(pf::UserDefaults::standard().stringForKey("YHNL_UserName_AddReport"));
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("YHNL_Auto_popNameView"), "1");
    EXPECT_EQ(visibleController(window())->className(), "NewTopViewController");
}

TEST_F(FindReportsTest, ByHospitalAccountAsksTheHospitalChosen) {
    // The two ways to ask are scripted side by side and return different report numbers, so the
    // stored rows tell which one was used: P1 comes from the operator, R1 from the hospital's own
    // service.
    op.always("QueryRepByPWD", archive_test::soap("QueryRepByPWD", archive_test::ok() + "<RepList>" +
                                                                      record("P1", "N") + "</RepList>"));
    op.always("/renai/Report/QueryRepByPwd", R"({"success":true,"data":[{"BGBH":"R1","YYMC":"仁爱医院"}]})");
    auto& screen = open(std::make_shared<SearchReportViewController>());
    EXPECT_NE(findByText(window(), "通过医院查看报告"), nullptr);
    writeGalleryImage(*window().renderImage(), "SearchReportViewController-empty");
    // With nothing filled in, the missing hospital is the first thing told. Further down, with a
    // hospital and an account but no password, the toast asks for the password.
    ASSERT_TRUE(tap(*screen.nextButton()));
    EXPECT_EQ(toastTexts().back(), "请选择体检医院");
    // The hospital row opens the hospital picker (by province: the account has no postal code).
    ASSERT_TRUE(tap(*screen.selectHospBtn()));
    drain();
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "family_doors::openHospitalPicker");
    EXPECT_EQ(door_fakes::callsOf("family_doors::openHospitalPicker").size(), 1u);
    // Returns without choosing; the choice is put into the user defaults by hand below.
    ASSERT_TRUE(pf::driver::goBack(window()));

    pf::Dict hospital;
    hospital.set("YYBH", "H0571");
    hospital.set("YYMC", "浙江省人民医院体检中心");
    // The text "(null)" counts as having no service address, so this hospital's reports are asked
    // of the operator.
    hospital.set("BGCXWZ", "(null)");
    pf::UserDefaults::standard().setObject(pf::Value(hospital), "User_Selected_Hospital");
    // The screen picks up the chosen hospital from the user defaults when it is about to appear.
    // It is already open here, so the call is made directly; without it the field would not show
    // the new choice.
    screen.viewWillAppear(false);
    EXPECT_EQ(screen.selectHospTextField()->text(), "浙江省人民医院体检中心");
    ASSERT_TRUE(type(*screen.userName()->obTextField(), "TJ839201"));
    ASSERT_TRUE(tap(*screen.nextButton()));
    EXPECT_EQ(toastTexts().back(), "请输入医院提供的密码");
    ASSERT_TRUE(type(*screen.passWord()->obTextField(), "839201"));
    ASSERT_TRUE(tap(*screen.nextButton()));
    drain();
    EXPECT_EQ(stored(), (std::vector<std::string>{"P1/N"}));
    // The hospital is identified to the operator by its number, YYBH, not by the name shown in the
    // field.
    EXPECT_TRUE(pf::Text::contains(op.callsOf("QueryRepByPWD").front().bodyText(), "<Param1>H0571</Param1>"));
    EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"NewTopViewController"}));

    // A refusal is told with its words, or the network failure without any; the screen stays.
    for (const auto& [refusal, told] : {std::pair<std::string, std::string>{pf::test::statusBlock(1, ""), "网络不给力哦"},
                                        {pf::test::statusBlock(1, "帐号或密码错误"), "帐号或密码错误"}}) {
        // Replaces the successful reply scripted at the top, so from here on the operator refuses
        // this search.
        op.always("QueryRepByPWD", archive_test::soap("QueryRepByPWD", refusal));
        auto& refused = open(std::make_shared<SearchReportViewController>());
        pf::UserDefaults::standard().setObject(pf::Value(hospital), "User_Selected_Hospital");
        refused.viewWillAppear(false);
        type(*refused.userName()->obTextField(), "TJ839201");
        type(*refused.passWord()->obTextField(), "839201");
        ASSERT_TRUE(tap(*refused.nextButton()));
        drain();
        EXPECT_EQ(dialogMessage(), told);
        // The dialog has to be closed before the next round, which reads dialogMessage() again.
        tapDialogButton("确定");
        EXPECT_EQ(visibleController(window())->className(), "SearchReportViewController");
    }

    // A hospital with its own report service is asked there.
    hospital.set("BGCXWZ", op.server.url("renai"));
    auto& own = open(std::make_shared<SearchReportViewController>());
    pf::UserDefaults::standard().setObject(pf::Value(hospital), "User_Selected_Hospital");
    own.viewWillAppear(false);
    type(*own.userName()->obTextField(), "a");
    type(*own.passWord()->obTextField(), "b");
    ASSERT_TRUE(tap(*own.nextButton()));
    drain();
    // P1 is still there from the operator's search earlier in this test. R1 is stored with the
    // flag Y although the hospital's answer carries none, which marks it as coming from an outside
    // service.
    EXPECT_EQ(stored(), (std::vector<std::string>{"P1/N", "R1/Y"}));

    // Its failures are told with its words, or the network failure; never as no reports found.
    const std::pair<const char*, const char*> failures[] = {
        {R"({"success":false,"error":"密码错误"})", "密码错误"},
        {R"({"success":false,"error":""})", "网络不给力哦"},
        {R"({"success":false})", "网络不给力哦"},
    };
    for (const auto& [body, told] : failures) {
        op.always("/renai/Report/QueryRepByPwd", body);
        advance(3);  // the toast before has gone
        auto& failing = open(std::make_shared<SearchReportViewController>());
        pf::UserDefaults::standard().setObject(pf::Value(hospital), "User_Selected_Hospital");
        failing.viewWillAppear(false);
        type(*failing.userName()->obTextField(), "a");
        type(*failing.passWord()->obTextField(), "b");
        // Counted just before the tap, since two of the three cases expect the same words and the
        // history keeps the earlier toasts.
        const std::size_t before = toastTexts().size();
        ASSERT_TRUE(tap(*failing.nextButton()));
        drain();
        // (The home below may tell its own download's failure meanwhile.)
        const auto toasts = toastTexts();
        const std::vector<std::string> shown(toasts.begin() + std::ptrdiff_t(before), toasts.end());
        EXPECT_NE(std::find(shown.begin(), shown.end(), told), shown.end()) << body;
        // A failed query must not be reported as an empty one, which would tell the member that
        // the hospital has no reports for him.
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "没有查询到报告"), shown.end()) << body;
        EXPECT_EQ(visibleController(window())->className(), "SearchReportViewController");
    }
}

// A search answered with a lost sign-in (ReturnSuccess -1, or a login key the server no longer
// knows) signs the member out once and tells it once: one toast, with the server's words or
// the end of the session, and no alert beside it.
TEST_F(FindReportsTest, BothSearchesTellALostSignInOnceAndSignOut) {
    op.always("/InterFace/WebService/WebApi.aspx", R"({"ReturnSuccess":0,"ReturnMsg":"成功","ResultList":[]})");
    pf::Dict hospital;
    hospital.set("YYBH", "H0571");
    hospital.set("YYMC", "浙江省人民医院体检中心");
    hospital.set("BGCXWZ", "(null)");
    // The first three must end in the same sentence whatever words the server sent. The last has
    // the ordinary failure status 1 and is recognised by its words about the GUID, and it has a
    // message of its own.
    const struct {
        const char* what;
        std::string status;
        const char* told;
    } kinds[] = {
        {"with words", archive_test::refused("登录已失效，请重新登录"), "登录已失效，请重新登录"},
        {"without words", archive_test::refused(""), "登录已失效，请重新登录"},
        // Words that do not say the sign-in ended give way to the words that do.
        {"with words of another failure", archive_test::refused("服务暂停，请稍后再试"), "登录已失效，请重新登录"},
        {"the login key lost", pf::test::statusBlock(1, "SoapHeader GUID 无效"), "账号异常，请重新登录"},
    };
    for (const char* search : {"QueryRepByMobile", "QueryRepByPWD"}) {
        for (const auto& k : kinds) {
            SCOPED_TRACE(std::string(search) + ", " + k.what);
            // The round before ended signed out, so each of the eight rounds, two searches by four
            // kinds, signs in and sets the login key again.
            archive_test::signIn(kHolderAccount, "13800138000");
            GetGUID::RefreshGUIDWithString("GUID-TEST");
            // The refused reply also carries a valid report entry. Without it the check for an
            // empty store would pass even if the refusal were ignored.
            op.always(search, archive_test::soap(search, k.status + "<RepList>" + record("N1", "N") + "</RepList>"));
            // Held outside the branches because each screen reference ends with its branch, while
            // the tap and the checks below are shared by both searches.
            std::shared_ptr<pf::Button> next;
            if (std::string(search) == "QueryRepByMobile") {
                auto& screen = open(std::make_shared<HealthCheckNameViewController>());
                typeName(screen, "张伟");
                next = screen.nextBtn();
            } else {
                auto& screen = open(std::make_shared<SearchReportViewController>());
                pf::UserDefaults::standard().setObject(pf::Value(hospital), "User_Selected_Hospital");
                screen.viewWillAppear(false);
                ASSERT_TRUE(type(*screen.userName()->obTextField(), "TJ839201"));
                ASSERT_TRUE(type(*screen.passWord()->obTextField(), "839201"));
                next = screen.nextButton();
            }
            // What the home below asked has come back, and what it told has gone.
            ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
            // Time is moved on before the counts are taken, so that whatever the home caused falls
            // before them and only the search is measured.
            advance(3);
            const std::size_t before = toastTexts().size();
            // The recorded calls add up over the rounds, so the sign-out is checked as one more
            // than before and not as a total.
            const std::size_t signOuts = door_fakes::callsOf("AccountDoors::signOut").size();
            ASSERT_TRUE(tap(*next));
            drain();
            const auto toasts = toastTexts();
            // The whole list of new toasts is compared, not searched, so a second toast fails the
            // test even when the right one is among them.
            EXPECT_EQ(std::vector<std::string>(toasts.begin() + std::ptrdiff_t(before), toasts.end()),
                      std::vector<std::string>{k.told});
            EXPECT_EQ(dialogMessage(), std::nullopt) << "no alert beside the toast";
            EXPECT_EQ(door_fakes::callsOf("AccountDoors::signOut").size(), signOuts + 1);
            EXPECT_TRUE(stored().empty()) << "nothing of the refused reply is stored";
            writeGalleryImage(*window().renderImage(), std::string("report-search-signed-out-") + search);
        }
    }
}

TEST_F(FindReportsTest, AHospitalServicesAnswerThatIsNoReplyIsToldAsAFailure) {
    // A gateway's page, or a cut reply, from the hospital's own report service.
    for (const char* page : {"<html><body>502 Bad Gateway</body></html>", R"({"success":true,"data":[{"BGBH":"R1")"}) {
        SCOPED_TRACE(page);
        // The first page is not JSON at all. The second breaks off inside its list after it has
        // already said success and named R1, so it must be rejected as a whole and not be read as
        // far as it goes.
        op.always("/renai/Report/QueryRepByPwd", page);
        pf::Dict hospital;
        hospital.set("YYBH", "H0571");
        hospital.set("YYMC", "仁爱医院");
        hospital.set("BGCXWZ", op.server.url("renai"));
        auto& screen = open(std::make_shared<SearchReportViewController>());
        pf::UserDefaults::standard().setObject(pf::Value(hospital), "User_Selected_Hospital");
        screen.viewWillAppear(false);
        ASSERT_TRUE(type(*screen.userName()->obTextField(), "a"));
        ASSERT_TRUE(type(*screen.passWord()->obTextField(), "b"));
        ASSERT_TRUE(tap(*screen.nextButton()));
        drain();
        const auto toasts = toastTexts();
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), "网络不给力哦"), toasts.end())
            << ::testing::PrintToString(toasts) << " " << dialogMessage().value_or("");
        // An unreadable answer must not be taken for a successful one with no reports in it.
        EXPECT_EQ(std::find(toasts.begin(), toasts.end(), "没有查询到报告"), toasts.end());
        EXPECT_EQ(visibleDialog(), nullptr);
        // Checks the cut reply in particular: R1 was legible in it but must not be stored.
        EXPECT_TRUE(stored().empty());
        EXPECT_EQ(visibleController(window())->className(), "SearchReportViewController");
    }
}

TEST_F(FindReportsTest, TheHubOffersTheThreeWaysAndAddsTheDemoArchive) {
    auto& hub = open(std::make_shared<RelateReportViewController>());
    // The panels are addressed by position below: 0 leads to the search by name, 1 to the search
    // by hospital account, 2 adds the demo archive. Changing their order changes what these taps
    // do.
    ASSERT_EQ(hub.panels().size(), 3u);
    EXPECT_NE(findByText(window(), "如果您在体检中心/医院预留了手机号码是13800138000, 请点击: "), nullptr);
    writeGalleryImage(*window().renderImage(), "RelateReportViewController-ways");
    // The title toggles its panel. The first tap hides it and the second brings it back, which is
    // needed before the button inside it can be tapped.
    ASSERT_TRUE(tap(*findByText(window(), "体检报告")));
    EXPECT_TRUE(hub.panels()[0]->isHidden());
    ASSERT_TRUE(tap(*findByText(window(), "体检报告")));
    ASSERT_TRUE(tap(*hub.panels()[0]->downButton()));
    drain();
    EXPECT_EQ(visibleController(window())->className(), "HealthCheckNameViewController");
    goBack(window());
    ASSERT_TRUE(tap(*hub.panels()[1]->downButton()));
    drain();
    EXPECT_EQ(visibleController(window())->className(), "SearchReportViewController");
    goBack(window());
    // The demo archive needs no further screen: the hub itself leaves the stack and the home below
    // shows the new reports.
    ASSERT_TRUE(tap(*hub.panels()[2]->downButton()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"NewTopViewController"}));
    std::vector<std::string> kinds;
    // The home's list can hold rows that are not reports, so only the report rows are collected.
    // An empty YLZD4 is kept and accounts for the two empty kinds expected.
    for (const auto& row : home->rows())
        if (row.kind == ReportHomeRow::Kind::Report) kinds.push_back(std::string(row.text("YLZD4")));
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"", "", "图片报告", "文本报告", "检验单", "电子病历", "门诊处方"}));
    window().layoutIfNeeded();
    writeGalleryImage(*window().renderImage(), "NewTopViewController-demo");
}

TEST_F(FindReportsTest, TheHubKeepsTheMobileNumberOnOneLineAndItsIconApartFromItsTitle) {
    auto& hub = open(std::make_shared<RelateReportViewController>());
    ASSERT_TRUE(tap(*findByText(window(), "体检报告")));
    window().layoutIfNeeded();
    writeGalleryImage(*window().renderImage(), "RelateReportViewController-open");
    pf::Label& label = *hub.panels()[0]->contentLabel();
    ASSERT_FALSE(label.isHidden());
    // The number's digits as the label lays them out: one line high.
    const std::string text = label.text();
    // find() counts bytes while the layout counts UTF-16 units, so the prefix is converted. For
    // the sentence the hub shows, the number follows 18 three-byte characters and a slash: byte
    // 55, but unit 19.
    const std::size_t at = pf::Text::utf16Length(text.substr(0, text.find("13800138000")));
    pf::TextLayout::Options o;
    // Width, line break mode and font are taken from the label itself, so this separate layout
    // breaks its lines where the label does.
    o.width = label.textRectForBounds(label.bounds()).width();
    o.mode = label.lineBreakMode();
    pf::TextLayout layout(nullptr, pf::AttributedString(text), label.font(), o);
    // The range covers the number's 11 digits. On one line their box is about one line high;
    // broken over two it would be about twice that, so 1.5 lines separates the cases.
    EXPECT_LT(layout.boundingRectForRange({at, 11}).height(), label.font().lineHeight() * 1.5);
    // The kind's icon and the title do not touch.
    auto* header = dynamic_cast<pf::Button*>(findByText(window(), "体检报告"));
    // The search by text gives a general view; the icon and title frames below exist only on a
    // button.
    ASSERT_NE(header, nullptr);
    const pf::Rect icon = header->imageView()->frame(), title = header->titleLabel()->frame();
    // At least 8 points must lie between the icon's right edge and the title's left edge, both
    // measured inside the button.
    EXPECT_GE(title.minX() - icon.maxX(), 8);
}

TEST_F(FindReportsTest, SignedOutTheHubAsksToSignInFirst) {
    // Set before the hub opens, "0" makes the member count as signed out. The button tapped below
    // is the one that leads to the search by name when signed in.
    pf::UserDefaults::standard().setObject(pf::Value("0"), "isload");
    auto& hub = open(std::make_shared<RelateReportViewController>());
    ASSERT_TRUE(tap(*hub.panels()[0]->downButton()));
    drain();
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "AccountDoors::openSignIn");
    const auto asked = door_fakes::callsOf("AccountDoors::openSignIn");
    // Stops the test here if no call was recorded, since the next line reads the first one.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arguments.back(), "4") << "back to the report hub";
}

}  // namespace
