// The doctor page, its reviews list, the phone consultation and the menu, driven as a member
// uses them against a loopback operator.
#include "consultation/DialogueAttentionView.h"
#include "consultation/DoctorAddButton.h"
#include "consultation/ExpertComentTableViewCell.h"
#include "consultation/ExpertHospitalTableViewCell.h"
#include "consultation/QDDoctorReviewsViewController.h"
#include "consultation/QDExpertDetailViewController.h"
#include "platform/core/Date.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/components/RefreshFooter.h"
#include "tests/consultation/ConsultationTestSupport.h"
#include "tests/support/SoapReplies.h"

#include <atomic>

using namespace consulttest;
using namespace pf::test;

namespace {

// Builds one review record as the replies carry it. The number only makes the name distinct, so
// pageReview(3) is 会员3. BQPL holds the tags joined with '#', two of them by default; a caller
// passes "" for a review without tags.
pf::Value pageReview(int n, const std::string& BQPL = "态度很好#回复及时") {
    return pf::Value(pf::Dict{{"XM", pf::Value("会员" + std::to_string(n))}, {"SJHM", pf::Value("13812345678")},
                              {"PJSJ", pf::Value("2016-06-01")}, {"PJNR", pf::Value("医生很耐心")},
                              {"PJFS", pf::Value(90)}, {"BQPL", pf::Value(BQPL)}});
}

// Every text the member can read on the page and its dialogs, "(null)" or "<null>" among them.
std::vector<std::string> nullTextsIn(const pf::View& view) {
    // Depth first: the view's own texts come first, then those of its subviews. A hidden view
    // returns at once and takes its whole subtree with it, so a text under a closed menu or dialog
    // does not count as readable.
    std::vector<std::string> found;
    if (view.isHidden()) return found;
    for (const std::string& text : view.displayedTexts())
        if (text.find("(null)") != std::string::npos || text.find("<null>") != std::string::npos)
            found.push_back(text);
    for (const auto& child : view.subviews())
        for (std::string& text : nullTextsIn(*child)) found.push_back(std::move(text));
    return found;
}

// The parts of a doctor's reply that tests vary; a designated initializer such as {.collected =
// "1"} changes one and leaves the rest. The defaults describe a doctor who is not collected,
// offers both services and has three reviews. YSLX is optional so that the key can be missing
// altogether, which is a different case from an empty value.
struct Detail {
    std::string collected = "0";
    std::string phone = "Y", text = "Y";
    std::optional<std::string> YSLX = "1";
    int reviews = 3;
};

std::string detailReply(const Detail& d) {
    pf::Array reviews;
    // The first review has no tags and the others have four, so both shapes of the review row are
    // laid out whenever at least two reviews are asked for.
    for (int i = 0; i < d.reviews; ++i) reviews.push_back(pageReview(i, i == 0 ? "" : "a#b#c#d"));
    // The values are chosen for what tests read back: 45 in the rating fields goes with a point
    // text of "4.5", and the texts under JJ and YSTC are long enough that their rows start folded.
    pf::Dict detail{{"XM", pf::Value("王建国")}, {"YSBH", pf::Value("D1")}, {"ZPURL", pf::Value("")},
                    {"ZCMC", pf::Value("主任医师")}, {"YYMC", pf::Value("浙江省人民医院")},
                    {"JJ", pf::Value(std::string(40, 'x') + " 从事临床工作二十余年，曾在上海进修一年，发表专业论文十余篇。门诊时间为每周二、周四上午。")},
                    {"YSTC", pf::Value("高血压、冠心病、心力衰竭的诊治，擅长结合体检报告进行健康风险评估，制订个体化的随访和用药方案。")},
                    {"SFBZ", pf::Value("5衡豆/分钟")}, {"IsGZ", pf::Value(d.collected)}, {"ZXCS", pf::Value(126)},
                    {"TWZXCS", pf::Value(342)}, {"TWZXSFBZ", pf::Value("20衡豆/次")}, {"KSMC", pf::Value("心血管内科")},
                    {"SFTGZXFW", pf::Value(d.phone)}, {"SFTGTWZXFW", pf::Value(d.text)},
                    {"TWZXFWSJ", pf::Value("周一至周五 08:30-17:30")}, {"DHZXFWSJ", pf::Value("周一至周五 08:30-17:30")},
                    {"PJCS", pf::Value(45)}, {"YSSP", pf::Value(45)}, {"FWTD", pf::Value(45)}, {"TJZS", pf::Value(45)},
                    {"PJXXList", pf::Value(std::move(reviews))}};
    // The key is added only when there is a value. With std::nullopt the reply has no YSLX at all,
    // which the phone booking test needs.
    if (d.YSLX) detail.set("YSLX", pf::Value(*d.YSLX));
    return pf::Json::write(pf::Value(pf::Dict{
        {"ReturnSuccess", pf::Value(0)},
        {"ResultList", pf::Value(pf::Array{pf::Value(pf::Dict{{"YSDetial", pf::Value(std::move(detail))}})})}}));
}

// Builds one page of reviews. The total is given apart from the count because the list decides
// from the total whether there is more: reviewsReply(45, 40, 5) is the last page, reviews 40 to 44
// out of 45. A count of zero or less gives an empty array.
std::string reviewsReply(int total, int from, int count) {
    pf::Array items;
    for (int i = 0; i < count; ++i) items.push_back(pageReview(from + i));
    return pf::Json::write(pf::Value(pf::Dict{
        {"ReturnSuccess", pf::Value(0)},
        {"ResultList", pf::Value(pf::Array{pf::Value(
                           pf::Dict{{"Recordcount", pf::Value(total)}, {"YSDetial", pf::Value(std::move(items))}})})}}));
}

// An answer of the phone booking and what the member meets after it.
struct BookingAnswer {
    // The name marks the case in failure messages, and BookingAnswersToastAlertOrLeadToTheRecharge
    // also compares it with "booked" to pick its expectations, so renaming that row changes what
    // is checked.
    const char* name;
    std::string body;
    int status;
    std::string toast;
    // std::nullopt stands for no dialog at all and is compared directly with dialogMessage(); an
    // empty string would mean a dialog with an empty message.
    std::optional<std::string> alert;
    // The controller expected in front once any alert is confirmed. The cases of the sheet test
    // leave it out, since the member stays on the doctor page in each of them.
    const char* top = "QDExpertDetailViewController";
};

// Stands in for the screen that opened the doctor page and keeps the reported codes in order of
// arrival, so a test can check both that the opener was told and that it was not.
class FollowListener : public QDCollectDelegate {
public:
    void changeCollectStateWithModel(const std::string& code) override { codes.push_back(code); }
    std::vector<std::string> codes;
};

// A test first sets the replies, then calls open(), which puts a fresh page in `page`, and then
// works through the helpers, which all act on that latest page. The listener is shared by every
// page a test opens, so its codes add up over the whole test, as do the recorded requests and door
// calls that tests count.
class DoctorPageTest : public ConsultationTest {
protected:
    void SetUp() override {
        ConsultationTest::SetUp();
        // The base set-up has to run first, since this adds a reply to the fixture it prepares.
        answerPhoneCheck();
    }
    pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

