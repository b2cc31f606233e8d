// The report hub's clinical kinds: each unfolds its ways, which open the kind's find screens
// and its demo report.
#include "foundation/MyMD5.h"
#include "reports/archive/RelateReportViewController.h"
#include "reports/clinical/ChemicalReportViewController.h"
#include "reports/clinical/EMRViewController.h"
#include "reports/clinical/GeneticPEViewController.h"
#include "reports/clinical/RecipelDetailViewController.h"
#include "tests/reports/clinical/ClinicalTestSupport.h"
#include "tests/support/ScreenDriver.h"

namespace {

using namespace clinicaltest;

// Walks the hub the way a member does: a tap on a kind's header unfolds its ways, and a tap on a
// way opens a find screen or a demo report. chooseWay does the unfolding and the tap, and
// backToHub pops whatever was opened and folds the kinds, so each step starts from the same state.
// The fixture holds the hub by shared_ptr, which lets a test open the same object again after it
// has left the stack. Service replies are set before the tap that needs them.
class ClinicalHubTest : public FinderTest {
protected:
    void SetUp() override {
        FinderTest::SetUp();
        useScreen(375, 1100);  // every way of one kind in sight
        hub = std::make_shared<RelateReportViewController>();
        open(hub);
        ASSERT_TRUE(pf::driver::tap(*pf::driver::findByText(window(), "体检报告")));  // folds the exam ways
    }
    // Unfolds the kind (folded at first) and taps its way (0 name, 1 account, 2 demo).
    void chooseWay(std::size_t kind, std::size_t way) {
        // A header tap toggles, so it is sent only when the kind is folded. Since k is a
        // reference, the isHidden check below sees the state after the tap.
        const auto& k = hub->clinicalKinds()[kind];
        if (!k.shown) {
            ASSERT_TRUE(pf::driver::tap(*k.header));
        }
        window().layoutIfNeeded();
        ASSERT_FALSE(k.ways[way]->isHidden());
        ASSERT_TRUE(pf::driver::tap(*k.ways[way]->downButton()));
        drain();
    }
    // A borrowed pointer: the stack keeps ownership, so use it only while that screen is still on
    // the stack.
    pf::ViewController* top() { return stack->topViewController().get(); }
    // Back at the hub with every kind folded.
    void backToHub() {
        // Does nothing when the hub is already on top. At most five screens are popped, so a
        // screen that cannot be left fails the check instead of looping for ever. A failed ASSERT
        // here ends only this helper, not the calling test.
        for (int screens = 0; top() != hub.get(); ++screens) {
            ASSERT_LT(screens, 5) << "no way back to the hub";
            ASSERT_TRUE(pf::driver::goBack(window()));
        }
        drain();
        for (const auto& kind : hub->clinicalKinds()) {
            if (kind.shown) {
                ASSERT_TRUE(pf::driver::tap(*kind.header));
            }
        }
    }
    std::shared_ptr<RelateReportViewController> hub;
};

TEST_F(ClinicalHubTest, EachKindUnfoldsItsWaysToItsFindScreens) {
    // Both tables follow the order of clinicalKinds(), and the second index of screens is the way:
    // 0 by name, 1 by account. The demo way, 2, has tests of its own.
    const char* headers[] = {"检验单", "电子病历", "门诊处方", "基因报告"};
    const char* screens[][2] = {{"ChemicalCheckNameViewController", "SearchChemicalReportViewController"},
                                {"MedicalCheckNameViewController", "SearchMedicalReportViewController"},
                                {"PrescriptCheckNameViewController", "SearchPrescriptReportViewController"},
                                {"GeneCheckNameViewController", "SearchGeneReportViewController"}};
    ASSERT_EQ(hub->clinicalKinds().size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(hub->clinicalKinds()[k].header->titleForState(pf::ControlState::Normal), headers[k]);
        for (const auto& way : hub->clinicalKinds()[k].ways) EXPECT_TRUE(way->isHidden());
    }
    // Unfolded for the picture only; the first backToHub in the loop folds it again.
    ASSERT_TRUE(pf::driver::tap(*hub->clinicalKinds()[0].header));
    shoot("clinical-hub-lab-sheets");
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t way = 0; way < 2; ++way) {
            backToHub();
            chooseWay(k, way);
            EXPECT_EQ(top()->className(), screens[k][way]) << headers[k];
        }
        backToHub();
        EXPECT_TRUE(hub->clinicalKinds()[k].ways[0]->isHidden());  // folded again
    }
    // Signed out, a way opens the sign-in first.
    backToHub();
    // Comes last because the account stays signed out for the rest of the test.
    pf::UserDefaults::standard().setObject(pf::Value("0"), "isload");
    chooseWay(0, 0);
    EXPECT_EQ(top()->className(), "UserLoginViewController");
}

