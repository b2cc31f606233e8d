/*
 * Drives the two lab sheet find screens, one searching by name and one by account and password,
 * against canned SOAP replies. A test registers its reply first, opens a screen over a root, fills
 * the fields and taps the button, then drains inside waitFor until a sheet opens or the expected
 * toasts are there. It then checks the request sent, the toasts, the rows stored under the
 * signed-in account and the sheet on top of the stack. Replies are built from single records, so a
 * test decides which sheets come back and which of them changed.
 */
#include "reports/clinical/ChemicalCheckNameViewController.h"

#include <algorithm>

#include "foundation/MyMD5.h"
#include "reports/clinical/ChemicalReportViewController.h"
#include "reports/clinical/SearchChemicalReportViewController.h"
#include "tests/reports/clinical/ClinicalTestSupport.h"

namespace {

using namespace clinicaltest;

// HYBH is deliberately not the signed-in account. rows() selects by kAccount, so a row filed under
// the record's own HYBH would not be counted. The number also shapes CXMM: JY1 gives QJY1.
std::string sheet(const std::string& jyh, const std::string& scsj = "2016-03-18 15:20:00") {
    return "<JYDInfo><HYBH>SOMEONE</HYBH><YYBH>H0571</YYBH><JYH>" + jyh +
           "</JYH><YYMC>浙江省人民医院</YYMC><JYSJ>2016-03-18</JYSJ><JYYS>陈检验师</JYYS><CXMM>Q" + jyh +
           "</CXMM><SJKS>内分泌科</SJKS><XM>张伟</XM><XB>男</XB><NL>35</NL><SCSJ>" + scsj +
           "</SCSJ><BGZSF>N</BGZSF><JYDH>D1</JYDH><CYBH>1001</CYBH></JYDInfo>";
}

// Status 0 is the success case and 1 the refusal. Empty sheets still leave an empty ModelList
// element, which differs from a reply without the element.
std::string found(const std::string& method, const std::string& sheets, int status = 0,
                  const std::string& message = "查询成功") {
    return pf::test::soapReply(method, pf::test::statusBlock(status, message) + "<ModelList>" + sheets + "</ModelList>");
}

class LabSheetFindTest : public FinderTest {
protected:
    void SetUp() override {
        FinderTest::SetUp();
        // The sheet opened after a find asks for its detail; it answers nothing worth showing.
        op.onSoap("QueryJYDDetail", pf::test::soapReply("QueryJYDDetail", pf::test::statusBlock(1, "无")));
    }
    // Null while another kind of screen is on top, which makes it usable as a wait condition. The
    // stack exists only after open(), so call that first; the stack keeps ownership of the screen.
    ChemicalReportViewController* openedSheet() {
        return dynamic_cast<ChemicalReportViewController*>(stack->topViewController().get());
    }
};

// Each tap meets one more filled field, so the account screen complains in turn of hospital,
// account and password. Toasts are not reset between the screens, so the name screen's complaint
// comes fourth.
TEST_F(LabSheetFindTest, MissingInputIsAskedForInOrderAndNothingIsSent) {
    auto& byAccount = open(std::make_shared<SearchChemicalReportViewController>());
    ASSERT_TRUE(pf::driver::tap(*byAccount.nextButton()));
    chooseHospital("H0571", "浙江省人民医院");
    ASSERT_TRUE(pf::driver::tap(*byAccount.nextButton()));
    typeIn(*byAccount.userName(), "JY778812");
    ASSERT_TRUE(pf::driver::tap(*byAccount.nextButton()));

    auto& byName = open(std::make_shared<ChemicalCheckNameViewController>());
    EXPECT_EQ(byName.nameTextField()->obTextField()->placeholder(), "请输入在医院登记的姓名");
    EXPECT_EQ(byName.desLable()->text(), "请输入在医院登记的姓名");
    ASSERT_TRUE(pf::driver::tap(*byName.nextBtn()));
    drain();
    EXPECT_EQ(toasts(), (std::vector<std::pair<std::string, double>>{
                            {"请选择医院", 2}, {"请输入账号", 2}, {"请输入密码", 2}, {"请输入姓名", 2}}));
    EXPECT_TRUE(op.requests().empty());
}

TEST_F(LabSheetFindTest, ByNameSendsTheNameAsTypedWithTheAccountsMobileAndOpensTheOnlySheet) {
    op.onSoap("QueryJYDByMobile", found("QueryJYDByMobile", sheet("JY0001923")));
    // Set to true beforehand, so that reading false at the end proves the find cleared it.
    pf::UserDefaults::standard().setBool(true, "RELATE_REPORT_IDENTIFY");
    auto& screen = open(std::make_shared<ChemicalCheckNameViewController>());
    typeIn(*screen.nameTextField(), " 张伟 ");
    shoot("clinical-find-lab-sheet-by-name");
    ASSERT_TRUE(pf::driver::tap(*screen.nextBtn()));
    ASSERT_TRUE(waitFor([&] { drain(); return openedSheet() != nullptr; }));

    const pf::Value param = paramOf(op.requestsFor("QueryJYDByMobile").back(), "QueryJYDByMobile");
    EXPECT_EQ(param.text("HYBH"), std::optional<std::string>(kAccount));
    EXPECT_EQ(param.text("Param1"), std::optional<std::string>(kMobile));
    // Compared in the raw body, so the blanks around the name are checked as sent, with no parsing
    // in between.
    EXPECT_TRUE(pf::Text::contains(op.requestsFor("QueryJYDByMobile").back().bodyText(), "<Param2> 张伟 </Param2>"));
    EXPECT_EQ(param.text("Param3").value_or(""), "");
    // The find screen's word; the opened sheet's own refusal ("无") is told after it.
    const auto toasts = pf::driver::toastTexts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "查询成功"), toasts.end());
    EXPECT_FALSE(pf::UserDefaults::standard().boolForKey("RELATE_REPORT_IDENTIFY"));

    // One element is a list of one: one row under the account, kind 检验单, and its sheet opened.
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].BGBH(), std::optional<std::string>("JY0001923"));
    EXPECT_EQ(stored[0].YLZD4(), std::optional<std::string>("检验单"));
    EXPECT_EQ(openedSheet()->HYBH(), kAccount);
    EXPECT_EQ(openedSheet()->YYBH(), "H0571");
    EXPECT_EQ(openedSheet()->JYDH(), "JY0001923");
    EXPECT_EQ(openedSheet()->CXMM(), "QJY0001923");
    // Root, find screen and sheet make three.
    EXPECT_EQ(stack->viewControllers().size(), 3u);  // the find screen stays below
}

