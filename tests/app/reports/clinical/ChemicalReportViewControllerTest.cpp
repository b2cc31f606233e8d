/*
 * Drives the chemical report screen against scripted SOAP replies and checks what it shows, sends,
 * stores and opens. A test scripts the QueryJYDDetail reply first, then builds a screen with
 * sheet() and pushes it, because opening the screen sends the request; the outcome is awaited
 * before it is checked. The report store is shared between screens: a good reply is kept only if
 * storeSheetRow() has made the sheet's row, and a later failed request can then fall back on that
 * copy. Sign-in state matters too, since a lost session must end it and it decides which report an
 * item's page opens.
 */
#include "records/ClinicalRows.h"
#include "reports/clinical/ChemicalReportViewController.h"

#include "doors/AccountDoors.h"
#include "foundation/MyMD5.h"
#include "screens/ExpandItemView.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "reports/reading/NewJiBingViewController.h"
#include "services/LoginParameter.h"
#include "tests/reports/clinical/ClinicalTestSupport.h"
#include "tests/support/ScreenDriver.h"

namespace {

using namespace clinicaltest;

constexpr const char* kSheet = "JY20150302001";

// Builds one result element. The values are joined in as raw text, so they must not hold
// characters that XML reserves. Several results are made by adding the returned strings together.
std::string item(const std::string& name, const std::string& result, const std::string& range, const std::string& unit) {
    return "<JYDDetailInfo><XMMC>" + name + "</XMMC><JYJG>" + result + "</JYJG><CKFW>" + range + "</CKFW><JLDW>" +
           unit + "</JLDW></JYDDetailInfo>";
}

// Wraps the items in a successful reply, status 0. Empty items still leave a JYDdetail element,
// just with nothing inside. The default time has a T part, so the date shown has to be cut from
// it.
std::string sheetReply(const std::string& items, const std::string& time = "2015-03-02T08:30:00") {
    return pf::test::soapReply("QueryJYDDetail", pf::test::statusBlock(0, "成功") +
                                                     "<JYDBase><BRXB>男</BRXB><BRXM>张伟</BRXM><JYYS>周医生</JYYS>"
                                                     "<NL>35</NL><SJSJ>" + time + "</SJSJ><YBLX>血常规</YBLX></JYDBase>"
                                                     "<JYDdetail>" + items + "</JYDdetail>");
}

// Three of the five lie outside their range: 11.2 is above 9.5, 128 is below 130 and 78.5 is above
// 75. The other two are normal. Tests wait for the last name, so changing it or the order affects
// them.
const std::string kFiveItems = item("白细胞计数", "11.2", "3.5-9.5", "10^9/L") + item("红细胞计数", "4.9", "4.3-5.8", "10^12/L") +
                               item("血红蛋白", "128", "130-175", "g/L") + item("血小板计数", "210", "125-350", "10^9/L") +
                               item("中性粒细胞百分比", "78.5", "40-75", "%");

// Uses one sheet throughout: the same account, hospital and sheet number go into the stored row,
// the screen and the cache lookup, so that all three meet at the same row.
class ChemicalReportViewControllerTest : public ClinicalTest {
protected:
    // The sheet's row in the report store, as a find screen stores it.
    static void storeSheetRow() {
        HandleHRSQL::HRSQLUpateWithHRInfo(clinical_rows::sortDataForChemicalList(
            recordOf({{"HYBH", kAccount}, {"YYBH", kHospital}, {"JYH", kSheet}, {"YYMC", "浙江省人民医院"},
                      {"JYSJ", "2015-03-02"}, {"CXMM", "SHEETPW"}, {"SCSJ", "2015-03-02 10:00:00"}})));
    }
    // Returns a new screen that is not yet pushed. The sheet number and password must be set
    // before the push, as both go into the request's digest.
    std::shared_ptr<ChemicalReportViewController> sheet() {
        auto screen = std::make_shared<ChemicalReportViewController>();
        screen->setHYBH(kAccount);
        screen->setYYBH(kHospital);
        screen->setJYDH(kSheet);
        screen->setCXMM("SHEETPW");
        return screen;
    }
    // Gives nullopt when the sheet has no row. A row may also hold an empty detail, so tests for a
    // kept copy check both.
    static std::optional<std::string> cached() {
        return HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(kHospital, kSheet, kAccount);
    }
    // The lab sheet's item table, as the report entry makes it.
    static ExpandReportItemView* items(ChemicalReportViewController& s) {
        // The pointer is borrowed from the screen and is null until the table has been built, so
        // callers first check or wait for itemView().
        return s.itemView().get();
    }
    // Returns -1 when there is no table at all, which keeps that case apart from a table with 0
    // rows.
    static int rows(ChemicalReportViewController& s) {
        return s.itemView() ? items(s)->itemView()->tableView()->numberOfRowsInSection(0) : -1;
    }
};

TEST_F(ChemicalReportViewControllerTest, TheSheetIsShownAndKeptAsItsRowsDetailWithAFreshDigestEachOpening) {
    // The row has to exist before the screen opens, otherwise the reply is shown but not kept.
    storeSheetRow();
    op.onSoap("QueryJYDDetail", sheetReply(kFiveItems));
    auto screen = sheet();
    push(screen);
    ASSERT_TRUE(waitForText("中性粒细胞百分比"));
    EXPECT_NE(text("张伟"), nullptr);
    EXPECT_NE(text("体检医生:周医生"), nullptr);
    EXPECT_NE(text("日期:2015-03-02"), nullptr);
    EXPECT_EQ(items(*screen)->titleLabel()->text(), "血常规");
    EXPECT_EQ(rows(*screen), 5);
    // The header is inset 5 on each side, hence the width less 10. It ends at 90 and the table
    // starts at 92, a gap of 2.
    EXPECT_EQ(screen->topView()->frame(), pf::Rect(5, 0, screen->contentView()->bounds().width() - 10, 90));
    EXPECT_EQ(screen->itemView()->frame().minY(), 92);
    shoot("clinical-lab-sheet");

    // The whole result record is the row's cached detail.
    const auto kept = cached();
    ASSERT_TRUE(kept && !kept->empty());
    // The reply arrives as XML but is kept as JSON text, with JYDBase as a nested record.
    const auto parsed = pf::Json::parse(*kept);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->get("JYDBase")->text("BRXM"), std::optional<std::string>("张伟"));

