// The report home as a member uses it: real stores in a fresh application home, the operator
// service on a loopback server, the screen driven through its views.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "account/CancelLogin.h"
#include "account/GesturePasswordStore.h"
#include "account/SudokuLockViewController.h"
#include "doors/ChatDoors.h"
#include "consultation/QRBDoctorConsultViewController.h"
#include "family/FamilyMemberListVC.h"
#include "screens/LeftMemberView.h"
#include "records/PersonManager.h"
#include "monitoring/BloodPressureViewController.h"
#include "records/BloodSugarDatabase.h"
#include "monitoring/BloodSugarViewController.h"
#include "records/MonitorDatabase.h"
#include "account/UserLoginViewController.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "reports/archive/AddReortTableViewCell.h"
#include "reports/archive/DemoReports.h"
#include "records/HRUpdateTimeManager.h"
#include "records/HReportSql3.h"
#include "records/HandleHRSQL.h"
#include "screens/HealthCheckNameViewController.h"
#include "reports/archive/NewTopViewController.h"
#include "reports/archive/RelateReportViewController.h"
#include "reports/archive/ReportKinds.h"
#include "reports/archive/ReportTableViewCell.h"
#include "reports/clinical/ChemicalReportViewController.h"
#include "reports/clinical/EMRViewController.h"
#include "reports/clinical/GeneticPEViewController.h"
#include "reports/clinical/RecipelDetailViewController.h"
#include "reports/entry/ExpandTxtReportViewController.h"
#include "reports/entry/VKNImgEditReportViewController.h"
#include "reports/entry/VKNImgReportViewController.h"
#include "reports/reading/ExpandReadViewController.h"
#include "reports/reading/HRDetailViewController.h"
#include "tests/reports/archive/ArchiveTestSupport.h"
#include "tests/reports/archive/OperatorService.h"
#include "tests/support/ListDriver.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/SoapFailures.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"
#include "tools/OperatorReplies.h"
#include "chat/DeviceDelegateHelper.h"

namespace {

using namespace pf::test;
using archive_test::OperatorService;

// Plays a member's visits to the report home against an operator service scripted on a loopback
// server, with the real stores below it. A test usually fills the stores with signedInFamily() or
// signs in through the screens, scripts its replies, and then calls showHome(). It acts through
// taps and row selections and compares the home's rows, the navigation stack, the toasts and the
// requests the service received. Replies and stored stamps must be in place before the home is
// shown, because it may start its downloads at once. Several tests also write pictures for the
// gallery.
constexpr const char* kAccount = "HY20160001";

// Builds a stored report row for the account. The member's number also decides the name: "1002"
// gives the wife's, any other the holder's. YLZD3 becomes "V-" plus the report number, which the
// delete requests are later checked for, as in V-MZ778812. The last argument goes to CXMM: a lab
// sheet's code, or for a photographed report the kind it was filed under.
HRInfo report(const char* number, const char* kind, const char* date, const char* place, const char* member,
              const char* extra = "") {
    HRInfo row;
    row.setHYBH(std::string(kAccount));
    row.setBGBH(std::string(number));
    row.setYLZD4(std::string(kind));
    row.setTJRQ(std::string(date));
    row.setYYMC(std::string(place));
    row.setTJDW(std::string(place));
    row.setYYBH(std::string("H0571"));
    row.setXM(std::string(std::string(member) == "1002" ? "刘芳" : "张伟"));
    row.setYLZD5(std::string(member));
    row.setYLZD3(std::string("V-") + number);
    row.setYLZD2(std::string("N"));
    row.setCXMM(std::string(extra));
    return row;
}

// Puts the records behind a successful verdict. An empty string makes a valid reply that holds no
// reports, which is a different case from a failed request.
std::string reportListReply(const std::string& records) {
    return archive_test::soap("GetReportList", archive_test::ok() + "<ListRepTJ>" + records + "</ListRepTJ>");
}

// Makes one record of a report list as the service sends it. CYBH ties the record to a member,
// while the sex is 女 whatever name is passed.
std::string examRecord(const char* number, const char* member, const char* name, const char* date) {
    return std::string("<RepInfo><HYBH>HY20160001</HYBH><YYBH>H0571</YYBH><BGBH>") + number +
           "</BGBH><YYMC>浙江省人民医院体检中心</YYMC><TJRQ>" + date + "</TJRQ><XM>" + name +
           "</XM><XB>女</XB><YYLOGO>2016-05-05 09:15:00</YYLOGO><BGZSF>N</BGZSF><CYBH>" + member + "</CYBH></RepInfo>";
}

class ReportHomeTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        op.start();
        // Marks the first-use guide as already shown. Otherwise it would lie over the home in each
        // test; the guide's own test removes the key again.
        pf::UserDefaults::standard().setBool(true, "reportListIntroduce");
        // Standing replies for the doctor strip and the two message lists. A test that wants
        // another answer scripts the same path again.
        op.always("/InterFace/WebService/WebApi.aspx",
                  R"({"ReturnSuccess":0,"ReturnMsg":"成功","ResultList":[{"YSList":[{"XM":"王建国","ZCMC":"主任医师","YSBH":"D1"},)"
                  R"({"XM":"李秀英","ZCMC":"副主任医师","YSBH":"D2"},{"XM":"陈明","ZCMC":"主治医师","YSBH":"D3"}]}]})");
        op.always("/MobilePush/List/", R"({"List":[{"n_title":"您的体检报告已出","n_content":"浙江省人民医院体检中心",)"
                                        R"("time":"2016-06-14 09:30","n_extras_YS":"Report","readed":"0"}]})");
        op.always("/apiGene/History/HistoryList/", R"({"List":[{"n_title":"夏季饮食小贴士","time":"2016-06-12 08:00"}]})");
    }

    // The account 张伟 with his wife 刘芳, their readings and reports; both downloaded just now.
    void signedInFamily() {
        // The sign-in goes first, and the holder is added before his wife: that order makes him
        // index 0 and her index 1 for the stamps, the panel and selectMemberAtIndex().
        archive_test::signIn(kAccount, "13800138000");
        auto& people = PersonManager::sharedManager();
        people.addPerson(person("1001", "张伟", 0, 35, "自己", "0"));
        people.addPerson(person("1002", "刘芳", 1, 33, "夫妻", "1"));
        BloodpressureModel bp;
        bp.setKeyID(std::string("0"));
        bp.setPersonID(std::string("1001"));
        bp.setCheckTime(std::string("2016-06-14T21:05:00"));
        bp.setSystolic(std::string("142"));
        bp.setDiastolic(std::string("88"));
        bp.setIseffective(std::string("Y"));
        MonitorDatabase::shareDatabase()->addValueWithModel(bp);
        BloodSugarModel sugar;
        sugar.setKeyID(std::string("0"));
        sugar.setPersonID(std::string("1001"));
        sugar.setCheckTime(std::string("2016-06-15T07:35:00"));
        sugar.setMeasure(std::string("5.4"));
        sugar.setMeasureTime(std::string("0"));
        sugar.setIseffective(std::string("Y"));
        BloodSugarDatabase::shareBloodSugarDatabase()->addItemWithModel(sugar);
        // Eight reports belong to the holder and the last one to his wife. Lists checked later
        // depend on these counts, for example 8 reports plus 2 readings make 10 rows.
        HandleHRSQL::HRSQLUpateWithHRInfos({
            report("VM2016052102", "图片报告", "2016-05-21", "美年大健康体检中心", "1001", "体检报告"),
            report("NL2016052001", "体检报告", "2016-05-20", "社区卫生服务中心", "1001"),
            report("TJ2016050301", "", "2016-05-03", "浙江省人民医院体检中心", "1001"),
            report("JB20160412", "基因报告", "2016-04-12", "华因基因检测实验室", "1001"),
            report("NL2016040103", "化验单", "2016-04-01", "社区卫生服务中心", "1001"),
            report("JY0001923", "检验单", "2016-03-18", "浙江省人民医院", "1001", "552781"),
            report("MZ778812", "电子病历", "2016-02-01", "浙江省人民医院", "1001", "pw"),
            report("CF2016020101", "门诊处方", "2016-02-01", "浙江省人民医院", "1001"),
            report("TJ2016050302", "", "2016-05-03", "浙江省人民医院体检中心", "1002"),
        });
        // Stamps both members by index as just downloaded. A member without a stamp is asked for
        // as soon as the home shows them, which would add requests that tests count.
        for (int i = 0; i < 2; ++i) HRUpdateTimeManager::sharedManager().stampMemberUpdateTimeWithMemberTag(i);
        // The archive has a time of its own besides the members' stamps. When it is more than a
        // day old, both members are due again.
        HandleHRSQL::setLocalSqlite3UpdateTime();
    }

    // Sex 0 is shown as 男 and 1 as 女 in the rows. The last argument is "0" for the account holder
    // and "1" for his wife.
    static std::shared_ptr<PersonInfo> person(const char* id, const char* name, int sex, int age, const char* relation,
                                              const char* gxbh) {
        auto p = std::make_shared<PersonInfo>();
        p->setPersonId(std::string(id));
        p->setName(std::string(name));
        p->setSex(sex);
        p->setAge(age);
        p->setRelation(std::string(relation));
        p->setPersonHYBH(std::string(kAccount));
        p->setPersonGXBH(std::string(gxbh));
        return p;
    }

    // Can be called repeatedly in a test: each call builds a new home in a new navigation
    // controller, while the stores and the user defaults keep what the earlier one left. Pointers
    // taken from the earlier home must not be used afterwards.
    NewTopViewController& showHome() {
        home = std::make_shared<NewTopViewController>();
        nav = pf::NavigationController::initWithRootViewController(home);
        nav->setNavigationBarHidden(true);
        setRootViewController(window(), nav);
        drain();
        window().layoutIfNeeded();
        return *home;
    }

    // Reads the home's rows and not the cells, so reports scrolled out of sight count as well. The
    // readings are left out.
    std::vector<std::string> reportNumbers() {
        std::vector<std::string> out;
        for (const auto& row : home->rows())
            if (row.kind == ReportHomeRow::Kind::Report) out.push_back(std::string(row.text("BGBH")));
        return out;
    }

    // Walks the rows from the top and scrolls each into place, so that the table makes its cell.
    // It returns null when no cell shows the number, and leaves the list scrolled to the row it
    // found. The cell belongs to the table, so fetch it again after the list has changed.
    ReportTableViewCell* reportCell(const std::string& number) {
        auto& table = *home->tableView();
        for (int i = 0; i < table.numberOfRowsInSection(0); ++i) {
            // A finger brings the row to the middle, as far as the list goes.
            const pf::Rect r = table.rectForRowAtIndexPath(pf::IndexPath::forRow(i, 0));
            // Centres the row: with a table 400 high, a row at y 500 and 80 high asks for 500 + 40
            // - 200 = 340. The first row would ask for a negative offset and is held at the
            // table's minimum.
            const double to = std::clamp(r.y() + r.height() / 2 - table.bounds().height() / 2,
                                         table.minimumContentOffset().y, table.maximumContentOffset().y);
            // The finger moves against the offset: going from 0 to 340 is a drag of -340, upwards.
            // No drag is made when the list already stands there.
            if (to != table.contentOffset().y) dragScroll(table, pf::Point{0, table.contentOffset().y - to});
            table.layoutIfNeeded();
            // The readings' cells are of another type, so the cast gives null and the walk goes
            // on.
            auto* cell = dynamic_cast<ReportTableViewCell*>(table.cellForRowAtIndexPath(pf::IndexPath::forRow(i, 0)).get());
            if (cell && cell->reportModel().text("BGBH") == number)
                return cell;
        }
        return nullptr;
    }

    // The index in the home's rows serves as the table's row number. -1 means that the report is
    // gone, and the deletion tests wait for just that, so check it before building an index path.
    int rowOf(const std::string& number) {
        for (std::size_t i = 0; i < home->rows().size(); ++i)
            if (home->rows()[i].kind == ReportHomeRow::Kind::Report &&
                home->rows()[i].text("BGBH") == number)
                return static_cast<int>(i);
        return -1;
    }

    // The demo account signs in from the home's sign-in card, as a finger does.
    void signInFromHome() {
        namespace ops = operator_replies;
        // The assertions in this helper end only the helper and not the calling test. Callers
        // therefore wait for the signed-in home themselves and fail there if a step here did not
        // succeed.
        ASSERT_TRUE(tap(*findByText(window(), "登录 / 注册")));
        drain();
        // Finds a text field by its placeholder. The callers dereference the result at once, so
        // the placeholder has to match the sign-in screen's exactly.
        auto field = [&](const char* placeholder) {
            return dynamic_cast<pf::TextField*>(findView(window(), [&](const pf::View& v) {
                auto* f = dynamic_cast<const pf::TextField*>(&v);
                return f && f->placeholder() == placeholder;
            }));
        };
        ASSERT_TRUE(type(*field("请输入手机号码"), ops::kMobile));
        ASSERT_TRUE(type(*field("请输入密码"), ops::kPassword));
        ASSERT_TRUE(tap(*findByText(window(), "完成")));  // the keyboard goes
        // Looks for a button whose normal title is exactly 登录, so the card's 登录 / 注册 or a plain
        // label does not match.
        auto* signIn = findView(window(), [](const pf::View& v) {
            auto* b = dynamic_cast<const pf::Button*>(&v);
            return b && b->titleForState(pf::ControlState::Normal) == "登录";
        }, true);
        ASSERT_NE(signIn, nullptr);
        ASSERT_TRUE(tap(*signIn));
    }

    // Declared before the screens, so it is destroyed after them: the service is still there while
    // the home and its navigation controller go.
    OperatorService op;
    std::shared_ptr<NewTopViewController> home;
    std::shared_ptr<pf::NavigationController> nav;
};