    // Each call makes a new page and replaces `page`, so pointers taken from an earlier page must
    // not be used afterwards. The page gets nothing but the doctor's number D1; everything else it
    // shows has to come from the reply to request 17.
    std::shared_ptr<QDExpertDetailViewController> open(bool waitForDetail = true) {
        auto doctor = std::make_shared<QRBDoctorQuestionModel>();
        doctor->setDIdStr(std::string("D1"));
        page = std::make_shared<QDExpertDetailViewController>();
        page->setModel(doctor);
        page->setCollectDelegate(listener);
        showOver(std::make_shared<pf::ViewController>(), page, true);
        // doctorModel() stays null when the load fails, so a test that expects a failure passes
        // false and waits for the toast instead; with true the wait would run out and fail the
        // test. After a good load, time is moved on and the layout forced so that frames and rows
        // can be read straight away.
        if (waitForDetail) {
            EXPECT_TRUE(waitFor([&] { return page->doctorModel() != nullptr; }));
            drain();
            advance(1);
            window().layoutIfNeeded();
        }
        return page;
    }
    void signInWithConfirmedPhone() {
        signIn("HY1");
        // This is the number the phone booking compares with the member's own. Both are
        // 13800138000 here, so the booking goes ahead without the question sheet.
        defaults().setObject(pf::Value("13800138000"), "Save_First_MobileNumber");
    }
    pf::TableView& table() { return *page->tableView(); }
    // Section 4 holds the services: row 0 is the text consultation, row 1 the phone one. The
    // assertion ends only this helper when it fails, so callers still check that the dialog is
    // there.
    void tapService(int row) {
        ASSERT_TRUE(selectRow(table(), pf::IndexPath{4, row}));
        drain();
    }
    pf::Button* reviewFooter() {
        table().layoutIfNeeded();
        // A drag is a finger movement, so going from offset o to offset t takes o - t. With a
        // content height of 1000, bounds of 600 and offset 0 the end is at 400 and the drag is
        // -400, the finger moving up. max keeps the target at 0 when the content is shorter than
        // the table.
        dragScroll(table(), {0, table().contentOffset().y - std::max(0.0, table().contentSize().height - table().bounds().height())});
        table().layoutIfNeeded();
        // The footer is known by its title, one of two depending on whether there are more reviews
        // to see. The static_cast is sound because the predicate accepts nothing but a Button.
        // Callers assert the result before they tap it.
        return static_cast<pf::Button*>(findView(table(), [](const pf::View& v) {
            auto* b = dynamic_cast<const pf::Button*>(&v);
            return b && (b->titleForState(pf::ControlState::Normal) == "查看更多" || b->titleForState(pf::ControlState::Normal) == "暂无评论");
        }));
    }
    // A finger pulls the reviews list up past its end, as for the next page.
    void pullUpReviews(QDDoctorReviewsViewController& list) {
        auto& rows = *list.tableView();
        advance(0.5);
        drain();
        rows.layoutIfNeeded();
        // Two drags are needed: the first lands exactly on the end of the list, whatever its
        // length, and the second goes 90 beyond it, which is what asks the footer for the next
        // page. The layout before them brings contentSize up to date after the rows of the last
        // page came in.
        dragScroll(rows, {0, rows.contentOffset().y - std::max(0.0, rows.contentSize().height - rows.bounds().height())});
        dragScroll(rows, {0, -90});
        drain();
    }
    // A row of the band's menu, by its title.
    bool tapMenuRow(const std::string& title) {
        // The menu is created by the first tap on the add button and popView() is null before
        // that, so a test has to open the menu before calling this.
        for (const auto& v : page->popView()->subviews())
            if (auto* row = dynamic_cast<DoctorAddButton*>(v.get()); row && row->label()->text() == title)
                return pf::driver::tap(*row);
        return false;
    }
    // The URLs the application was asked to open, over the whole test.
    // pf::Application::resetForTesting() empties the list, which the looped cases rely on to tell
    // their own call from an earlier one.
    std::vector<std::string> dialled() { return pf::Application::shared().openedURLs(); }

