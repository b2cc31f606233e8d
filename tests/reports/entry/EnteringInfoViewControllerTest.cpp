/*
 * Takes the details screen of a typed-in report through validation, saving and what follows a
 * save. Tests build item values with entered(), open the screen with them, pick the member and
 * kind in the header, queue an OperateReport reply and tap the save button. They then compare
 * three results: the XML that was sent, the rows in the report and member stores, and the next
 * screen as recorded by the door fakes. The reply must be queued before the tap, and the stores
 * may be read only after the wait for the request has ended.
 */
#include "reports/entry/EnteringInfoViewController.h"

#include "foundation/ui/VKNCommonUtil.h"
#include "reports/entry/ExpandReportHeadView.h"
#include "tests/reports/entry/EntryTestSupport.h"
#include "tests/support/DoorFakeKit.h"

using namespace pf::test;
using namespace entrytest;

namespace {

// A null bound or kind leaves its key out of the dictionary altogether, which is not the same as
// an empty string; the request is expected to turn the absent key into an empty element.
pf::Value entered(const char* number, const char* name, const char* result, const char* low, const char* high,
                  const char* kind) {
    pf::Dict d{{"FLBH", "02"}, {"XMBH", number}, {"XMMC", name}, {"JLDW", "10^12/L"}, {"JGZ", result}};
    if (low) d.set("CKXX", pf::Value(low));
    if (high) d.set("CKSX", pf::Value(high));
    if (kind) d.set("SJLX", pf::Value(kind));
    return pf::Value(std::move(d));
}

// TJPH is the report number and CYBH the member number the server hands back; tests vary them to
// see which of the two the app adopts.
std::string saveReply(const char* TJPH, const char* CYBH) {
    return soapReply("OperateReport", statusBlock(0, "保存成功") + "<TJPH>" + TJPH + "</TJPH><CYBH>" + CYBH + "</CYBH>");
}

class EnteringInfoViewControllerTest : public EntryTest {
protected:
    // The base SetUp runs first, as it prepares the account and members. The empty detail list is
    // queued here for the whole suite, before a screen is opened.
    void SetUp() override {
        EntryTest::SetUp();
        op.onSoap("GetReportDetial", soapReply("GetReportDetial", statusBlock(0, "成功") + "<modelList></modelList>"));
    }
    // Passing an old report makes the screen an edit; without one it is a new entry. Person and
    // old report may be null.
    EnteringInfoViewController& open(pf::Dict values, std::shared_ptr<PersonInfo> person,
                                     std::shared_ptr<PersonPhysicalReportInfo> old = nullptr) {
        auto screen = std::make_shared<EnteringInfoViewController>();
        // Values, person and old report are set before the screen is shown, so that they are in
        // place when its view is built.
        screen->setDataSource(EnteredItems::fromDict(values));
        screen->setPerson(std::move(person));
        screen->setOldReportInfo(std::move(old));
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        // The header is ready for picking only after its picker delay, so time is moved on by that
        // amount before a test touches it.
        advance(ExpandReportHeadView::kPickerDelay);
        drain();
        // The local shared_ptr ends here; the reference is good only as long as the shown stack
        // holds the screen.
        return *screen;
    }
    pf::Dict someValues() { return pf::Dict{{"202", entered("202", "红细胞计数", "3.9", "4.3", "5.8", "N")}}; }
    bool save() {
        if (!tapButton("保存")) return false;
        // Done when a request exists and no progress display is showing. The visible controller is
        // looked up on each poll because a successful save changes it. The check accepts a request
        // from earlier in the same test, so a test that saves repeatedly has to compare counts
        // itself.
        return waitFor([&] {
            auto hud = hudState(*visibleController(window())->view());
            return !op.requestsFor("OperateReport").empty() && (!hud || !hud->showing);
        });
    }
    // Reads the latest request, so a save must have been sent before this is called.
    std::string body() { return op.requestsFor("OperateReport").back().bodyText(); }
    // Gives null when the account has no report of that number, which the tests use to prove
    // absence.
    std::shared_ptr<PersonPhysicalReportInfo> stored(const std::string& number) {
        return PhysicalReportManager::sharedManager().physicalReportWithReportId(number, std::string(entrytest::kAccount));
    }
    // A stored report NL100 of the second member. The date is kept as raw text, so a caller can
    // pass one that does not parse; type 3 is shown as 化验单 in the header.
    std::shared_ptr<PersonPhysicalReportInfo> oldReport(const char* date) {
        auto r = std::make_shared<PersonPhysicalReportInfo>();
        r->setReportId(std::string("NL100"));
        r->setPerson(daughter);
        r->setPersonId(daughter->personId());
        r->setReportHYBH(std::string(entrytest::kAccount));
        r->setReportType(3);
        r->setPhysicalDate(std::string(date));
        r->setMedicalInstitutions(std::string("杭州市第一人民医院"));
        return r;
    }
};

TEST_F(EnteringInfoViewControllerTest, EachMissingPieceStopsTheSaveWithItsAlert) {
    struct Case {
        const char* alert;
        bool withMember, pickKind, withValues;
        // A new report starts with today's date, so a missing date can only be reached by editing
        // a report whose stored date is unusable, here the text "(null)".
        const char* storedDate;  // editing a report with this date; nothing: a new report
    } cases[] = {
        {"您还没填写体检日期", true, true, true, "(null)"},
        {"您还没选择成员", false, true, true, nullptr},
        {"您还没选择报告类型", true, false, true, nullptr},
        {"您还没填写任何信息呢", true, true, false, nullptr},
    };
    for (const auto& c : cases) {
        auto& s = open(c.withValues ? someValues() : pf::Dict{}, c.withMember ? holder : nullptr,
                       c.storedDate ? oldReport(c.storedDate) : nullptr);
        // The edited report brings its own type, so the picker is used for new reports only. The
        // case that leaves the type out skips it as well.
        if (c.pickKind && !c.storedDate) {
            ASSERT_TRUE(pick(*s.headerView(), ExpandReportHeadView::kTypeTag, "体检报告"));
        }
        ASSERT_TRUE(tapButton("保存"));
        EXPECT_EQ(dialogTitle(), c.alert);
        EXPECT_EQ(dialogMessage(), EnteringInfoViewController::kFillMessage);
        EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"确定"}));
        // The alert is closed before the next case, which opens another screen and looks for its
        // own alert. The request check after it covers the cases run so far.
        ASSERT_TRUE(tapDialogButton("确定"));
        EXPECT_TRUE(op.requestsFor("OperateReport").empty()) << c.alert;
    }
}