TEST_F(ReportHomeTest, SignedOutShowsTheIdealReadingsAndAnInvitationToSignIn) {
    showHome();
    // With nobody signed in the list holds just the two reading rows, which show ideal values
    // instead of measured ones.
    ASSERT_EQ(home->rows().size(), 2u);
    EXPECT_EQ(home->rows()[0].kind, ReportHomeRow::Kind::Pressure);
    EXPECT_EQ(home->rows()[1].kind, ReportHomeRow::Kind::Sugar);
    EXPECT_NE(findByText(window(), "120/80 mmHg (理想血压)"), nullptr);
    EXPECT_NE(findByText(window(), "5.6 mmol/L (理想血糖)"), nullptr);
    auto picture = window().renderImage();
    writeGalleryImage(*picture, "NewTopViewController-signed-out");
    EXPECT_TRUE(regionShows(*picture, around(10, 40), pf::Color::rgb(36, 157, 216)));  // the bar
    auto* signIn = findByText(window(), "登录 / 注册");
    ASSERT_NE(signIn, nullptr);
    ASSERT_TRUE(tap(*signIn));
    drain();
    EXPECT_EQ(visibleController(window())->className(), "UserLoginViewController");
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("LoginAccount_Success_Back"), "2");
}

TEST_F(ReportHomeTest, EverySignInBegunOnTheHomeSaysWhereToComeBack) {
    // Readings, the member switch and the add popup's own ways come back to this home (the
    // root); 查报告 goes on to the hub and the doctor button to the consultation menu. The add
    // popup's ways begin with registration by mobile number, the others with the sign-in.
    auto addPopup = [this](const char* way) {
        // Opens the popup by the bar's right button and picks a way by its text. The layout pass
        // comes first because the popup's rows have to exist before they can be found.
        ASSERT_TRUE(tap(*home->rightBarButton()));
        drain();
        window().layoutIfNeeded();
        auto* row = findByText(window(), way);
        ASSERT_NE(row, nullptr) << way;
        tap(*row);
    };
    const struct {
        const char* name;
        std::function<void()> act;
        const char* code;
        // Rows that give no fourth value expect the sign-in screen. Only the two ways of the add
        // popup name another.
        const char* screen = "UserLoginViewController";
    } cases[] = {
        {"sign-in card", [this] { tap(*findByText(window(), "登录 / 注册")); }, "2"},
        {"cover button", [this] { tap(*home->coverButton()); }, "2"},
        {"reading row", [this] { selectRow(*home->tableView(), pf::IndexPath::forRow(0, 0)); }, "2"},
        {"add popup, 查报告", [&] { addPopup("查报告"); }, "4", "MobileNoViewController"},
        {"add popup, 拍报告", [&] { addPopup("拍报告"); }, "2", "MobileNoViewController"},
        {"doctor button", [this] { tap(*home->doctorButton()); }, "5"},
    };
    for (const auto& c : cases) {
        // Each way starts without a code and on a new home, so a code left by the way before
        // cannot pass for this one's.
        pf::UserDefaults::standard().removeObjectForKey("LoginAccount_Success_Back");
        showHome();
        c.act();
        drain();
        // The whole stack is compared, so a second screen pushed by the same tap would fail as
        // well.
        EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"NewTopViewController", c.screen}))
            << c.name;
        EXPECT_EQ(pf::UserDefaults::standard().stringForKey("LoginAccount_Success_Back"), c.code) << c.name;
    }
}

TEST_F(ReportHomeTest, SigningInFromTheHomeComesBackToItAndShowsTheFamilyOnceItArrives) {
    namespace ops = operator_replies;
    // Three replies come at once and the member list half a second late. That leaves a while in
    // which the home is signed in but does not know the family yet.
    op.always("IsRegisterByMobile", ops::registered());
    op.always("ConsultantLogin", ops::signIn());
    op.always("GetReportList", ops::holderReports());
    // The family comes after the home is back in view.
    op.on("GetMemberList", [](const RecordedRequest&) { return OperatorService::Soap{ops::family(), 0.5}; });
    showHome();
    signInFromHome();

    // Back on this home, the only screen of the stack.
    ASSERT_TRUE(waitFor([&] { return home->isSignedIn() && navigationStackClassNames(window()).size() == 1; }));
    EXPECT_EQ(navigationStackClassNames(window()), std::vector<std::string>{"NewTopViewController"});
    EXPECT_EQ(visibleController(window()), home.get());
    // The return code has been used up: left in place, it would still steer a later sign-in.
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("LoginAccount_Success_Back"));

    // The panel opened before the family arrived follows it; the holder is listed once.
    ASSERT_TRUE(tap(*home->coverButton()));
    ASSERT_NE(home->memberPanel(), nullptr);
    // The open panel has to grow to three members by itself. Three and not four also proves that
    // the holder, known from the sign-in, is not added again when the family brings him.
    ASSERT_TRUE(waitFor([&] { return home->memberPanel() && home->memberPanel()->dataSource().size() == 3; }));
    auto* panel = home->memberPanel();
    EXPECT_EQ(panel->dataSource(), (std::vector<std::string>{"张伟", "刘芳", "张小明"}));
    // The numbers of reports are texts in the order of the members: the first is the holder's 3,
    // and a member without reports shows "0".
    EXPECT_EQ(panel->countArr(), (std::vector<std::string>{"3", "1", "0"}));
    EXPECT_EQ(panel->oldIndexPathRow(), 0);
    window().layoutIfNeeded();
    EXPECT_EQ(visibleCellTexts(*panel->tableView()), (std::vector<std::string>{"张伟", "刘芳", "张小明"}));
    // The header and the rows are the holder's, with his downloaded reports.
    EXPECT_EQ(home->coverButton()->label()->text(), "张伟");
    EXPECT_EQ(home->selectedMemberIndex(), 0);
    EXPECT_EQ(home->members().front()->personId(), "1001");
    ASSERT_TRUE(waitFor([&] { return rowOf("TJ2016050301") != -1; }));
    EXPECT_NE(rowOf("JY0001923"), -1);

    // Both foot rows stay above the tab bar's place; the panel is drawn on the left half.
    const pf::Rect modify = panel->modifyButton()->convertRect_toView(panel->modifyButton()->bounds(), nullptr);
    // The lower edge of the last button is taken in window coordinates and must leave the tab
    // bar's 49 points free.
    EXPECT_LE(modify.maxY(), window().bounds().height() - 49);
    auto picture = window().renderImage();
    writeGalleryImage(*picture, "LeftMemberView-after-sign-in");
    // The panel's rows begin at y 64 and are 55 high, so the first is probed at 84 and the second
    // at 64 + 55 + 20 = 139. White marks the selected row.
    EXPECT_TRUE(regionShows(*picture, around(110, 64 + 20), pf::Color::whiteColor()));            // the selected holder
    EXPECT_TRUE(regionShows(*picture, around(110, 64 + 55 + 20), pf::Color::rgb(255, 250, 250)));  // 刘芳's row
    EXPECT_TRUE(regionShows(*picture, around(145, 64 + 27, 1), pf::Color::rgb(226, 93, 51)));      // his badge, beside its digit
    // Red below 160 of 255 is a range and not an exact colour, because what lies under the dimming
    // is the list's own content.
    EXPECT_TRUE(regionHolds(*picture, around(300, 300, 8), [](pf::Color c) { return c.r < 160 / 255.0; }, "a dimmed red"))
        << "the dimmed list";

    // Choosing the wife downloads her list.
    ASSERT_TRUE(selectRow(*panel->tableView(), pf::IndexPath::forRow(1, 0)));
    // Choosing a row closes the panel, so the pointer taken from the home earlier must not be used
    // from here on.
    EXPECT_EQ(home->memberPanel(), nullptr);
    EXPECT_EQ(home->coverButton()->label()->text(), "刘芳");
    // The choice counts as a download only when a request carries the wife's number. Requests for
    // the holder are in the same list, so each body is searched.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& r : op.callsOf("GetReportList"))
            if (pf::Text::contains(r.bodyText(), "<CYBH>1002</CYBH>")) return true;
        return false;
    }));
}