TEST_F(ClinicalHubTest, TheDemoReportsOpenForTheAccount) {
    op.onSoap("QueryJYDDetail", pf::test::soapReply("QueryJYDDetail", pf::test::statusBlock(1, "无")));
    op.onSoap("QueryDZBLByPWD", recordsReply(""));
    chooseWay(0, 2);
    auto* sheet = dynamic_cast<ChemicalReportViewController*>(top());
    ASSERT_NE(sheet, nullptr);
    // The account number is the signed-in one, while the other three are the demo's fixed values.
    EXPECT_EQ(sheet->HYBH(), kAccount);
    EXPECT_EQ(sheet->YYBH(), "1");
    EXPECT_EQ(sheet->JYDH(), "SFJY20160322");
    EXPECT_EQ(sheet->CXMM(), "qotys");
    // The sheet's back leaves for the root of the stack, past the hub: the hub is opened again.
    ASSERT_TRUE(pf::driver::goBack(window()));
    EXPECT_TRUE(atRoot());
    open(hub);

    // The hub is already on top, so nothing is popped here; the call only folds what the first
    // demo left unfolded.
    backToHub();
    chooseWay(1, 2);
    ASSERT_NE(dynamic_cast<EMRViewController*>(top()), nullptr);

    backToHub();
    chooseWay(3, 2);
    auto* gene = dynamic_cast<GeneticPEViewController*>(top());
    ASSERT_NE(gene, nullptr);
    EXPECT_EQ(gene->reportRow().YYBH, "625");
    EXPECT_EQ(gene->reportRow().CXMM, "qotys");
    EXPECT_TRUE(rows().empty());  // no store row for the gene demo
}

TEST_F(ClinicalHubTest, TheDemoPrescriptionsAreStoredUnderTheHolderAndTheFirstOpens) {
    op.onSoap("GetCFDetail", pf::test::soapReply("GetCFDetail", "<YPXXList/>"));
    // The second entry carries just its number, YYBH and SCSJ, so the row count below also shows
    // that a sparse entry is stored.
    op.onSoap("GetCFListByCXZH",
              pf::test::soapReply("GetCFListByCXZH",
                                  pf::test::statusBlock(0, "成功") + "<CFXXList><DA_CF_CFXX><CFBH>CF1</CFBH><YYBH>1</YYBH>"
                                  "<YYMC>浙江省人民医院</YYMC><CFRQ>2016-02-01</CFRQ><ZD>急性支气管炎</ZD><SCSJ>1</SCSJ>"
                                  "</DA_CF_CFXX><DA_CF_CFXX><CFBH>CF2</CFBH><YYBH>1</YYBH><SCSJ>1</SCSJ></DA_CF_CFXX>"
                                  "</CFXXList>"));
    chooseWay(2, 2);
    // The screen opens only after the list has been answered, so the predicate drains before each
    // look at the top of the stack.
    ASSERT_TRUE(waitFor([&] { drain(); return dynamic_cast<RecipelDetailViewController*>(top()) != nullptr; }));
    const pf::Value param = paramOf(op.requestsFor("GetCFListByCXZH").back(), "GetCFListByCXZH");
    EXPECT_EQ(param.text("CXZH"), std::optional<std::string>("DD614828424439656357"));
    // The query word travels as its MD5 digest, not as plain text.
    EXPECT_EQ(param.text("CXMM"), std::optional<std::string>(MyMD5::md5for32("qotys")));
    EXPECT_EQ(param.text("YYBH"), std::optional<std::string>("1"));
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 2u);
    for (const HRInfo& row : stored) {
        EXPECT_EQ(row.YLZD4(), std::optional<std::string>("门诊处方"));
        EXPECT_EQ(row.YLZD5(), std::optional<std::string>("0"));  // the account has no members
    }

    // No reply: told, nothing opens.
    backToHub();
    // Replaces the good list reply set above; the two rows stored earlier play no part in what
    // follows.
    op.onSoap("GetCFListByCXZH", "", 500);
    chooseWay(2, 2);
    ASSERT_TRUE(waitFor([&] { drain(); return lastToast() == "网络不给力"; }));
    EXPECT_EQ(top(), hub.get());
}

}  // namespace