TEST_F(EnteringInfoViewControllerTest, ANewReportOfTheHolderTakesTheServersMemberNumberAndOpensItsReading) {
    // The second item has markup characters in its name and no bounds or kind, to exercise
    // escaping and absent keys in one save.
    pf::Dict values = someValues();
    values.set("301", entered("301", "a<b>&c", "阳性", nullptr, nullptr, nullptr));
    auto& s = open(values, holder);
    EXPECT_EQ(s.headerView()->personText(), "王芳");
    EXPECT_EQ(s.headerView()->dateText(), VKNCommonUtil::stringYYMMDDWithDateEx(pf::Date::now()));
    ASSERT_TRUE(pick(*s.headerView(), ExpandReportHeadView::kTypeTag, "体检报告"));
    ASSERT_TRUE(tap(*s.headerView()->instutationField()));
    // The field keeps the characters as typed; escaping belongs to the request alone, as the later
    // checks on the body and the stored row show.
    ASSERT_TRUE(type(*s.headerView()->instutationField(), "市一院<体检>&中心"));
    pressReturn(*s.headerView()->instutationField());
    EXPECT_EQ(s.headerView()->instutationText(), "市一院<体检>&中心");
    auto form = shoot("typed-entry-details");
    op.onSoap("OperateReport", saveReply("NL900001", "1234"));
    ASSERT_TRUE(save());

    EXPECT_EQ(op.sent("OperateReport", "HYBH"), entrytest::kAccount);
    EXPECT_EQ(op.sent("OperateReport", "type"), "Add");
    const std::string sent = body();
    // A new report has an empty TJPH, and the holder goes out under the local number 0 with age
    // 40. The institution's < and & must be escaped, or they would break the XML around them.
    EXPECT_NE(sent.find("<model><TJPH></TJPH><TJRQ>" + VKNCommonUtil::stringYYMMDDWithDateEx(pf::Date::now()) +
                        "</TJRQ><TJYY>市一院&lt;体检&gt;&amp;中心</TJYY><TJNL>40</TJNL><CYBH>0</CYBH><LB>录入</LB>"
                        "<SM></SM><BGLX>体检报告</BGLX></model>"),
              std::string::npos)
        << sent;
    EXPECT_NE(sent.find("<TJ_TJBG_LR_XM><TJPH></TJPH><XMBH>202</XMBH><XMMC>红细胞计数</XMMC><JGZ>3.9</JGZ>"
                        "<JLDW>10^12/L</JLDW><CKXX>4.3</CKXX><CKSX>5.8</CKSX><TS></TS><SJLX>N</SJLX></TJ_TJBG_LR_XM>"),
              std::string::npos);
    // The name arrives as text; the missing bounds and kind are empty elements.
    EXPECT_NE(sent.find("<XMMC>a&lt;b&gt;&amp;c</XMMC><JGZ>阳性</JGZ><JLDW>10^12/L</JLDW><CKXX></CKXX><CKSX></CKSX>"
                        "<TS></TS><SJLX></SJLX>"),
              std::string::npos);

    // The holder's "0" became the server's number before anything was stored.
    EXPECT_EQ(PersonManager::sharedManager().personInfoWithPersonId(std::string("1234"), std::string(entrytest::kAccount))->name(),
              "王芳");
    auto report = stored("NL900001");
    ASSERT_TRUE(report);
    // The reply's 1234 replaces the holder's 0 in the report too, so report and member still refer
    // to each other.
    EXPECT_EQ(report->personId(), "1234");
    // Type 1 stands for the picked 体检报告; the test for the other member gets 3 for 化验单.
    EXPECT_EQ(report->reportType(), 1);
    auto rows = HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(entrytest::kAccount));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].BGBH(), "NL900001");
    EXPECT_EQ(rows[0].YLZD5(), "1234");
    EXPECT_EQ(rows[0].YLZD4(), "体检报告");
    EXPECT_EQ(rows[0].XB(), "女");
    // The store holds the plain text, not the escaped form that was sent.
    EXPECT_EQ(rows[0].TJDW(), "市一院<体检>&中心");

    // The report opens for reading; back leads to the root (no screen popped on the way).
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "reading_doors::openTypedReport");
    // Exactly one opening is expected, and its third argument is the number the server issued, not
    // an empty one from the new entry.
    const auto opened = door_fakes::callsOf("reading_doors::openTypedReport");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].arguments, (std::vector<std::string>{"?", entrytest::kAccount, "NL900001", "?", "false"}));
    const auto institutions = door_fakes::callsOf("family_doors::addInstitutionToPickList");
    ASSERT_EQ(institutions.size(), 1u);
    EXPECT_EQ(institutions[0].arguments, std::vector<std::string>{"市一院<体检>&中心"});
}