// A sign-in whose holder's first report-list request fails in the way the parameter names (an
// index of soapFailures("GetReportList")); the lists asked for after it bring his reports.
class ReportHomeFirstListFailsTest : public ReportHomeTest, public testing::WithParamInterface<int> {
protected:
    // Scripts the whole sign-in and returns the chosen failure, so that the caller can name it in
    // its trace. It has to run before the home is shown. The member list succeeds here, so only
    // the reports are in doubt.
    SoapFailure failFirstReportList() {
        namespace ops = operator_replies;
        // The parameter is used as an index without a check, so the values in the suites have to
        // stay within the list of failures.
        const SoapFailure failure = soapFailures("GetReportList")[static_cast<std::size_t>(GetParam())];
        op.always("IsRegisterByMobile", ops::registered());
        op.always("ConsultantLogin", ops::signIn());
        op.always("GetMemberList", ops::family());
        // The handler stays with the service after this method returns, so it shares ownership of
        // the counter. The counter is atomic because requests may be answered away from the test's
        // thread.
        auto asked = std::make_shared<std::atomic<int>>(0);
        op.on("GetReportList", [asked, failure](const RecordedRequest&) -> std::optional<OperatorService::Soap> {
            // The value before the increment is compared: the first request sees 0 and fails, the
            // second sees 1 and gets the reports.
            if ((*asked)++ == 0) return failure.reply;
            return OperatorService::Soap{ops::holderReports()};
        });
        return failure;
    }
};

// The holder's reports after a sign-in whose first report-list request fails, in each way.
class ReportHomeSignInFailureTest : public ReportHomeFirstListFailsTest {};

TEST_P(ReportHomeSignInFailureTest, ReportsThatCannotBeHadAfterTheSignInAreTold) {
    const SoapFailure failure = failFirstReportList();
    SCOPED_TRACE(failure.name);
    showHome();
    signInFromHome();
    ASSERT_TRUE(waitFor([&] { return home->isSignedIn() && navigationStackClassNames(window()).size() == 1; }));

    // The member hears of it, whoever asked; nobody asks for a member not known by number yet.
    EXPECT_TRUE(waitFor([&] {
        // Searched among all toasts rather than read from the last one, since other messages may
        // follow before the wait looks again.
        const auto told = toastTexts();
        return std::find(told.begin(), told.end(), "网络不给力") != told.end();
    }));
    // Until the family arrives the holder's number is unknown. A request with 0 in its place would
    // ask for a member who does not exist.
    for (const auto& r : op.callsOf("GetReportList"))
        EXPECT_FALSE(pf::Text::contains(r.bodyText(), "<CYBH>0</CYBH>")) << r.bodyText();
    // The home asks again once the family is known, and the reports come.
    EXPECT_TRUE(waitFor([&] { return rowOf("TJ2016050301") != -1; }));
    // A missing value put into a text would show as "(null)". All displayed texts are searched,
    // because any row or header could carry it after a partly failed sign-in.
    EXPECT_EQ(findView(window(), [](const pf::View& v) {
        for (const std::string& text : v.displayedTexts())
            if (pf::Text::contains(text, "(null)")) return true;
        return false;
    }, true), nullptr);
}

// Every way but the replies that say the sign-in is lost (ReturnSuccess -1), which end it.
INSTANTIATE_TEST_SUITE_P(EveryWay, ReportHomeSignInFailureTest, testing::Values(0, 4, 5, 6));

// The holder's first report list after a sign-in says the sign-in is lost (ReturnSuccess -1,
// with words or without): the sign-in just made ends, told once that the session ended.
class ReportHomeSignInLostTest : public ReportHomeFirstListFailsTest {};

TEST_P(ReportHomeSignInLostTest, AReportListThatSaysTheSignInIsLostSignsOutOnceTold) {
    const SoapFailure failure = failFirstReportList();
    SCOPED_TRACE(failure.name);
    showHome();
    // Toasts add up over the test. Counting from here leaves out what was told before the sign-in.
    const std::size_t before = toastTexts().size();
    signInFromHome();
    // Words that do not say the session ended give way to the words that do.
    const std::string told = kSoapFailureSignInLost;
    ASSERT_TRUE(waitFor([&] {
        const auto toasts = toastTexts();
        return std::find(toasts.begin() + std::ptrdiff_t(before), toasts.end(), told) != toasts.end();
    }));
    // Run to rest before counting: a second toast that came a little later would otherwise be
    // missed, and the check for exactly one would pass too early.
    EXPECT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
    drain();
    const auto toasts = toastTexts();
    const std::vector<std::string> since(toasts.begin() + std::ptrdiff_t(before), toasts.end());
    EXPECT_EQ(std::count(since.begin(), since.end(), told), 1) << ::testing::PrintToString(since);
    // The general words about the network must not appear as well, or the member would be given
    // two reasons for one event.
    EXPECT_EQ(std::count(since.begin(), since.end(), std::string("网络不给力")), 0) << ::testing::PrintToString(since);
    EXPECT_FALSE(home->isSignedIn());
    // The value may be absent or anything else, as long as it is not "1", the mark of a signed-in
    // account.
    EXPECT_NE(pf::UserDefaults::standard().stringForKey("isload"), std::optional<std::string>("1"));
}

// These three indexes and the 0, 4, 5 and 6 of the suite above share out the numbers 0 to 6
// without overlap: a failure either ends the session or lets the home ask again.
INSTANTIATE_TEST_SUITE_P(EveryLoss, ReportHomeSignInLostTest, testing::Values(1, 2, 3));

// A sign-in whose member list and holder's report list both fail at first: the member is
// told, is not sent to the find by name as if he had no reports, and the home asks again at
// its next visit, when the family and the reports come.
class ReportHomeMemberListFailureTest : public ReportHomeTest, public testing::WithParamInterface<int> {};

TEST_P(ReportHomeMemberListFailureTest, AFailedMemberListIsAskedAgainAtTheNextVisit) {
    namespace ops = operator_replies;
    const SoapFailure failure = soapFailures("GetMemberList")[static_cast<std::size_t>(GetParam())];
    // A lost sign-in (ReturnSuccess -1, with or without words) ends the session: there is
    // nothing to ask again.
    for (const char* lost : {"signed out", "refused", "refused silently"})
        if (failure.name == std::string(lost)) GTEST_SKIP();
    SCOPED_TRACE(failure.name);
    op.always("IsRegisterByMobile", ops::registered());
    op.always("ConsultantLogin", ops::signIn());
    // Both lists fail at their first request only: the member list in the way under test, the
    // report list with a 503. From the second request on they succeed.
    auto lists = std::make_shared<std::atomic<int>>(0);
    op.on("GetMemberList", [lists, failure](const RecordedRequest&) -> std::optional<OperatorService::Soap> {
        if ((*lists)++ == 0) return failure.reply;
        return OperatorService::Soap{ops::family()};
    });
    auto reports = std::make_shared<std::atomic<int>>(0);
    op.on("GetReportList", [reports](const RecordedRequest&) -> std::optional<OperatorService::Soap> {
        if ((*reports)++ == 0) return OperatorService::Soap{"service unavailable", 0, 503};
        return OperatorService::Soap{ops::holderReports()};
    });
    showHome();
    signInFromHome();
    ASSERT_TRUE(waitFor([&] { return home->isSignedIn() && navigationStackClassNames(window()).size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return !toastTexts().empty(); }));
    // Ten steps of half a second give a wrong follow-up five seconds to show itself, such as the
    // find by name being pushed or a request without a proper member number.
    for (int i = 0; i < 10; ++i) {
        advance(0.5);
        drain();
    }
    const auto told = toastTexts();
    // The failure decides the words: its own where it brings some, the general network text passed
    // here otherwise.
    EXPECT_TRUE(std::find(told.begin(), told.end(), failure.toldWith("网络不给力")) != told.end());
    EXPECT_EQ(navigationStackClassNames(window()), std::vector<std::string>{"NewTopViewController"})
        << "no find by name for an archive that could not be read";
    for (const auto& r : op.callsOf("GetReportList"))
        EXPECT_FALSE(pf::Text::contains(r.bodyText(), "<CYBH>0</CYBH>")) << r.bodyText();

    // The next visit of the home asks for the family again, and its reports come.
    ASSERT_TRUE(tap(*home->encyclopediaButton()));
    drain();
    ASSERT_TRUE(goBack(window()));
    drain();
    // Exactly two requests: the failed one and this visit's. A home that kept retrying during the
    // five seconds above would already have sent more.
    ASSERT_TRUE(waitFor([&] { return op.callsOf("GetMemberList").size() == 2; }));
    EXPECT_TRUE(waitFor([&] { return rowOf("TJ2016050301") != -1; }));
    ASSERT_FALSE(home->members().empty());
    EXPECT_EQ(home->members().front()->personId(), "1001");
    EXPECT_EQ(home->coverButton()->label()->text(), "张伟");
}

// Range leaves out its end, so the indexes run from 0 to 6. The three that mean a lost sign-in are
// skipped by name inside the test.
INSTANTIATE_TEST_SUITE_P(EveryWay, ReportHomeMemberListFailureTest, testing::Range(0, 7));