    // The password travels only in a digest with the request's own tag, which differs each time.
    push(sheet());
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("QueryJYDDetail").size() == 2; }));
    std::vector<std::string> digests;
    for (const auto& request : op.requestsFor("QueryJYDDetail")) {
        EXPECT_FALSE(pf::Text::contains(request.bodyText(), "SHEETPW"));
        const pf::Value param = paramOf(request, "QueryJYDDetail");
        const std::string random = randomOf(request);
        EXPECT_EQ(param.text("Random"), random);
        // The digest covers sheet number, password and tag joined in that order with no separator.
        EXPECT_EQ(param.text("Param3"), MyMD5::md5for32(std::string(kSheet) + "SHEETPW" + random));
        digests.push_back(param.text("Param3").value_or(""));
    }
    // Both requests are for the same sheet and password, so only the tag can make the digests
    // differ.
    EXPECT_NE(digests[0], digests[1]);
}

TEST_F(ChemicalReportViewControllerTest, ItemListsOfOneOrNoneAndTimesWithoutT) {
    struct Case {
        std::string items, time;
        int rows;
        const char* date;
    } cases[] = {
        {item("葡萄糖", "5.2", "3.9-6.1", "mmol/L"), "2015-03-02", 1, "日期:2015-03-02"},
        {"", "2015-03-02T08:30:00", 0, "日期:2015-03-02"},
    };
    for (const Case& c : cases) {
        op.onSoap("QueryJYDDetail", sheetReply(c.items, c.time));
        auto screen = sheet();
        push(screen);
        // Waits for the table itself, because the case without items has no item text to wait for.
        ASSERT_TRUE(waitFor([&] { return screen->itemView() != nullptr; }));
        EXPECT_EQ(rows(*screen), c.rows);
        // A time with a T is cut before it, so 2015-03-02T08:30:00 gives 2015-03-02; a plain date
        // stays whole.
        EXPECT_NE(text(c.date), nullptr);
        EXPECT_EQ(items(*screen)->titleLabel()->text(), "血常规");
    }
}

