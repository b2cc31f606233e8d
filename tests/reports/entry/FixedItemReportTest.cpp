/*
 * Tests the report with thirteen fixed items in its reading screen, its header and its editor.
 * Reading a report fetches its values when none are stored and keeps them in the shared report
 * manager; the editor saves through OperateReport, and success replaces the editor with a fresh
 * reading and writes a row to the local report table. The tests share one report number, which the
 * replies, the stored report and the checks all refer to. A reply has to be set up before the
 * action that sends its request. Items are addressed by position from 0 to 12, with height first
 * and fasting glucose last.
 */
#include "reports/entry/VKNTxtReportViewController.h"

#include "foundation/NSDate_Utils.h"
#include "doors/EntryDoors.h"
#include "reports/entry/ExpandReportHeadView.h"
#include "reports/entry/VKNExcelView.h"
#include "reports/entry/VKNInfoHeaderView.h"
#include "reports/entry/VKNTxtEditReportViewController.h"
#include "tests/reports/entry/EntryTestSupport.h"

using namespace pf::test;
using namespace entrytest;

namespace {

constexpr const char* kReport = "NL201604150003";

// Sends the items backwards, from XMBH 13 to 1, so that the screen has to place values by number
// and not by arrival. For i = 0 the item is 13 with values[12], "5.0"; for i = 12 it is 1 with
// values[0], "165".
std::string detailReply() {
    std::string items;
    const char* values[] = {"165", "58", "128", "82", "70", "1.1", "4.6", "4.2", "126", "4.9", "8.1", "22", "5.0"};
    for (int i = 0; i < 13; ++i)
        items += "<TJ_TJBG_LR_XM><TJPH>" + std::string(kReport) + "</TJPH><XMBH>" + std::to_string(13 - i) +
                 "</XMBH><JGZ>" + values[12 - i] + "</JGZ></TJ_TJBG_LR_XM>";
    return soapReply("GetReportDetial", statusBlock(0, "成功") + "<modelList>" + items + "</modelList>");
}

// The reply names a new report number and member number. An edited report must not take over
// NL-NEW, which the save test checks in the stored row.
std::string saveReply(int success, const char* message) {
    return soapReply("OperateReport", returnFields(success, message) + "<TJPH>NL-NEW</TJPH><CYBH>1234</CYBH>");
}

class FixedItemReportTest : public EntryTest {
protected:
    // A report as a list would know it: head data but no values, so that opening it has to fetch
    // them. It is put in the shared manager, and the object the manager gives back is the one to
    // use.
    std::shared_ptr<PersonPhysicalReportInfo> head(const char* date = "2016-04-15") {
        auto r = std::make_shared<PersonPhysicalReportInfo>();
        r->setReportId(std::string(kReport));
        r->setReportType(1);
        r->setPerson(holder);
        r->setPersonId(holder->personId());
        // The manager looks a report up by number and account together, so the account has to be
        // on the report.
        r->setReportHYBH(std::string(kAccount));
        r->setPhysicalDate(std::string(date));
        r->setMedicalInstitutions(std::string("西湖区社区卫生服务中心"));
        return PhysicalReportManager::sharedManager().addPhysicalReportInfo(r);
    }
    // Each call installs a new root, so the stack starts again from one controller, and opens the
    // report through the same door the rest of the app uses.
    VKNTxtReportViewController& read(std::shared_ptr<PersonPhysicalReportInfo> report) {
        auto root = std::make_shared<pf::ViewController>();
        showAsRoot(root, true);
        entry_doors::installed().openFixedItemReport(*nav, std::move(report), "文本报告");
        drain();
        return *dynamic_cast<VKNTxtReportViewController*>(visibleController(window()));
    }
    std::vector<std::string> values(VKNTxtReportViewController& s) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < 13; ++i) out.push_back(s.valueText(i));
        return out;
    }
};

