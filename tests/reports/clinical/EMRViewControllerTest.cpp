/*
 * Drives the medical-record timeline and the record detail screen against canned SOAP replies and
 * rows in the report store, and checks what the member then sees. A test sets its replies and
 * stored rows first and then pushes a screen, because the pushed screen reads the store or sends
 * its request without further prompting. Toasts, requests and recorded sign-out calls pile up
 * within a test, so several loops take a count beforehand and look at what came after it.
 */
#include "reports/clinical/EMRViewController.h"

#include "foundation/MyMD5.h"
#include "reports/clinical/EMRDetailViewController.h"
#include "reports/clinical/EMRItemView.h"
#include "tests/reports/clinical/ClinicalTestSupport.h"
#include "tests/support/DoorFakeKit.h"

namespace {

using namespace clinicaltest;

// 2015-03-08, 2013-11-20 and 2015-09-14 (noon, UTC+8).
constexpr long long k20150308 = 1425787200, k20131120 = 1384920000, k20150914 = 1442203200;

class EMRViewControllerTest : public ClinicalTest {
protected:
    // Builds a timeline that is not yet pushed, so a test can still prepare replies. With an empty
    // qin the screen asks the server; the partner test passes a qin and gets its record from the
    // store. The digest is a marker text that the request must carry unchanged.
    std::shared_ptr<EMRViewController> timeline(const std::string& account = kQueryAccount, const std::string& qin = "") {
        auto screen = std::make_shared<EMRViewController>();
        screen->setHYBH(kAccount);
        screen->setYYBH(kHospital);
        screen->setCXZH(account);
        screen->setCXMM("PWD-DIGEST");
        screen->setQin(qin);
        return screen;
    }
};

TEST_F(EMRViewControllerTest, RecordsAreGroupedByYearNewestFirstAndStored) {
    // The reply lists the records oldest first, the opposite of what the screen must show, so a
    // screen that kept the reply's order would fail.
    op.onSoap("QueryDZBLByPWD",
              recordsReply(record("JZ1", k20131120, "2013-11-20", "门诊病历", "咳嗽三天") +
                           record("JZ2", k20150308, "2015-03-08", "门诊病历", "发热一天") +
                           record("JZ3", k20150914, "2015-09-14", "复诊病历", "头痛两周")));
    auto screen = timeline();
    push(screen);
    ASSERT_TRUE(waitForText("主       诉：头痛两周"));
    EXPECT_NE(text("电子病历"), nullptr);

    // 2015 above 2013, no marker for 2014; cards newest first.
    ASSERT_NE(text("2015"), nullptr);
    ASSERT_NE(text("2013"), nullptr);
    EXPECT_EQ(text("2014"), nullptr);
    EXPECT_LT(topOf(*text("2015")), topOf(*text("2013")));
    const auto& cards = screen->cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->JZBH, "JZ3");
    EXPECT_EQ(cards[1]->JZBH, "JZ2");
    EXPECT_EQ(cards[2]->JZBH, "JZ1");
    // The older 2015 card must still lie above the 2013 marker, or it would have been filed under
    // the wrong year.
    EXPECT_LT(topOf(*cards[1]), topOf(*text("2013")));
    for (const auto& card : cards) {
        EXPECT_EQ(card->frame().height(), 67);
        EXPECT_FALSE(card->separator()->isHidden());
    }
    EXPECT_NE(text("09月\n14日"), nullptr);
    EXPECT_NE(text("病历类型：复诊病历"), nullptr);

    // The request: the query account and the digest as stored.
    const auto sent = op.requestsFor("QueryDZBLByPWD").back().bodyText();
    // One unbroken substring fixes the order of the four elements as well as their values.
    EXPECT_TRUE(pf::Text::contains(sent, "<YYBH>H0571</YYBH><HYBH>HY20160001</HYBH><CXZH>MZ778812</CXZH>"
                                         "<CXMM>PWD-DIGEST</CXMM>"));
    // Every record is a row of the store; the reply's list is the opened row's cached detail.
    EXPECT_EQ(HReportSql3::hReportSaveSql3().reportCountWithHYBH(kAccount), 1);  // one query account
    const auto cache = cachedDetail(kQueryAccount);
    ASSERT_TRUE(cache.has_value());
    auto parsed = pf::Json::parse(*cache);
    ASSERT_TRUE(parsed && parsed->get("DZBLInfo"));
    EXPECT_EQ(parsed->get("DZBLInfo")->array()->size(), 3u);
    shoot("clinical-timeline");
}

