/*
 * Drives the finder screens from a typed name to toasts and stored rows, against canned operator
 * replies. A tap on the next button asks QueryBLList for visits, and the visits found lead to
 * partner requests, DZBLInfo for records and DA_CF_CFXX for prescriptions; the gene screen asks
 * QueryRepByMobile instead. Partner answers are keyed by visit, so the visits of one search can
 * succeed, fail or lag independently. Replies must be registered before the tap that needs them.
 * Toasts and recorded requests pile up within a test, so later counts build on earlier searches
 * unless the toasts are reset.
 */
#include "reports/clinical/MedicalCheckNameViewController.h"

#include <atomic>

#include "reports/clinical/GeneCheckNameViewController.h"
#include "reports/clinical/PrescriptCheckNameViewController.h"
#include "tests/reports/clinical/ClinicalTestSupport.h"

namespace {

using namespace clinicaltest;
using Reply = pf::test::OperatorStub::Reply;

// Builds a successful visit list with one entry per serial, in the given order, under hospital
// QL0571. That hospital number comes back as the ZHID of the partner request and the YYBH of the
// stored row.
std::string visits(std::initializer_list<const char*> serials) {
    std::string items;
    for (const char* s : serials)
        items += std::string("<DZBLLSHInfo><JGBH>QL0571</JGBH><BLLSH>") + s + "</BLLSH><HZBH>HZ88012</HZBH></DZBLLSHInfo>";
    return pf::test::soapReply("QueryBLList", pf::test::statusBlock(0, "成功") + "<Items>" + items + "</Items>");
}

// The arguments are pasted into the JSON unescaped, so a quote or backslash in them would break
// the reply. Status and NL are numbers here, while partnerPrescription sends both as strings, so
// the two builders together cover both forms.
std::string partnerRecord(const std::string& serial, const std::string& complaint) {
    return R"({"Status":200,"Data":[{"MZBH":")" + serial +
           R"(","YYMC":"杭州市第一人民医院","BLRQ":"2016-03-01","JZSJ":"2016-03-01","YS":"吴医生","CXMM":"","KSMC":"耳鼻喉科","XM":"张伟","XB":"男","NL":35,"SCSJ":"2016-03-01 12:00:00","BGZSF":"N","JZBH":"JZ1","ZS":")" +
           complaint + R"("}]})";
}

// No visit number is carried in the body; the reply is tied to its visit only through the MZBH of
// the request that answerPartner matches.
std::string partnerPrescription(const std::string& cfbh) {
    return R"({"Status":"200","Data":[{"CFBH":")" + cfbh +
           R"(","YYMC":"杭州市第一人民医院","CFRQ":"2016-03-01 10:40:00","YS":"吴医生","KB":"耳鼻喉科门诊","XM":"张伟","XB":"男","NL":"35","ZD":"急性咽炎","SCSJ":"2016-03-01","BGZSF":"N","JZBH":"JZ1"}]})";
}

class PartnerFindTest : public FinderTest {
protected:
    // The partner resource answers each visit (its MZBH) as the table says.
    void answerPartner(const std::string& resource, std::map<std::string, Reply> byVisit) {
        // The table is captured by value because the handler runs after this call has returned. A
        // Reply is given as body, delay in seconds and HTTP status.
        op.onJson("API/" + resource, [byVisit](const pf::test::RecordedRequest& r) -> std::optional<Reply> {
            auto it = byVisit.find(r.queryItem("MZBH").value_or(""));
            // A visit missing from the table and one marked 500 both yield no reply, which the
            // screen reports as a network failure. A 500 written inside the JSON body is a
            // different case and is delivered as usual.
            if (it == byVisit.end() || it->second.status == 500) return std::nullopt;
            return it->second;
        });
    }
    // Taking the common base class lets the record, prescription and gene screens share this step.
    // The fatal assertion needs a void function and ends only this helper, so the calling test
    // carries on after a failed tap.
    void find(ChemicalCheckNameViewController& screen, const std::string& name = "张伟") {
        typeIn(*screen.nameTextField(), name);
        ASSERT_TRUE(pf::driver::tap(*screen.nextBtn()));
    }
    // The chief complaint of the record kept with the partner row BL1.
    static std::string keptComplaint() {
        const auto kept = HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH("QL0571", "BL1", kAccount);
        const auto record = kept ? pf::Json::parse(*kept) : std::nullopt;
        return record ? record->text("ZS").value_or("") : "<none>";
    }
    // A view without an indicator and one whose indicator is hidden both count as not busy.
    bool busy(pf::ViewController& screen) {
        auto hud = pf::driver::hudState(*screen.view());
        return hud && hud->showing;
    }
};

