// The consulted doctors of the favourites, hosted in a plain screen as the favourites host
// it: paging, the empty and failed loads, the row texts and opening a doctor.
#include <algorithm>

#include "screens/CollectExpertViewCell.h"
#include "screens/ColletcConsultView.h"
#include "records/ConsultedDoctor.h"
#include "consultation/ExpertDetailVC.h"
#include "consultation/ExpertDetailView.h"
#include "foundation/Configuration.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/Toast.h"
#include "platform/ui/NavigationController.h"
#include "screens/BasesViewController.h"
#include "tests/consultation/ConsultationTestSupport.h"
#include "tests/support/LabelFit.h"
#include "tests/support/ListDriver.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// One YSJBXX element, with the fields given over those of a plain doctor.
std::string consultedRecord(int n, const std::map<std::string, std::string>& over = {}) {
    // The plain doctor that the tests vary. HYBH is written escaped, so the parsed value is the
    // text "<null>" and not a nested element.
    std::map<std::string, std::string> f = {{"YSBH", "D" + std::to_string(n)}, {"HYBH", "&lt;null&gt;"},
                                            {"XM", "医生" + std::to_string(n)}, {"XB", "男"},
                                            {"YSZP", ""}, {"YYMC", "浙江省人民医院"}, {"KSMC", "内科"},
                                            {"ZCBH", "2"}, {"WHCDBH", "7"}, {"CJGZNF", "2000"}, {"PJCS", "8"}};
    // Replaces a field of the plain doctor or adds a new one. Values are put into the XML as they
    // are, so a caller has to escape markup characters itself.
    for (const auto& [k, v] : over) f[k] = v;
    std::string out = "<YSJBXX>";
    // The value "<absent>" leaves the whole element out, which is different from an empty one such
    // as YSZP. The map is sorted, so the elements come in the order of their names.
    for (const auto& [k, v] : f)
        if (v != "<absent>") out += "<" + k + ">" + v + "</" + k + ">";
    return out + "</YSJBXX>";
}

// total is the number of doctors over all pages, not of the rows in this reply; the paging tests
// rely on the two being different. A returnSuccess other than 0 makes the reply a refusal.
std::string consultedPage(int total, const std::string& rows, int returnSuccess = 0, const std::string& message = "成功") {
    return soapReply("MyConsultedDoctor", statusBlock(returnSuccess, message) + "<RecordCount>" + std::to_string(total) +
                                              "</RecordCount><DoctorList>" + rows + "</DoctorList>");
}

// Both ends are included: 11 to 12 gives two doctors.
std::string consultedRange(int from, int to) {
    std::string rows;
    for (int i = from; i <= to; ++i) rows += consultedRecord(i);
    return rows;
}

// The favourites screen's 咨询 page as its host shows it.
class ConsultedHost : public BasesViewController {
public:
    // Like the member's 我的收藏, it shows the stack's bar: the pages it opens keep their back arrow.
    ConsultedHost() : BasesViewController(ScreenBar{.title = "我的收藏", .stackBar = ScreenBar::StackBar::Shown}) {}
    std::shared_ptr<ColletcConsultView> page;
    ColletcConsultView& doctors() { return *page; }
    void showConsultPage() {
        // Loads only while no doctors are held, so showing a filled page again sends no request.
        if (page->consultExpertArrays().empty()) page->loadConsultExpertMsg();
    }

protected:
    void buildViews() override {
        const pf::Rect area = contentView()->bounds();
        page = std::make_shared<ColletcConsultView>(pf::Rect(0, 0, area.width(), area.height()));
        // The host owns the page through a shared_ptr, so the page gets only a weak pointer back;
        // two owning pointers would keep both alive.
        page->setDelegate(pf::weakAs<pf::ViewController>(this));
        contentView()->addSubview(page);
    }
};