TEST_F(ReportHomeTest, SignedInListsReadingsThenReportsNewestFirst) {
    signedInFamily();
    showHome();
    ASSERT_GE(home->rows().size(), 2u);
    EXPECT_EQ(home->rows()[0].pressure->systolic(), "142");
    EXPECT_EQ(home->rows()[1].sugar->measure(), "5.4");
    // Sorted by date, the newest first. The last two share 2016-02-01 and stand in the order they
    // were stored. The wife's report is missing because the holder is selected.
    EXPECT_EQ(reportNumbers(), (std::vector<std::string>{"VM2016052102", "NL2016052001", "TJ2016050301", "JB20160412",
                                                          "NL2016040103", "JY0001923", "MZ778812", "CF2016020101"}));
    auto& table = *home->tableView();
    // Rows 0 and 1 are readings and 70 high. From row 2 on come reports, which are 80 high.
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(pf::IndexPath::forRow(0, 0)).height(), 70);
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(pf::IndexPath::forRow(2, 0)).height(), 80);
    // The stored report gives neither sex nor age, so 男 and 35 can only have been filled in from
    // the member it belongs to.
    EXPECT_EQ(home->rows()[2].text("XB"), "男");
    EXPECT_EQ(home->rows()[2].text("NL"), "35");
    EXPECT_NE(findByText(window(), "142/88  mmHg (轻度高血压)"), nullptr);
    ASSERT_TRUE(waitFor([&] { return findByText(window(), "李秀英") != nullptr; }));  // the doctor strip
    auto picture = window().renderImage();
    writeGalleryImage(*picture, "NewTopViewController-signed-in");
    EXPECT_TRUE(regionShows(*picture, pf::Rect(30, 298, 1, 4), pf::Color::rgb(38, 173, 223)));  // the timeline, one point wide
    // Only the last row's line runs on.
    auto* last = reportCell("CF2016020101");
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isLastItem());
    EXPECT_FALSE(reportCell("MZ778812")->isLastItem());
    EXPECT_TRUE(op.callsOf("GetReportList").empty());  // downloaded just now
}

TEST_F(ReportHomeTest, ABlankMemberGetsTheIdealReadings) {
    signedInFamily();
    // Her typed-in lab sheet names nobody: the row shows her name.
    auto typed = report("NL201604010003", "化验单", "2016-04-01", "社区卫生服务中心", "1002");
    // Clears the name that report() set, leaving a row that only its member number ties to the
    // wife.
    typed.setXM(std::string());
    HandleHRSQL::HRSQLUpateWithHRInfos({typed});
    showHome();
    home->selectMemberAtIndex(1);
    // Two readings and her two reports. The holder's readings must not be carried over when the
    // member changes.
    ASSERT_EQ(home->rows().size(), 4u);
    // A reading without a key is not a stored one: the home made it up to show the ideal values.
    // An absent key and an empty one both count.
    EXPECT_FALSE(home->rows()[0].pressure->mainKey().has_value() && !home->rows()[0].pressure->mainKey()->empty());
    EXPECT_EQ(reportNumbers(), (std::vector<std::string>{"TJ2016050302", "NL201604010003"}));
    EXPECT_EQ(home->rows()[2].text("XB"), "女");
    EXPECT_EQ(home->rows()[3].text("XM"), "刘芳");
    auto* cell = reportCell("NL201604010003");
    ASSERT_NE(cell, nullptr);
    const auto texts = textsIn(*cell);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "刘芳   女"), texts.end());
}

TEST_F(ReportHomeTest, TheCoverButtonChoosesAMemberAndAStaleMemberIsDownloaded) {
    signedInFamily();
    HRUpdateTimeManager::sharedManager().Delete__Current_Members_UpdateTimeWithMemberTag(1);  // never downloaded
    // The reply holds one new report and one the phone already has. The later count of two, and
    // not three, shows that the known one is replaced rather than added.
    op.always("GetReportList", reportListReply(examRecord("TJ2016061001", "1002", "刘芳", "2016-06-10") +
                                               examRecord("TJ2016050302", "1002", "刘芳", "2016-05-03")));
    showHome();
    ASSERT_TRUE(tap(*home->coverButton()));
    ASSERT_NE(home->memberPanel(), nullptr);
    EXPECT_EQ(home->memberPanel()->dataSource(), (std::vector<std::string>{"张伟", "刘芳"}));
    home->memberPanel()->selfHidden();  // the backdrop
    EXPECT_EQ(home->memberPanel(), nullptr);
    ASSERT_TRUE(tap(*home->coverButton()));
    home->memberPanel()->editPerson();  // 修改: the member list chooses
    drain();
    auto* list = dynamic_cast<FamilyMemberListVC*>(visibleController(window()));
    ASSERT_NE(list, nullptr);
    // The member list hands back a newly made person here, equal to the home's own only in its
    // values. The home still has to land on index 1, so it cannot compare objects.
    list->selectBlock()(person("1002", "刘芳", 1, 33, "夫妻", "1"));
    goBack(window());
    EXPECT_EQ(home->selectedMemberIndex(), 1);
    // The choice is also stored as an index in the user defaults, beside the home's own state.
    EXPECT_EQ(pf::UserDefaults::standard().objectForKey("HealthReport_SelectedTag")->intValue(), 1);
    EXPECT_EQ(home->coverButton()->label()->text(), "刘芳");
    ASSERT_TRUE(waitFor([&] { return reportNumbers().size() == 2; }));
    EXPECT_EQ(reportNumbers().front(), "TJ2016061001");
    auto calls = op.callsOf("GetReportList");
    // One request, and for the wife: the holder still carries a fresh stamp, so showing him first
    // asked for nothing.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(pf::Text::contains(calls[0].bodyText(), "<CYBH>1002</CYBH>"));
    // Back to the holder through the panel, downloaded just now: nothing is asked.
    ASSERT_TRUE(tap(*home->coverButton()));
    // Calls the home as the panel does when a row is chosen, without a touch.
    home->memberPanel()->delegate()->selectMemberWithRow(0);
    EXPECT_EQ(home->memberPanel(), nullptr);
    EXPECT_EQ(home->selectedMemberIndex(), 0);
    drain();
    EXPECT_EQ(op.callsOf("GetReportList").size(), 1u);
}

TEST_F(ReportHomeTest, AFailedDownloadIsToldAndItAndALateOneLeaveTheListAsItWas) {
    signedInFamily();
    HRUpdateTimeManager::sharedManager().Clearn__AllMembers_UpdateTime();
    std::atomic<int> asked{0};
    op.on("GetReportList", [&](const RecordedRequest& r) -> std::optional<OperatorService::Soap> {
        ++asked;
        // The holder's request gets no reply at all, while the wife's succeeds but takes half a
        // second. One handler thus covers both the failed download and the late one.
        if (pf::Text::contains(r.bodyText(), "<CYBH>1001</CYBH>")) return std::nullopt;  // a server fault
        // The wife's list comes late, after the member switched back.
        return OperatorService::Soap{reportListReply(examRecord("TJ2016061001", "1002", "刘芳", "2016-06-10")), 0.5};
    });
    showHome();
    ASSERT_TRUE(waitFor([&] { return asked == 1; }));
    // The condition cannot come true: this only lets 0.3 seconds pass, so that the failure is
    // worked through before the rows and toasts are read.
    waitFor([] { return false; }, 0.3);
    EXPECT_EQ(reportNumbers().size(), 8u);  // as it was, and the member is told
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"网络不给力"});
    // Going to the wife sends her request, and returning before her answer makes it late. The
    // holder is still without a stamp, so coming back asks for him again, the third request.
    home->selectMemberAtIndex(1);
    home->selectMemberAtIndex(0);
    waitFor([&] { return asked >= 3; });
    // A second is longer than the 0.5 her reply is held back, so it has arrived by now and must
    // have left the holder's eight reports alone.
    waitFor([] { return false; }, 1.0);
    EXPECT_EQ(reportNumbers().size(), 8u);
    EXPECT_EQ(home->selectedMemberIndex(), 0);
}

TEST_F(ReportHomeTest, TheDoctorStripTakesItsAnswerWhenTheMemberChangesMeanwhile) {
    // Both members were examined at the same hospital: the strip is not asked again for the
    // wife, so the answer still out is hers as much as his.
    signedInFamily();
    op.on("/InterFace/WebService/WebApi.aspx", [](const RecordedRequest&) {
        return OperatorService::Soap{R"({"ReturnSuccess":0,"ReturnMsg":"成功","ResultList":[{"YSList":[{"XM":"李秀英","ZCMC":"副主任医师","YSBH":"D2"},{"XM":"陈明","YSBH":"D3"}]}]})",
                                     0.4};
    });
    showHome();
    // The member changes straight after the home is shown, well inside the 0.4 seconds the answer
    // takes.
    home->selectMemberAtIndex(1);
    EXPECT_EQ(home->coverButton()->label()->text(), "刘芳");
    EXPECT_TRUE(waitFor([&] { return findByText(window(), "李秀英") != nullptr; }));
    const auto requests = op.server.requests();
    // A single request also means that the strip was not filled by a second one sent for the wife,
    // which would hide a dropped first answer.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const RecordedRequest& r) { return pf::Text::contains(r.path, "WebApi.aspx"); }),
              1);
}

TEST_F(ReportHomeTest, TheKindIconFiltersAndTogglesBack) {
    signedInFamily();
    showHome();
    auto* typedLab = reportCell("NL2016040103");
    ASSERT_NE(typedLab, nullptr);
    ASSERT_TRUE(tap(*typedLab->typeButton()));
    // The row tapped is a 化验单, yet the filter is 检验单: both kinds are filed under one name, so the
    // typed-in sheet and the hospital's sheet stay together.
    EXPECT_EQ(home->filterKind(), "检验单");
    EXPECT_EQ(reportNumbers(), (std::vector<std::string>{"NL2016040103", "JY0001923"}));
    EXPECT_EQ(home->rows().size(), 2u);  // the readings leave too
    writeGalleryImage(*window().renderImage(), "NewTopViewController-filtered");
    ASSERT_TRUE(tap(*reportCell("JY0001923")->typeButton()));
    EXPECT_FALSE(home->filterKind());
    // Without the filter all rows are back: 2 readings and 8 reports.
    EXPECT_EQ(home->rows().size(), 10u);
}