TEST_F(ChemicalReportViewControllerTest, WithoutAReplyTheCachedCopyIsShownAfterTheToast) {
    storeSheetRow();
    op.onSoap("QueryJYDDetail", sheetReply(kFiveItems));
    push(sheet());
    // The copy must be in the store before the reply is switched to a failure, or the offline
    // screen would have nothing to show.
    ASSERT_TRUE(waitFor([&] { return cached() && !cached()->empty(); }));

    op.onSoap("QueryJYDDetail", "", 500);
    auto offline = sheet();
    push(offline);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    ASSERT_TRUE(waitForText("中性粒细胞百分比"));
    EXPECT_EQ(rows(*offline), 5);

    // Without a cached copy the screen stays empty.
    HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(std::nullopt, kHospital, kSheet, kAccount);
    auto empty = sheet();
    push(empty);
    // The offline screen already left this same toast, so the text alone would pass at once. The
    // count of 3, one good load and two failed ones, shows that this screen has asked too.
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("QueryJYDDetail").size() == 3 && lastToast() == "网络不给力"; }));
    // Lets pending work finish, so that views built late would still be caught by the null checks.
    drain();
    EXPECT_EQ(empty->topView(), nullptr);
    EXPECT_EQ(empty->itemView(), nullptr);
}

// A reply that cannot be read (an empty body, an empty result, one cut off) or a refusal
// shows the empty sheet or nothing, and always tells the member.
TEST_F(ChemicalReportViewControllerTest, AReplyThatCannotBeReadOrARefusalIsTold) {
    // Halving counts bytes, so the cut may fall inside a Chinese character as well as inside the
    // markup.
    const std::string whole = sheetReply(kFiveItems);
    struct Case {
        std::string reply, told;
        // True for replies that cannot be read, which build a blank table; false for the refusal
        // with status 3, which builds none.
        bool emptySheet;
    } cases[] = {
        {"", "网络不给力", true},
        {pf::test::soapReply("QueryJYDDetail", ""), "网络不给力", true},
        {whole.substr(0, whole.size() / 2), "网络不给力", true},
        {pf::test::soapReply("QueryJYDDetail", pf::test::statusBlock(3, "化验单不存在")), "化验单不存在", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told + " " + c.reply.substr(0, 40));
        op.onSoap("QueryJYDDetail", c.reply);
        // Several cases give the same toast text, so a new toast is recognised by the count and
        // not by its words.
        const std::size_t before = pf::driver::toastTexts().size();
        auto screen = sheet();
        push(screen);
        ASSERT_TRUE(waitFor([&] { return pf::driver::toastTexts().size() > before; }));
        EXPECT_EQ(lastToast(), c.told);
        EXPECT_EQ(screen->itemView() != nullptr, c.emptySheet);
        if (c.emptySheet) {
            EXPECT_EQ(rows(*screen), 0);
            // The blank header names nobody: the plain portrait, not a woman's.
            ASSERT_TRUE(screen->topView());
            EXPECT_EQ(screen->topView()->sexImageView()->image(), pf::Image::imageNamed("morentouxiang"));
            if (c.reply.empty()) shoot("clinical-lab-sheet-blank");
        }
    }
}

TEST_F(ChemicalReportViewControllerTest, ALostSignInSignsOutAndASheetWithoutARowIsShownNotKept) {
    // Signs in first, so that the sign-out caused by status -1 can be seen.
    pf::test::signInAs(pf::Dict{{"HYBH", pf::Value(kAccount)}});
    ASSERT_TRUE(AccountDoors::installed().isSignedIn());
    op.onSoap("QueryJYDDetail", pf::test::soapReply("QueryJYDDetail", pf::test::statusBlock(-1, "登录已失效")));
    auto lost = sheet();
    push(lost);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "登录已失效"; }));
    drain();
    EXPECT_FALSE(AccountDoors::installed().isSignedIn());
    EXPECT_EQ(lost->itemView(), nullptr);

    // The session has just ended, yet the sheet still loads and shows.
    op.onSoap("QueryJYDDetail", sheetReply(kFiveItems));
    push(sheet());
    ASSERT_TRUE(waitForText("中性粒细胞百分比"));
    EXPECT_EQ(cached(), std::nullopt);  // no row, nothing kept
}