class ConsultedDoctorsTest : public consulttest::ConsultationTest {
protected:
    std::shared_ptr<ConsultedHost> openHost() {
        // Requests add up over a test that opens several hosts, so the wait below looks for one
        // more than before.
        const std::size_t before = op.requestsFor("MyConsultedDoctor").size();
        auto host = std::make_shared<ConsultedHost>();
        showOver(std::make_shared<pf::ViewController>(), host, true);
        host->showConsultPage();
        // Both conditions are needed: the request is recorded before its reply is handled, and the
        // progress display goes only when the load has ended. Draining inside the wait lets the
        // reply's queued work run.
        EXPECT_TRUE(waitFor([&] {
            drain();
            return op.requestsFor("MyConsultedDoctor").size() == before + 1 && !pf::ProgressHUD::HUDForView(host->doctors());
        }));
        return host;
    }
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> out;
        for (const auto& r : op.requestsFor("MyConsultedDoctor")) {
            const std::string body = r.bodyText();
            // "<PageIndex>" is 11 characters long, so the value starts at at + 11 and runs to the
            // next "<". A request without the element is listed as "?" rather than dropped, which
            // keeps the list in step with the requests.
            const auto at = body.find("<PageIndex>");
            out.push_back(at == std::string::npos ? "?" : body.substr(at + 11, body.find('<', at + 11) - at - 11));
        }
        return out;
    }
    // Ends once the shown page has no progress display. A pull that starts no load passes at once,
    // and so does a test that has not set hostShown.
    void settleLoads() {
        EXPECT_TRUE(waitFor([&] {
            drain();
            return !hostShown || !pf::ProgressHUD::HUDForView(hostShown->doctors());
        }));
    }
    // settleLoads looks at this host, so a test has to store the result of openHost here before it
    // pulls for more pages.
    std::shared_ptr<ConsultedHost> hostShown;
};

TEST_F(ConsultedDoctorsTest, TwelveDoctorsComeInTwoPagesThenTheLastPageIsSaid) {
    signIn("HY1");
    op.onSoap("MyConsultedDoctor", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        // Any request that does not ask for page 2 gets the first ten doctors, so a wrong page
        // number would show up as repeated rows.
        const bool second = pf::Text::contains(r.bodyText(), "<PageIndex>2</PageIndex>");
        return OperatorStub::Reply{consultedPage(12, second ? consultedRange(11, 12) : consultedRange(1, 10))};
    });
    hostShown = openHost();
    ColletcConsultView& doctors = hostShown->doctors();
    EXPECT_EQ(op.sent("MyConsultedDoctor", "HYBH"), "HY1");
    EXPECT_EQ(op.sent("MyConsultedDoctor", "PageSize"), "10");
    EXPECT_EQ(op.sent("MyConsultedDoctor", "RecordCount"), "0");
    EXPECT_EQ(doctors.consultExpertArrays().size(), 10u);
    // curCount is the total the server reported, not the 10 doctors held so far.
    EXPECT_EQ(doctors.curCount(), 12);
    EXPECT_TRUE(doctors.reminderView()->isHidden());
    shoot("consulted-doctors");

    pullUp(*doctors.consultTableView());
    settleLoads();
    EXPECT_EQ(doctors.consultExpertArrays().size(), 12u);
    // All 12 doctors are held now, so this pull must only show the toast; the page list below
    // proves that no third request went out.
    pullUp(*doctors.consultTableView());
    settleLoads();
    EXPECT_EQ(lastToast(), "已经加载到最后一条");
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(ConsultedDoctorsTest, APullWhileAPageLoadsIsIgnoredAndAFailedPageIsAskedAgain) {
    signIn("HY1");
    // A total of 25 leaves more pages to load after the first ten.
    op.onSoap("MyConsultedDoctor", consultedPage(25, consultedRange(1, 10)));
    hostShown = openHost();
    ColletcConsultView& doctors = hostShown->doctors();

    ReplyGate gate;
    // The gate holds back a failing reply with an empty body, so the load of page 2 is still
    // running when the second pull comes.
    op.onSoap("MyConsultedDoctor", gate.hold({"", 0, 500}));
    pullUp(*doctors.consultTableView());
    drain();
    pullUp(*doctors.consultTableView());
    drain();
    gate.release();
    settleLoads();
    EXPECT_EQ(lastToast(), "网络不给力啊");
    EXPECT_EQ(doctors.consultExpertArrays().size(), 10u);

    op.onSoap("MyConsultedDoctor", consultedPage(25, consultedRange(11, 20)));
    pullUp(*doctors.consultTableView());
    settleLoads();
    EXPECT_EQ(doctors.consultExpertArrays().size(), 20u);
    // The failed load must not move the page number on. The pages asked are 1, 2 (failed) and 2
    // again; had the pull during the load been obeyed, there would be another entry.
    EXPECT_EQ(doctors.PageIndex(), 2);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "2"}));
}