    std::shared_ptr<QDExpertDetailViewController> page;
    std::shared_ptr<FollowListener> listener = std::make_shared<FollowListener>();
};

TEST_F(DoctorPageTest, AVisitorGetsThePageWithTheGuestNumberAndAMemberWithHisOwn) {
    answer("17", detailReply({}));
    open();
    // back() takes the newest request of the type, which matters further down, where the same test
    // has opened a second page.
    auto sent = params(requestsOfType("17").back(), ConfigKey::kCipherConsultDoctorDetail);
    EXPECT_EQ(sent.text("HYBH"), "JW753340744700503144");
    EXPECT_EQ(sent.text("YSBH"), "D1");
    EXPECT_EQ(sent.text("ZXLB"), "D");
    // The reply carries the rating as 45 and the page shows it in tenths: 45 becomes "4.5".
    EXPECT_EQ(page->doctorModel()->dEvaluatePointStr(), "4.5");
    EXPECT_EQ(page->nameLabel()->text(), "王建国  主任医师");
    // Section 5 has one row per review in the reply, and detailReply gives three by default.
    EXPECT_EQ(table().numberOfRowsInSection(5), 3);
    shoot("doctor-page-top");

    // The member number is read when a page loads, so the sign-in comes before the second open();
    // the page already loaded has sent its request with the guest number.
    signIn("HY7");
    open();
    EXPECT_EQ(params(requestsOfType("17").back(), ConfigKey::kCipherConsultDoctorDetail).text("HYBH"), "HY7");
}

// Before a doctor has come the page shows no rows (no "(null)" anywhere): a failed first load
// says its text on the page as well as in the toast, the menu stays shut, "重新加载" asks
// again and the back arrow leaves.
TEST_F(DoctorPageTest, AFailedFirstLoadSaysSoOnThePageAndIsAskedAgain) {
    answer("17", refused("请稍后再试"));
    // No model will come from a refusal, so open() must not wait for one.
    open(false);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "请稍后再试"; }));
    advance(1);
    drain();
    window().layoutIfNeeded();
    EXPECT_EQ(table().numberOfSections(), 0);
    EXPECT_FALSE(findByText(*page->view(), "(null)"));
    ASSERT_TRUE(findByText(*page->view(), "重新加载"));
    EXPECT_TRUE(findByText(*page->view(), "请稍后再试"));
    shoot("doctor-page-failed");
    // The tap itself has to succeed, which shows that the button can be reached; the menu staying
    // null then comes from the page declining to open it without a doctor.
    ASSERT_TRUE(pf::driver::tap(*page->addButton()));
    EXPECT_FALSE(page->popView());

    // The reply is swapped before the button is tapped, because the tap sends the second request
    // at once.
    answer("17", detailReply({}));
    ASSERT_TRUE(tapButton("重新加载"));
    ASSERT_TRUE(waitFor([&] { return page->doctorModel() != nullptr; }));
    drain();
    EXPECT_FALSE(findByText(*page->view(), "重新加载"));
    EXPECT_EQ(table().numberOfRowsInSection(5), 3);
    EXPECT_EQ(requestsOfType("17").size(), 2u);

    // An empty body cannot be read as a reply and gives the network text instead of a message from
    // the operator. The toasts are cleared first so that the wait cannot be met by one from the
    // part above.
    answer("17", "");
    pf::Toast::resetForTesting();
    open(false);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    ASSERT_TRUE(pf::driver::tap(*page->backButton()));
    drain();
    advance(1);
    EXPECT_NE(front(), "QDExpertDetailViewController");
}

// A doctor whose reply left out everything but the number, the name and the service flags
// (one field null, one review with only a name): whatever is unknown shows as nothing,
// the review count is left out of its header and the phone fee out of its dialog.
TEST_F(DoctorPageTest, FieldsTheReplyLeftOutShowNothingRatherThanNull) {
    answer("17", pf::Json::write(pf::Value(pf::Dict{
                     {"ReturnSuccess", pf::Value(0)},
                     {"ResultList", pf::Value(pf::Array{pf::Value(pf::Dict{
                                        {"YSDetial", pf::Value(pf::Dict{
                                                         {"YSBH", pf::Value("D1")}, {"XM", pf::Value("王建国")},
                                                         {"ZCMC", pf::Value()}, {"SFTGZXFW", pf::Value("Y")},
                                                         {"SFTGTWZXFW", pf::Value("Y")},
                                                         {"PJXXList", pf::Value(pf::Array{pf::Value(
                                                                          pf::Dict{{"XM", pf::Value("会员1")}})})}})}})})}})));
    open();
    // With ZCMC null the name stands alone, without the two spaces that otherwise separate it from
    // the title.
    EXPECT_EQ(page->nameLabel()->text(), "王建国");
    // Comparing with an empty vector, rather than asking whether it is empty, makes a failure
    // print the offending texts.
    EXPECT_EQ(nullTextsIn(window()), std::vector<std::string>{});
    shoot("doctor-page-sparse-top");
    // Called for its scrolling as much as for its result: it brings the reviews section on screen,
    // so the next check for null texts covers rows that were not laid out at the top.
    ASSERT_TRUE(reviewFooter());
    EXPECT_TRUE(findByText(*page->view(), "用户评价"));
    EXPECT_EQ(nullTextsIn(window()), std::vector<std::string>{});
    shoot("doctor-page-sparse-reviews");

    // Dragging by the current offset goes back to 0, where the service rows are in reach again.
    dragScroll(table(), {0, table().contentOffset().y});
    table().layoutIfNeeded();
    for (int row : {0, 1}) {
        tapService(row);
        auto* dialog = page->attentionViewIfShown();
        ASSERT_TRUE(dialog) << row;
        EXPECT_EQ(nullTextsIn(window()), std::vector<std::string>{}) << row;
        if (row == 1) {
            // Where the fee is known the detail text has it; here just the sentence about
            // unanswered calls is left, with no gap or "(null)" in front.
            EXPECT_EQ(dialog->SFSMDetailLabel()->text(), "医生未接听，不扣衡豆");
            shoot("doctor-page-sparse-phone");
        }
        // The dialog covers the page, so it has to be closed before the next service row can be
        // tapped.
        ASSERT_TRUE(tapButton("取消"));
    }
}