TEST_F(EMRViewControllerTest, OneRecordShowsOneCardAndATapOpensItsDetail) {
    op.onSoap("QueryDZBLByPWD", recordsReply(record("JZ7", k20150308, "2015-03-08", "门诊病历", "发热一天")));
    // The detail reply has to be in place before the tap, because the detail screen asks for its
    // items when it opens.
    op.onSoap("QueryDZBLItems", pf::test::soapReply("QueryDZBLItems",
                                                    "<YS>赵医生</YS><JZSJ>2015-03-08</JZSJ>" +
                                                        pf::test::statusBlock(0, "成功") +
                                                        "<Items><DZBLItemInfo><MXMC>主诉</MXMC><MXJG>发热一天</MXJG>"
                                                        "</DZBLItemInfo></Items>"));
    auto screen = timeline();
    push(screen);
    ASSERT_TRUE(waitForText("主       诉：发热一天"));
    ASSERT_EQ(screen->cards().size(), 1u);
    ASSERT_TRUE(pf::driver::tap(*screen->cards()[0]));
    drain();
    auto detail = std::dynamic_pointer_cast<EMRDetailViewController>(nav->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->JZBH(), "JZ7");
    EXPECT_EQ(detail->CXZH(), kQueryAccount);
    EXPECT_EQ(detail->YYBH(), kHospital);
    ASSERT_TRUE(waitForText("发热一天"));
    EXPECT_NE(text("检查医生：赵医生"), nullptr);
}

TEST_F(EMRViewControllerTest, APartnerRecordIsShownFromTheStoreWithoutARequest) {
    // A partner record is stored as one flat object without the DZBLInfo wrapper of the server's
    // records, and its time is a number written as a string. ZS and CBZD differ, which tells them
    // apart on the card.
    storeRow("QL-1001", "qin",
             R"({"XM":"张伟","XB":"男","NL":"35","BLLX":"门诊病历","ZS":"咳嗽","CBZD":"急性支气管炎",)"
             R"("BLRQ_TS":"1425787200","JZBH":"QJ1"})");
    storeRow("QL-1002", "qin", std::nullopt);
    auto screen = timeline("QL-1001", "qin");
    push(screen);
    ASSERT_EQ(screen->cards().size(), 1u);
    // For a partner record the 主诉 caption is followed by the CBZD text (急性支气管炎), not by ZS (咳嗽).
    EXPECT_NE(text("主       诉：急性支气管炎"), nullptr);

    auto empty = timeline("QL-1002", "qin");
    push(empty);
    EXPECT_TRUE(empty->cards().empty());
    // Gives a wrongly sent request or a late toast a second to appear before their absence is
    // checked.
    advance(1);
    EXPECT_TRUE(op.requestsFor("QueryDZBLByPWD").empty());
    EXPECT_EQ(lastToast(), "");
}

TEST_F(EMRViewControllerTest, NothingFoundTellsAndReturnsToTheRoot) {
    // Nothing found comes in two forms: an empty list, and a successful status with no list at
    // all. The first case runs on the demo account and expects a message of its own.
    const struct {
        const char* account;
        std::string reply;
        const char* message;
    } cases[] = {
        {EMRViewController::kDemoAccount, recordsReply(""), "示范报告删除后不能重复添加"},
        {kQueryAccount, pf::test::soapReply("QueryDZBLByPWD", pf::test::statusBlock(0, "成功")),
         "没有查到报告，请确认输入的账号密码是否正确"},
    };
    for (const auto& c : cases) {
        op.onSoap("QueryDZBLByPWD", c.reply);
        push(timeline(c.account));
        // The two messages differ, so the second wait cannot be met by the first case's toast.
        ASSERT_TRUE(waitFor([&] { return lastToast() == c.message; })) << c.account;
        // The toast comes while the timeline still stands on the root (two controllers); 2.5
        // seconds later just the root may be left.
        EXPECT_EQ(nav->viewControllers().size(), 2u) << c.account;
        advance(2.5);
        EXPECT_EQ(nav->viewControllers().size(), 1u) << c.account;
    }
}