TEST_F(ConsultedDoctorsTest, AThousandDoctorsPageInBelowThoseShownInTheServersOrder) {
    // Rounds up: (1003 + 9) / 10 is 101 pages, the last with 3 doctors. The constants are static
    // so that the reply lambda can use them without a capture.
    static constexpr int kTotal = 1003, kPages = (kTotal + 9) / 10;
    signIn("HY1");
    op.onSoap("MyConsultedDoctor", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        const std::string body = r.bodyText();
        const auto at = body.find("<PageIndex>");
        // atoi stops at the "<" that follows the number.
        const int page = at == std::string::npos ? 1 : std::atoi(body.c_str() + at + 11);
        // Page 2 gives doctors 11 to 20. On page 101 the range starts at 1001 and min cuts it from
        // 1010 to 1003.
        return OperatorStub::Reply{consultedPage(kTotal, consultedRange((page - 1) * 10 + 1, std::min(kTotal, page * 10)))};
    });
    hostShown = openHost();
    ColletcConsultView& doctors = hostShown->doctors();
    ASSERT_EQ(doctors.consultExpertArrays().size(), 10u);
    auto& table = *doctors.consultTableView();
    // Drops the changes recorded while the first page loaded, so that rowChanges below counts only
    // the pages that came after it.
    table.clearUpdates();
    window().layoutIfNeeded();
    // The last doctor of the first page, in view at the foot of the list.
    dragScroll(table, {0, table.contentOffset().y - std::max(0.0, table.contentSize().height - table.bounds().height())});
    table.layoutIfNeeded();
    // The cell object itself is kept, to find out later whether the table still uses it for this
    // row.
    const auto lastShown = table.cellForRowAtIndexPath(pf::IndexPath::forRow(9, 0));
    ASSERT_NE(lastShown, nullptr);
    for (int page = 2; page <= kPages; ++page) {
        pullUp(table);
        settleLoads();
        // Checked after every page, so a lost or doubled page is reported where it happens: 20
        // after page 2, and 1003 rather than 1010 after page 101.
        ASSERT_EQ(doctors.consultExpertArrays().size(), std::size_t(std::min(kTotal, page * 10))) << page;
        if (page == 2) {
            // The same cell object for row 9 means the table put rows in below without building
            // the shown ones anew; comparing texts would not reveal a rebuilt cell. This is
            // checked right after page 2, while row 9 is still near the foot of the list.
            EXPECT_EQ(table.cellForRowAtIndexPath(pf::IndexPath::forRow(9, 0)).get(), lastShown.get())
                << "a page arriving below leaves the doctors shown as they are";
        }
    }
    // Each page went in below the doctors shown; the list was never shown again whole.
    EXPECT_EQ(rowChanges(table), pagesAddedBelow(10, kTotal, 10));
    std::vector<std::string> expected;
    for (int i = 1; i <= kPages; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(pagesAsked(), expected);
    ASSERT_EQ(table.numberOfRowsInSection(0), kTotal);
    // Walks through all the doctors held, as the right count alone would not show a page put in
    // the wrong place or loaded twice.
    for (int i = 0; i < kTotal; ++i)
        ASSERT_EQ(doctors.consultExpertArrays()[std::size_t(i)].YSBH, "D" + std::to_string(i + 1)) << i;
    // The drag is the present offset less the furthest one, so it is negative and moves the list
    // up to its end. With an offset of 400, a content height of 5000 and a view of 600, it would
    // be 400 - 4400 = -4000.
    dragScroll(table, {0, table.contentOffset().y - (table.contentSize().height - table.bounds().height())});
    table.layoutIfNeeded();
    const auto shown = visibleCellTexts(table);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "医生" + std::to_string(kTotal)), shown.end());
    pullUp(table);
    settleLoads();
    EXPECT_EQ(lastToast(), "已经加载到最后一条");
    EXPECT_EQ(pagesAsked().size(), std::size_t(kPages));
}

