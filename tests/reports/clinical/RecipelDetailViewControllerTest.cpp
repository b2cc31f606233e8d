/*
 * Exercises the prescription detail screen, from a stored row through the service reply to the
 * labels shown and the copy kept. An ordinary row asks GetCFDetail and keeps the medicines, so
 * that a later failure can fall back on them; a row whose YYJKDZ is "qin" asks the partner and
 * keeps nothing. SetUp stores the row that the kept details are looked up by, and row() describes
 * the same prescription to the screen. Several tests therefore load a good reply first and then
 * replace it with a failing one, in that order, because the fallback needs a stored copy.
 */
#include "records/ClinicalRows.h"
#include "reports/clinical/RecipelDetailViewController.h"

#include "platform/core/RunLoop.h"
#include "tests/reports/clinical/ClinicalTestSupport.h"
#include "tests/support/DoorFakeKit.h"

namespace {

using namespace clinicaltest;

constexpr const char* kPrescription = "CF2016020101";

// Arguments after the name are quantity, unit price and amount; they are independent, so a test
// can make the amount differ from price times quantity. The three-byte substr takes one whole
// Chinese character in UTF-8, so a name starting with anything else could be cut inside a
// character.
std::string medicine(const std::string& name, const std::string& sl, const std::string& dj, const std::string& je) {
    return "<DA_CF_YPXX><YPBH>YP" + name.substr(0, 3) + "</YPBH><YPPH>B160112</YPPH><YPMC>" + name +
           "</YPMC><YPGG>0.25g*24粒</YPGG><SL>" + sl + "</SL><DW>盒</DW><DJ>" + dj + "</DJ><JE>" + je +
           "</JE><YF>口服</YF><YL>一次2粒，一日3次</YL></DA_CF_YPXX>";
}

// Passing an empty string still yields a YPXXList element, which the screen reads as a
// prescription without medicines. A result lacking that element altogether counts as a failure.
std::string detailReply(const std::string& medicines) {
    return pf::test::soapReply("GetCFDetail", "<YPXXList>" + medicines + "</YPXXList>");
}

class RecipelDetailViewControllerTest : public ClinicalTest {
protected:
    // The base set-up comes first, then the prescription's row is saved under the hospital, number
    // and account by which the tests look up its details. The input uses the service's field
    // names, such as CFBH, where row() uses the stored ones, such as BGBH.
    void SetUp() override {
        ClinicalTest::SetUp();
        HandleHRSQL::HRSQLUpateWithHRInfo(clinical_rows::sortDataForRecipel(recordOf(
            {{"HYBH", kAccount}, {"YYBH", kHospital}, {"CFBH", kPrescription}, {"YYMC", "浙江省人民医院"},
             {"CFRQ", "2016-01-05 09:30:00"}, {"YS", "赵医生"}, {"KB", "呼吸内科门诊"}, {"XM", "张伟"}, {"XB", "女"},
             {"NL", "35"}, {"ZD", "急性支气管炎"}, {"CXMM", "PWD"}, {"SCSJ", "2016-02-01 11:30:00"}, {"CYBH", "1001"}})));
    }
    // Its values must agree with the row saved in SetUp, or the kept copy would not be found.
    // YYJKDZ chooses the source: empty for the operator, "qin" for the partner, in which case DABH
    // is sent as the visit number MZBH.
    pf::Dict row(const std::string& yyjkdz = "") {
        pf::Dict d;
        for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
                 {"HYBH", kAccount}, {"YYBH", kHospital}, {"BGBH", kPrescription}, {"CXMM", "PWD"},
                 {"TJDW", "呼吸内科门诊"}, {"JCYS", "赵医生"}, {"YYDH", "急性支气管炎"}, {"XM", "张伟"},
                 {"XB", "女"}, {"NL", "35"}, {"TJRQ", "2016-01-05 09:30:00"}, {"DABH", "JZ55120"}})
            d.set(k, pf::Value(v));
        d.set("YYJKDZ", pf::Value(yyjkdz));
        return d;
    }
    std::shared_ptr<RecipelDetailViewController> open(const pf::Dict& d) {
        auto screen = std::make_shared<RecipelDetailViewController>();
        // The report is handed over before the push, so the screen already has it when it is
        // brought up.
        screen->setReport(PrescriptionReport::ofRow(d));
        push(screen);
        return screen;
    }
};

