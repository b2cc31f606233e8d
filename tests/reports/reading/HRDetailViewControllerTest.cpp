/*
 * Exercises the page of a hospital's report: download and cache, swiping between departments, the
 * print code, and the ways to other screens. The fixture's row identifies the report for both the
 * request and the cache, and open() pushes a page for whatever the row holds at that moment. Tests
 * about anything but loading store kHospitalReport in the cache first, so the page is filled
 * without a request. Screens outside the reading are replaced by recording doors, whose names and
 * arguments are checked in place of real pages. Counts, item ids and names all come from
 * kHospitalReport.
 */
#include "reports/reading/HRDetailViewController.h"

#include "foundation/HashObject.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"
#include "records/HandleHRSQL.h"
#include "reports/reading/ExamItemRowView.h"
#include "reports/reading/NewJiBingViewController.h"
#include "reports/reading/ReportDetailLoads.h"
#include "screens/HelpWebViewController.h"
#include "tests/reports/reading/ReadingFixtures.h"
#include "tests/reports/reading/ReadingScreensFixture.h"
#include "tests/reports/reading/ReadingTestSupport.h"
#include "tests/support/DoorFakeKit.h"

using namespace pf::test;
using namespace readingtest;

namespace {

class HRDetailViewControllerTest : public HospitalReportTest {};

TEST_F(HRDetailViewControllerTest, AReportIsDownloadedCachedAndReadPageByPage) {
    server.answer("/Report/GetPhysicalInfo", 200, "application/json", kHospitalReport);
    auto& screen = open();
    ASSERT_TRUE(waitForText("共14项，异常7项"));
    const auto r = *server.lastRequest();
    EXPECT_EQ(r.method, "POST");
    const auto form = r.formItems();
    ASSERT_EQ(form.size(), 4u);
    EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"user.OrganID", "1001"}));
    EXPECT_EQ(form[1], (std::pair<std::string, std::string>{"user.PublishID", "TJ20261120001"}));
    // The third field hashes three texts joined without separators: the row's BGBH, its CXMM and
    // the verify code. TJ20261120001 and 886521 therefore appear here as one string.
    EXPECT_EQ(form[2].second, HashObject::returnMD5Hash(std::string("TJ20261120001886521") + "8361,YHNL,IOS,V3.7"));
    ASSERT_TRUE(cached().has_value());
    // Both sides are parsed before comparing, so a difference in spacing alone would not fail the
    // test.
    EXPECT_EQ(pf::Json::parse(*cached()), pf::Json::parse(kHospitalReport));

    // The summary lists the abnormal items of all departments, in report order.
    EXPECT_EQ(rowNames(*screen.view()).size(), 14u + 7u);
    drain();
    shoot("hospital-report-summary");

    // Page 0 is the summary, followed by one page for each of the four departments.
    EXPECT_EQ(screen.numberOfPages(), 5);
    // A finger swipes the summary sideways (over its vertical column) to the next page.
    drag(window(), {260, 400}, {40, 405}, 6);
    advance(1);
    EXPECT_EQ(screen.currentPage(), 1);
    EXPECT_NE(findByText(window(), "一般检查"), nullptr);  // the bar follows the page
    shoot("hospital-report-department");

    // The first time, a guide over this page points at the department button; a tap
    // anywhere on it takes it away.
    auto* guide = findByClass(window(), "IntroduceView");
    ASSERT_NE(guide, nullptr);
    EXPECT_NE(findByText(window(), "点击科室按钮"), nullptr);
    shoot("hospital-report-guide");
    ASSERT_TRUE(tap(*guide));
    EXPECT_EQ(findByClass(window(), "IntroduceView"), nullptr);

    // The department button lists the departments; one tap jumps there.
    auto* button = findByText(window(), "科室");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(tap(*button));
    // The search asks for a button with this title, so a label showing the same department name
    // cannot be picked by mistake.
    auto* entry = findView(window(), [](const pf::View& v) {
        auto* b = dynamic_cast<const pf::Button*>(&v);
        return b && b->currentTitle() == "尿常规";
    });
    ASSERT_NE(entry, nullptr);
    shoot("hospital-report-departments");
    ASSERT_TRUE(tap(*entry));
    advance(1);
    // 尿常规 is the third department, and with the summary at 0 its page index is 3 as well.
    EXPECT_EQ(screen.currentPage(), 3);

    // The guide is shown once per installation.
    open();
    EXPECT_EQ(findByClass(window(), "IntroduceView"), nullptr);
}