TEST_F(EnteringInfoViewControllerTest, AnotherMembersReportLeavesTheHolderAlone) {
    auto& s = open(someValues(), holder);
    ASSERT_TRUE(pick(*s.headerView(), ExpandReportHeadView::kPersonTag, "李小雨"));
    ASSERT_TRUE(pick(*s.headerView(), ExpandReportHeadView::kTypeTag, "化验单"));
    EXPECT_TRUE(s.headerView()->isChanged());
    // The reply again offers 1234, but this time the report belongs to a member who already has
    // the number 2001.
    op.onSoap("OperateReport", saveReply("NL900002", "1234"));
    ASSERT_TRUE(save());
    EXPECT_EQ(op.sent("OperateReport", "CYBH"), "2001");
    EXPECT_EQ(op.sent("OperateReport", "TJNL"), "12");
    // The holder can still be found under 0, so the number in the reply is adopted only when the
    // holder's own report is saved.
    EXPECT_EQ(PersonManager::sharedManager().personInfoWithPersonId(std::string("0"), std::string(entrytest::kAccount))->name(),
              "王芳");
    auto report = stored("NL900002");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->reportType(), 3);
    EXPECT_EQ(report->personId(), "2001");
}

TEST_F(EnteringInfoViewControllerTest, AnEditReplacesTheReportRowAndKeepsItsNumber) {
    // Seeds the row that the edit must replace, with an old SCSJ so that a rewritten row can be
    // told from an untouched one.
    HRInfo before;
    before.setHYBH(std::string(entrytest::kAccount));
    before.setBGBH(std::string("NL100"));
    before.setYLZD4(std::string("化验单"));
    before.setSCSJ(std::string("2020-01-01 00:00:00"));
    HandleHRSQL::HRSQLUpateWithHRInfo(before);
    // No person is passed; the member shown in the header comes from the old report. Its time of
    // day is dropped, so "2026-11-20 09:30:00" reads 2026-11-20.
    auto& s = open(someValues(), nullptr, oldReport("2026-11-20 09:30:00"));
    EXPECT_EQ(s.headerView()->dateText(), "2026-11-20");
    EXPECT_EQ(s.headerView()->typeText(), "化验单");
    EXPECT_EQ(s.headerView()->personText(), "李小雨");
    EXPECT_EQ(s.headerView()->instutationText(), "杭州市第一人民医院");
    // An edit must keep NL100 even when the server answers with another number.
    op.onSoap("OperateReport", saveReply("NL-IGNORED", "2001"));
    ASSERT_TRUE(save());
    EXPECT_EQ(op.sent("OperateReport", "type"), "Update");
    EXPECT_NE(body().find("<model><TJPH>NL100</TJPH>"), std::string::npos);
    // The number is repeated inside the item element, where a new report leaves it empty.
    EXPECT_NE(body().find("<TJ_TJBG_LR_XM><TJPH>NL100</TJPH>"), std::string::npos);
    auto rows = HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(entrytest::kAccount));
    // One row under NL100 with a changed SCSJ means the old row was replaced, not joined by a
    // second.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].BGBH(), "NL100");
    EXPECT_NE(rows[0].SCSJ(), "2020-01-01 00:00:00");
    EXPECT_EQ(rows[0].TJRQ(), "2026-11-20");
    ASSERT_TRUE(stored("NL100"));
    EXPECT_FALSE(stored("NL-IGNORED"));
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "reading_doors::openTypedReport");
    ASSERT_EQ(door_fakes::callsOf("reading_doors::openTypedReport").size(), 1u);
    EXPECT_EQ(door_fakes::callsOf("reading_doors::openTypedReport")[0].arguments.at(2), "NL100");
}