// The total adds up the amounts, 12.5 + 3 + 0.2 = 15.7, and is not worked out from quantity and
// price, which would give 16 + 3 + 0 = 19. The third medicine has an empty quantity and price,
// which are shown as 0盒 and 0.0元.
TEST_F(RecipelDetailViewControllerTest, MedicinesAreListedWithTheirTotalAndKeptForLater) {
    op.onSoap("GetCFDetail", detailReply(medicine("阿莫西林胶囊", "2", "8", "12.5") +
                                         medicine("复方甘草片", "1.5", "2", "3") + medicine("维生素C片", "", "", "0.2")));
    auto screen = open(row());
    ASSERT_TRUE(waitForText("总       额：15.7元"));
    // Three medicines take the numbers 1 to 3, so the footer carries 4.
    EXPECT_NE(text("4"), nullptr);  // the footer's next number
    EXPECT_NE(text("2盒"), nullptr);
    EXPECT_NE(text("1.5盒"), nullptr);
    EXPECT_NE(text("0盒"), nullptr);
    EXPECT_NE(text("8.0元"), nullptr);
    EXPECT_NE(text("0.0元"), nullptr);
    // The row holds the time as well, 2016-01-05 09:30:00; the screen shows the date part alone.
    EXPECT_NE(text("2016-01-05"), nullptr);
    EXPECT_NE(text("性别：女"), nullptr);
    EXPECT_NE(text("急性支气管炎"), nullptr);
    ASSERT_EQ(screen->tabs().size(), 1u);
    EXPECT_EQ(screen->tabs()[0]->titleForState(pf::ControlState::Normal), "处方");
    const auto sent = op.requestsFor("GetCFDetail").back().bodyText();
    EXPECT_TRUE(pf::Text::contains(sent, "<YYBH>H0571</YYBH><HYBH>HY20160001</HYBH><CFBH>CF2016020101</CFBH>"));
    shoot("clinical-prescription");

    // Without the network the stored copy is shown again.
    op.onSoap("GetCFDetail", "<soap:Fault/>", 500);
    open(row());
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    EXPECT_NE(text("总       额：15.7元"), nullptr);
}

// A reply without the medicines (an empty body, an empty result, one cut off, a refusal) is
// a failure like no reply: the stored copy is shown and the member is told.
TEST_F(RecipelDetailViewControllerTest, AReplyWithoutTheMedicinesShowsTheStoredCopyAndTells) {
    const std::string whole = detailReply(medicine("阿莫西林胶囊", "2", "8", "12.5"));
    op.onSoap("GetCFDetail", whole);
    open(row());
    ASSERT_TRUE(waitForText("总       额：12.5元"));
    struct Case {
        std::string reply, told;
    } cases[] = {
        {"", "网络不给力"},
        {pf::test::soapReply("GetCFDetail", ""), "网络不给力"},
        {whole.substr(0, whole.size() / 2), "网络不给力"},
        {pf::test::soapReply("GetCFDetail", "<ReturnSuccess>1</ReturnSuccess><ReturnMsg>服务暂停</ReturnMsg>"),
         "服务暂停"},
        // A refusal carried beside medicines refuses them.
        {pf::test::soapReply("GetCFDetail", pf::test::statusBlock(1, "处方已作废") + "<YPXXList>" +
                                                medicine("维生素C片", "1", "1", "1") + "</YPXXList>"),
         "处方已作废"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told + " " + c.reply.substr(0, 40));
        op.onSoap("GetCFDetail", c.reply);
        // Toast texts accumulate over the cases, so a new one is recognised by the count growing
        // past this value.
        const std::size_t before = pf::driver::toastTexts().size();
        auto screen = open(row());
        ASSERT_TRUE(waitFor([&] { return pf::driver::toastTexts().size() > before; }));
        EXPECT_EQ(lastToast(), c.told);
        EXPECT_NE(text("总       额：12.5元"), nullptr);
    }
    // A prescription without medicines is read as one, and kept.
    op.onSoap("GetCFDetail", detailReply(""));
    const std::size_t before = pf::driver::toastTexts().size();
    open(row());
    drain();
    // No new toast may appear, since an empty list is a valid answer and not a failure.
    EXPECT_EQ(pf::driver::toastTexts().size(), before);
}