TEST_F(DoctorPageTest, FailedLoadsKeepThePreviousRecord) {
    // The toast follows what the reply offers: its own ReturnMsg when there is one, even if the
    // status is 0 and just the list is missing; "数据错误" when the list is there but empty; the
    // network text when there is no message or the request itself failed.
    const FailedAnswer cases[] = {
        {"refused", refused("医生不存在"), 200, "医生不存在"},
        {"refused without a text", R"({"ReturnSuccess":1})", 200, "网络不给力"},
        {"empty list", R"({"ReturnSuccess":0,"ResultList":[]})", 200, "数据错误"},
        {"no list", R"({"ReturnSuccess":0,"ReturnMsg":"没有列表"})", 200, "没有列表"},
        {"no list, no text", R"({"ReturnSuccess":0})", 200, "网络不给力"},
        {"server error", "", 500, "网络不给力"},
    };
    for (const auto& c : cases) {
        pf::Toast::resetForTesting();
        // Set on the whole service address instead of through answer(), since a case also needs
        // its own HTTP status. It replaces the reply of the case before.
        op.onJson(kWebApi, c.body, c.status);
        open(false);
        ASSERT_TRUE(waitFor([&] { return lastToast() == c.toast; })) << c.name;
        // Every case opens a new page, so a null model here means that the failed reply created
        // none, not even an empty one.
        EXPECT_FALSE(page->doctorModel()) << c.name;
        ASSERT_TRUE(findByText(*page->view(), "重新加载")) << c.name;
        EXPECT_TRUE(findByText(*page->view(), c.toast)) << c.name;
        EXPECT_FALSE(findByText(*page->view(), "(null)")) << c.name;
    }
}

TEST_F(DoctorPageTest, ScrollingFadesTheBandAndShrinksTheHead) {
    answer("17", detailReply({}));
    open();
    // Taken from the page itself, so the expected positions hold for any screen width.
    const double W = page->view()->bounds().width();
    // The first load writes "name  title"; a relayout by scrolling "name title" or the name alone.
    const struct {
        double y;
        double bandY, alpha;
        bool compact;
        double inset;
        const char* name;
    } cases[] = {
        {-10, 10, 0, false, 0, "王建国  主任医师"}, {30, 0, 30.0 / 64, false, -30, "王建国 主任医师"},
        {31, 0, 31.0 / 64, true, -31, "王建国"}, {45, 0, 45.0 / 64, true, -45, "王建国"},
        {100, 0, 1, true, -45, "王建国"},       {0, 0, 0, false, 0, "王建国 主任医师"},
    };
    for (const auto& c : cases) {
        // The drag is worked out from the current offset, so each case lands on its own y whatever
        // the one before left: from 30 to 31 it is -1.
        dragScroll(table(), {0, table().contentOffset().y - c.y});
        EXPECT_DOUBLE_EQ(page->naviImageView()->frame().y(), c.bandY) << c.y;
        EXPECT_NEAR(page->naviImageView()->alpha(), c.alpha, 1e-9) << c.y;
        // Above the top the table is being pulled down past its edge, and the inset is not part of
        // what this test fixes there.
        if (c.y >= 0) {
            EXPECT_DOUBLE_EQ(table().contentInset().top, c.inset) << c.y;
        }
        EXPECT_DOUBLE_EQ(page->headImageView()->frame().width(), c.compact ? 35 : 70) << c.y;
        EXPECT_EQ(page->nameLabel()->text(), c.name) << c.y;
        if (c.compact) {
            // The small head is 35 wide and centred, so its right edge is at W / 2 + 17.5, and the
            // name starts 5 after it. On a page 320 wide that is 182.5.
            EXPECT_DOUBLE_EQ(page->nameLabel()->frame().x(), W / 2 + 17.5 + 5);
        }
    }
    shoot("doctor-page-scrolled");
}

TEST_F(DoctorPageTest, TheTextRowsFoldAndOpenEachOnItsOwn) {
    answer("17", detailReply({}));
    open();
    // Section 2 is the speciality and section 3 the introduction. Both texts in the reply are too
    // long for a folded row, so both start at 66.
    const double folded = table().rectForRowAtIndexPath(pf::IndexPath{2, 0}).height();
    EXPECT_DOUBLE_EQ(folded, 66);
    auto* speciality = dynamic_cast<ExpertHospitalTableViewCell*>(table().cellForRowAtIndexPath(pf::IndexPath{2, 0}).get());
    ASSERT_TRUE(speciality);
    ASSERT_TRUE(pf::driver::tap(*speciality->foldOrOpenButton()));
    EXPECT_TRUE(page->shanChanOpen());
    EXPECT_FALSE(page->jiejianOpen());
    // The open row has to be more than 80 high, so a change of a point or two does not pass for
    // opening. The introduction is measured as well because the two rows keep separate flags, and
    // opening one must leave the other at 66.
    EXPECT_GT(table().rectForRowAtIndexPath(pf::IndexPath{2, 0}).height(), 66 + 14);
    EXPECT_DOUBLE_EQ(table().rectForRowAtIndexPath(pf::IndexPath{3, 0}).height(), 66);
    shoot("doctor-page-speciality-open");
}