TEST_F(FixedItemReportTest, AReportFromTheListFetchesItsValuesOnceAndKeepsThem) {
    op.onSoap("GetReportDetial", detailReply());
    auto& s = read(head());
    // Position 12 is the last value shown; once it is filled, the reply has been taken in.
    ASSERT_TRUE(waitFor([&] { return !s.valueText(12).empty(); }));
    EXPECT_EQ(values(s), (std::vector<std::string>{"165", "58", "128", "82", "70", "1.1", "4.6", "4.2", "126", "4.9",
                                                   "8.1", "22", "5.0"}));
    EXPECT_EQ(op.sent("GetReportDetial", "TJPH"), kReport);
    EXPECT_EQ(s.titleLbl()->text(), "文本报告");
    EXPECT_FALSE(s.rightBarButton()->isHidden());
    auto shot = shoot("fixed-item-report");
    // Stored: the next reading asks nothing.
    const auto asked = op.requestsFor("GetReportDetial").size();
    auto stored = PhysicalReportManager::sharedManager().physicalReportWithReportId(std::string(kReport),
                                                                                   std::string(kAccount));
    ASSERT_TRUE(stored && stored->txtReport());
    // Item 13 of the reply has become the named field for fasting glucose, so the values are
    // stored by meaning and not just shown.
    EXPECT_EQ(stored->txtReport()->fastingBloodGlucose(), "5.0");
    auto& again = read(stored);
    EXPECT_EQ(again.valueText(0), "165");
    EXPECT_EQ(op.requestsFor("GetReportDetial").size(), asked);
    // Back returns to the root.
    ASSERT_TRUE(tap(*again.leftBarButton()));
    drain();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// The failed fetch leaves the values empty. GetReportDetial is still set to fail when the demo
// report opens, so its 172 can only come from the built-in sample.
TEST_F(FixedItemReportTest, AFailedFetchSaysSoAndTheDemoReportIsReadFromItsSample) {
    op.onSoap("GetReportDetial", "", 500);
    auto& s = read(head());
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    EXPECT_EQ(s.valueText(0), "");
    auto demo = head();
    // The report number alone makes it the demo report, which also hides the edit button.
    demo->setReportId(std::string(VKNInfoHeaderView::kDemoTypedReport));
    auto& d = read(demo);
    EXPECT_EQ(d.valueText(0), "172");
    EXPECT_TRUE(d.rightBarButton()->isHidden());
}

TEST_F(FixedItemReportTest, TheHeaderShowsTheAgeInTheExamYear) {
    // The dates are built from the current year, so the distance of three years stays the same
    // whenever the test runs.
    const int year = NSDate_Utils::year(pf::Date::now());
    // The age counts back from today's by calendar year: an exam three years ago gives 40 - 3 =
    // 37, and a date that cannot be read leaves 40. The time of day is cut from the shown date.
    // The two demo numbers ignore the given date and person and show their fixed name, date,
    // picture and age.
    struct Case {
        std::string id, date;
        int sex;
        std::string name, shownDate, picture;
        long age;
        int type;
        std::string bar;
    } cases[] = {
        {"NL1", std::to_string(year - 3) + "-12-31 08:00:00", 1, "王芳", std::to_string(year - 3) + "-12-31",
         "添加报告iosjjj.png", 37, 1, "体检信息"},
        {"NL2", "未知", 0, "王芳", "未知", "添加报告ioshtht.png", 40, 2, "图片信息"},
        {VKNInfoHeaderView::kDemoTypedReport, "2020-01-01", 0, "示范报告", "2014-09-10", "添加报告iosjjj.png", 18, 1,
         "体检信息"},
        {VKNInfoHeaderView::kDemoPhotoReport, "2020-01-01", 0, "示范报告", "2014-09-02", "添加报告iosjjj.png", 48, 2,
         "图片信息"},
    };
    for (const auto& c : cases) {
        auto r = std::make_shared<PersonPhysicalReportInfo>();
        // The person is copied, so that setting the sex does not change the holder the other cases
        // start from.
        auto p = std::make_shared<PersonInfo>(*holder);
        p->setSex(c.sex);
        r->setPerson(p);
        r->setReportId(c.id);
        r->setPhysicalDate(c.date);
        r->setReportType(c.type);
        auto header = VKNInfoHeaderView::initWithFrame(pf::Rect(0, 0, 10, 10), r);
        const auto& s = header->shown();
        EXPECT_EQ(s.name, c.name) << c.id;
        EXPECT_EQ(s.date, c.shownDate) << c.id;
        EXPECT_EQ(s.age, c.age) << c.id;
        EXPECT_EQ(s.sexPicture, c.picture) << c.id;
        EXPECT_EQ(s.bar, c.bar) << c.id;
        // The header was asked for at 10 by 10 and takes its own size regardless.
        EXPECT_EQ(header->frame().height(), VKNInfoHeaderView::kHeight);
        EXPECT_EQ(header->frame().width(), 320);
    }
}

TEST_F(FixedItemReportTest, ALongInstitutionStopsShortOfTheAgeCircle) {
    op.onSoap("GetReportDetial", detailReply());
    const std::string name = "杭州市西湖区北山街道社区卫生服务中心体检部";
    auto report = head();
    report->setMedicalInstitutions(name);
    auto& s = read(report);
    window().layoutIfNeeded();
    VKNInfoHeaderView& header = *s.headerView();
    pf::View* institution = findByText(header, name);
    pf::View* age = findByText(header, std::to_string(header.shown().age));
    ASSERT_TRUE(institution && age);
    // Both rectangles are converted to one common space, since the labels may sit in different
    // parents and their own frames could not be compared.
    const pf::Rect text = institution->convertRect_toView(institution->bounds(), nullptr);
    const pf::Rect circle = age->convertRect_toView(age->bounds(), nullptr);
    EXPECT_LE(text.maxX(), circle.minX()) << "the name runs under the orange age circle";
    shoot("fixed-item-report-long-institution");
}

TEST_F(FixedItemReportTest, TheEditorSavesTheThirteenValuesAndTheReadingShowsThem) {
    auto report = head();
    // Two of the thirteen values are filled and stored with the report before it is read. This
    // gives the editor both filled and empty fields, and no fetch is needed.
    auto txt = std::make_shared<PhysicalTxtInfo>();
    txt->setHeight(std::string("165"));
    txt->setRedBloodCount(std::string("4.2"));
    report->setTxtReport(txt);
    PhysicalReportManager::sharedManager().updatePhysicalReportInfo(report);
    auto& s = read(report);
    ASSERT_TRUE(tap(*s.rightBarButton()));
    drain();
    auto* editor = dynamic_cast<VKNTxtEditReportViewController*>(visibleController(window()));
    ASSERT_NE(editor, nullptr);
    advance(ExpandReportHeadView::kPickerDelay);
    drain();
    EXPECT_EQ(editor->titleLbl()->text(), "编辑报告");
    EXPECT_EQ(editor->headerView()->personText(), "王芳");
    EXPECT_EQ(editor->headerView()->typeText(), "体检报告");
    EXPECT_EQ(editor->headerView()->dateText(), "2016-04-15");
    EXPECT_EQ(editor->headerView()->instutationText(), "西湖区社区卫生服务中心");
    ASSERT_EQ(editor->editList().size(), 13u);
    // Field 0 is height and shows the stored 165; field 1, weight, has no value and shows its
    // placeholder instead.
    EXPECT_EQ(editor->editList()[0]->text(), "165");
    EXPECT_EQ(editor->editList()[1]->text(), "");
    EXPECT_EQ(editor->editList()[1]->placeholder(), "点击输入");
    // Signed in: the long blood-pressure names; line 6's unit has the full-width solidus.
    EXPECT_NE(findByText(*editor->excelView(), "血压收缩压"), nullptr);
    EXPECT_NE(findByText(*editor->excelView(), "mmol／L"), nullptr);
    // Thirteen lines of 40 points and another 40 make 560.
    EXPECT_EQ(editor->excelView()->frame().height(), 13 * 40 + 40);
    pf::TextField& glucose = *editor->editList()[12];
    // The last field lies too far down to be tapped, so the form is first scrolled up by 400
    // points.
    dragScroll(*editor->custView(), pf::Point{0, -400});
    ASSERT_TRUE(tap(glucose));
    ASSERT_TRUE(type(glucose, "6.4"));
    pressReturn(glucose);
    auto shot = shoot("fixed-item-editor");

    op.onSoap("OperateReport", saveReply(0, "保存成功"));
    ASSERT_TRUE(tap(*editor->rightBarButton()));
    drain();
    const std::string body = op.requestsFor("OperateReport").back().bodyText();
    EXPECT_EQ(op.sent("OperateReport", "type"), "Update");
    // The update goes out under the report's own number and with its unchanged exam date.
    EXPECT_NE(body.find("<model><TJPH>" + std::string(kReport) + "</TJPH><TJRQ>2016-04-15</TJRQ>"), std::string::npos);
    // A woman's red cell count carries her reference values; empty values are sent empty.
    EXPECT_NE(body.find("<XMMC>红细胞计数</XMMC><JGZ>4.2</JGZ><JLDW>10^12/L</JLDW><CKXX>3.5</CKXX><CKSX>5.5</CKSX>"),
              std::string::npos);
    EXPECT_NE(body.find("<XMMC>体重</XMMC><JGZ></JGZ><JLDW>kg</JLDW><CKXX></CKXX><CKSX></CKSX>"), std::string::npos);
    // The value just typed is sent, which shows that the save reads the fields and not the stored
    // report.
    EXPECT_NE(body.find("<XMMC>空腹血糖</XMMC><JGZ>6.4</JGZ>"), std::string::npos);

    auto* reading = dynamic_cast<VKNTxtReportViewController*>(visibleController(window()));
    ASSERT_NE(reading, nullptr);
    // The reading is a new screen and not the one the editor was opened from.
    EXPECT_NE(reading, &s);
    EXPECT_EQ(reading->titleLbl()->text(), "体检报告");  // the header's kind
    EXPECT_EQ(reading->valueText(12), "6.4");
    // The screen that opened the editor shows the saved report too.
    EXPECT_EQ(s.reportInfo()->txtReport()->fastingBloodGlucose(), "6.4");
    auto rows = HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(kAccount));
    // One row under the old number: the save has neither added a second row nor taken NL-NEW from
    // the reply.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].BGBH(), kReport);
    EXPECT_EQ(rows[0].YLZD4(), "文本报告");
    ASSERT_TRUE(tap(*reading->leftBarButton()));
    drain();
    // Back from the new reading goes straight to the root, past the editor and the first reading.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(FixedItemReportTest, AFailedSaveKeepsTheFormAndStoresNothing) {
    op.onSoap("GetReportDetial", detailReply());
    auto report = head();
    auto& s = read(report);
    // The editor is opened after the values have arrived, so that it starts from a filled report.
    ASSERT_TRUE(waitFor([&] { return !s.valueText(0).empty(); }));
    ASSERT_TRUE(tap(*s.rightBarButton()));
    drain();
    auto* editor = dynamic_cast<VKNTxtEditReportViewController*>(visibleController(window()));
    ASSERT_NE(editor, nullptr);
    // A refusal that brings a message shows that message, even with the unknown status 2. Status 5
    // without a message and the server error both fall back to the network text.
    struct Case {
        std::string reply;
        int status;
        const char* toast;
    } cases[] = {
        {saveReply(-1, "报告已被删除"), 200, "报告已被删除"},
        {saveReply(2, "服务器繁忙"), 200, "服务器繁忙"},  // a status the client does not know
        {soapReply("OperateReport", "<ReturnSuccess>5</ReturnSuccess>"), 200, "网络不给力"},
        {"", 500, "网络不给力"},
    };
    for (const auto& c : cases) {
        op.onSoap("OperateReport", c.reply, c.status);
        // The same editor saves in all the cases, so a failure must leave the form open and its
        // save button working for the next try.
        ASSERT_TRUE(tap(*editor->rightBarButton()));
        drain();
        EXPECT_EQ(lastToast(), c.toast) << c.reply;
        EXPECT_EQ(visibleController(window()), editor);
        // A failed save must not leave a row in the local table.
        EXPECT_TRUE(HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(kAccount)).empty());
    }
}

}  // namespace