TEST_F(EMRViewControllerTest, AFailedReplyKeepsTheStoredTimelineAndTellsTheFailure) {
    // DZBLInfo holds a single object here, while the grouped test's cache holds an array; the
    // screen must read this form as one card too.
    storeRow(kQueryAccount, "",
             R"({"DZBLInfo":{"BLRQ_TS":"1425787200","BLLX":"门诊病历","ZS":"发热一天","JZBH":"JZ2","MZBH":"MZ778812"}})");
    // Only the first case has words to tell. The others fall back to the general network message:
    // a refusal without words, a status that lacks its verdict, and bodies that cannot be read.
    // The last reply keeps just its first 120 bytes.
    const struct {
        const char* what;
        std::string reply;
        const char* told;
    } cases[] = {
        {"a refusal", pf::test::soapReply("QueryDZBLByPWD", pf::test::statusBlock(1, "查询密码错误")), "查询密码错误"},
        {"a silent refusal", pf::test::soapReply("QueryDZBLByPWD", pf::test::statusBlock(1, "")),
         "网络不给力"},
        // Words without the verdict the reply carries are no answer, and never told.
        {"words without a verdict",
         pf::test::soapReply("QueryDZBLByPWD", "<Status><ReturnMsg>查询成功</ReturnMsg></Status><modelList/>"),
         "网络不给力"},
        {"words at the result without a verdict",
         pf::test::soapReply("QueryDZBLByPWD", "<ReturnMsg>查询成功</ReturnMsg><modelList/>"), "网络不给力"},
        {"an empty reply", "", "网络不给力"},
        {"null", "null", "网络不给力"},
        {"a cut-off reply", pf::test::soapReply("QueryDZBLByPWD", pf::test::statusBlock(0, "成功")).substr(0, 120),
         "网络不给力"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        op.onSoap("QueryDZBLByPWD", c.reply);
        // Earlier cases have left their toasts in the list, so its length now marks where this
        // case's begin.
        const std::size_t before = pf::driver::toastTexts().size();
        auto screen = timeline();
        push(screen);
        ASSERT_TRUE(waitFor([&] { return pf::driver::toastTexts().size() > before; }));
        // Waits as long as the nothing-found test does for its return to the root, so a timeline
        // that wrongly left, or a second toast, would show in the checks below.
        advance(2.5);
        const auto toasts = pf::driver::toastTexts();
        EXPECT_EQ(std::vector<std::string>(toasts.begin() + std::ptrdiff_t(before), toasts.end()),
                  std::vector<std::string>{c.told});
        EXPECT_EQ(screen->cards().size(), 1u) << "the stored timeline";
        EXPECT_EQ(nav->viewControllers().size(), 2u) << "the timeline stays";
    }
}

// A lost sign-in (ReturnSuccess -1) signs out once, told with the server's words or, without
// any, as the end of the session, and the stored timeline is not shown.
TEST_F(EMRViewControllerTest, ALostSignInSignsOutAndShowsNothingStored) {
    // The same row gives one card in the failed-reply test. Here it must give none, so the empty
    // screen is due to the lost sign-in and not to an empty store.
    storeRow(kQueryAccount, "",
             R"({"DZBLInfo":{"BLRQ_TS":"1425787200","BLLX":"门诊病历","ZS":"发热一天","JZBH":"JZ2","MZBH":"MZ778812"}})");
    for (const auto& [message, told] : {std::pair<std::string, std::string>{"", "登录已失效，请重新登录"},
                                        {"帐号已在别处登录", "帐号已在别处登录"}}) {
        SCOPED_TRACE(told);
        op.onSoap("QueryDZBLByPWD", pf::test::soapReply("QueryDZBLByPWD", pf::test::statusBlock(-1, message)));
        const std::size_t before = pf::driver::toastTexts().size();
        const std::size_t signOuts = door_fakes::callsOf("AccountDoors::signOut").size();
        auto screen = timeline();
        push(screen);
        ASSERT_TRUE(waitFor([&] { return pf::driver::toastTexts().size() > before; }));
        // Runs what is still queued, so a second toast or a second sign-out would be counted too.
        drain();
        const auto toasts = pf::driver::toastTexts();
        EXPECT_EQ(std::vector<std::string>(toasts.begin() + std::ptrdiff_t(before), toasts.end()),
                  std::vector<std::string>{told});
        EXPECT_EQ(door_fakes::callsOf("AccountDoors::signOut").size(), signOuts + 1);
        EXPECT_TRUE(screen->cards().empty()) << "nothing stored is shown";
    }
}

TEST_F(EMRViewControllerTest, OfflineShowsTheCachedListWhenThereIsOne) {
    storeRow(kQueryAccount, "",
             R"({"DZBLInfo":{"BLRQ_TS":"1425787200","BLLX":"门诊病历","ZS":"发热一天","JZBH":"JZ2","MZBH":"MZ778812"}})");
    storeRow("MZ000000", "", std::nullopt);
    // Offline is played by a fault with HTTP status 500; the reachability state is left alone
    // here.
    op.onSoap("QueryDZBLByPWD", "<soap:Fault/>", 500);
    auto cached = timeline();
    push(cached);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    EXPECT_EQ(cached->cards().size(), 1u);
    EXPECT_NE(text("主       诉：发热一天"), nullptr);

    auto bare = timeline("MZ000000");
    push(bare);
    // The same toast text is already there from the first screen, so the wait counts requests
    // instead: one from each screen.
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("QueryDZBLByPWD").size() == 2; }));
    advance(0.5);
    EXPECT_TRUE(bare->cards().empty());
}