// A first page without doctors, or one that ends the sign-in, shows the empty look; one that
// did not come shows its failure and "重新加载" in its place.
TEST_F(ConsultedDoctorsTest, EmptyAndFailedFirstPages) {
    // toast and failure are the texts expected on the screen, and an empty one means that none may
    // appear. A status of -1 ends the sign-in and still shows the empty look; a status of 1 shows
    // the server's text in the failure look. A reply without a result, or cut after 60 characters,
    // gives the general network text there.
    const struct {
        const char* name;
        std::string reply;
        bool signedOutAfter;
        std::string toast;
        std::string failure;
    } cases[] = {
        {"no doctors", consultedPage(0, ""), false, "", ""},
        {"sign-in lost", consultedPage(0, "", -1, "账号异常，请重新登录"), true, "账号异常，请重新登录", ""},
        {"sign-in lost without a text", consultedPage(0, "", -1, ""), true, "登录已失效，请重新登录", ""},
        {"refused", consultedPage(0, "", 1, "繁忙"), false, "", "繁忙"},
        {"a null result", soapReply("MyConsultedDoctor", ""), false, "", "网络不给力啊"},
        {"cut off", consultedPage(0, "").substr(0, 60), false, "", "网络不给力啊"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signs in afresh for each case, since the cases before may have ended the sign-in.
        signIn("HY1");
        op.onSoap("MyConsultedDoctor", c.reply);
        // Calls and toasts add up over the cases, so each case compares with the numbers taken
        // before its host opened.
        const auto signOutsBefore = door_fakes::callsOf("AccountDoors::signOut").size();
        const std::size_t toastsBefore = pf::Toast::shownToasts().size();
        hostShown = openHost();
        ColletcConsultView& doctors = hostShown->doctors();
        EXPECT_TRUE(doctors.consultTableView()->isHidden());
        if (c.failure.empty()) {
            EXPECT_FALSE(doctors.reminderView()->isHidden());
            EXPECT_EQ(doctors.failureLook(), nullptr);
        } else {
            ASSERT_NE(doctors.failureLook(), nullptr);
            EXPECT_NE(findByText(*doctors.failureLook(), c.failure), nullptr);
            EXPECT_NE(findByText(*doctors.failureLook(), "重新加载"), nullptr);
            // The empty look must be out of the view tree, not just hidden, when the failure look
            // takes its place.
            EXPECT_EQ(doctors.reminderView()->superview(), nullptr);
        }
        const auto& toasts = pf::Toast::shownToasts();
        // With no toast expected the number is compared, because lastToast could still return the
        // text of an earlier case.
        if (c.toast.empty()) EXPECT_EQ(toasts.size(), toastsBefore);
        else EXPECT_EQ(lastToast(), c.toast);
        // A lost sign-in signs the member out through the account.
        EXPECT_EQ(door_fakes::callsOf("AccountDoors::signOut").size() - signOutsBefore, c.signedOutAfter ? 1u : 0u);
        if (std::string(c.name) == "no doctors") shoot("consulted-doctors-empty");
        hostShown.reset();
    }
}

TEST_F(ConsultedDoctorsTest, ARowShowsTheDoctorsCodesAsTexts) {
    signIn("HY1");
    // One YSJBXX element: one row.
    op.onSoap("MyConsultedDoctor",
              consultedPage(1, consultedRecord(1, {{"XM", "周敏"}, {"KSMC", "内科"}, {"ZCBH", "2"}, {"WHCDBH", "1"},
                                                   {"CJGZNF", "2000"}, {"PJCS", "36"}, {"XB", "女"},
                                                   {"YSZP", server.baseUrl() + "photos/missing.png"}})));
    hostShown = openHost();
    ASSERT_EQ(hostShown->doctors().consultExpertArrays().size(), 1u);
    auto cell = std::dynamic_pointer_cast<CollectExpertViewCell>(
        hostShown->doctors().consultTableView()->cellForRowAtIndexPath(pf::IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), "周敏");
    // ZCBH 2 is shown as 主治医师, joined to the department with a slash; WHCDBH 1 becomes the
    // education text below.
    EXPECT_EQ(cell->titleLabel()->text(), "内科/主治医师");
    EXPECT_EQ(cell->educationLabel()->text(), "文盲/半文盲");
    // The years are counted from CJGZNF to the test clock's year: 2016 - 2000 = 16.
    EXPECT_EQ(cell->workingLabel()->text(), "16年从业经验");
    EXPECT_EQ(cell->goodLabel()->text(), "36次");
    EXPECT_EQ(cell->jobNameLabel()->text(), "浙江省人民医院");
    // The photo has to be asked for first, as the picture checked below is the one left when the
    // photo cannot be had.
    EXPECT_TRUE(waitFor([&] {
        drain();
        return !op.requestsFor("photos/missing.png").empty();
    }));
    drain();
    EXPECT_EQ(cell->faceImageView()->image()->pngData(), pf::Image::imageNamed("women.jpg")->pngData());

    // The codes the tables do not hold and the missing counts show nothing.
    const struct {
        // These are laid over consultedRecord's plain doctor (ZCBH 2, WHCDBH 7, CJGZNF 2000, PJCS
        // 8). The first case changes only ZCBH, so its 本科, 16 years and 8次 come from the defaults.
        std::map<std::string, std::string> fields;
        const char *title, *education, *years, *praise;
    } cases[] = {
        {{{"ZCBH", "0"}}, "内科/", "本科", "16年从业经验", "8次"},
        {{{"ZCBH", "9"}, {"WHCDBH", "11"}}, "内科/", "", "16年从业经验", "8次"},
        {{{"WHCDBH", "0"}, {"CJGZNF", "<absent>"}, {"PJCS", "<absent>"}}, "内科/主治医师", "未知", "", ""},
        {{{"ZCBH", "4"}, {"WHCDBH", "10"}, {"CJGZNF", "2016"}}, "内科/主任医师", "博士后", "0年从业经验", "8次"},
    };
    for (const auto& c : cases) {
        const std::string xml = consultedRecord(1, c.fields);
        // The codes are tested on the record alone, without a screen. The parsed dictionary has
        // the element's name as its top key; XML that cannot be read gives an empty value, and the
        // assertion on r then stops the test.
        auto record = pf::XmlDictionary::dictionaryFromXml(xml).value_or(pf::Value());
        const pf::Value* r = record.get("YSJBXX");
        ASSERT_TRUE(r);
        const ConsultedDoctor doctor = ConsultedDoctor::read(*r);
        // An unknown title code leaves the slash in place: "内科/".
        EXPECT_EQ(doctor.departmentAndTitle(), c.title) << xml;
        EXPECT_EQ(doctor.educationName(), c.education) << xml;
        // A missing start year gives an empty text, while 2016, the clock's own year, gives
        // 0年从业经验; the two must not be confused.
        EXPECT_EQ(doctor.yearsOfPractice(), c.years) << xml;
        EXPECT_EQ(doctor.praiseCount(), c.praise) << xml;
    }
}

TEST_F(ConsultedDoctorsTest, ARowShowsItsWholeDepartmentAndTitleOnA320PointPhone) {
    signIn("HY1");
    op.onSoap("MyConsultedDoctor",
              consultedPage(2, consultedRecord(1, {{"KSMC", "内分泌科"}, {"ZCBH", "3"}}) +
                                   consultedRecord(2, {{"KSMC", "心血管内科"}, {"ZCBH", "3"}})));
    hostShown = openHost();
    ASSERT_EQ(hostShown->doctors().consultExpertArrays().size(), 2u);
    // The labels need their final frames before their texts can be measured.
    window().layoutIfNeeded();
    for (const char* text : {"内分泌科/副主任医师", "心血管内科/副主任医师"}) {
        auto* title = dynamic_cast<pf::Label*>(findByText(window(), text));
        ASSERT_NE(title, nullptr) << text;
        EXPECT_TRUE(showsWholeText(*title)) << text;
        // The label may shrink its text to make it fit, but not below 10 points.
        EXPECT_GE(title->fontForDrawing().pointSize(), 10) << text;
    }
    shoot("consulted-doctors-department");
}

TEST_F(ConsultedDoctorsTest, ADoctorWithoutAMemberNumberOpensWithTheGuestNumber) {
    signIn("HY1");
    // The first doctor keeps the default HYBH "<null>", which must be replaced by the configured
    // guest number; the second brings HY77, which must be passed on unchanged.
    op.onSoap("MyConsultedDoctor", consultedPage(2, consultedRecord(1) + consultedRecord(2, {{"HYBH", "HY77"}})));
    hostShown = openHost();
    const std::string guest = Configuration::shared().string(ConfigKey::kConsultedGuestMember);
    EXPECT_EQ(guest.size(), 20u);
    // rfind from position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(guest.rfind("HY", 0), 0u);

    const struct {
        int row;
        std::string member;
    } cases[] = {{0, guest}, {1, "HY77"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(selectRow(*hostShown->doctors().consultTableView(), pf::IndexPath{0, c.row}));
        drain();
        // A null result here means that the row opened no screen, or one of another class.
        auto* detail = dynamic_cast<ExpertDetailVC*>(nav->topViewController().get());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->dicss().HYBH, c.member);
        EXPECT_EQ(detail->dicss().YSBH, "D" + std::to_string(c.row + 1));
        // The list must be in front again before the next row can be selected.
        ASSERT_TRUE(goBack(window())) << c.row;
        drain();
    }
}

}  // namespace