TEST_F(ReportHomeTest, DeletingAsksFirstAndRemovesTheRowOnlyWhenTheServerConfirms) {
    signedInFamily();
    int deleteReplies = 0;
    // The replies are scripted by count: a refusal with its reason, then no reply, then success.
    // The steps below rely on this order.
    op.on("DeleteReport", [&](const RecordedRequest&) -> std::optional<OperatorService::Soap> {
        switch (deleteReplies++) {
            case 0: return OperatorService::Soap{archive_test::soap("DeleteReport", archive_test::refused("报告不存在"))};
            case 1: return std::nullopt;
            default: return OperatorService::Soap{archive_test::soap("DeleteReport", archive_test::ok("删除成功"))};
        }
    });
    showHome();
    auto press = [&] {
        auto* cell = reportCell("TJ2016050301");
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(longPress(*cell->rightView(), 1.0));
        drain();
        EXPECT_EQ(dialogTitle(), "请选择操作");
    };
    // Cancelling comes before the first scripted reply is used. A request sent here would use up
    // the refusal and shift all that follows.
    press();
    ASSERT_TRUE(tapDialogButton("取消"));
    EXPECT_TRUE(op.callsOf("DeleteReport").empty());
    // The words follow the script: the service's own reason for the refusal, then the phone's text
    // when nothing came back. The row has to stay both times.
    for (const char* told : {"报告不存在", "网络不给力哦"}) {
        press();
        ASSERT_TRUE(tapDialogButton("删除"));
        EXPECT_EQ(toastTexts().back(), told);
        EXPECT_NE(rowOf("TJ2016050301"), -1) << told;
    }
    press();
    ASSERT_TRUE(tapDialogButton("删除"));
    EXPECT_EQ(rowOf("TJ2016050301"), -1);
    EXPECT_TRUE(HReportSql3::hReportSaveSql3().healthReportDetailWithHYBH(kAccount, "", "1001").size() <= 1u);
    const auto sent = op.callsOf("DeleteReport").back().bodyText();
    EXPECT_TRUE(pf::Text::contains(sent, "<BGBH>TJ2016050301</BGBH>"));
    // DABH carries the row's YLZD3, which report() makes from "V-" and the number, while BGBH
    // carries the bare number.
    EXPECT_TRUE(pf::Text::contains(sent, "<DABH>V-TJ2016050301</DABH>"));
}

// A report a hospital's own service holds is deleted by that service, and only on its
// explicit success: no reply, a refusal and an answer without a verdict keep the row.
TEST_F(ReportHomeTest, AReportOfAHospitalServiceIsDeletedOnlyWhenThatServiceConfirms) {
    signedInFamily();
    HRInfo outside = report("WB2016060101", "", "2016-06-01", "城西医院", "1001");
    // The row names its own service here, a path on the same loopback server, and the flag set
    // next is "Y" where report() writes "N". Together they send the deletion to that service.
    outside.setYLZD1(op.server.url("hospital"));
    outside.setYLZD2(std::string("Y"));
    HandleHRSQL::HRSQLUpateWithHRInfos({outside});
    int replies = 0;
    // Four answers in turn: none, a refusal with a reason, data without a verdict and a success.
    // The third is well-formed JSON and must still not count as a success.
    op.on("/hospital/Report/DeleteRep", [&](const RecordedRequest&) -> std::optional<OperatorService::Soap> {
        switch (replies++) {
            case 0: return std::nullopt;
            case 1: return OperatorService::Soap{R"({"success":false,"error":"报告已锁定"})"};
            case 2: return OperatorService::Soap{R"({"data":"WB2016060101"})"};
            default: return OperatorService::Soap{R"({"success":true})"};
        }
    });
    showHome();
    auto remove = [&] {
        auto* cell = reportCell("WB2016060101");
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(longPress(*cell->rightView(), 1.0));
        drain();
        ASSERT_TRUE(tapDialogButton("删除"));
    };
    for (const char* told : {"网络不给力哦", "报告已锁定", "删除失败"}) {
        remove();
        EXPECT_EQ(toastTexts().back(), told);
        EXPECT_NE(rowOf("WB2016060101"), -1) << told;
    }
    remove();
    EXPECT_EQ(rowOf("WB2016060101"), -1);
    ASSERT_EQ(op.callsOf("/hospital/Report/DeleteRep").size(), 4u);
    EXPECT_TRUE(pf::Text::contains(op.callsOf("/hospital/Report/DeleteRep").back().bodyText(), "BGBH=WB2016060101"));
    // The operator's own service was not asked as well, not even after the three failures.
    EXPECT_TRUE(op.callsOf("DeleteReport").empty());
}

TEST_F(ReportHomeTest, DeletingEachKindUsesItsOwnRequest) {
    signedInFamily();
    // One successful verdict serves all five services, so only the method and the values it is
    // sent differ between the cases.
    const std::string done = archive_test::ok("删除成功");
    op.always("OperateReport", archive_test::soap("OperateReport", done));
    op.always("OperateImageReport", archive_test::soap("OperateImageReport", done));
    op.always("SCJYD", archive_test::soap("SCJYD", done));
    op.always("DeleteDZBL", archive_test::soap("DeleteDZBL", done));
    op.always("DeleteCFXX", archive_test::soap("DeleteCFXX", done));
    showHome();
    const struct {
        const char* number;
        const char* method;
        const char* sent;
    } cases[] = {
        {"NL2016052001", "OperateReport", "<type>Delete</type>"},
        {"VM2016052102", "OperateImageReport", "<LB>图片</LB>"},
        {"JY0001923", "SCJYD", "<Param2>V-JY0001923</Param2>"},
        {"MZ778812", "DeleteDZBL", "<JZBH>V-MZ778812</JZBH>"},
        {"CF2016020101", "DeleteCFXX", "<CFBH>CF2016020101</CFBH>"},
    };
    // Each deletion shortens the list, so the cell is looked up anew for each number. A pointer
    // kept from the round before could show another report by then.
    for (const auto& c : cases) {
        auto* cell = reportCell(c.number);
        ASSERT_NE(cell, nullptr) << c.number;
        ASSERT_TRUE(longPress(*cell->rightView(), 1.0)) << c.number;
        drain();
        ASSERT_TRUE(tapDialogButton("删除")) << c.number;
        ASSERT_TRUE(waitFor([&] { return rowOf(c.number) == -1; })) << c.number;
        ASSERT_FALSE(op.callsOf(c.method).empty()) << c.number;
        EXPECT_TRUE(pf::Text::contains(op.callsOf(c.method).back().bodyText(), c.sent)) << c.number;
    }
    // The record and prescription services take envelopes that begin with the XML declaration.
    for (const char* method : {"DeleteDZBL", "DeleteCFXX"}) {
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // envelope begins with this declaration.
        EXPECT_EQ(op.callsOf(method).back().bodyText().rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope", 0),
                  0u)
            << method;
    }
}

TEST_F(ReportHomeTest, EachRowOpensItsScreenWithWhatItNeeds) {
    signedInFamily();
    showHome();
    // An assertion in this lambda leaves the lambda and not the test. The casts that follow then
    // see the wrong screen and give null.
    auto open = [&](int row) {
        ASSERT_TRUE(selectRow(*home->tableView(), pf::IndexPath::forRow(row, 0)));
        drain();
    };
    auto back = [&] { goBack(window()); };
    open(0);
    auto* pressure = dynamic_cast<BloodPressureViewController*>(visibleController(window()));
    ASSERT_NE(pressure, nullptr);
    EXPECT_EQ(pressure->CYBH(), "1001");
    EXPECT_EQ(pressure->GXBH(), "0");
    EXPECT_EQ(pressure->info()->name(), "张伟");
    back();
    open(1);
    EXPECT_EQ(dynamic_cast<BloodSugarViewController*>(visibleController(window()))->CYBH(), "1001");
    back();
    open(rowOf("TJ2016050301"));
    auto* detail = dynamic_cast<HRDetailViewController*>(visibleController(window()));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->reportInfo().BGBH(), "TJ2016050301");
    back();
    open(rowOf("JY0001923"));
    auto* lab = dynamic_cast<ChemicalReportViewController*>(visibleController(window()));
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->JYDH(), "JY0001923");
    // The code stored with the row goes along to the screen, so the member does not have to type
    // it again.
    EXPECT_EQ(lab->CXMM(), "552781");
    EXPECT_EQ(lab->HYBH(), kAccount);
    back();
    open(rowOf("MZ778812"));
    auto* record = dynamic_cast<EMRViewController*>(visibleController(window()));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->CXZH(), "MZ778812");
    EXPECT_EQ(record->CXMM(), "pw");
    back();
    open(rowOf("CF2016020101"));
    ASSERT_NE(dynamic_cast<RecipelDetailViewController*>(visibleController(window())), nullptr);
    EXPECT_EQ(dynamic_cast<RecipelDetailViewController*>(visibleController(window()))->report().BGBH,
              "CF2016020101");
    back();
    open(rowOf("JB20160412"));
    ASSERT_NE(dynamic_cast<GeneticPEViewController*>(visibleController(window())), nullptr);
    back();
    open(rowOf("VM2016052102"));
    auto* photo = dynamic_cast<VKNImgReportViewController*>(visibleController(window()));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->type(), "图片报告");
    back();
    open(rowOf("NL2016052001"));
    auto* typed = dynamic_cast<ExpandReadViewController*>(visibleController(window()));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->TJPH(), "NL2016052001");
    EXPECT_EQ(typed->HYBH(), kAccount);
    EXPECT_TRUE(typed->popLastVC());
}

TEST_F(ReportHomeTest, TheAddPopupOpensEachWayOrCloses) {
    signedInFamily();
    showHome();
    ASSERT_TRUE(tap(*home->addButton()));
    ASSERT_NE(home->addView(), nullptr);
    EXPECT_NE(findByText(window(), "添加报告"), nullptr);
    writeGalleryImage(*window().renderImage(), "NewTopViewController-add-popup");
    // Closing the popup without a choice must leave the flag unset. The loop below finds it set
    // after each way.
    ASSERT_TRUE(tap(*home->addView()->downbtn()));
    EXPECT_EQ(home->addView(), nullptr);
    EXPECT_FALSE(pf::UserDefaults::standard().boolForKey("RELATE_REPORT_IDENTIFY"));
    // In the order of the popup's rows, since the loop uses one number for both the row and the
    // expected screen.
    const char* screens[] = {"RelateReportViewController", "VKNImgEditReportViewController",
                             "ExpandTxtReportViewController"};
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(tap(*home->addButton()));
        ASSERT_TRUE(selectRow(*home->addView()->tableView(), pf::IndexPath::forRow(row, 0)));
        drain();
        EXPECT_EQ(visibleController(window())->className(), screens[row]);
        EXPECT_TRUE(pf::UserDefaults::standard().boolForKey("RELATE_REPORT_IDENTIFY"));
        // Applies to the second way only: the cast gives null on the other screens. The editor has
        // to start with a report already made out for the selected member.
        if (auto* editor = dynamic_cast<VKNImgEditReportViewController*>(visibleController(window()))) {
            ASSERT_TRUE(editor->oldReportInfo());
            EXPECT_EQ(editor->oldReportInfo()->person()->name(), "张伟");
            // The prefix takes any day from the 10th to the 19th, so the time zone does not matter
            // here. The exact local date has a test of its own.
            EXPECT_TRUE(pf::Text::hasPrefix(editor->oldReportInfo()->physicalDate().value_or(""), "2016-06-1"));
        }
        if (auto* entry = dynamic_cast<ExpandTxtReportViewController*>(visibleController(window()))) {
            EXPECT_EQ(entry->person()->personId(), "1001");
        }
        goBack(window());
    }
}

