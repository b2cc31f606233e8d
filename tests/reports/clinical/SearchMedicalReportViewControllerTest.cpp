/*
 * Drives the screens that fetch medical records, prescriptions and gene reports by query account
 * and password, from the filled form to the stored rows. A test queues a canned SOAP reply, opens
 * a screen, lets search() fill the form and tap the button, then polls with waitFor and drain
 * until the expected toast is up. Only after that does it read the stored rows and the request
 * that was sent. The reply has to be queued before the tap, and toasts are reset between table
 * cases because the assertions look at the last toast or at the whole list.
 */
#include "reports/clinical/SearchMedicalReportViewController.h"

#include <functional>

#include "foundation/MyMD5.h"
#include "reports/clinical/SearchGeneReportViewController.h"
#include "reports/clinical/SearchPrescriptReportViewController.h"
#include "tests/reports/clinical/ClinicalTestSupport.h"

namespace {

using namespace clinicaltest;

// Only the prescription number varies; it goes into the XML unescaped, so it must not contain
// markup characters.
std::string prescription(const std::string& cfbh) {
    return "<DA_CF_CFXX><HYBH>X</HYBH><YYBH>H0571</YYBH><CFBH>" + cfbh +
           "</CFBH><YYMC>浙江省人民医院</YYMC><CFRQ>2016-02-01 10:20:00</CFRQ><YS>赵医生</YS><CXMM></CXMM>"
           "<KB>呼吸内科门诊</KB><XM>张伟</XM><XB>男</XB><NL>35</NL><ZD>急性支气管炎</ZD><SCSJ>2016-02-01</SCSJ>"
           "<BGZSF>N</BGZSF><JZBH>JZ55120</JZBH><CYBH>1001</CYBH></DA_CF_CFXX>";
}

// Two calls with different numbers give two distinct reports, which is what lets the gene case
// expect two rows.
std::string geneReport(const std::string& bgbh) {
    return "<RepInfo><HYBH>X</HYBH><YYBH>625</YYBH><BGBH>" + bgbh +
           "</BGBH><YYMC>国家人类基因组南方研究中心</YYMC><TJRQ>2016-03-18</TJRQ><XM>张伟</XM><XB>男</XB>"
           "<BGZSF>N</BGZSF><CYBH>1001</CYBH></RepInfo>";
}

// Adds the account-and-password form to FinderTest, so that one helper serves the three screens.
class AccountFindTest : public FinderTest {
protected:
    // Fills the form (the hospital too, where the screen lets the member choose it) and taps 下一步.
    void search(SearchReportViewController& screen, bool chooses, const std::string& password = "pw 1") {
        // Skipped for the gene screen, whose hospital button is disabled and whose institution is
        // already filled in.
        if (chooses) chooseHospital(kHospital, "浙江省人民医院");
        typeIn(*screen.userName(), kQueryAccount);
        typeIn(*screen.passWord(), password);
        // A failed ASSERT leaves only this helper, not the calling test; the caller then fails
        // later, at its own wait for a toast.
        ASSERT_TRUE(pf::driver::tap(*screen.nextButton()));
    }
};

TEST_F(AccountFindTest, FoundReportsAreStoredUnderTheAccountAndTheScreenReturnsToTheRoot) {
    const struct Case {
        const char* name;
        // A factory rather than a ready screen, so that a screen is built only when its case runs,
        // after the toasts were reset and the reply was queued.
        std::function<std::shared_ptr<SearchReportViewController>()> make;
        bool chooses;
        const char* method;
        std::string reply;
        // Rows expected in the store, which is not always the number of items in the reply: two
        // records give 1 row, two gene reports give 2.
        std::size_t rows;
        const char* kind;
        double toastSeconds;
        // The password element and what it carries of the typed "pw 1".
        const char* passwordElement;
        std::string password;
    } cases[] = {
        {"records", [] { return std::make_shared<SearchMedicalReportViewController>(); }, true, "QueryDZBLByPWD",
         recordsReply(record("JZ1", 1454299200, "2016-02-01", "门诊病历", "咳嗽") +
                      record("JZ2", 1442203200, "2015-09-14", "复诊病历", "头痛")),
         1, "电子病历", 2, "CXMM", MyMD5::md5for32("pw 1")},
        {"prescriptions", [] { return std::make_shared<SearchPrescriptReportViewController>(); }, true,
         "GetCFListByCXZH",
         pf::test::soapReply("GetCFListByCXZH", pf::test::statusBlock(0, "成功") + "<CFXXList>" +
                                                    prescription("CF1") + "</CFXXList>"),
         1, "门诊处方", 3, "CXMM", MyMD5::md5for32("pw 1")},
        {"gene reports", [] { return std::make_shared<SearchGeneReportViewController>(); }, false, "QueryRepByPWD",
         pf::test::soapReply("QueryRepByPWD", pf::test::statusBlock(0, "成功") + "<RepList>" + geneReport("GR1") +
                                                  geneReport("GR2") + "</RepList>"),
         2, "基因报告", 2, "Param3", "pw 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of the previous case would otherwise be counted in this one, since the store is
        // shared by the whole loop.
        for (const HRInfo& row : rows()) HReportSql3::hReportSaveSql3().deleteReportWithBGBH(row.BGBH(), kAccount);
        pf::Toast::resetForTesting();
        op.onSoap(c.method, c.reply);
        auto screen = c.make();
        open(screen);
        search(*screen, c.chooses);
        // The callback drains pending work on each poll; the toast is the sign that the reply was
        // handled, so the rows may be read from here on.
        ASSERT_TRUE(waitFor([&] { drain(); return lastToast() == "添加成功"; }));
        EXPECT_EQ(toasts().back().second, c.toastSeconds);
        const auto stored = rows();
        ASSERT_EQ(stored.size(), c.rows);  // the two records share one query account
        for (const HRInfo& row : stored) EXPECT_EQ(row.YLZD4(), std::optional<std::string>(c.kind));
        // Records and prescriptions send the MD5 text of the password in CXMM, while the gene
        // query sends "pw 1" as typed in Param3.
        EXPECT_EQ(paramOf(op.requestsFor(c.method).back(), c.method).text(c.passwordElement),
                  std::optional<std::string>(c.password));
        // Brackets the delayed return: 1.9 s after the toast the screen is still there, at 2.1 s
        // it is gone. The 3 s toast of the prescriptions case does not lengthen that delay.
        advance(1.9);
        drain();
        EXPECT_FALSE(atRoot());
        advance(0.2);
        drain();
        EXPECT_TRUE(atRoot());
    }
}

TEST_F(AccountFindTest, TheGeneInstitutionIsFixedAndSentAs625) {
    auto& screen = open(std::make_shared<SearchGeneReportViewController>());
    EXPECT_EQ(screen.selectHospTextField()->text(), "国家人类基因组南方研究中心");
    EXPECT_FALSE(screen.selectHospBtn()->isUserInteractionEnabled());
    shoot("clinical-find-gene-by-account");
    // Tapping with an empty form must stop at the account prompt before a query is attempted.
    ASSERT_TRUE(pf::driver::tap(*screen.nextButton()));
    drain();
    EXPECT_EQ(lastToast(), "请输入账号");
    // A success status with an empty list still counts as nothing found, so the failure toast is
    // expected although the server reported no error.
    op.onSoap("QueryRepByPWD", pf::test::soapReply("QueryRepByPWD", pf::test::statusBlock(0, "成功") + "<RepList/>"));
    search(screen, false);
    ASSERT_TRUE(waitFor([&] { drain(); return pf::Text::contains(lastToast(), "未能添加基因报告"); }));
    // The fixed institution shows its name on screen but travels as the code 625 in Param1.
    EXPECT_EQ(paramOf(op.requestsFor("QueryRepByPWD").back(), "QueryRepByPWD").text("Param1"),
              std::optional<std::string>("625"));
    EXPECT_TRUE(rows().empty());
}

TEST_F(AccountFindTest, RefusalsEmptyListsAndLostRepliesAreToldAndStoreNothing) {
    const struct Case {
        const char* name;
        bool records;  // the records screen, else the prescriptions screen
        const char* method;
        std::string reply;
        int status;
        // Toasts in the order shown, with their seconds. A refused records query tells two, the
        // server's message and then the general hint; a refused prescriptions query tells the
        // server's message alone.
        std::vector<std::pair<std::string, double>> told;
    } cases[] = {
        {"records refused", true, "QueryDZBLByPWD",
         pf::test::soapReply("QueryDZBLByPWD", pf::test::statusBlock(2, "账号已停用")), 200,
         {{"账号已停用", 2}, {"未能添加电子病历,请检查姓名是否输入正确", 2}}},
        {"records lost", true, "QueryDZBLByPWD", "", 500, {{"网络不给力", 3}}},
        {"prescriptions none", false, "GetCFListByCXZH",
         pf::test::soapReply("GetCFListByCXZH", pf::test::statusBlock(0, "成功") + "<CFXXList/>"), 200,
         {{"未能添加处方,请检查账号密码是否输入正确", 2}}},
        {"prescriptions refused", false, "GetCFListByCXZH",
         pf::test::soapReply("GetCFListByCXZH", pf::test::statusBlock(3, "密码错误") + "<CFXXList>" +
                                                    prescription("CF9") + "</CFXXList>"),
         200, {{"密码错误", 2}}},
        {"prescriptions lost", false, "GetCFListByCXZH", "", 500, {{"网络不给力", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Toast::resetForTesting();
        // The lost cases pair an empty body with status 500, so there is no server message to
        // show.
        op.onSoap(c.method, c.reply, c.status);
        std::shared_ptr<SearchReportViewController> screen;
        if (c.records) screen = std::make_shared<SearchMedicalReportViewController>();
        else screen = std::make_shared<SearchPrescriptReportViewController>();
        open(screen);
        search(*screen, true);
        // Waits for the number of toasts first, then compares texts and durations, so a wrong text
        // shows up as a readable difference instead of a timeout.
        ASSERT_TRUE(waitFor([&] { drain(); return toasts().size() == c.told.size(); }));
        EXPECT_EQ(toasts(), c.told);
        // Also holds for the refused prescriptions reply, which carries CF9 in its list: a
        // non-zero status outweighs the items that come with it.
        EXPECT_TRUE(rows().empty());
        // 3 s is well past the 2 s return of a successful search, so still being off the root
        // shows that no return was scheduled.
        advance(3);
        drain();
        EXPECT_FALSE(atRoot());
    }
}

}  // namespace