TEST_F(LabSheetFindTest, ByAccountStoresEverySheetAndAFoundAgainSheetKeepsItsDetailOnlyWhenUnchanged) {
    auto& screen = open(std::make_shared<SearchChemicalReportViewController>());
    chooseHospital("H0571", "浙江省人民医院");
    typeIn(*screen.userName(), "JY778812");
    typeIn(*screen.passWord(), "pw 123");
    op.onSoap("QueryJYDByPWD", found("QueryJYDByPWD", sheet("JY1") + sheet("JY2") + sheet("JY3")));
    ASSERT_TRUE(pf::driver::tap(*screen.nextButton()));
    ASSERT_TRUE(waitFor([&] { drain(); return openedSheet() != nullptr; }));
    // With several sheets found, the first in the reply is the one opened.
    EXPECT_EQ(openedSheet()->JYDH(), "JY1");
    EXPECT_EQ(rows().size(), 3u);
    const std::string sent = op.requestsFor("QueryJYDByPWD").back().bodyText();
    EXPECT_FALSE(pf::Text::contains(sent, "pw 123"));
    EXPECT_EQ(paramOf(op.requestsFor("QueryJYDByPWD").back(), "QueryJYDByPWD").text("Param3"),
              std::optional<std::string>(MyMD5::md5for32("pw 123")));

    auto& store = HReportSql3::hReportSaveSql3();
    // Plants a cached detail directly in the store for two of the three rows, to see which
    // survives the second find.
    for (const char* jyh : {"JY1", "JY2"}) store.OnlyUpdateHRBGXQWith(std::string("{\"kept\":1}"), "H0571", jyh, kAccount);
    // The sheet's back arrow leads home; the member finds the sheets again from a new find screen.
    ASSERT_TRUE(pf::driver::goBack(window()));
    ASSERT_TRUE(atRoot());
    auto& again = open(std::make_shared<SearchChemicalReportViewController>());
    chooseHospital("H0571", "浙江省人民医院");
    typeIn(*again.userName(), "JY778812");
    typeIn(*again.passWord(), "pw 123");
    // JY1 returns with the same SCSJ, JY2 with a later one, and JY3 is missing.
    op.onSoap("QueryJYDByPWD", found("QueryJYDByPWD", sheet("JY1") + sheet("JY2", "2016-04-01 09:00:00")));
    ASSERT_TRUE(pf::driver::tap(*again.nextButton()));
    ASSERT_TRUE(waitFor([&] { drain(); return openedSheet() != nullptr; }));
    // Still three: the sheets found again replace their rows instead of doubling them, and a find
    // that leaves out JY3 does not delete it.
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(store.onlySelectBGXQByYYBH("H0571", "JY1", kAccount), std::optional<std::string>("{\"kept\":1}"));
    // The changed SCSJ drops JY2's cached detail, while JY1 keeps its own.
    EXPECT_EQ(store.onlySelectBGXQByYYBH("H0571", "JY2", kAccount).value_or(""), "");
}

TEST_F(LabSheetFindTest, ARefusalStoresNothingAndAnEmptyListIsToldAfterTheServersMessage) {
    auto& screen = open(std::make_shared<ChemicalCheckNameViewController>());
    typeIn(*screen.nameTextField(), "张伟");
    // The refusal carries a sheet that must not be stored. An empty ModelList and an absent one
    // must be told alike.
    const struct {
        std::string reply;
        std::vector<std::string> told;
    } cases[] = {
        {found("QueryJYDByMobile", sheet("JY9"), 1, "查询失败"), {"查询失败"}},
        {found("QueryJYDByMobile", "", 0, "没有化验单"), {"没有化验单", "未能添加化验单,请检查姓名是否输入正确"}},
        {pf::test::soapReply("QueryJYDByMobile", pf::test::statusBlock(0, "没有化验单")),
         {"没有化验单", "未能添加化验单,请检查姓名是否输入正确"}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, because the wait below counts toasts from zero.
        pf::Toast::resetForTesting();
        op.onSoap("QueryJYDByMobile", c.reply);
        ASSERT_TRUE(pf::driver::tap(*screen.nextBtn()));
        ASSERT_TRUE(waitFor([&] { drain(); return pf::driver::toastTexts().size() == c.told.size(); }));
        EXPECT_EQ(pf::driver::toastTexts(), c.told);
        EXPECT_TRUE(rows().empty());
        EXPECT_EQ(openedSheet(), nullptr);
    }
    // An HTTP failure has no server message to show, so the last toast is the network one.
    op.onSoap("QueryJYDByMobile", "", 500);
    pf::Toast::resetForTesting();
    ASSERT_TRUE(pf::driver::tap(*screen.nextBtn()));
    ASSERT_TRUE(waitFor([&] { drain(); return lastToast() == "网络不给力"; }));
}

}  // namespace