TEST_F(DoctorPageTest, MoreReviewsOpensTheListWhichPagesToTheEnd) {
    answer("17", detailReply({}));
    answer("18", [](const RecordedRequest& r) {
        const pf::Value p = ConsultationTest::params(r, ConfigKey::kCipherConsultReviews);
        const int pageIndex = std::stoi(p.text("PageIndex").value_or("1"));
        // Pages count from 1 with 20 reviews each. Page 1 starts at 0; page 3 starts at 40 and
        // min(20, 45 - 40) leaves 5, so the three pages come to 45.
        const int from = (pageIndex - 1) * 20;
        return reviewsReply(45, from, std::min(20, 45 - from));
    });
    open();
    auto* footer = reviewFooter();
    ASSERT_TRUE(footer);
    ASSERT_TRUE(pf::driver::tap(*footer));
    drain();
    auto* list = dynamic_cast<QDDoctorReviewsViewController*>(visibleController(window()));
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return list->dataSource().size() == 20; }));
    // The first page is already there, so two pulls are left: 20 + 20 = 40, then 40 + 5 = 45. Each
    // has to arrive before the next pull, or two pulls could fall on the same page.
    for (std::size_t expected : {40u, 45u}) {
        pullUpReviews(*list);
        ASSERT_TRUE(waitFor([&] { return list->dataSource().size() == expected; }));
    }
    // All 45 of 45 are loaded, so this pull is answered by the list itself. The pages collected
    // below prove it: there is no fourth request, and the page index stays at 3.
    pullUpReviews(*list);
    EXPECT_EQ(lastToast(), "没有更多评论了");
    std::vector<std::string> pages;
    for (const auto& r : requestsOfType("18")) {
        const pf::Value p = params(r, ConfigKey::kCipherConsultReviews);
        pages.push_back(p.text("PageIndex").value_or(""));
        EXPECT_EQ(p.text("YSBH"), "D1");
        EXPECT_EQ(p.text("PageSize"), "20");
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(list->pageIndex(), 3);
    shoot("doctor-reviews-list");
}

TEST_F(DoctorPageTest, AReviewsListWithoutReviewsSaysSoAndHasNoMore) {
    answer("18", reviewsReply(0, 0, 0));
    auto list = std::make_shared<QDDoctorReviewsViewController>();
    list->setDoctorIDStr("D9");
    showOver(std::make_shared<pf::ViewController>(), list, true);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "该医生未有评论"; }));
    // There are no rows to drag, so the footer is started directly. The total of 0 already says
    // there is nothing more, and the request count stays at the one from opening the list.
    list->tableView()->refreshFooter()->beginRefreshing();
    drain();
    EXPECT_EQ(lastToast(), "没有更多评论了");
    EXPECT_EQ(requestsOfType("18").size(), 1u);
}

TEST_F(DoctorPageTest, AReviewsPageThatCannotBeReadChangesNoCountAndIsAskedAgain) {
    // The first ask of page 2 brings a count but no reviews.
    auto secondPages = std::make_shared<std::atomic<int>>(0);
    answer("18", [secondPages](const pf::test::RecordedRequest& r) {
        const pf::Value p = ConsultationTest::params(r, ConfigKey::kCipherConsultReviews);
        const int pageIndex = std::stoi(p.text("PageIndex").value_or("1"));
        // The counter goes up for page 2 alone, as && stops at any other page. The first ask of it
        // gets the broken reply; from the second on the normal one below is sent.
        if (pageIndex == 2 && ++*secondPages == 1) return std::string(R"({"ReturnSuccess":0,"ResultList":[{"Recordcount":20}]})");
        const int from = (pageIndex - 1) * 20;
        return reviewsReply(45, from, std::min(20, 45 - from));
    });
    auto list = std::make_shared<QDDoctorReviewsViewController>();
    list->setDoctorIDStr("D9");
    showOver(std::make_shared<pf::ViewController>(), list, true);
    ASSERT_TRUE(waitFor([&] { return list->dataSource().size() == 20; }));
    pullUpReviews(*list);
    ASSERT_TRUE(waitFor([&] {
        drain();
        return lastToast() == "数据错误";
    }));
    // The broken reply said 20. Had the list taken that over, its 20 loaded reviews would look
    // complete and the next pull would say there are no more instead of asking.
    EXPECT_EQ(list->recordCount(), 45);
    pullUpReviews(*list);
    ASSERT_TRUE(waitFor([&] {
        drain();
        // 40 shows that page 2 was asked again. Had the index moved on with the failed reply, page
        // 3 would have brought its 5 reviews and the list would stop at 25. The three requests
        // below are page 1 and page 2 twice.
        return list->dataSource().size() == 40;
    }));
    EXPECT_EQ(requestsOfType("18").size(), 3u);
}

TEST_F(DoctorPageTest, AReviewsRefusalSaysItsTextOrTheNetworkTextNeverNull) {
    const FailedAnswer cases[] = {
        {"refused", refused("医生不存在"), 200, "医生不存在"},
        {"refused without a text", R"({"ReturnSuccess":1})", 200, "网络不给力"},
        {"no list without a text", R"({"ReturnSuccess":0})", 200, "网络不给力"},
        {"server error", "", 500, "网络不给力"},
    };
    for (const auto& c : cases) {
        pf::Toast::resetForTesting();
        op.onJson(kWebApi, c.body, c.status);
        auto list = std::make_shared<QDDoctorReviewsViewController>();
        list->setDoctorIDStr("D9");
        showOver(std::make_shared<pf::ViewController>(), list, true);
        ASSERT_TRUE(waitFor([&] {
            drain();
            return !toastTexts().empty();
        })) << c.name;
        // The whole list of toasts is compared, so a second toast for the same failure is an error
        // too, not just a wrong text.
        EXPECT_EQ(toastTexts(), std::vector<std::string>{c.toast}) << c.name;
        EXPECT_TRUE(list->dataSource().empty()) << c.name;
    }
}