TEST_F(ReportHomeTest, TheFirstUseGuideShowsOnce) {
    // Undoes what SetUp() stored, so that this home meets a first use.
    pf::UserDefaults::standard().removeObjectForKey("reportListIntroduce");
    showHome();
    auto* guide = findByClass(window(), "IntroduceView");
    ASSERT_NE(guide, nullptr);
    // The mark is set when the guide appears and not when it is tapped away, so it would not come
    // back even if the member left it standing.
    EXPECT_TRUE(pf::UserDefaults::standard().boolForKey("reportListIntroduce"));
    writeGalleryImage(*window().renderImage(), "NewTopViewController-guide");
    ASSERT_TRUE(tap(*guide));
    EXPECT_EQ(findByClass(window(), "IntroduceView"), nullptr);
    showHome();
    EXPECT_EQ(findByClass(window(), "IntroduceView"), nullptr);
}

TEST_F(ReportHomeTest, ADoctorsLiveMessageShowsTheDotUntilTheSwitch) {
    signedInFamily();
    showHome();
    EXPECT_FALSE(home->showsMessageDot());
    auto im = pf::InProcessInstantMessagingClient::installed();
    // The client reports to the application's own helper, so the message takes that path to the
    // home instead of being handed to it directly.
    im->setDelegate(&DeviceDelegateHelper::sharedInstance());
    auto message = pf::InProcessInstantMessagingClient::incoming("YS9", "HY1", pf::ImMessageBody::textBody("您好"));
    message->sessionId = "YS9";
    im->deliverMessage(message);
    // flush() lets the client deliver what it has queued, and drain() then lets the main loop work
    // it off. The dot can be read only after both.
    im->flush();
    drain();
    // The client is shared, so the delegate is taken off again before the checks, where a failed
    // assertion would leave the test early.
    im->setDelegate(nullptr);
    EXPECT_TRUE(home->showsMessageDot());
    ASSERT_TRUE(tap(*findByText(window(), "最新消息")));
    EXPECT_FALSE(home->showsMessageDot());
}

TEST_F(ReportHomeTest, TheMessagesSwitchShowsTheTwoMessageRows) {
    signedInFamily();
    // A stored count of "3" stands for messages not yet looked at. Switching to the messages sets
    // it back to "0".
    pf::UserDefaults::standard().setObject(pf::Value("3"), "KNOTIFICATION_onMesssageChanged");
    showHome();
    ASSERT_TRUE(tap(*findByText(window(), "最新消息")));
    EXPECT_TRUE(home->isShowingMessages());
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("KNOTIFICATION_onMesssageChanged"), "0");
    // Two rows, one from each list that SetUp() scripts: the pushed messages and the health tips.
    // They are two requests, hence the wait.
    ASSERT_TRUE(waitFor([&] { return home->messageTableView()->numberOfRowsInSection(0) == 2; }));
    home->messageTableView()->layoutIfNeeded();
    EXPECT_NE(findByText(window(), "您的体检报告已出"), nullptr);
    EXPECT_NE(findByText(window(), "健康贴士"), nullptr);
    writeGalleryImage(*window().renderImage(), "NewTopViewController-messages");
    ASSERT_TRUE(selectRow(*home->messageTableView(), pf::IndexPath::forRow(0, 0)));
    drain();
    EXPECT_EQ(visibleController(window())->className(), "MessgeCoverpageViewController");
    goBack(window());
    ASSERT_TRUE(tap(*findByText(window(), "健康档案")));
    EXPECT_FALSE(home->isShowingMessages());
}

TEST_F(ReportHomeTest, AMessageListThatFailsIsToldAndItsRowStaysAsItWas) {
    const std::string reports = R"({"List":[{"n_title":"您的体检报告已出","time":"2016-06-14 09:30","readed":"0"}]})";
    const std::string notices = R"({"List":[{"n_title":"夏季饮食小贴士","time":"2016-06-12 08:00"}]})";
    // An empty body stands for no reply at all in this table. The second case brings an error
    // together with a list, and that list must not be shown.
    const struct {
        const char* name;
        std::string body;
        const char* told;
    } cases[] = {
        {"no reply", "", "网络不给力"},
        {"an error", R"({"error":"验证失败","List":[{"n_title":"别人的报告"}]})", "验证失败"},
        {"no list", R"({"TotalRecord":0})", "网络不给力"},
    };
    for (const auto& c : cases) {
        signedInFamily();
        // The text is copied into the handler, which stays with the service after this round of
        // the loop is over.
        op.on("/MobilePush/List/", [body = c.body](const RecordedRequest&) -> std::optional<OperatorService::Soap> {
            if (body.empty()) return std::nullopt;
            return OperatorService::Soap{body};
        });
        // Needed in each round, because the second half of the round before left this list
        // failing.
        op.always("/apiGene/History/HistoryList/", notices);
        showHome();
        advance(3);  // the toasts of the case before have gone
        // Counted after the old toasts have gone, so that a higher count can only come from this
        // failure.
        const std::size_t toasts = toastTexts().size();
        ASSERT_TRUE(tap(*findByText(window(), "最新消息"))) << c.name;
        // The other kind's row still comes, and the failure is told.
        ASSERT_TRUE(waitFor([&] { drain(); return toastTexts().size() > toasts; })) << c.name;
        EXPECT_EQ(toastTexts().back(), c.told) << c.name;
        // The tips arrived and the messages did not, so a single row is right: a failed list adds
        // no empty row of its own.
        EXPECT_EQ(home->messageTableView()->numberOfRowsInSection(0), 1) << c.name;
        home->messageTableView()->layoutIfNeeded();
        EXPECT_NE(findByText(window(), "健康贴士"), nullptr) << c.name;
        EXPECT_EQ(findByText(window(), "别人的报告"), nullptr) << c.name;
        if (std::string(c.name) == "an error") writeGalleryImage(*window().renderImage(), "NewTopViewController-messages-failed");

        // Shown again, the list is asked again; a kind that fails then keeps the row it had.
        op.always("/MobilePush/List/", reports);
        op.on("/apiGene/History/HistoryList/",
              [](const RecordedRequest&) -> std::optional<OperatorService::Soap> { return std::nullopt; });
        // The roles are now swapped: the messages succeed and the tips fail. Two rows afterwards
        // mean the new one came and the tips' earlier row was kept.
        const std::size_t told = toastTexts().size();
        ASSERT_TRUE(tap(*findByText(window(), "健康档案")));
        ASSERT_TRUE(tap(*findByText(window(), "最新消息")));
        ASSERT_TRUE(waitFor([&] { drain(); return toastTexts().size() > told; })) << c.name;
        EXPECT_EQ(home->messageTableView()->numberOfRowsInSection(0), 2) << c.name;
        home->messageTableView()->layoutIfNeeded();
        EXPECT_NE(findByText(window(), "您的体检报告已出"), nullptr) << c.name;
        EXPECT_NE(findByText(window(), "健康贴士"), nullptr) << c.name;
    }
}

TEST_F(ReportHomeTest, EverySignOutLeavesNothingOfTheMemberOnTheHome) {
    // The gesture lock signs out in front of the home (forgotten, or five wrong patterns); the
    // personal page and a lost sign-in sign out from elsewhere. A report is open in full and
    // the messages are fetched each time.
    auto lockOverHome = [this] {
        auto lock = SudokuLockViewController::presentOver(*nav, 0);
        lock->showForgetInsteadOfCancel();
        drain();
        return lock;
    };
    // Draws a pattern of a single dot by pressing and lifting at the same point. The tries use dot
    // 2 against a stored "1", so each one is wrong.
    auto tapDot = [this](pf::GestureLockView& pad, int dot) {
        const pf::Point p = pad.convertPoint_toView(pad.centerOfDot(dot), nullptr);
        window().sendTouch(p, pf::TouchPhase::Began);
        advance(0.1);
        window().sendTouch(p, pf::TouchPhase::Ended);
        drain();
    };
    // The first two ways go through the lock over the home, the other two sign out without it. All
    // four have to end in the same state, so one block of checks serves them.
    const struct {
        const char* name;
        std::function<void()> signOut;
    } cases[] = {
        {"忘记手势密码", [&] {
             lockOverHome();
             ASSERT_TRUE(tap(*findByText(window(), "忘记手势密码")));
         }},
        {"five wrong patterns", [&] {
             auto lock = lockOverHome();
             for (int i = 0; i < 5; ++i) tapDot(lock->lockview(), 2);
         }},
        {"personal page", [] { CancelLogin::signOut(CancelLogin::personalInformationVariant()); }},
        {"sign-in lost", [] { CancelLogin::didCancelLogin(); }},
    };
    // Each round signs in again and stores the pattern anew, because the one before has just
    // signed the member out.
    for (const auto& c : cases) {
        signedInFamily();
        GesturePasswordStore::savePassword("1");
        showHome();
        ASSERT_TRUE(tap(*findByText(window(), "最新消息")));
        ASSERT_TRUE(waitFor([&] { return home->messageTableView()->numberOfRowsInSection(0) == 2; })) << c.name;
        ASSERT_TRUE(tap(*findByText(window(), "健康档案")));
        window().layoutIfNeeded();
        // Checked before the sign-out too: that the name and the reading are gone later proves
        // something only if they were on the screen first.
        ASSERT_NE(findByText(window(), "张伟"), nullptr) << c.name;
        ASSERT_NE(findByText(window(), "142/88  mmHg (轻度高血压)"), nullptr) << c.name;
        ASSERT_TRUE(selectRow(*home->tableView(), pf::IndexPath::forRow(rowOf("TJ2016050301"), 0)));
        drain();
        ASSERT_EQ(visibleController(window())->className(), "HRDetailViewController") << c.name;

        c.signOut();
        drain();
        while (dialogTitle() || dialogMessage()) ASSERT_TRUE(tapDialogButton("确定")) << c.name;
        window().layoutIfNeeded();
        // The lock or any other presented screen must be gone too, and the open report with it, so
        // that the home is the only screen left.
        EXPECT_EQ(presentedController(window()), nullptr) << c.name;
        EXPECT_EQ(navigationStackClassNames(window()), std::vector<std::string>{"NewTopViewController"}) << c.name;
        EXPECT_FALSE(home->isSignedIn()) << c.name;
        EXPECT_TRUE(reportNumbers().empty()) << c.name;
        // Back to the two ideal readings of a signed-out home.
        EXPECT_EQ(home->rows().size(), 2u) << c.name;
        EXPECT_EQ(home->coverButton()->label()->text(), "未登录") << c.name;
        EXPECT_EQ(findByText(window(), "张伟"), nullptr) << c.name;
        EXPECT_EQ(findByText(window(), "142/88  mmHg (轻度高血压)"), nullptr) << c.name;
        EXPECT_NE(findByText(window(), "登录 / 注册"), nullptr) << c.name;
        // The message rows were loaded in this round, so their absence shows that the hidden list
        // is emptied as well as the visible one.
        EXPECT_EQ(home->messageTableView()->numberOfRowsInSection(0), 0) << c.name;
        if (std::string(c.name) == "忘记手势密码")
            writeGalleryImage(*window().renderImage(), "NewTopViewController-after-sign-out");
        // No row opens without a member.
        ASSERT_TRUE(selectRow(*home->tableView(), pf::IndexPath::forRow(0, 0)));
        drain();
        EXPECT_EQ(visibleController(window())->className(), "UserLoginViewController") << c.name;
    }
}