// A lost sign-in that says nothing, or asks to sign in again, is told once as the end of the
// session, and signs out once.
TEST_F(ChemicalReportViewControllerTest, ALostSignInIsToldOnce) {
    for (const std::string message : {"", "登录已失效，请重新登录"}) {
        SCOPED_TRACE(message);
        // Each pass ends signed out, so the next one has to sign in again.
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value(kAccount)}});
        ASSERT_TRUE(AccountDoors::installed().isSignedIn());
        op.onSoap("QueryJYDDetail", pf::test::soapReply("QueryJYDDetail", pf::test::statusBlock(-1, message)));
        const std::size_t before = pf::driver::toastTexts().size();
        push(sheet());
        ASSERT_TRUE(waitFor([&] { return pf::driver::toastTexts().size() > before; }));
        drain();
        // Gives a second, delayed toast time to appear before the toasts are counted.
        advance(0.5);
        drain();
        const auto toasts = pf::driver::toastTexts();
        // Compares everything told since the push, so a repeated toast fails as surely as a wrong
        // text. The empty message must be replaced by the full sentence.
        EXPECT_EQ(std::vector<std::string>(toasts.begin() + std::ptrdiff_t(before), toasts.end()),
                  std::vector<std::string>{"登录已失效，请重新登录"});
        EXPECT_FALSE(AccountDoors::installed().isSignedIn());
    }
}

TEST_F(ChemicalReportViewControllerTest, AnItemOpensItsInterpretationAndBackGoesToTheRoot) {
    // The interpretation page's VerifyCode is expected to come from this stored value.
    pf::UserDefaults::standard().setObject(pf::Value("R8842"), "Rand");
    op.onSoap("QueryJYDDetail", sheetReply(kFiveItems));
    auto root = std::make_shared<pf::ViewController>();
    auto screen = sheet();
    // Puts two controllers beneath the sheet, so going back to the root differs from going back
    // one step.
    auto stack = showOver(root, std::make_shared<pf::ViewController>());
    stack->pushViewController(screen, false);
    drain();
    ASSERT_TRUE(waitForText("血红蛋白"));

    // Signed out: the demo report and member.
    pf::driver::tap(*text("血红蛋白"));  // the touch lands on the row, which hands on its name
    drain();
    // The stack owns the page, so this pointer is not used after going back; it is fetched again
    // for the second visit.
    auto* page = dynamic_cast<NewJiBingViewController*>(stack->topViewController().get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentTitle(), "血红蛋白");
    EXPECT_EQ(page->OrganID(), "1");
    EXPECT_EQ(page->PublishID(), ChemicalReportViewController::kDemoPublishID);
    EXPECT_EQ(page->VerifyCode(), "R8842");
    EXPECT_TRUE(page->isFromTxtReport());
    // EncryptPwd is percent-escaped JSON, so it is unescaped before being compared with the member
    // and GUID text.
    EXPECT_EQ(pf::Text::percentUnescape(page->EncryptPwd()),
              std::optional<std::string>(std::string("{\"HYBH\":\"") + ChemicalReportViewController::kDemoMember +
                                         "\",\"GUID\":\"" + LoginParameter::getRightGUID() + "\"}"));
    ASSERT_TRUE(pf::driver::goBack(window()));
    drain();

    // Signed in: the sheet itself.
    pf::test::signInAs(pf::Dict{{"HYBH", pf::Value(kAccount)}});
    // The same screen is tapped again, which shows that sign-in is looked up at the tap and not
    // fixed when the sheet opened.
    pf::driver::tap(*text("血红蛋白"));  // the touch lands on the row, which hands on its name
    drain();
    page = dynamic_cast<NewJiBingViewController*>(stack->topViewController().get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PublishID(), kSheet);
    EXPECT_TRUE(pf::Text::contains(*pf::Text::percentUnescape(page->EncryptPwd()), kAccount));
    ASSERT_TRUE(pf::driver::goBack(window()));
    drain();

    ASSERT_TRUE(pf::driver::tap(*screen->leftBarButton()));
    drain();
    // One left of three means the middle controller went too; the check also guards the index
    // below.
    ASSERT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(stack->viewControllers()[0], root);
}

}  // namespace