TEST_F(DoctorPageTest, TheNoticeDialogCancelsOrStartsTheChat) {
    answer("17", detailReply({}));
    signIn("HY1");
    open();
    // The dialog can be left in two ways without starting anything, by its cancel button and by a
    // tap on the shade around it. Both are gone through before 确定, and the door calls further down
    // show one chat, so neither of them opened it.
    tapService(0);
    auto* dialog = page->attentionViewIfShown();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleLabel()->text(), "图文咨询");
    EXPECT_EQ(dialog->SFSMDetailLabel()->text(), "20衡豆/次");
    shoot("doctor-page-notice");
    ASSERT_TRUE(tapButton("取消"));
    EXPECT_FALSE(page->attentionViewIfShown());
    tapService(0);
    ASSERT_TRUE(pf::driver::tap(*page->attentionViewIfShown()->shade()));
    EXPECT_FALSE(page->attentionViewIfShown());
    tapService(0);
    ASSERT_TRUE(tapButton("确定"));
    drain();
    EXPECT_EQ(front(), "chat_doors::openChat");
    EXPECT_EQ(doorCalls("chat_doors::openChat"), (std::vector<std::vector<std::string>>{{"?", "?", "nullopt"}}));
    // The dialog is still on the page while the chat covers it; coming back is what removes it.
    goBack(window());
    drain();
    EXPECT_FALSE(page->attentionViewIfShown()) << "dropped when the page shows again";

    // Signed out, the chat is asked all the same: it sends the member to the sign-in.
    defaults().setObject(pf::Value("0"), "isload");
    tapService(0);
    ASSERT_TRUE(tapButton("确定"));
    drain();
    EXPECT_EQ(front(), "chat_doors::openChat");
    // The door calls are counted over the whole test: one from the signed-in member and one from
    // here.
    EXPECT_EQ(doorCalls("chat_doors::openChat").size(), 2u);
}

TEST_F(DoctorPageTest, ThePhoneRoadBooksTheConfirmedNumberAndDials) {
    // Without YSLX the booking has no value for ZXLB, which the last check of this test looks at.
    answer("17", detailReply({.YSLX = std::nullopt}));
    op.onSoap("MemberConsulte", flatReply("MemberConsulte", 0, "成功", "4008001234"));
    // Signed out: the sign-in, and nothing booked.
    open();
    tapService(1);
    ASSERT_TRUE(tapButton("确定"));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openSignIn");
    EXPECT_EQ(doorCalls("AccountDoors::openSignIn"), (std::vector<std::vector<std::string>>{{"?"}}));
    // The page leaves this value for the sign-in before it opens it, so it is checked while the
    // sign-in is in front.
    EXPECT_EQ(defaults().stringForKey("LoginAccount_Success_Back"), "2");
    EXPECT_TRUE(op.requestsFor("MemberConsulte").empty());

    // The same number: booked at once and dialled.
    signInWithConfirmedPhone();
    open();
    tapService(1);
    ASSERT_TRUE(tapButton("确定"));
    drain();
    // Fatal on purpose: back() on an empty vector is undefined, so the test has to stop here when
    // nothing was dialled.
    ASSERT_FALSE(dialled().empty());
    EXPECT_EQ(dialled().back(), "tel://4008001234");
    EXPECT_EQ(op.sent("MemberConsulte", "ZXZSJHM"), "13800138000");
    EXPECT_EQ(op.sent("MemberConsulte", "YSBH"), "D1");
    EXPECT_EQ(op.sent("MemberConsulte", "HYBH"), "HY1");
    EXPECT_EQ(op.sent("MemberConsulte", "ZXLB"), "") << "a missing YSLX goes as an empty element";
}

TEST_F(DoctorPageTest, AnotherConfirmedNumberAsksOnTheSheet) {
    answer("17", detailReply({}));
    op.onSoap("MemberConsulte", flatReply("MemberConsulte", 0, "成功", "4008001234"));
    signIn("HY1");
    // Differs from the member's own 13800138000, which is what brings up the sheet instead of
    // booking at once.
    defaults().setObject(pf::Value("13900000000"), "Save_First_MobileNumber");
    open();
    // Goes from the service row to the answer of 确定 and can be repeated, since it first closes a
    // notice left by the round before. An assertion that fails in here leaves just the lambda; the
    // test itself goes on to its next check.
    auto ask = [&] {
        if (page->attentionViewIfShown()) {
            ASSERT_TRUE(tapButton("取消"));  // the notice stays after 确定
        }
        tapService(1);
        ASSERT_TRUE(tapButton("确定"));
        drain();
    };
    ask();
    EXPECT_EQ(dialogTitle(), "登录手机号码与本手机号码可能不一致");
    ASSERT_TRUE(tapDialogButton("取消"));
    EXPECT_TRUE(op.requestsFor("MemberConsulte").empty());
    ask();
    ASSERT_TRUE(tapDialogButton("修改登录手机号码"));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openMobileChange");
    EXPECT_EQ(doorCalls("AccountDoors::openMobileChange").size(), 1u);
    goBack(window());
    drain();
    ask();
    ASSERT_TRUE(tapDialogButton("本机号码就是我的登录号码"));
    drain();
    // Confirming on the sheet stores the member's own number over the old one before booking with
    // it, which is why the next ask() goes straight through.
    EXPECT_EQ(defaults().stringForKey("Save_First_MobileNumber"), "13800138000");
    EXPECT_EQ(op.sent("MemberConsulte", "ZXZSJHM"), "13800138000");
    EXPECT_EQ(dialled().back(), "tel://4008001234");
    ask();  // confirmed now: no question
    EXPECT_FALSE(dialogTitle());
    // One booking from the sheet and one from the ask() just above. The cancelled sheet and the
    // trip to the number change sent none.
    EXPECT_EQ(op.requestsFor("MemberConsulte").size(), 2u);

    // A booking from the sheet that comes to nothing is told as from the row, and the member
    // is back on the page.
    const BookingAnswer failures[] = {
        {"no answer", "", 503, "网络不给力哦", std::nullopt},
        {"refused ordinarily", flatReply("MemberConsulte", 1, "医生暂停服务"), 200, "", "医生暂停服务"},
        {"no status", flatReply("MemberConsulte", 1, ""), 200, "该医生暂不提供免费咨询", std::nullopt},
    };
    for (const auto& c : failures) {
        // An earlier confirmation has made the stored number equal to the member's own, so it is
        // set back in each round; otherwise the sheet would not appear and its button could not be
        // tapped.
        defaults().setObject(pf::Value("13900000000"), "Save_First_MobileNumber");
        op.onSoap("MemberConsulte", c.body, c.status);
        pf::Toast::resetForTesting();
        // Clears the numbers dialled by the successful bookings above, so that an empty list below
        // speaks for this case alone.
        pf::Application::resetForTesting();
        ask();
        ASSERT_TRUE(tapDialogButton("本机号码就是我的登录号码")) << c.name;
        drain();
        EXPECT_EQ(lastToast(), c.toast) << c.name;
        EXPECT_EQ(dialogMessage(), c.alert) << c.name;
        if (c.alert) {
            ASSERT_TRUE(tapDialogButton("确定")) << c.name;
        }
        EXPECT_TRUE(dialled().empty()) << c.name;
        EXPECT_FALSE(page->attentionViewIfShown()) << c.name;
        EXPECT_EQ(front(), "QDExpertDetailViewController") << c.name;
        EXPECT_TRUE(wayOutInReach(window())) << c.name;
    }
}