// BL2 and BL3 fail without delay while BL1 succeeds after 0.3 seconds, so both failures are told
// while one request is still open. That makes the indicator's state after two toasts meaningful,
// and puts the success toast last.
TEST_F(PartnerFindTest, RecordsAreStoredWithTheirWholeRecordAndTheIndicatorStaysUntilTheLastReply) {
    op.onSoap("QueryBLList", visits({"BL1", "BL2", "BL3"}));
    answerPartner("DZBLInfo", {{"BL1", {partnerRecord("BL1", "咽痛三天"), 0.3}},
                               {"BL2", {R"({"Status":404,"Data":[]})"}},
                               {"BL3", {"", 0, 500}}});
    auto& screen = open(std::make_shared<MedicalCheckNameViewController>());
    find(screen, " 张伟 ");
    EXPECT_TRUE(busy(screen));
    EXPECT_EQ(pf::driver::hudState(*screen.view())->labelText, "正在努力加载");
    // Two replies in: the indicator stays for the third.
    ASSERT_TRUE(waitFor([&] { drain(); return toasts().size() == 2; }));
    EXPECT_TRUE(busy(screen));
    ASSERT_TRUE(waitFor([&] { drain(); return toasts().size() == 3; }));
    EXPECT_FALSE(busy(screen));
    const auto told = toasts();
    // The two failures have no fixed order between them, so they are counted rather than compared
    // by position. Each pair is a toast's text and its duration in seconds.
    EXPECT_EQ(std::count(told.begin(), told.end(), std::make_pair(std::string("数据错误"), 3.0)), 1);
    EXPECT_EQ(std::count(told.begin(), told.end(), std::make_pair(std::string("网络不给力"), 3.0)), 1);
    EXPECT_EQ(told.back(), std::make_pair(std::string("添加成功"), 2.0));

    // The visit list was asked with the account's mobile and the name with its spaces; the
    // partner requests carry each visit's numbers.
    EXPECT_TRUE(pf::Text::contains(op.requestsFor("QueryBLList").back().bodyText(), "<XM> 张伟 </XM>"));
    EXPECT_EQ(op.requestsFor("API/DZBLInfo").size(), 3u);
    EXPECT_EQ(op.requestsFor("API/DZBLInfo").front().queryItem("ZHID"), std::optional<std::string>("QL0571"));

    // One record stored, filed under member "0" (the account has no members), its record kept.
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].YYBH(), std::optional<std::string>("QL0571"));
    EXPECT_EQ(stored[0].BGBH(), std::optional<std::string>("BL1"));
    EXPECT_EQ(stored[0].YLZD1(), std::optional<std::string>("qin"));
    EXPECT_EQ(stored[0].YLZD4(), std::optional<std::string>("电子病历"));
    EXPECT_EQ(stored[0].YLZD5(), std::optional<std::string>("0"));
    // The partner sent NL as the number 35; the row holds it as text.
    EXPECT_EQ(stored[0].NL(), std::optional<std::string>("35"));
    EXPECT_EQ(keptComplaint(), "咽痛三天");
    // Just past the two seconds of the success toast, by when the screen must have gone back to
    // the root.
    advance(2.1);
    drain();
    EXPECT_TRUE(atRoot());

    // Found again with new sections: the kept record is replaced.
    auto& again = open(std::make_shared<MedicalCheckNameViewController>());
    op.onSoap("QueryBLList", visits({"BL1"}));
    answerPartner("DZBLInfo", {{"BL1", {partnerRecord("BL1", "咽痛五天")}}});
    find(again);
    // The toasts were not reset, so the fourth is the single one of this second search, after
    // three from the first.
    ASSERT_TRUE(waitFor([&] { drain(); return toasts().size() == 4; }));
    stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(keptComplaint(), "咽痛五天");
}

// BL1 is a delivered body whose own Status is 500, and BL2 is a success with no data, so neither
// is a lost reply. Waiting 3 seconds, longer than the 2.1 that suffice after a success, shows that
// no return was scheduled.
TEST_F(PartnerFindTest, WhenNoRecordIsStoredTheScreenStays) {
    op.onSoap("QueryBLList", visits({"BL1", "BL2"}));
    answerPartner("DZBLInfo", {{"BL1", {R"({"Status":500})"}}, {"BL2", {R"({"Status":200,"Data":[]})"}}});
    auto& screen = open(std::make_shared<MedicalCheckNameViewController>());
    find(screen);
    ASSERT_TRUE(waitFor([&] { drain(); return toasts().size() == 2; }));
    EXPECT_FALSE(busy(screen));
    advance(3);
    drain();
    EXPECT_FALSE(atRoot());
    EXPECT_TRUE(rows().empty());
}