TEST_F(ReportHomeTest, AHomeThatMissedTheSignOutOpensNoReport) {
    signedInFamily();
    showHome();
    // Signed out behind the home's back (the keys cleared, no notice).
    pf::UserDefaults::standard().setObject(pf::Value("0"), "isload");
    // Both keys are changed directly and no notice goes out, so the home still shows the member's
    // rows. It has to look at the stored state again when a row is tapped.
    pf::UserDefaults::standard().removeObjectForKey("SQL__LOCAL_HYBH");
    ASSERT_TRUE(selectRow(*home->tableView(), pf::IndexPath::forRow(rowOf("TJ2016050301"), 0)));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()),
              (std::vector<std::string>{"NewTopViewController", "UserLoginViewController"}));
    // Noticing the lost sign-in also clears the list. Coming back from the sign-in screen would
    // otherwise show the reports again.
    EXPECT_TRUE(reportNumbers().empty());
}

TEST_F(ReportHomeTest, ATypedInReportOfKindOtherOpensAndDeletesAsTypedIn) {
    signedInFamily();
    // 其他 alone does not tell who made the report. It has to be opened and deleted as a typed-in
    // one all the same.
    HandleHRSQL::HRSQLUpateWithHRInfos({report("NL2016031501", "其他", "2016-03-15", "社区卫生服务中心", "1001")});
    op.always("OperateReport", archive_test::soap("OperateReport", archive_test::ok("删除成功")));
    showHome();
    ASSERT_TRUE(selectRow(*home->tableView(), pf::IndexPath::forRow(rowOf("NL2016031501"), 0)));
    drain();
    auto* typed = dynamic_cast<ExpandReadViewController*>(visibleController(window()));
    ASSERT_NE(typed, nullptr) << visibleController(window())->className();
    EXPECT_EQ(typed->TJPH(), "NL2016031501");
    // The report is still loading under its progress view: back by its arrow.
    ASSERT_TRUE(goBack(window()));

    auto* cell = reportCell("NL2016031501");
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(longPress(*cell->rightView(), 1.0));
    drain();
    ASSERT_TRUE(tapDialogButton("删除"));
    ASSERT_TRUE(waitFor([&] { return rowOf("NL2016031501") == -1; }));
    // One request to the typed-in service and, below, none to the hospital reports' one: the
    // report must not be tried at both.
    ASSERT_EQ(op.callsOf("OperateReport").size(), 1u);
    EXPECT_TRUE(pf::Text::contains(op.callsOf("OperateReport")[0].bodyText(), "<TJPH>NL2016031501</TJPH>"));
    EXPECT_TRUE(op.callsOf("DeleteReport").empty());
}

TEST_F(ReportHomeTest, AFailedDoctorStripSaysWhy) {
    // No reply and an empty body are separate cases: the first is a missing value, the second a
    // reply of length zero. Only the refusal has words of its own, so the rest fall back on the
    // network text.
    const struct {
        const char* name;
        std::optional<std::string> reply;
        const char* told;
    } cases[] = {
        {"no answer", std::nullopt, "网络不给力"},
        {"refused", R"({"ReturnSuccess":"1","ReturnMsg":"医生列表暂不可用"})", "医生列表暂不可用"},
        {"null", "null", "网络不给力"},
        {"no list and no verdict", "{}", "网络不给力"},
        {"an empty body", "", "网络不给力"},
        {"cut off", R"({"ResultList":[{"YSList":[{"XM":"王)", "网络不给力"},
    };
    for (const auto& c : cases) {
        op.on("/InterFace/WebService/WebApi.aspx",
              [reply = c.reply](const RecordedRequest&) -> std::optional<OperatorService::Soap> {
                  if (!reply) return std::nullopt;
                  return OperatorService::Soap{*reply};
              });
        // Several cases end in the same words, so only toasts from this point on may count for the
        // case.
        const std::size_t before = toastTexts().size();
        showHome();
        EXPECT_TRUE(waitFor([&] {
            const auto told = toastTexts();
            return std::find(told.begin() + std::ptrdiff_t(before), told.end(), c.told) != told.end();
        })) << c.name;
        advance(3);  // the toast goes
    }
}

TEST_F(ReportHomeTest, APhotographedReportIsDatedByTheMembersLocalDate) {
    // 02:00 UTC on the 15th is still the 14th on the American west coast.
    ASSERT_TRUE(pf::TimeZone::setDefault("America/Los_Angeles"));
    // The zone was changed before this, so the stores, the home and the editor all work with the
    // new one from the start.
    signedInFamily();
    showHome();
    ASSERT_TRUE(tap(*home->addButton()));
    ASSERT_TRUE(selectRow(*home->addView()->tableView(), pf::IndexPath::forRow(1, 0)));
    drain();
    auto* editor = dynamic_cast<VKNImgEditReportViewController*>(visibleController(window()));
    ASSERT_NE(editor, nullptr);
    // In June that coast is seven hours behind UTC: 02:00 on the 15th becomes 19:00 on the 14th.
    // Dated by UTC the report would be a day late.
    EXPECT_EQ(editor->oldReportInfo()->physicalDate(), "2016-06-14 19:00:00");
    advance(0.2);  // the editor fills its rows
    EXPECT_TRUE(pf::driver::findByText(*editor->view(), "2016-06-14"));
    EXPECT_FALSE(pf::driver::findByText(*editor->view(), "2016-06-15"));
}

TEST_F(ReportHomeTest, AnArchiveRefreshedMoreThanADayAgoIsDownloadedAgain) {
    signedInFamily();
    // The tests' clock starts at 10:00 on 2016-06-15, so this stamp is 25 hours old. The members'
    // own stamps are fresh, which shows that the archive's age alone makes them due.
    pf::UserDefaults::standard().setObject(pf::Value("2016-06-14 09:00:00"), "HRSQL_Update_Time_Str");
    op.always("GetReportList", reportListReply(examRecord("TJ2016050301", "1001", "张伟", "2016-05-03")));
    showHome();
    ASSERT_TRUE(waitFor([&] { return op.callsOf("GetReportList").size() == 1; }));
    EXPECT_TRUE(pf::Text::contains(op.callsOf("GetReportList")[0].bodyText(), "<CYBH>1001</CYBH>"));
    // The stored time moves on to the current day once the list is in.
    EXPECT_TRUE(pf::Text::hasPrefix(pf::UserDefaults::standard().stringForKey("HRSQL_Update_Time_Str").value_or(""),
                                    "2016-06-15"));
    // The wife is due too, when she is shown.
    home->selectMemberAtIndex(1);
    // The holder's download has already renewed the archive's time. The wife's list must still be
    // asked for, so one member's refresh does not pass for the whole family's.
    ASSERT_TRUE(waitFor([&] { return op.callsOf("GetReportList").size() == 2; }));
    EXPECT_TRUE(pf::Text::contains(op.callsOf("GetReportList")[1].bodyText(), "<CYBH>1002</CYBH>"));
}

TEST_F(ReportHomeTest, AnEmptyArchiveOffersTheFindByNameUntilDeclined) {
    archive_test::signIn(kAccount, "13800138000");
    PersonManager::sharedManager().addPerson(person("1001", "张伟", 0, 35, "自己", "0"));
    // A successful reply without records. A failed one would not do here, since the find by name
    // is for an archive known to be empty.
    op.always("GetReportList", reportListReply(""));  // the server holds nothing either
    showHome();
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<HealthCheckNameViewController*>(visibleController(window())); }));
    auto* prompt = dynamic_cast<HealthCheckNameViewController*>(visibleController(window()));
    ASSERT_TRUE(tap(*prompt->leftBarButton()));
    drain();
    advance(1);
    EXPECT_EQ(visibleController(window()), home.get());
    // The refusal is stored, so it also holds for a home built later.
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("YHNL_Auto_popNameView"), "1");
    // Declined: the next download of the empty archive leaves the home in front.
    HRUpdateTimeManager::sharedManager().Clearn__AllMembers_UpdateTime();
    showHome();
    ASSERT_TRUE(waitFor([&] { return op.callsOf("GetReportList").size() == 2; }));
    // Gives a prompt 0.3 seconds to come up after the second download before the stack is read.
    waitFor([] { return false; }, 0.3);
    EXPECT_EQ(navigationStackClassNames(window()), std::vector<std::string>{"NewTopViewController"});
}