// A reply that says the sign-in is lost (ReturnSuccess -1, in its Status or at its result's own
// level, medicines beside it or not) signs the member out once, told once, and shows nothing
// stored.
TEST_F(RecipelDetailViewControllerTest, ALostSignInSignsOutOnceAndShowsNothingStored) {
    op.onSoap("GetCFDetail", detailReply(medicine("阿莫西林胶囊", "2", "8", "12.5")));
    open(row());
    ASSERT_TRUE(waitForText("总       额：12.5元"));
    const std::string beside = "<YPXXList>" + medicine("维生素C片", "1", "1", "1") + "</YPXXList>";
    struct Case {
        std::string reply, told;
    } cases[] = {
        {pf::test::soapReply("GetCFDetail", pf::test::statusBlock(-1, "登录已失效，请重新登录") + beside),
         "登录已失效，请重新登录"},
        {pf::test::soapReply("GetCFDetail", pf::test::statusBlock(-1, "")), "登录已失效，请重新登录"},
        {pf::test::soapReply("GetCFDetail", "<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>帐号已在别处登录</ReturnMsg>"),
         "帐号已在别处登录"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told + " " + c.reply.substr(0, 40));
        op.onSoap("GetCFDetail", c.reply);
        const std::size_t before = pf::driver::toastTexts().size();
        const std::size_t signOuts = door_fakes::callsOf("AccountDoors::signOut").size();
        open(row());
        ASSERT_TRUE(waitFor([&] { return pf::driver::toastTexts().size() > before; }));
        // Pending work is run before the toasts are read, so that a second message would be caught
        // as well.
        drain();
        const auto toasts = pf::driver::toastTexts();
        // Comparing everything added since the count was taken proves both the text and that it
        // was told once; a check of the last toast alone would miss a repeat.
        EXPECT_EQ(std::vector<std::string>(toasts.begin() + std::ptrdiff_t(before), toasts.end()),
                  std::vector<std::string>{c.told});
        EXPECT_EQ(door_fakes::callsOf("AccountDoors::signOut").size(), signOuts + 1);
        EXPECT_EQ(text("总       额：12.5元"), nullptr) << "nothing stored is shown";
        EXPECT_EQ(text("总       额：1.0元"), nullptr) << "nor the medicines beside the refusal";
        advance(5);  // the toast has gone before the next visit
    }
}

TEST_F(RecipelDetailViewControllerTest, TheSexPictureLiesAboveItsCaption) {
    op.onSoap("GetCFDetail", detailReply(medicine("阿莫西林胶囊", "2", "8", "12.5")));
    open(row());
    ASSERT_TRUE(waitForText("性别：女"));
    // Positions are compared next, so the layout has to be settled first.
    window().layoutIfNeeded();
    auto* caption = dynamic_cast<pf::Label*>(text("性别：女"));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(sexPictureStandsAbove(*caption));
    shoot("clinical-prescription-sex");
}

// The quantities 2, 3 and 4 differ so that each label belongs to one medicine, and the amounts
// again make 15.7. If a tap on the tab already chosen filled the rows again without clearing them,
// a text would be found twice.
TEST_F(RecipelDetailViewControllerTest, TappingThePrescriptionTabAgainFillsItsRowsOnce) {
    op.onSoap("GetCFDetail", detailReply(medicine("阿莫西林胶囊", "2", "8", "12.5") +
                                         medicine("复方甘草片", "3", "2", "3") + medicine("维生素C片", "4", "1", "0.2")));
    open(row());
    ASSERT_TRUE(waitForText("总       额：15.7元"));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(pf::driver::tap(*text("处方")));
        drain();
        window().layoutIfNeeded();
        for (const char* shown : {"2盒", "3盒", "4盒", "总       额：15.7元"}) {
            const auto found = pf::driver::findViews(window(), [&](const pf::View& v) {
                const auto* l = dynamic_cast<const pf::Label*>(&v);
                return l && l->text() == shown;
            });
            EXPECT_EQ(found.size(), 1u) << shown;
        }
    }
}