TEST_F(EMRViewControllerTest, ARecordFoundAgainKeepsItsCacheUnlessItsMarkerChanged) {
    // The query account's own row starts with an empty list, so a change of that text shows below
    // that the reply has been stored.
    storeRow(kQueryAccount, "", R"({"DZBLInfo":[]})");
    storeRow("MZ900001", "", "keep");
    storeRow("MZ900002", "", "drop");
    // Builds a record under another MZBH. The replacement relies on record() writing MZ778812;
    // with another number there it would find nothing, and neither stored row would be matched.
    auto again = [](const std::string& mzbh, const std::string& scsj) {
        std::string r = record("JZ" + mzbh, k20150308, "2015-03-08", "门诊病历", "发热", scsj);
        return pf::Text::replaceAll(r, "<MZBH>MZ778812</MZBH>", "<MZBH>" + mzbh + "</MZBH>");
    };
    op.onSoap("QueryDZBLByPWD", recordsReply(again("MZ900001", "2016-02-01 11:00:00") +
                                             again("MZ900002", "2016-05-01 08:00:00")));
    push(timeline());
    ASSERT_TRUE(waitFor([&] { return cachedDetail(kQueryAccount) != R"({"DZBLInfo":[]})"; }));
    EXPECT_EQ(cachedDetail("MZ900001"), "keep");
    // An optional holding an empty string is expected; a missing value (nullopt) would not compare
    // equal.
    EXPECT_EQ(cachedDetail("MZ900002"), "");
}