TEST_F(EnteringInfoViewControllerTest, AFailedSaveStoresNothingAndMayBeRepeated) {
    struct Case {
        std::string reply;
        int status;
        const char* toast;
    } cases[] = {
        {soapReply("OperateReport", statusBlock(3, "报告日期有误")), 200, "报告日期有误"},
        // A refusal without a message of its own is still told.
        {soapReply("OperateReport", "<Status><ReturnSuccess>2</ReturnSuccess></Status>"), 200, "网络不给力"},
        {soapReply("OperateReport", statusBlock(2, "")), 200, "网络不给力"},
        {"", 500, "网络不给力"},
    };
    for (const auto& c : cases) {
        auto& s = open(someValues(), holder);
        ASSERT_TRUE(pick(*s.headerView(), ExpandReportHeadView::kTypeTag, "体检报告"));
        op.onSoap("OperateReport", c.reply, c.status);
        // Requests pile up over the loop, so the count before the tap is what tells this case's
        // request from those of earlier cases.
        const auto before = op.requestsFor("OperateReport").size();
        ASSERT_TRUE(tapButton("保存"));
        ASSERT_TRUE(waitFor([&] { return op.requestsFor("OperateReport").size() > before && lastToast() == c.toast; }));
        // The same screen stays in front after a failure, so the member can tap save again without
        // retyping.
        EXPECT_EQ(visibleController(window()), &s);
        EXPECT_TRUE(HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(entrytest::kAccount)).empty());
        // The holder keeps the number 0: a failed save must not touch the member store either.
        EXPECT_EQ(PersonManager::sharedManager().personInfoWithPersonId(std::string("0"), std::string(entrytest::kAccount))->name(),
                  "王芳");
    }
}

}  // namespace