TEST_F(DoctorPageTest, BookingAnswersToastAlertOrLeadToTheRecharge) {
    answer("17", detailReply({}));
    // The recharge page it may lead to has its adverts, so that it says nothing.
    op.onSoap("GetADList", soapReply("GetADList", statusBlock(0, "成功") + "<ADList/>"));
    // Status -1 alone does not lead to the recharge page: the same status with "医生暂停服务" stays on
    // the doctor page, and it is the low balance text that makes the difference. A refusal with a
    // text is told in an alert, one without a text in a toast, and an unreadable body counts as a
    // network failure.
    const BookingAnswer cases[] = {
        {"booked", flatReply("MemberConsulte", 0, "成功", "4008001234"), 200, "", std::nullopt, "QDExpertDetailViewController"},
        {"server error", "", 500, "网络不给力哦", std::nullopt, "QDExpertDetailViewController"},
        {"unreadable", "<oops", 200, "网络不给力哦", std::nullopt, "QDExpertDetailViewController"},
        {"refused", flatReply("MemberConsulte", -1, "医生暂停服务"), 200, "", "医生暂停服务", "QDExpertDetailViewController"},
        {"low balance", flatReply("MemberConsulte", -1, "余额不足，请先充值"), 200, "", "余额不足，请先充值", "personal_doors::openRecharge"},
        {"refused ordinarily", flatReply("MemberConsulte", 2, "医生暂停服务"), 200, "", "医生暂停服务",
         "QDExpertDetailViewController"},
        {"no status", flatReply("MemberConsulte", 2, ""), 200, "该医生暂不提供免费咨询", std::nullopt,
         "QDExpertDetailViewController"},
    };
    signInWithConfirmedPhone();
    for (const auto& c : cases) {
        pf::Toast::resetForTesting();
        pf::Application::resetForTesting();
        op.onSoap("MemberConsulte", c.body, c.status);
        open();
        tapService(1);
        // Taken before the tap so that the time measured at the end covers the whole wait between
        // the alert and the recharge page.
        const double before = pf::Date::now().timeIntervalSince1970();
        ASSERT_TRUE(tapButton("确定")) << c.name;
        drain();
        EXPECT_EQ(lastToast(), c.toast) << c.name;
        EXPECT_EQ(dialogMessage(), c.alert) << c.name;
        if (c.alert) {
            EXPECT_EQ(dialogTitle(), "提示");
            // The alert has to be confirmed before the front controller is read, as it lies over
            // the page until then.
            ASSERT_TRUE(tapDialogButton("确定"));
        }
        EXPECT_EQ(front(), c.top) << c.name;
        // The one case that dials; the other six must leave the list of opened URLs empty.
        const bool booked = std::string(c.name) == "booked";
        EXPECT_EQ(dialled().empty(), !booked) << c.name;
        if (std::string(c.top) == "QDExpertDetailViewController") {
            // A booking that came to nothing leaves the notice (a call takes over from the
            // one that did): the page's back button is in reach again.
            EXPECT_EQ(page->attentionViewIfShown() != nullptr, booked) << c.name;
            if (!booked) {
                EXPECT_TRUE(wayOutInReach(window())) << c.name;
            }
        }
        if (std::string(c.top) == "personal_doors::openRecharge") {
            EXPECT_EQ(doorCalls("personal_doors::openRecharge").size(), 1u);
            EXPECT_GE(pf::Date::now().timeIntervalSince1970() - before, 3) << "pushed three seconds after the alert";
        }
    }
}

TEST_F(DoctorPageTest, TheMenuFollowsAndUnfollowsAndTellsTheOpener) {
    answer("17", detailReply({}));
    answer("19", R"({"ReturnSuccess":0,"ReturnMsg":"成功"})");
    open();
    ASSERT_TRUE(pf::driver::tap(*page->addButton()));
    ASSERT_FALSE(page->popView()->isHidden());
    EXPECT_EQ(page->collectButton()->label()->text(), "收    藏");
    shoot("doctor-page-menu");
    // Signed out: the sign-in, the menu stays open, nothing sent.
    ASSERT_TRUE(pf::driver::tap(*page->collectButton()));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openSignIn");
    EXPECT_EQ(doorCalls("AccountDoors::openSignIn"), (std::vector<std::vector<std::string>>{{"?"}}));
    EXPECT_FALSE(page->popView()->isHidden());
    EXPECT_TRUE(requestsOfType("19").empty());
    goBack(window());
    drain();

    signIn("HY1");
    // The code sent is the state before the tap: "0" for a doctor not yet followed, which follows
    // him, and "1" for one who is followed, which drops him. The opener is told the same code, and
    // the row's title shows the state after it.
    for (const auto& [code, toastText, title] : {std::tuple{"0", "收藏成功", "已收藏"}, std::tuple{"1", "取消收藏成功", "收    藏"}}) {
        ASSERT_TRUE(pf::driver::tap(*page->collectButton()));
        const std::string expected = toastText;  // a lambda may not capture a structured binding (clang 14)
        ASSERT_TRUE(waitFor([&] { return lastToast() == expected; }));
        EXPECT_EQ(params(requestsOfType("19").back(), ConfigKey::kCipherConsultFollow).text("IsGZ"), code);
        EXPECT_EQ(page->collectButton()->label()->text(), title);
        EXPECT_TRUE(page->popView()->isHidden());
        // A successful change closes the menu, so it is opened again for the next round and, after
        // the last one, for the refusal below.
        ASSERT_TRUE(pf::driver::tap(*page->addButton()));
    }
    EXPECT_EQ(listener->codes, (std::vector<std::string>{"0", "1"}));

    // A refusal tells nobody and leaves the row; a second tap while one is out is ignored.
    answer("19", refused("操作失败"), 1);
    ASSERT_TRUE(pf::driver::tap(*page->collectButton()));
    ASSERT_TRUE(pf::driver::tap(*page->addButton()));
    ASSERT_TRUE(pf::driver::tap(*page->collectButton()));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "操作失败"; }, 5));
    // The two changes above and the refused one; a request from the second tap would make it four.
    // The title and the opener's codes stay as the last success left them.
    EXPECT_EQ(requestsOfType("19").size(), 3u);
    EXPECT_EQ(page->collectButton()->label()->text(), "收    藏");
    EXPECT_EQ(listener->codes.size(), 2u);
}