TEST_F(PartnerFindTest, PrescriptionsReturnToTheRootTwoSecondsAfterTheLastVisitsReply) {
    op.onSoap("QueryBLList", visits({"BL1", "BL2", "BL3"}));
    // The last visit answers first; the first one last.
    answerPartner("DA_CF_CFXX", {{"BL1", {partnerPrescription("CF1"), 0.6}},
                                 {"BL2", {partnerPrescription("CF2"), 0.3}},
                                 {"BL3", {partnerPrescription("CF3")}}});
    auto& screen = open(std::make_shared<PrescriptCheckNameViewController>());
    find(screen);
    ASSERT_TRUE(waitFor([&] { drain(); return toasts().size() == 1; }));
    advance(2.1);
    drain();
    EXPECT_TRUE(atRoot());
    // The replies after the return still store their rows.
    ASSERT_TRUE(waitFor([&] { drain(); return rows().size() == 3; }));
    for (const HRInfo& row : rows()) {
        EXPECT_EQ(row.YLZD1(), std::optional<std::string>("qin"));
        EXPECT_EQ(row.YLZD4(), std::optional<std::string>("门诊处方"));
        EXPECT_EQ(row.YYDH(), std::optional<std::string>("急性咽炎"));
        // The prescription row is stored without details; an absent BGXQ and an empty one are
        // accepted alike.
        EXPECT_EQ(row.BGXQ().value_or(""), "");
    }
}

TEST_F(PartnerFindTest, APrescriptionReplyWithoutDataIsNothingFoundAndOneVisitAsksOnce) {
    const struct {
        std::string reply;
        std::pair<std::string, double> told;
    } cases[] = {
        {R"({"Status":200,"Data":[]})", {"未能添加电子病历,请检查姓名是否输入正确", 2}},
        {R"({"Status":200})", {"未能添加电子病历,请检查姓名是否输入正确", 2}},
        {R"({"Status":201,"Data":[{"CFBH":"CF1"}]})", {"数据错误", 3}},
    };
    op.onSoap("QueryBLList", visits({"BL1"}));
    auto& screen = open(std::make_shared<PrescriptCheckNameViewController>());
    std::size_t asked = 0;
    for (const auto& c : cases) {
        // The same screen serves all the cases, so old toasts are cleared to let a count of one
        // mean this search's toast. Requests are not cleared, which is why the expected number
        // grows by one per case.
        pf::Toast::resetForTesting();
        answerPartner("DA_CF_CFXX", {{"BL1", {c.reply}}});
        find(screen);
        ASSERT_TRUE(waitFor([&] { drain(); return toasts().size() == 1; }));
        EXPECT_EQ(toasts().back(), c.told);
        EXPECT_EQ(op.requestsFor("API/DA_CF_CFXX").size(), ++asked);
        EXPECT_FALSE(busy(screen));
        EXPECT_TRUE(rows().empty());
    }
}

// These searches all end at their first service call, so no partner record request may follow. A
// refusal shows the service's own message, an empty list shows a hint to check the name, and a
// lost reply lasts 3 seconds for visits but 2 for genes.
TEST_F(PartnerFindTest, NameFindersToldWhatTheVisitListAndTheGeneServiceSay) {
    const struct {
        const char* name;
        bool gene;
        const char* method;
        std::string reply;
        int status;
        std::pair<std::string, double> told;
    } cases[] = {
        {"no visits", false, "QueryBLList", pf::test::soapReply("QueryBLList", pf::test::statusBlock(0, "成功")), 200,
         {"未能添加电子病历,请检查姓名是否输入正确", 2}},
        {"visits refused", false, "QueryBLList", pf::test::soapReply("QueryBLList", pf::test::statusBlock(2, "服务繁忙")),
         200, {"服务繁忙", 2}},
        {"visits lost", false, "QueryBLList", "", 500, {"网络不给力", 3}},
        {"no gene report", true, "QueryRepByMobile",
         pf::test::soapReply("QueryRepByMobile", pf::test::statusBlock(0, "成功") + "<RepList/>"), 200,
         {"未能添加基因报告,请检查姓名是否输入正确", 2}},
        {"gene lost", true, "QueryRepByMobile", "", 500, {"网络不给力", 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Toast::resetForTesting();
        op.onSoap(c.method, c.reply, c.status);
        std::shared_ptr<ChemicalCheckNameViewController> screen;
        if (c.gene) screen = std::make_shared<GeneCheckNameViewController>();
        else screen = std::make_shared<MedicalCheckNameViewController>();
        open(screen);
        find(*screen);
        ASSERT_TRUE(waitFor([&] { drain(); return toasts().size() == 1; }));
        EXPECT_EQ(toasts().back(), c.told);
        EXPECT_FALSE(busy(*screen));
        EXPECT_TRUE(op.requestsFor("API/DZBLInfo").empty());
    }
    // The gene search by name sends the account's mobile and an empty Param3.
    const pf::Value param = paramOf(op.requestsFor("QueryRepByMobile").back(), "QueryRepByMobile");
    // An absent Param3 passes as well as an empty one.
    EXPECT_EQ(param.text("Param1"), std::optional<std::string>(kMobile));
    EXPECT_EQ(param.text("Param3").value_or(""), "");
}

}  // namespace