namespace {

TEST_F(ConsultedDoctorsTest, AnUnfollowOnTheDetailReadsTheListAgainFromTheFirstPage) {
    signIn("HY1");
    op.onSoap("MyConsultedDoctor", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        const bool second = pf::Text::contains(r.bodyText(), "<PageIndex>2</PageIndex>");
        return OperatorStub::Reply{consultedPage(12, second ? consultedRange(11, 12) : consultedRange(1, 10))};
    });
    // SFGZ is Y, so the detail opens with the doctor already followed and the tap on markBtn asks
    // to unfollow.
    op.onSoap("GetDoctorDetailInfo", soapReply("GetDoctorDetailInfo", statusBlock(0, "成功") +
                                                                          "<DoctorDetail><SFGZ>Y</SFGZ></DoctorDetail>"));
    op.onSoap("GetDoctorWorkTime", soapReply("GetDoctorWorkTime", statusBlock(0, "成功")));
    op.onSoap("ViewReadReviews", soapReply("ViewReadReviews", statusBlock(0, "成功") + "<list/>"));
    op.onSoap("DoDudozi", flatReply("DoDudozi", 0, "成功"));
    hostShown = openHost();
    // Both pages are loaded first, so that a fresh read from page 1 can be told from an untouched
    // list: 12 doctors become 10.
    pullUp(*hostShown->doctors().consultTableView());
    settleLoads();
    ASSERT_EQ(hostShown->doctors().consultExpertArrays().size(), 12u);

    ASSERT_TRUE(selectRow(*hostShown->doctors().consultTableView(), pf::IndexPath{0, 3}));
    drain();
    advance(0.2);
    drain();
    auto* detail = dynamic_cast<ExpertDetailVC*>(nav->topViewController().get());
    ASSERT_TRUE(detail && detail->card());
    ASSERT_TRUE(tap(*detail->card()->markBtn()));
    drain();
    // Row 3 counts from zero, so it is the fourth doctor, D4; CZLX 0 goes out for the unfollow.
    EXPECT_EQ(op.sent("DoDudozi", "YSBH"), "D4");
    EXPECT_EQ(op.sent("DoDudozi", "CZLX"), "0");
    ASSERT_TRUE(tapDialogButton("确定"));
    goBack(window());
    settleLoads();
    // The last "1" is the fresh read after the unfollow and the return. Its ten doctors replace
    // the twelve held instead of being added to them, and PageIndex starts from 1 again, so the
    // next pull would ask for page 2.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "1"}));
    EXPECT_EQ(hostShown->doctors().consultExpertArrays().size(), 10u);
    EXPECT_EQ(hostShown->doctors().PageIndex(), 1);
}

}  // namespace