TEST_F(EMRViewControllerTest, DetailOfAPartnerRecordShowsItsSevenSections) {
    storeRow("QL-1001", "qin", R"({"ZS":"咳嗽","XBS":"三天前受凉后咳嗽","CBZD":"急性支气管炎","YS":"钱医生","JZSJ":"2015-03-08"})");
    auto detail = std::make_shared<EMRDetailViewController>();
    detail->setHYBH(kAccount);
    detail->setYYBH(kHospital);
    detail->setCXZH("QL-1001");
    // The qin turns the detail screen to the store, so no record number or password is set.
    detail->setQin("qin");
    detail->setName("张伟");
    detail->setAge("35岁");
    detail->setGender("女");
    push(detail);
    const std::vector<std::string> titles = {"主诉", "现病史", "初步诊断", "病理类型", "病历既往史", "既往个人家族史",
                                             "药物过敏史"};
    ASSERT_EQ(detail->dataArray().size(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(detail->dataArray()[i].title(), titles[i]);
    // Index 6 is 药物过敏史, for which the stored object has no key: the section stays, with an empty
    // text and the bare kChrome height.
    EXPECT_EQ(detail->dataArray()[6].content(), "");
    EXPECT_EQ(detail->dataArray()[6].height(), EMRDetailModel::kChrome);
    EXPECT_NE(text("35"), nullptr);
    EXPECT_NE(text("检查医生：钱医生"), nullptr);
    // The sex picture stands above its caption, as on the prescription, never over "性别：女".
    window().layoutIfNeeded();
    auto* caption = dynamic_cast<pf::Label*>(text("性别：女"));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(sexPictureStandsAbove(*caption));
    advance(1);
    EXPECT_TRUE(op.requestsFor("QueryDZBLItems").empty());
    shoot("clinical-record-detail");
}

// A server record whose reply cannot be read (an empty body, an empty result, one cut off)
// or is refused shows no rows and tells the member.
TEST_F(EMRViewControllerTest, DetailWhoseReplyCannotBeReadOrIsRefusedIsTold) {
    const std::string whole = pf::test::soapReply(
        "QueryDZBLItems", pf::test::statusBlock(0, "成功") +
                              "<YS>赵医生</YS><Items><DZBLItemInfo><MXMC>主诉</MXMC><MXJG>头痛</MXJG></DZBLItemInfo></Items>");
    struct Case {
        std::string reply, told;
    } cases[] = {
        {"", "网络不给力"},
        {pf::test::soapReply("QueryDZBLItems", ""), "网络不给力"},
        {whole.substr(0, whole.size() / 2), "网络不给力"},
        {pf::test::soapReply("QueryDZBLItems", pf::test::statusBlock(3, "病历不存在")), "病历不存在"},
    };
    for (const Case& c : cases) {
        // Three cases expect the same words, so the trace also carries the start of the reply.
        SCOPED_TRACE(c.told + " " + c.reply.substr(0, 40));
        op.onSoap("QueryDZBLItems", c.reply);
        const std::size_t before = pf::driver::toastTexts().size();
        auto detail = std::make_shared<EMRDetailViewController>();
        detail->setHYBH(kAccount);
        detail->setYYBH(kHospital);
        detail->setJZBH("JZ55120");
        detail->setCXMM("PWD");
        detail->setName("张伟");
        push(detail);
        ASSERT_TRUE(waitFor([&] { return pf::driver::toastTexts().size() > before; }));
        EXPECT_EQ(lastToast(), c.told);
        EXPECT_TRUE(detail->dataArray().empty());
    }
}

// A lost sign-in (ReturnSuccess -1) signs out, told with the server's words or, without any,
// as the end of the session.
TEST_F(EMRViewControllerTest, DetailOnALostSignInSignsOutAndSaysWhy) {
    for (const auto& [message, told] : {std::pair<std::string, std::string>{"", "登录已失效，请重新登录"},
                                        {"帐号已在别处登录", "帐号已在别处登录"}}) {
        SCOPED_TRACE(told);
        op.onSoap("QueryDZBLItems", pf::test::soapReply("QueryDZBLItems", pf::test::statusBlock(-1, message)));
        const std::size_t before = pf::driver::toastTexts().size();
        // The expected number is this count plus one, so signing out twice fails just as not
        // signing out does.
        const std::size_t signOuts = door_fakes::callsOf("AccountDoors::signOut").size();
        auto detail = std::make_shared<EMRDetailViewController>();
        detail->setHYBH(kAccount);
        detail->setYYBH(kHospital);
        detail->setJZBH("JZ55120");
        detail->setCXMM("PWD");
        push(detail);
        ASSERT_TRUE(waitFor([&] { return pf::driver::toastTexts().size() > before; }));
        drain();
        const auto toasts = pf::driver::toastTexts();
        EXPECT_EQ(std::vector<std::string>(toasts.begin() + std::ptrdiff_t(before), toasts.end()),
                  std::vector<std::string>{told});
        EXPECT_EQ(door_fakes::callsOf("AccountDoors::signOut").size(), signOuts + 1);
    }
}

TEST_F(EMRViewControllerTest, DetailRowsGrowWithTheirTextAndTheAgeReadsBeforeItsUnit) {
    useScreen(320, 568);
    const EMRDetailModel one("主诉", "发热");
    // Three unbroken runs of 60 letters with blanks between: two of them do not fit side by side
    // on a 320-point screen, so the text needs at least three lines.
    const EMRDetailModel three("现病史", std::string(60, 'x') + " " + std::string(60, 'y') + " " + std::string(60, 'z'));
    EXPECT_GT(one.height(), EMRDetailModel::kChrome);
    // The kChrome part does not grow with the text, so three lines are not three times as high as
    // one; the factor 1.5 leaves room for that.
    EXPECT_GT(three.height(), one.height() * 1.5);
    // A trailing 岁 is cut off, giving 35; an age in months keeps its unit and comes back whole as
    // 8个月.
    EXPECT_EQ(EMRDetailViewController::ageNumber("35岁"), "35");
    EXPECT_EQ(EMRDetailViewController::ageNumber("8个月"), "8个月");
}

}  // namespace