TEST_F(HRDetailViewControllerTest, ACachedDetailIsShownWithoutARequestAndAFailedDownloadKeepsTheCache) {
    // Fills the cache under the same three keys the page looks up, so the open below finds the
    // detail.
    HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(kHospitalReport, row.YYBH(), row.BGBH(), row.HYBH());
    open();
    EXPECT_NE(findByText(window(), "共14项，异常7项"), nullptr);
    EXPECT_EQ(server.requestCount(), 0u);

    // Another report of the row whose cache is empty: the download fails.
    row.setBGBH(std::string("TJ20250101002"));
    HandleHRSQL::HRSQLUpateWithHRInfo(row);
    server.answer("/Report/GetPhysicalInfo", 503, "text/plain", "busy");
    open();
    ASSERT_TRUE(waitForText("重新加载"));
    EXPECT_NE(std::find(toastTexts().begin(), toastTexts().end(), "网络不给力"), toastTexts().end());
    // The loader's own isEmptyCache judges the stored value, so the test does not tie itself to
    // one form of an empty cache.
    EXPECT_TRUE(ReportDetailLoads::isEmptyCache(cached()));
    shoot("hospital-report-failed");

    // This time the transport succeeds with status 200 and the body refuses. The toast must carry
    // the server's words instead of the network text, and a refusal must not be stored as if it
    // were a detail.
    server.answer("/Report/GetPhysicalInfo", 200, "application/json", R"({"success":false,"error":"报告查询密码错误"})");
    ASSERT_TRUE(tap(*findByText(window(), "重新加载")));
    ASSERT_TRUE(waitFor([&] { drain(); return !visibleToastTexts().empty() && visibleToastTexts().back() == "报告查询密码错误"; }));
    EXPECT_TRUE(ReportDetailLoads::isEmptyCache(cached()));
}

TEST_F(HRDetailViewControllerTest, ADetailTooLargeOrWithAdviceTooDeepIsAFailureAndNothingIsCached) {
    std::string deepAdvice = kHospitalReport;
    const std::string advice = "<p>低盐低脂饮食";
    // Only the opening of the advice is exchanged for 300 unclosed elements; the rest of the reply
    // stays valid JSON. The searched text must occur in kHospitalReport, since replace() throws
    // when find() returns npos.
    deepAdvice.replace(deepAdvice.find(advice), advice.size(), nestedHtml(300) + "低盐");
    // The first limit is one below the size of the reply, the smallest excess there can be. The
    // second limit is far above its reply, so only the nesting can make that case fail. The two
    // failures also differ in their toast.
    struct Case {
        const char* name;
        std::string reply;
        std::string limit;
        const char* toast;
    } cases[] = {
        {"larger than a detail may be", kHospitalReport, std::to_string(kHospitalReport.size() - 1), "网络不给力"},
        {"advice nested too deep", deepAdvice, "4194304", "报告获取失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The configuration is shared, so each case sets its own limit and does not inherit the
        // one before.
        Configuration::shared().set(ConfigKey::kReplyLimitReportDetail, c.limit);
        server.answer("/Report/GetPhysicalInfo", 200, "application/json", c.reply);
        open();
        ASSERT_TRUE(waitForText("重新加载"));
        EXPECT_NE(std::find(toastTexts().begin(), toastTexts().end(), c.toast), toastTexts().end());
        EXPECT_TRUE(ReportDetailLoads::isEmptyCache(cached()));
        // A reader that gives up on the nesting must not fall back to showing the advice as raw
        // text with its tags.
        EXPECT_EQ(findView(window(), [](const pf::View& v) {
                      auto* l = dynamic_cast<const pf::Label*>(&v);
                      return l && pf::Text::contains(l->text(), "<div>");
                  }),
                  nullptr);
    }
}

TEST_F(HRDetailViewControllerTest, AnItemOpensItsInterpretationWithTheReportsValues) {
    HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(kHospitalReport, row.YYBH(), row.BGBH(), row.HYBH());
    open();
    auto rows = findAllByClass(window(), "ExamItemRowView");
    // 总胆固醇 is abnormal and so has two rows, one in the summary and one in its department; the
    // first one found is tapped.
    auto it = std::find_if(rows.begin(), rows.end(), [](pf::View* v) {
        return static_cast<ExamItemRowView*>(v)->row().name == "总胆固醇";
    });
    ASSERT_NE(it, rows.end());
    ASSERT_TRUE(tap(**it));
    drain();
    auto* page = dynamic_cast<NewJiBingViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentTitle(), "总胆固醇");
    EXPECT_EQ(page->currentItmeId(), "2031");
    EXPECT_EQ(page->OrganID(), "1001");
    EXPECT_EQ(page->PublishID(), "TJ20261120001");
    // The hash is nested: the verify code is hashed first, the organisation number is put in
    // front, and the result is hashed again.
    EXPECT_EQ(page->EncryptPwd(), HashObject::returnMD5Hash("1001" + HashObject::returnMD5Hash("8361,YHNL,IOS,V3.7")));
    EXPECT_EQ(page->VerifyCode(), "8361,YHNL,IOS,V3.7");
}