TEST_F(ReportHomeTest, TheDemoArchiveReadsOfflineAsItsOwnPersonsAndStaysOnThePhone) {
    signedInFamily();
    // Seven demo reports join the holder's eight, which makes the 15 counted below.
    ASSERT_EQ(DemoReports::addToAccount(std::string(kAccount), std::string("1001")), 7);
    showHome();
    // What the demo reports ask of the operator; the photo report's pictures are fetched like
    // any picture and do not count.
    const auto sent = [&] {
        // Counts what the server has received so far without the pictures. It is called at
        // different times, so two results can be compared.
        const auto requests = op.server.requests();
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& r) {
            return !pf::Text::hasSuffix(r.path, ".jpg");
        }));
    };
    // Among the holder's own rows by date, each naming its own person.
    EXPECT_EQ(reportNumbers().size(), 15u);
    std::vector<std::string> dates;
    for (const auto& row : home->rows())
        if (row.kind == ReportHomeRow::Kind::Report) dates.push_back(std::string(row.text("TJRQ")));
    // Read backwards the dates must rise, equal ones allowed, so the list runs from newest to
    // oldest. Comparing them as text works because year, month and day come in that order with
    // fixed widths.
    EXPECT_TRUE(std::is_sorted(dates.rbegin(), dates.rend()));
    auto* typedCell = reportCell(DemoReports::kTypedInReportId);
    ASSERT_NE(typedCell, nullptr);
    const auto cellTexts = textsIn(*typedCell);
    EXPECT_NE(std::find(cellTexts.begin(), cellTexts.end(), "示范用户   男"), cellTexts.end());
    ASSERT_TRUE(waitFor([&] { return findByText(window(), "李秀英") != nullptr; }));  // the doctor strip came
    // The two forms cover the number in the middle of the query and at its end. A plain search for
    // YYBH=1 would also hit a longer number that begins with 1.
    for (const auto& r : op.server.requests())  // the demo hospital is no real one
        EXPECT_FALSE(pf::Text::contains(r.target, "YYBH=1&") || pf::Text::hasSuffix(r.target, "YYBH=1")) << r.target;
    // Taken after the doctor strip has come, so that its request is not charged to the demo
    // reports opened below.
    const std::size_t before = sent();

    // The photographed sample's pages, fetched like any picture.
    op.setFallback([](const pf::test::RecordedRequest& r) -> std::optional<pf::test::LoopbackAnswer> {
        // Only the sample's pages are answered here. Other requests get no answer from this
        // fallback, so it does not hide a call the demo reports should not make.
        if (!pf::Text::contains(r.path, "/photo-reports/sample/")) return std::nullopt;
        pf::GraphicsContext page(pf::Size{30, 40}, true, 1.0);
        page.setFillColor(pf::Color::rgb(246, 241, 228));
        page.fillRect(pf::Rect(0, 0, 30, 40));
        const auto jpeg = page.makeImage()->jpegData(0.8).value();
        return pf::test::LoopbackAnswer{200, "image/jpeg", std::string(jpeg.begin(), jpeg.end()), {}, 0};
    });

    // Each demo report opens with its bundled details and asks no service.
    ASSERT_TRUE(selectRow(*home->tableView(), pf::IndexPath::forRow(rowOf("SF2016040801"), 0)));
    drain();
    ASSERT_EQ(visibleController(window())->className(), "HRDetailViewController");
    window().layoutIfNeeded();
    EXPECT_NE(findByText(window(), "1.96 mmol/L"), nullptr);
    EXPECT_EQ(findByText(window(), "报告加载失败"), nullptr);
    writeGalleryImage(*window().renderImage(), "HRDetailViewController-demo");
    goBack(window());
    ASSERT_TRUE(selectRow(*home->tableView(), pf::IndexPath::forRow(rowOf(DemoReports::kTypedInReportId), 0)));
    drain();
    ASSERT_EQ(visibleController(window())->className(), "VKNTxtReportViewController");
    window().layoutIfNeeded();
    EXPECT_NE(findByText(window(), "74.5"), nullptr);
    EXPECT_NE(findByText(window(), "示范报告"), nullptr);
    EXPECT_EQ(findByText(window(), "张伟"), nullptr);
    writeGalleryImage(*window().renderImage(), "VKNTxtReportViewController-demo");
    goBack(window());
    ASSERT_TRUE(selectRow(*home->tableView(), pf::IndexPath::forRow(rowOf(DemoReports::kPhotoReportId), 0)));
    drain();
    auto* photo = dynamic_cast<VKNImgReportViewController*>(visibleController(window()));
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(photo->reportInfo());
    // The demo person's name and not the holder's, although the report is stored under his
    // account.
    EXPECT_EQ(photo->reportInfo()->person()->name(), "示范用户");
    ASSERT_TRUE(waitFor([&] { return photo->reportInfo()->imageReport() &&
                                     photo->reportInfo()->imageReport()->thumbList().size() == 6; }));
    EXPECT_EQ(findByText(window(), "网络不给力哦!!!"), nullptr);
    goBack(window());
    // Three demo reports have been opened by now, and apart from pictures the server has heard
    // nothing new.
    EXPECT_EQ(sent(), before);

    // Deleting a demo report removes it from the phone only.
    auto* cell = reportCell("SF2015041202");
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(longPress(*cell->rightView(), 1.0));
    drain();
    ASSERT_TRUE(tapDialogButton("删除"));
    // Read straight after the button, without a wait: there is no server to answer, so the row has
    // to go at once.
    EXPECT_EQ(rowOf("SF2015041202"), -1);
    EXPECT_EQ(sent(), before);
}

}  // namespace

// One row per kind of report: the icon and badge its row shows and the kind a tap on the
// icon filters by, the screen a tap on the row opens, and the request that deletes it.
TEST_F(ReportHomeTest, EveryKindShowsItsIconOpensItsScreenAndDeletesByItsRequest) {
    signedInFamily();
    // Adds the kinds that the family's archive lacks, among them one the phone does not know and a
    // photograph filed under a kind without an icon of its own.
    HandleHRSQL::HRSQLUpateWithHRInfos({
        report("NL2016031501", "其他", "2016-03-15", "社区卫生服务中心", "1001"),
        report("NL2016031502", "文本报告", "2016-03-15", "社区卫生服务中心", "1001"),
        report("VM2016031503", "图片报告", "2016-03-15", "美年大健康体检中心", "1001", "B超"),
        report("US2016031504", "超声报告", "2016-03-15", "浙江省人民医院", "1001"),
    });
    const std::string done = archive_test::ok("删除成功");
    // All six services answer with success, so a deletion sent to the wrong one would also go
    // through. That is why the method and its values are checked for each case.
    for (const char* method : {"DeleteReport", "OperateReport", "OperateImageReport", "SCJYD", "DeleteDZBL", "DeleteCFXX"})
        op.always(method, archive_test::soap(method, done));
    showHome();
    // The icon is empty where the kind has no picture. filedAs is the kind the filter uses and may
    // differ from the stored one, as with 化验单 filed as 检验单. The last field is a piece the request
    // has to contain.
    const struct {
        const char* number;
        const char* kind;
        const char* icon;
        const char* filedAs;
        const char* badge;
        const char* opens;
        const char* method;
        const char* sent;
    } cases[] = {
        {"TJ2016050301", "", "report_type_for_healthreport", "体检报告", "AddHealthReport1", "HRDetailViewController",
         "DeleteReport", "<BGBH>TJ2016050301</BGBH>"},
        {"JB20160412", "基因报告", "report_type_for_gene", "基因报告", "AddHealthReport1", "GeneticPEViewController",
         "DeleteReport", "<BGBH>JB20160412</BGBH>"},
        {"JY0001923", "检验单", "report_type_for_checklist", "检验单", "AddHealthReport1", "ChemicalReportViewController",
         "SCJYD", "<Param2>V-JY0001923</Param2>"},
        {"MZ778812", "电子病历", "report_type_for_medicalrecord", "电子病历", "AddHealthReport1", "EMRViewController",
         "DeleteDZBL", "<JZBH>V-MZ778812</JZBH>"},
        {"CF2016020101", "门诊处方", "report_type_for_Prescription", "门诊处方", "AddHealthReport1",
         "RecipelDetailViewController", "DeleteCFXX", "<CFBH>CF2016020101</CFBH>"},
        {"NL2016052001", "体检报告", "report_type_for_healthreport", "体检报告", "TxtReportInput", "ExpandReadViewController",
         "OperateReport", "<TJPH>NL2016052001</TJPH>"},
        {"NL2016040103", "化验单", "report_type_for_checklist", "检验单", "TxtReportInput", "ExpandReadViewController",
         "OperateReport", "<TJPH>NL2016040103</TJPH>"},
        {"NL2016031502", "文本报告", "", "文本报告", "AddHealthReport1", "VKNTxtReportViewController", "OperateReport",
         "<TJPH>NL2016031502</TJPH>"},
        {"NL2016031501", "其他", "", "其他", "AddHealthReport1", "ExpandReadViewController", "OperateReport",
         "<TJPH>NL2016031501</TJPH>"},
        // A photographed report shows the icon of the kind the member filed it under, when
        // that kind has one for photographs.
        {"VM2016052102", "图片报告", "report_type_for_healthreport", "体检报告", "ReportImageIcons",
         "VKNImgReportViewController", "OperateImageReport", "<TJPH>VM2016052102</TJPH>"},
        {"VM2016031503", "图片报告", "report_type_for_other", "B超", "ReportImageIcons", "VKNImgReportViewController",
         "OperateImageReport", "<TJPH>VM2016031503</TJPH>"},
        // A kind the phone does not know is another hospital report.
        {"US2016031504", "超声报告", "", "超声报告", "AddHealthReport1", "HRDetailViewController", "DeleteReport",
         "<BGBH>US2016031504</BGBH>"},
    };
    // Keeps the table complete: a kind added to ReportKinds fails here by name until it has a case
    // of its own.
    for (const ReportKind& kind : ReportKinds::all()) {
        bool covered = false;
        for (const auto& c : cases) covered = covered || kind.text == c.kind;
        EXPECT_TRUE(covered) << "no case for the kind \"" << kind.text << "\"";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        auto* cell = reportCell(c.number);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->typeImageName(), c.icon);
        EXPECT_EQ(cell->reportType(), c.filedAs);
        EXPECT_EQ(cell->badgeImageName(), c.badge);

        ASSERT_TRUE(selectRow(*home->tableView(), pf::IndexPath::forRow(rowOf(c.number), 0)));
        drain();
        EXPECT_EQ(visibleController(window())->className(), c.opens);
        // The back arrow, in reach while the report loads.
        ASSERT_TRUE(goBack(window()));
        ASSERT_EQ(visibleController(window()), home.get());

        // Fetched again because the home has been left and shown again in between, and looking up
        // a row also scrolls the list.
        cell = reportCell(c.number);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(longPress(*cell->rightView(), 1.0));
        drain();
        ASSERT_TRUE(tapDialogButton("删除"));
        ASSERT_TRUE(waitFor([&] { return rowOf(c.number) == -1; }));
        ASSERT_FALSE(op.callsOf(c.method).empty());
        // The latest request is the one that counts: four of the cases use OperateReport, so
        // earlier ones are still in the list.
        EXPECT_TRUE(pf::Text::contains(op.callsOf(c.method).back().bodyText(), c.sent));
    }
}