// With a single medicine, DA_CF_YPXX is stored as a dictionary rather than an array, so code
// reading the stored copy must accept that shape. The closing failed request proves it by showing
// the medicine's name from storage.
TEST_F(RecipelDetailViewControllerTest, OneMedicineIsStoredAsAnObjectAndReadBack) {
    op.onSoap("GetCFDetail", detailReply(medicine("阿莫西林胶囊", "2", "8", "16")));
    open(row());
    ASSERT_TRUE(waitForText("总       额：16.0元"));
    const auto stored = HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(kHospital, kPrescription, kAccount);
    ASSERT_TRUE(stored.has_value());
    auto parsed = pf::Json::parse(*stored);
    ASSERT_TRUE(parsed && parsed->get("DA_CF_YPXX"));
    EXPECT_TRUE(parsed->get("DA_CF_YPXX")->isDict());

    // A reply without a medicine list leaves the stored copy as it was.
    op.onSoap("GetCFDetail", pf::test::soapReply("GetCFDetail", ""));
    open(row());
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("GetCFDetail").size() == 2; }));
    // The wait above ends once the request is recorded, which may be before its reply is handled.
    // Running the loop for a further half second gives an unwanted write time to show up.
    pf::RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(kHospital, kPrescription, kAccount), stored);

    op.onSoap("GetCFDetail", "<soap:Fault/>", 500);
    const std::size_t toasts = pf::driver::toastTexts().size();
    open(row());
    ASSERT_TRUE(waitFor([&] { return pf::driver::toastTexts().size() > toasts; }));
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_NE(text("阿莫西林胶囊"), nullptr);
}

// The partner's address is built from the row: ZHID from YYBH, MZBH from DABH and CFBH from BGBH.
// The double slash belongs to the resource name and must survive into the request.
TEST_F(RecipelDetailViewControllerTest, APartnerPrescriptionAsksThePartnerAndKeepsNothing) {
    op.onJson("API//DA_CF_YPXX",
              R"({"Status":200,"Data":[{"YPMC":"布洛芬缓释胶囊","SL":"1","DW":"盒","DJ":"12","JE":"12"}]})");
    open(row("qin"));
    ASSERT_TRUE(waitForText("布洛芬缓释胶囊"));
    const auto sent = op.requestsFor("API//DA_CF_YPXX");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, "/API//DA_CF_YPXX?ZHID=H0571&MZBH=JZ55120&CFBH=CF2016020101");
    EXPECT_TRUE(op.requestsFor("GetCFDetail").empty());
    // Comparing with an empty string also requires the row from SetUp to be found, since an empty
    // optional would not be equal.
    EXPECT_EQ(HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(kHospital, kPrescription, kAccount), "");
}

// A quantity is read as a number and printed without trailing zeros, so 2.50 becomes 2.5. Empty
// text, or text that starts with something other than a number such as 约3, reads as 0, and the
// unit is still appended.
TEST_F(RecipelDetailViewControllerTest, QuantitiesAndTotalsReadTheirNumbers) {
    const struct {
        const char* SL;
        const char* quantity;
    } cases[] = {{"2", "2盒"}, {"1.5", "1.5盒"}, {"2.50", "2.5盒"}, {"", "0盒"}, {"约3", "0盒"}};
    for (const auto& c : cases) {
        MedicineModel m;
        m.SL = c.SL;
        m.DW = "盒";
        EXPECT_EQ(RecipelView::quantityText(m), c.quantity) << c.SL;
    }
    RecipelModel model;
    pf::Value one(pf::Dict{});
    // Despite its name the setter appends: two calls with two medicines leave four. Filling the
    // same model again therefore doubles its rows. Empty dictionaries count as medicines too.
    model.setMedicineArray(pf::Array{one, one});
    model.setMedicineArray(pf::Array{one, one});
    EXPECT_EQ(model.medicineArray().size(), 4u);
}

}  // namespace