TEST_F(DoctorPageTest, ACollectedDoctorUnfollowsFirstAndSharingOffersTheTenTargets) {
    answer("17", detailReply({.collected = "1"}));
    // There is no ReturnMsg in this reply, so the success text checked at the end is the page's
    // own.
    answer("19", R"({"ReturnSuccess":0})");
    signIn("HY1");
    open();
    EXPECT_EQ(page->collectButton()->label()->text(), "已收藏");
    ASSERT_TRUE(pf::driver::tap(*page->addButton()));
    // The menu rows other than the follow row are found by title, so the spaces inside it have to
    // match exactly.
    ASSERT_TRUE(tapMenuRow("分    享"));
    auto kit = pf::InProcessShareKit::installed();
    const auto sheets = kit->sheets();
    ASSERT_EQ(sheets.size(), 1u);
    const auto& sheet = sheets.back();
    // The order is checked along with the set, since the vectors are compared element by element.
    EXPECT_EQ(sheet.targets, (std::vector<std::string>{pf::share_target::WechatSession, pf::share_target::WechatTimeline,
                                                       pf::share_target::WechatFavorite, pf::share_target::QQ,
                                                       pf::share_target::Qzone, pf::share_target::Sina,
                                                       pf::share_target::TencentWeibo, pf::share_target::Renren,
                                                       pf::share_target::Email, pf::share_target::Sms}));
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the title and the name. The link is looked for anywhere in the text.
    EXPECT_EQ(sheet.text.rfind("主任医师 王建国 医生在这个软件中提供电话咨询", 0), 0u);
    EXPECT_NE(sheet.text.find(Configuration::shared().string(ConfigKey::kDoctorShareTextLink)), std::string::npos);
    EXPECT_EQ(sheet.defaults.targets.at(pf::share_target::QQ).url,
              Configuration::shared().string(ConfigKey::kDoctorSharePageLink));
    EXPECT_EQ(sheet.defaults.wechatMessageType, 4);
    EXPECT_TRUE(page->popView()->isHidden());
    // The sheet has to go before the add button under it can be tapped.
    kit->closeSheet();
    drain();
    ASSERT_TRUE(pf::driver::tap(*page->addButton()));
    ASSERT_TRUE(pf::driver::tap(*page->collectButton()));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "取消收藏成功"; }));
    // The reply said the doctor was collected, so the first code is "1": the page starts from the
    // state in the reply and not from "not followed".
    EXPECT_EQ(listener->codes, (std::vector<std::string>{"1"}));
}

TEST_F(DoctorPageTest, AnEvaluationReloadsThePageButKeepsTheHeadAndMenu) {
    answer("17", detailReply({}));
    answer("33", R"({"ReturnSuccess":0,"ReturnMsg":"评价成功"})");
    open();
    // Signed out: the sign-in.
    ASSERT_TRUE(pf::driver::tap(*page->addButton()));
    ASSERT_TRUE(tapMenuRow("评    价"));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openSignIn");
    EXPECT_EQ(doorCalls("AccountDoors::openSignIn"), (std::vector<std::vector<std::string>>{{"?"}}));
    goBack(window());
    drain();

    signIn("HY1");
    // Kept as a raw pointer to compare after the reload: the same address means that the menu was
    // not built a second time. It can be taken here because the signed-out part has already opened
    // the menu once.
    auto* menu = page->popView();
    // An offset of 40 is past the 31 at which the head turns compact, so the name stands without
    // its title. The last check wants it still so after the reload, where a first load would write
    // the title again.
    dragScroll(table(), {0, table().contentOffset().y - 40});  // the name alone
    ASSERT_TRUE(pf::driver::tap(*page->addButton()));
    ASSERT_TRUE(tapMenuRow("评    价"));
    drain();
    EXPECT_EQ(front(), "EvaluationViewController");
    // Swapped after the page has loaded and before the evaluation is sent, so four reviews can
    // come from nothing but the reload.
    answer("17", detailReply({.reviews = 4}));
    // The first tap is the button of the evaluation page, the second confirms in the dialog it
    // brings up; the two share one title, hence the two different helpers.
    ASSERT_TRUE(tapButton("提交"));
    ASSERT_TRUE(tapDialogButton("提交"));
    ASSERT_TRUE(waitFor([&] { return requestsOfType("17").size() == 2; }));
    // The request alone is not enough, as the old record with its three reviews stays in place
    // until the new reply has been read.
    ASSERT_TRUE(waitFor([&] { return page->doctorModel()->dReviewArray()->size() == 4; }));
    EXPECT_EQ(page->popView(), menu);
    EXPECT_EQ(page->nameLabel()->text(), "王建国");
}

}  // namespace