TEST_F(HRDetailViewControllerTest, ThePrintCodeCountsDownAndExpires) {
    // With the detail cached, opening sends no request, so the last request seen below is the one
    // for the print code.
    HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(kHospitalReport, row.YYBH(), row.BGBH(), row.HYBH());
    server.answer("/ApiGene/Report/GetQueryCode", 200, "application/json",
                  R"({"success":true,"data":{"CXM":"583920","YXSC":120}})");
    auto& screen = open();
    ASSERT_TRUE(tap(*screen.rightBarButton()));
    ASSERT_TRUE(waitForText("583920\n请凭此码到医院自助机打印报告，02:00后失效"));
    const auto r = *server.lastRequest();
    EXPECT_EQ(r.queryItem("OrganID"), "1001");
    EXPECT_EQ(r.queryItem("PublishID"), "TJ20261120001");
    EXPECT_EQ(r.queryItem("VerifyCode"), "8361,YHNL,IOS,V3.7");
    // YXSC is 120 and shows as 02:00; after 61 seconds 59 are left, shown as 00:59.
    advance(61);
    EXPECT_NE(findByText(window(), "583920\n请凭此码到医院自助机打印报告，00:59后失效"), nullptr);
    shoot("hospital-report-print-code");
    // In total 121 seconds have passed, one more than the code lasts, so the code gives way to the
    // expiry text.
    advance(60);
    EXPECT_NE(findByText(window(), "打印码已过期，请点击右上角“打印码”重新获取。"), nullptr);
}

TEST_F(HRDetailViewControllerTest, ConclusionLinksOpenTheAbnormalityAndTheButtonsOpenDietAndDoctors) {
    HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(kHospitalReport, row.YYBH(), row.BGBH(), row.HYBH());
    open();
    drain();
    auto* web = findFirst<pf::WebView>(window());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->loads().size(), 2u);  // its own two: the placeholder and the conclusion
    EXPECT_NE(web->pageHTML().find("血压偏高"), std::string::npos);

    // The result false means that the web view itself does not load the link. For this scheme the
    // page opens nothing either, so the report stays on top of the stack.
    EXPECT_FALSE(web->simulateLinkTap("yhnl://pay?order=1"));  // not followed, nothing opens
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "HRDetailViewController");
    // Also kept from loading in the web view, but here the page opens the abnormality screen with
    // the full address.
    EXPECT_FALSE(web->simulateLinkTap("http://api.example/api/Sick/SickDetail?YYBH=85&JBBH=7055"));
    drain();
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "encyclopedia_doors::openAbnormality");
    const auto abnormality = door_fakes::callsOf("encyclopedia_doors::openAbnormality");
    ASSERT_EQ(abnormality.size(), 1u);
    EXPECT_EQ(abnormality[0].arguments,
              (std::vector<std::string>{"?", "http://api.example/api/Sick/SickDetail?YYBH=85&JBBH=7055"}))
        << "the page's own title";
    // The conclusion's own links are still in the web view's HTML, so the tap did not replace the
    // report by the linked page.
    EXPECT_EQ(web->pageHTML().find("SickDetail") != std::string::npos, true);  // the report stays as it was
    ASSERT_TRUE(goBack(window()));

    ASSERT_TRUE(tapSummaryButton("从饮食开始改善"));
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "diet_doors::openDietHome");
    ASSERT_EQ(door_fakes::callsOf("diet_doors::openDietHome").size(), 1u);
    EXPECT_EQ(door_fakes::callsOf("diet_doors::openDietHome")[0].arguments.size(), 1u) << "on its first page";
    ASSERT_TRUE(goBack(window()));
    // No scrolling here: tapSummaryButton has already left the summary at its end, where the
    // buttons are.
    ASSERT_TRUE(tap(*findByText(window(), "找医生")));
    drain();
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "consultation_doors::openDoctorList");
    ASSERT_EQ(door_fakes::callsOf("consultation_doors::openDoctorList").size(), 1u);
    // The doctor asked for is the ZJYS of the report, after 全科, and the hospital is the row's
    // 1001.
    EXPECT_EQ(door_fakes::callsOf("consultation_doors::openDoctorList")[0].arguments,
              (std::vector<std::string>{"?", "[全科, 李明]", "1001"}));
    ASSERT_TRUE(goBack(window()));
    ASSERT_TRUE(tap(*findByText(window(), "医院主页")));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "HelpWebViewController");
    EXPECT_EQ(webViewURL(window()), "http://hospital.example/home");
    // The home page comes from the report's YYWZ and must be requested with the desktop user
    // agent.
    EXPECT_EQ(visibleWebView(window())->userAgent(), HelpWebViewController::kDesktopUserAgent);
}

TEST_F(HRDetailViewControllerTest, AReportArrivingAfterThePageClosedIsDropped) {
    server.answer("/Report/GetPhysicalInfo", 200, "application/json", kHospitalReport, {}, 0.3);
    // The reply takes 0.3 seconds, which leaves time to close the page first. A weak pointer lets
    // the check see whether the page is really released.
    std::weak_ptr<pf::ViewController> screen = open().weak_from_this();
    EXPECT_TRUE(closingDropsTheLateReply(screen));
}

}  // namespace
