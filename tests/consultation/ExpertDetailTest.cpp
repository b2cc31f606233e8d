// The older doctor detail, opened as the consulted doctors open it: the card, the two
// pages, the reviews' paging, follow, evaluation, the phone consultation and the share.
#include "consultation/ExpertDetailVC.h"
#include "consultation/ExpertDetailView.h"
#include "consultation/UserStarViewController.h"
#include "doors/AccountDoors.h"
#include "foundation/Configuration.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/components/Toast.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "services/ServiceStore.h"
#include "tests/consultation/ConsultationTestSupport.h"
#include "tests/support/LabelFit.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// Keeps each code the detail screen reports to the list that opened it. The tests mostly compare
// how many came, which tells a silent change from a reported one.
class CollectListener : public QDCollectDelegate {
public:
    void changeCollectStateWithModel(const std::string& code) override { codes.push_back(code); }
    std::vector<std::string> codes;
};

// A successful detail reply. SFGZ is the follow flag the tests vary, and JJ is the introduction
// shown on the speciality page below what the doctor is good at.
std::string detailAnswer(const std::string& SFGZ, const std::string& JJ = "从事内科临床工作二十年。") {
    return soapReply("GetDoctorDetailInfo", statusBlock(0, "成功") + "<DoctorDetail><YSBH>D1</YSBH><SFGZ>" + SFGZ +
                                                "</SFGZ><JJ>" + JJ + "</JJ></DoctorDetail>");
}

// The number n runs through the whole record, so rows can be told apart: n = 1 gives 会员1, text 评价1
// and consultation ZX1. Without a member the row belongs to HY91, which is not the HY1 the tests
// sign in with.
std::string reviewRecord(int n, const std::string& member = "", const std::string& tags = "002") {
    return "<ReadReviewsInfo><HYXM>会员" + std::to_string(n) + "</HYXM><HYBH>" +
           (member.empty() ? "HY9" + std::to_string(n) : member) + "</HYBH><ZXSJ>2016-05-20 10:30:45</ZXSJ><ZXPJ>评价" +
           std::to_string(n) + "，医生很耐心。</ZXPJ><PJXM>" + tags + "</PJXM><YSBH>D1</YSBH><ZXBH>ZX" +
           std::to_string(n) + "</ZXBH></ReadReviewsInfo>";
}

// `total` reviews, ten a page, the first one the member's own with the tags given.
OperatorStub::Handler reviewPages(int total, const std::string& ownMember = "", const std::string& ownTags = "002") {
    // The parameters are captured by copy, because the handler is called long after reviewPages
    // has returned.
    return [=](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        const std::string body = r.bodyText();
        const auto at = body.find("<PageIndex>");
        // The 11 is the length of "<PageIndex>", and stoi stops at the tag that closes the number.
        // A request without the tag is answered as page 1.
        const int page = at == std::string::npos ? 1 : std::stoi(body.substr(at + 11));
        std::string rows;
        // Rows count from 0 across the pages. With 14 in all, page 2 runs from 10 up to min(14,
        // 20), which is four rows; with 20 in all, page 3 is empty but still a success.
        for (int i = (page - 1) * 10; i < std::min(total, page * 10); ++i)
            rows += i == 0 ? reviewRecord(i, ownMember, ownTags) : reviewRecord(i);
        return OperatorStub::Reply{soapReply("ViewReadReviews", statusBlock(0, "成功") + "<list>" + rows + "</list>")};
    };
}

class ExpertDetailTest : public consulttest::ConsultationTest {
protected:
    // The default answers let the screen load completely: a doctor not followed, no working hours
    // and three reviews. A test changes one by registering the same action again before it opens
    // the screen.
    void SetUp() override {
        ConsultationTest::SetUp();
        answerPhoneCheck();
        op.onSoap("GetDoctorDetailInfo", detailAnswer("N"));
        op.onSoap("GetDoctorWorkTime", soapReply("GetDoctorWorkTime", statusBlock(0, "成功") + "<WorkTime_List/>"));
        op.onSoap("ViewReadReviews", reviewPages(3));
    }
    pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

    // The record handed over by the list that opens the detail. A test passes only the fields it
    // wants different; over is laid on top of the defaults. SFGZ is missing here, because the
    // follow state comes from the detail reply.
    pf::Value record(const std::map<std::string, std::string>& over = {}) {
        pf::Dict d{{"YSBH", pf::Value("D1")},      {"HYBH", pf::Value("HY201512300000000057")},
                   {"XM", pf::Value("周敏")},      {"KSMC", pf::Value("内科")},
                   {"ZCBH", pf::Value("2")},       {"WHCDBH", pf::Value("7")},
                   {"CJGZNF", pf::Value("2000")},  {"PJCS", pf::Value("8")},
                   {"SC", pf::Value("高血压、糖尿病")}, {"PJXM", pf::Value("001,003")},
                   {"ZXFWFS", pf::Value("D")},     {"YSLX", pf::Value("1")},
                   {"YYMC", pf::Value("浙江省人民医院")}, {"SFBZ", pf::Value("3")},
                   {"QBZXJE", pf::Value("0")},     {"QBZXBKSC", pf::Value("0")}};
        for (const auto& [k, v] : over) d.set(k, pf::Value(v));
        return pf::Value(std::move(d));
    }
    // The delegate is set before the screen is shown, so nothing it reports while loading is
    // missed. Each call puts a new screen into page, and a reference from an earlier call must not
    // be used after that.
    ExpertDetailVC& open(pf::Value doctor) {
        page = std::make_shared<ExpertDetailVC>();
        page->setDicss(ConsultedDoctor::read(doctor), pf::Image::imageNamed("touxiang_nan.jpg"));
        page->setDelegate(listener);
        showOver(std::make_shared<pf::ViewController>(), page);
        appeared();
        return *page;
    }
    // The detail, the hours after 0.2 seconds and the first page of reviews.
    void appeared() {
        drain();
        advance(0.2);
        drain();
        window().layoutIfNeeded();
    }
    ExpertDetailVC& open() { return open(record()); }
    // The list grows through the whole test, so callers compare with the size they noted before
    // acting.
    std::vector<std::string> dialled() { return pf::Application::shared().openedURLs(); }
    // Goes by tag because the titles change with the follow state. It asserts the card first: a
    // failed load builds none, and there would be nothing to search.
    void tapCard(int tag) {
        ASSERT_TRUE(page->card());
        auto* button = dynamic_cast<pf::Button*>(page->card()->viewWithTag(tag));
        ASSERT_TRUE(button);
        ASSERT_TRUE(tap(*button));
        drain();
    }
    // Page numbers of the review requests in the order sent, since the start of the test and not
    // since the last open(). A test that opens the screen more than once has to cut off the
    // earlier ones.
    std::vector<std::string> sentPages() {
        std::vector<std::string> out;
        for (const auto& r : op.requestsFor("ViewReadReviews")) {
            const std::string body = r.bodyText();
            const auto at = body.find("<PageIndex>");
            out.push_back(body.substr(at + 11, body.find('<', at + 11) - at - 11));
        }
        return out;
    }
    // The short wait after the reply lets the list settle before the next pull.
    void pullReviewsUp() {
        pullUp(*page->reviewTable());
        drain();
        advance(0.1);
    }

    std::shared_ptr<ExpertDetailVC> page;
    std::shared_ptr<CollectListener> listener = std::make_shared<CollectListener>();
};

TEST_F(ExpertDetailTest, AVisitorReadsWithTheGuestNumberAndIsSentToSignInForEverythingElse) {
    auto& s = open();
    // A visitor has no member number, so the detail and the reviews are both asked for with the
    // configured guest number.
    const std::string guest = Configuration::shared().string(ConfigKey::kConsultedGuestMember);
    EXPECT_EQ(op.sent("GetDoctorDetailInfo", "HYBH"), guest);
    EXPECT_EQ(op.sent("GetDoctorDetailInfo", "YSBH"), "D1");
    EXPECT_EQ(op.sent("GetDoctorWorkTime", "YSBHLB"), "D1");
    EXPECT_EQ(op.sent("ViewReadReviews", "HYBH"), guest);
    EXPECT_EQ(op.sent("ViewReadReviews", "SFBJ"), "N");
    EXPECT_EQ(op.sent("ViewReadReviews", "PageSize"), "10");
    // Page 1 once, not once before and once after the hours.
    EXPECT_EQ(sentPages(), (std::vector<std::string>{"1"}));
    ASSERT_TRUE(s.card());
    EXPECT_EQ(s.PJArrays().size(), 3u);
    EXPECT_EQ(s.selectedSegmentID(), 0);
    shoot("expert-detail");

    ASSERT_TRUE(tap(*s.segmentButton(1)));
    advance(1);
    // A visitor's tap on a review opens nothing; only a member's own review can be edited.
    ASSERT_TRUE(selectRow(*s.reviewTable(), pf::IndexPath{0, 0}));
    drain();
    EXPECT_EQ(front(), "ExpertDetailVC");

    // The three things a visitor may not do. Each must end at the sign-in with the same arguments
    // and the same stored return value.
    const struct {
        const char* name;
        std::function<void()> act;
    } actions[] = {
        {"follow", [&] { tapCard(ExpertDetailView::kCollectTag); }},
        {"evaluate", [&] { tapCard(ExpertDetailView::kRecommendTag); }},
        {"consult", [&] { ASSERT_TRUE(tap(*s.consultButton())); drain(); }},
    };
    for (const auto& a : actions) {
        // Earlier rounds have opened the sign-in too, so each round is measured from the count
        // before its own tap.
        const auto signIns = door_fakes::callsOf("AccountDoors::openSignIn").size();
        a.act();
        EXPECT_EQ(front(), "AccountDoors::openSignIn") << a.name;
        ASSERT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").size(), signIns + 1) << a.name;
        EXPECT_EQ(doorCalls("AccountDoors::openSignIn").back(), (std::vector<std::string>{"?", "2"})) << a.name;
        EXPECT_EQ(defaults().stringForKey("LoginAccount_Success_Back"), "2") << a.name;
        // Coming back makes the detail appear again, which loads it anew. appeared() waits for
        // that, so the card exists for the next round's tap.
        goBack(window());
        appeared();
    }
    // None of the visitor's taps may reach the operator as a follow or a booking.
    EXPECT_TRUE(op.requestsFor("DoDudozi").empty());
    EXPECT_TRUE(op.requestsFor("MemberConsulte").empty());
    // One load at the opening and one for each of the three returns: 1 + 3 = 4.
    EXPECT_EQ(sentPages().size(), 4u) << "each appearance asks page 1 once";
}

TEST_F(ExpertDetailTest, TheFirstFollowTapFollowsOnlyForSFGZ_N) {
    op.onSoap("DoDudozi", flatReply("DoDudozi", 0, "成功"));
    // Only "N" counts as not followed: the tap then sends CZLX 1. "Y" and an empty flag count as
    // followed, so the tap sends CZLX 0 and cancels.
    const struct {
        const char* SFGZ;
        const char* CZLX;
        const char* alert;
        const char* title;
        std::size_t told;
    } cases[] = {
        {"N", "1", "已加入我的收藏", "已收藏", 0},
        {"Y", "0", "已取消收藏", "收藏", 1},
        {"", "0", "已取消收藏", "收藏", 1},
    };
    for (const auto& c : cases) {
        signIn("HY1");
        op.onSoap("GetDoctorDetailInfo", detailAnswer(c.SFGZ));
        listener->codes.clear();
        auto& s = open();
        // The title offers what has not been done yet: 收藏 for "N", and 已收藏 for "Y" and for the
        // empty flag alike.
        EXPECT_EQ(s.card()->markBtn()->titleForState(pf::ControlState::Normal), c.SFGZ == std::string("N") ? "收藏" : "已收藏");
        tapCard(ExpertDetailView::kCollectTag);
        EXPECT_EQ(op.sent("DoDudozi", "CZLX"), c.CZLX) << c.SFGZ;
        EXPECT_EQ(op.sent("DoDudozi", "HYBH"), "HY1");
        // The alert's title is a single space, so only its message speaks.
        EXPECT_EQ(dialogTitle(), " ");
        EXPECT_EQ(dialogMessage(), c.alert) << c.SFGZ;
        ASSERT_TRUE(tapDialogButton("确定"));
        EXPECT_EQ(s.card()->markBtn()->titleForState(pf::ControlState::Normal), c.title) << c.SFGZ;
        // The list is told when a doctor is dropped, not when one is added.
        EXPECT_EQ(listener->codes.size(), c.told) << c.SFGZ;
        goBack(window());
        drain();
    }
}

TEST_F(ExpertDetailTest, AFollowReplyWithoutItsStatusChangesNothing) {
    for (const char* SFGZ : {"N", "Y"}) {
        SCOPED_TRACE(SFGZ);
        // The reply says 成功 but carries no status, and a friendly message alone must not count as
        // a verdict.
        op.onSoap("DoDudozi", soapReply("DoDudozi", "<ReturnMsg>成功</ReturnMsg>"));
        signIn("HY1");
        op.onSoap("GetDoctorDetailInfo", detailAnswer(SFGZ));
        listener->codes.clear();
        auto& s = open();
        const auto title = s.card()->markBtn()->titleForState(pf::ControlState::Normal);
        const std::size_t before = op.requestsFor("DoDudozi").size();
        tapCard(ExpertDetailView::kCollectTag);
        // The request did go out, so the unchanged title comes from how the reply was read and not
        // from a tap that missed.
        EXPECT_EQ(op.requestsFor("DoDudozi").size(), before + 1);
        EXPECT_EQ(lastToast(), "网络不给力哦");
        EXPECT_FALSE(dialogTitle());
        EXPECT_EQ(s.card()->markBtn()->titleForState(pf::ControlState::Normal), title);
        // A followed doctor stays in the member's favourites.
        EXPECT_TRUE(listener->codes.empty());
        goBack(window());
        drain();
    }
}

TEST_F(ExpertDetailTest, TheSpecialityPageAndThePagerFollowTheSegments) {
    // With SC the page shows both headings, and the introduction comes from the detail's JJ.
    // Without SC the notice stands alone, although the same JJ was delivered.
    const struct {
        const char* SC;
        std::string text;
    } cases[] = {
        {"高血压、糖尿病", "  擅长\r\n高血压、糖尿病\r\n\r\n  简介\r\n从事内科临床工作二十年。"},
        {"", "您所查看的医生还没有填写擅长信息"},
    };
    for (const auto& c : cases) {
        auto& s = open(record({{"SC", c.SC}}));
        EXPECT_EQ(s.specialityView()->text(), c.text);
        goBack(window());
        drain();
    }
    auto& s = open();
    ASSERT_TRUE(tap(*s.segmentButton(1)));
    advance(1);
    EXPECT_EQ(s.selectedSegmentID(), 1);
    // The reviews lie one pager width to the right of the speciality page, so the offset has to
    // follow the segment.
    EXPECT_EQ(s.pager()->contentOffset().x, s.pager()->bounds().width());
    shoot("expert-detail-reviews");
    ASSERT_TRUE(tap(*s.segmentButton(0)));
    advance(1);
    EXPECT_EQ(s.pager()->contentOffset().x, 0);
    // A swipe on the pager itself selects the page it stops on.
    dragScroll(*s.pager(), pf::Point{-200, 0}, pf::Point{-800, 0});
    advance(1);
    drain();
    EXPECT_EQ(s.selectedSegmentID(), 1);
    EXPECT_EQ(s.pager()->contentOffset().x, s.pager()->bounds().width());
}

TEST_F(ExpertDetailTest, ReviewsPageOnWhileTheLastPageWasFull) {
    const struct {
        int total;
        std::vector<std::string> pages;
        std::size_t shown;
    } cases[] = {
        {14, {"1", "2"}, 14},  // a full page 1 asks for page 2, a short page 2 is the last
        {9, {"1"}, 9},
        {20, {"1", "2", "3"}, 20},  // an empty page 3 leaves the page number at 2
    };
    for (const auto& c : cases) {
        op.onSoap("ViewReadReviews", reviewPages(c.total));
        // Every round opens a new screen in the same test, so the pages of earlier rounds are cut
        // off below by this count.
        const std::size_t before = op.requestsFor("ViewReadReviews").size();
        auto& s = open();
        ASSERT_TRUE(tap(*s.segmentButton(1)));
        advance(1);
        // Page 1 is loaded by opening, so pulling once for each expected page makes one pull too
        // many. With 14 reviews the first pull fetches page 2 and the second finds nothing more to
        // ask for and shows the toast.
        for (std::size_t i = 0; i < c.pages.size(); ++i) pullReviewsUp();
        auto pages = sentPages();
        pages.erase(pages.begin(), pages.begin() + static_cast<long>(before));
        EXPECT_EQ(pages, c.pages) << c.total;
        EXPECT_EQ(s.PJArrays().size(), c.shown) << c.total;
        EXPECT_EQ(lastToast(), "已经加载到最后一条了") << c.total;
        goBack(window());
        drain();
    }
    // A pull-down starts again from page 1 with an emptied list.
    auto& s = open();
    ASSERT_TRUE(tap(*s.segmentButton(1)));
    advance(1);
    dragScroll(*s.reviewTable(), pf::Point{0, 120});
    drain();
    advance(0.1);
    EXPECT_EQ(sentPages().back(), "1");
    // The operator still has 20 reviews, and page 1 brings 10. A list that was not emptied first
    // would have shown 20.
    EXPECT_EQ(s.PJArrays().size(), 10u);
}

TEST_F(ExpertDetailTest, AReviewShowsItsTagIconsInCodeOrderAndTheMembersOwnOpensForEditing) {
    signIn("HY1");
    // The codes come out of order, and 009 has no icon. The cell must sort them and leave the
    // unknown one out, so two icons are expected.
    op.onSoap("ViewReadReviews", reviewPages(2, "HY1", "003,001,009"));
    auto& s = open();
    ASSERT_TRUE(tap(*s.segmentButton(1)));
    advance(1);
    auto cell = s.reviewTable()->cellForRowAtIndexPath(pf::IndexPath{0, 0});
    ASSERT_TRUE(cell);
    // The icons are picked out as visible image views 14 wide, then sorted by their left edge,
    // because the order in which the views are found need not be the order on the screen.
    std::vector<std::pair<double, pf::ImageView*>> icons;
    for (auto* v : findAllByClass(*cell, "ImageView"))
        if (!v->isHidden() && v->frame().size.width == 14) icons.emplace_back(v->frame().origin.x, static_cast<pf::ImageView*>(v));
    std::sort(icons.begin(), icons.end(), [](auto& a, auto& b) { return a.first < b.first; });
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].first, 229);
    // Icons stand side by side without a gap: 229 + 14 = 243.
    EXPECT_EQ(icons[1].first, 243);
    EXPECT_EQ(icons[0].second->image()->pngData(), pf::Image::imageNamed("userStar_1.png")->pngData());
    EXPECT_EQ(icons[1].second->image()->pngData(), pf::Image::imageNamed("userStar_3.png")->pngData());
    auto texts = textsIn(*cell);
    // The record's time is 10:30:45; the row shows it without the seconds.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2016-05-20 10:30"), texts.end());

    ASSERT_TRUE(selectRow(*s.reviewTable(), pf::IndexPath{0, 1}));  // another member's
    drain();
    EXPECT_EQ(front(), "ExpertDetailVC");
    ASSERT_TRUE(selectRow(*s.reviewTable(), pf::IndexPath{0, 0}));
    drain();
    auto* edit = dynamic_cast<UserStarViewController*>(nav->topViewController().get());
    ASSERT_NE(edit, nullptr);
    // The editor gets the doctor, the consultation and the old text. The tags go over as they
    // came, unsorted and with the unknown 009, so that opening a review does not alter them.
    EXPECT_EQ(edit->str1(), "D1");
    EXPECT_EQ(edit->str2(), "ZX0");
    EXPECT_EQ(edit->str3(), "评价0，医生很耐心。");
    EXPECT_EQ(edit->myPJXM(), "003,001,009");
}

TEST_F(ExpertDetailTest, AnEvaluationRaisesTheCountTellsTheListAndComesBackOnTheReviews) {
    signIn("HY1");
    op.onSoap("EvaluationOfDoctor", flatReply("EvaluationOfDoctor", 0, "评价成功"));
    auto& s = open();
    tapCard(ExpertDetailView::kRecommendTag);
    auto* star = dynamic_cast<UserStarViewController*>(nav->topViewController().get());
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->str1(), "D1");
    // A new evaluation belongs to no consultation, so the second value is empty. The tags handed
    // over are the doctor's own PJXM from the record.
    EXPECT_EQ(star->str2(), "");
    EXPECT_EQ(star->myPJXM(), "001,003");
    type(*star->mytextview(), "医生讲得很清楚");
    // The tick is a custom view in the last of the right bar items, so it is tapped through that
    // view.
    auto tick = star->navigationItem().rightBarButtonItems().back()->customView();
    ASSERT_TRUE(tick && tap(*tick));
    drain();
    // The evaluation closes by itself after its message, and the detail then appears again and
    // loads once more.
    advance(3);
    appeared();
    EXPECT_EQ(front(), "ExpertDetailVC");
    // The record opened with PJCS 8. The screen raises it to 9 itself, and the card shows it as
    // "(9)".
    EXPECT_EQ(s.expertdictionary().PJCS, "9");
    EXPECT_EQ(listener->codes.size(), 1u);
    EXPECT_EQ(s.selectedSegmentID(), 1);
    // The mark that leads back to the reviews is used up on the return. Left in place, it would
    // send a later visit to the reviews as well.
    EXPECT_FALSE(defaults().objectForKey(UserStarViewController::kReturnToReviewsKey));
    auto texts = textsIn(*s.card());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "(9)"), texts.end());
}

TEST_F(ExpertDetailTest, ThePhoneConsultationDialsOnlyANumber) {
    signIn("HY1");
    // With the kept number equal to the member's own, the booking goes straight out and no sheet
    // asks first.
    defaults().setObject(pf::Value("13800138000"), "Save_First_MobileNumber");
    // A successful answer without a number must not open the dialler, and neither must a missing
    // reply. Each tells the member in its own words.
    const struct {
        const char* name;
        std::string reply;
        int status;
        std::string toast;
        bool dials;
    } cases[] = {
        {"a number", flatReply("MemberConsulte", 0, "成功", "4008001234"), 200, "", true},
        {"an empty answer", flatReply("MemberConsulte", 0, "成功", ""), 200, "该医生暂不提供免费咨询", false},
        {"no reply", "", 500, "网络不给力哦", false},
    };
    for (const auto& c : cases) {
        op.onSoap("MemberConsulte", c.reply, c.status);
        auto& s = open();
        // Opened addresses pile up over the rounds, so a dial shows as one more than before.
        const std::size_t before = dialled().size();
        ASSERT_TRUE(tap(*s.consultButton()));
        drain();
        EXPECT_EQ(op.sent("MemberConsulte", "ZXZSJHM"), "13800138000") << c.name;
        EXPECT_EQ(op.sent("MemberConsulte", "ZXLB"), "1") << c.name;
        EXPECT_EQ(lastToast(), c.toast) << c.name;
        EXPECT_EQ(dialled().size(), before + (c.dials ? 1 : 0)) << c.name;
        if (c.dials) {
            EXPECT_EQ(dialled().back(), "tel://4008001234");
        }
        goBack(window());
        drain();
        advance(3);
    }
    // A balance too low: the alert, then the recharge screen 3 seconds later.
    op.onSoap("MemberConsulte", flatReply("MemberConsulte", -1, "余额不足，请先充值"));
    auto& s = open();
    ASSERT_TRUE(tap(*s.consultButton()));
    drain();
    EXPECT_EQ(dialogTitle(), "提示");
    EXPECT_EQ(dialogMessage(), "余额不足，请先充值");
    // The recharge screen waits for the alert to be confirmed, and comes once.
    ASSERT_TRUE(tapDialogButton("确定"));
    advance(3);
    drain();
    EXPECT_EQ(front(), "personal_doors::openRecharge");
    EXPECT_EQ(door_fakes::callsOf("personal_doors::openRecharge").size(), 1u);
}

TEST_F(ExpertDetailTest, ABookingThatEndsTheSessionIsToldOnce) {
    signIn("HY1");
    defaults().setObject(pf::Value("13800138000"), "Save_First_MobileNumber");
    op.onSoap("MemberConsulte", flatReply("MemberConsulte", -1, "登录超时，请重新登录"));
    auto& s = open();
    // Toasts shown while the screen loaded are forgotten, so the empty list further down speaks
    // for the booking alone.
    pf::Toast::resetForTesting();
    int sessionsEnded = 0;
    // The block counts into a variable of this test, so the observer has to be removed before the
    // test returns.
    pf::NotificationCenter::defaultCenter().addObserver(this, ServiceStore::kSessionEndedNotification,
                                                        [&](const pf::Notification&) { ++sessionsEnded; });
    ASSERT_TRUE(tap(*s.consultButton()));
    drain();
    drain();
    // The session's end is announced once, and the account's sign-out on it says so ("登录已失效，
    // 请重新登录"); the screen says nothing over it, neither a toast nor an alert.
    EXPECT_EQ(sessionsEnded, 1);
    EXPECT_TRUE(pf::Toast::shownToasts().empty());
    EXPECT_EQ(visibleDialog(), nullptr);
    // The end of the session has to sign the member out, not only announce itself.
    EXPECT_FALSE(AccountDoors::installed().isSignedIn());
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_TRUE(dialled().empty());
}

TEST_F(ExpertDetailTest, TheBookingIsForTheNumberConfirmedOnTheSheet) {
    // The sign-in's own number differs from the mobile the device last kept.
    pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY1")}, {"XM", pf::Value("张伟")}, {"SJHM", pf::Value("13900001111")}});
    // A third source of a number. The booking must use neither this one nor a guess, but the one
    // named on the sheet.
    defaults().setObject(pf::Value("13800138000"), "APP_Mobile_Number");
    op.onSoap("MemberConsulte", flatReply("MemberConsulte", 0, "成功", "4008001234"));
    auto& s = open();
    ASSERT_TRUE(tap(*s.consultButton()));
    drain();
    ASSERT_TRUE(tapDialogButton("本机号码就是我的登录号码"));
    drain();
    // The confirmed number is stored as well as sent, which is what spares the member the sheet
    // next time.
    EXPECT_EQ(defaults().stringForKey("Save_First_MobileNumber"), "13900001111");
    EXPECT_EQ(op.sent("MemberConsulte", "ZXZSJHM"), "13900001111");
}

TEST_F(ExpertDetailTest, AnotherPhonesNumberIsConfirmedOnTheSheetOnce) {
    // No confirmed number is stored yet, so the first booking stops at the sheet.
    signIn("HY1");
    op.onSoap("MemberConsulte", flatReply("MemberConsulte", 0, "成功", "4008001234"));
    auto& s = open();
    ASSERT_TRUE(tap(*s.consultButton()));
    drain();
    EXPECT_EQ(dialogTitle(), "登录手机号码与本手机号码可能不一致");
    ASSERT_TRUE(tapDialogButton("本机号码就是我的登录号码"));
    drain();
    EXPECT_EQ(defaults().stringForKey("Save_First_MobileNumber"), "13800138000");
    EXPECT_EQ(dialled().back(), "tel://4008001234");
    // The second booking finds the number stored by the first: no sheet, and the request goes out
    // at once, making two in all.
    ASSERT_TRUE(tap(*s.consultButton()));
    drain();
    EXPECT_FALSE(dialogTitle());
    EXPECT_EQ(op.requestsFor("MemberConsulte").size(), 2u);
}

TEST_F(ExpertDetailTest, SharingOffersTheDoctorByDepartmentAndName) {
    auto& s = open();
    ASSERT_TRUE(s.shareButton());
    ASSERT_TRUE(tap(*s.shareButton()));
    drain();
    auto kit = pf::InProcessShareKit::installed();
    const auto sheets = kit->sheets();
    ASSERT_EQ(sheets.size(), 1u);
    const auto& sheet = sheets.back();
    // rfind with position 0 matches at the very start or not at all, so the text has to begin with
    // the department and the name, in that order.
    EXPECT_EQ(sheet.text.rfind("内科 周敏 医生在这个软件中提供电话咨询", 0), 0u);
    EXPECT_EQ(sheet.targets.size(), 10u);
    // The share kit keeps settings for single targets beside the common text, and this one carries
    // its own app name.
    EXPECT_EQ(sheet.defaults.targets.at(pf::share_target::Renren).appName, "分享专家");
    kit->closeSheet();
    drain();
}

TEST_F(ExpertDetailTest, TheCardShowsTheWholeDepartmentAndTitleBesideALongName) {
    // Names of three and of four characters: the longer one leaves less room for the department
    // beside it.
    for (const char* name : {"王建国", "欧阳建国"}) {
        SCOPED_TRACE(name);
        auto& s = open(record({{"XM", name}, {"KSMC", "内分泌科"}, {"ZCBH", "3"}}));
        auto* department = dynamic_cast<pf::Label*>(findByText(*s.card(), "内分泌科/副主任医师"));
        ASSERT_NE(department, nullptr);
        // The label may shrink its font to fit, but no lower than 11 points, and nothing may be
        // cut off. The width is printed on failure to show how much room was left.
        EXPECT_TRUE(showsWholeText(*department)) << department->bounds().width();
        EXPECT_GE(department->fontForDrawing().pointSize(), 11);
        shoot(std::string("ExpertDetailVC-department-") + (std::string(name) == "王建国" ? "3" : "4"));
    }
}

// Where the picture of the back arrow lies in the window.
double chevronLeft(pf::Button& back) {
    // Layout has to run before measuring, or the picture would still have its old frame.
    // Converting to no view gives window coordinates, which makes buttons in different bars
    // comparable.
    back.window()->layoutIfNeeded();
    pf::ImageView* picture = back.imageView();
    return picture->convertRect_toView(picture->bounds(), nullptr).x();
}

TEST_F(ExpertDetailTest, TheBackArrowsOfTheDetailAndItsEvaluationLieWhereTheOtherScreensPutTheirs) {
    // A screen with the common bar gives the measure. Comparing with a drawn button rather than a
    // fixed number keeps the test right when that bar moves.
    auto custom = std::make_shared<QRBCustomNavigationViewController>(ScreenBar{.title = "设备详情"});
    showOver(std::make_shared<pf::ViewController>(), custom);
    const double expected = chevronLeft(*custom->leftBarButton());

    signIn("HY1");
    auto& s = open();
    ASSERT_NE(s.backButton(), nullptr);
    // Half a point is allowed for rounding.
    EXPECT_NEAR(chevronLeft(*s.backButton()), expected, 0.5);
    shoot("ExpertDetailVC-back-arrow");
    tapCard(ExpertDetailView::kRecommendTag);
    auto* star = dynamic_cast<UserStarViewController*>(nav->topViewController().get());
    ASSERT_NE(star, nullptr);
    ASSERT_NE(star->backButton(), nullptr);
    EXPECT_NEAR(chevronLeft(*star->backButton()), expected, 0.5);
    // The tick of 推荐 stays inside the bar with its picture whole.
    auto tick = star->navigationItem().rightBarButtonItems().back()->customView();
    ASSERT_TRUE(tick);
    const pf::Rect tickFrame = tick->convertRect_toView(tick->bounds(), nullptr);
    EXPECT_LE(tickFrame.maxX(), window().bounds().width());
    shoot("UserStarViewController-back-arrow");
}

TEST_F(ExpertDetailTest, AFailedDetailLeavesTheScreenEmpty) {
    // A refusal shows the operator's own message, whichever code it has. A reply without its
    // status is treated like no reply and gets the general network text.
    const struct {
        const char* name;
        std::string reply;
        int status;
        std::string toast;
    } cases[] = {
        {"no reply", "", 500, "网络不给力哦"},
        {"refused", soapReply("GetDoctorDetailInfo", statusBlock(-1, "医生不存在")), 200, "医生不存在"},
        {"an ordinary refusal", soapReply("GetDoctorDetailInfo", statusBlock(1, "医生已停诊")), 200, "医生已停诊"},
        {"a reply without its status", soapReply("GetDoctorDetailInfo", ""), 200, "网络不给力哦"},
    };
    for (const auto& c : cases) {
        op.onSoap("GetDoctorDetailInfo", c.reply, c.status);
        auto& s = open();
        EXPECT_EQ(lastToast(), c.toast) << c.name;
        EXPECT_FALSE(s.card()) << c.name;
        // The working hours are asked for only after a good detail, so a failed one ends the
        // loading there.
        EXPECT_TRUE(op.requestsFor("GetDoctorWorkTime").empty()) << c.name;
        goBack(window());
        drain();
    }
}

}  // namespace

namespace {

TEST_F(ExpertDetailTest, AFailedWorkTimeLoadIsToldAndBuildsNoCard) {
    for (const auto& [name, reply, status] :
         std::vector<std::tuple<std::string, std::string, int>>{{"no reply", "", 500},
                                                                {"a reply without its status", soapReply("GetDoctorWorkTime", ""), 200}}) {
        op.onSoap("GetDoctorWorkTime", reply, status);
        // Toasts of the earlier round are still listed, so only those shown after this point are
        // searched. The text may stand anywhere among them.
        const std::size_t before = toastTexts().size();
        auto& s = open();
        const auto told = toastTexts();
        EXPECT_NE(std::find(told.begin() + std::ptrdiff_t(before), told.end(), "网络不给力哦"), told.end()) << name;
        // The detail itself succeeded here; the card still waits for the hours and is not built
        // without them.
        EXPECT_FALSE(s.card()) << name;
        goBack(window());
        drain();
    }
}

// The reviews carry their verdict in Status: rows that come without it, or with a verdict
// other than success, are no answer; none of them is shown and the failure is told with the
// page's own text.
TEST_F(ExpertDetailTest, ReviewRowsWithoutTheirVerdictAreNoAnswer) {
    const std::string rows = "<list>" + reviewRecord(1) + reviewRecord(2) + "</list>";
    // With their verdict the rows are shown.
    op.onSoap("ViewReadReviews", soapReply("ViewReadReviews", statusBlock(0, "成功") + rows));
    // Shown first so that the empty lists below can be put down to the missing verdict and not to
    // the rows.
    ASSERT_EQ(open().PJArrays().size(), 2u);
    goBack(window());
    drain();
    // The rows are the same in every case and only the status differs. A message that reads like
    // success does not stand in for ReturnSuccess, and "ok" is not a verdict either.
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {
        {"no status", soapReply("ViewReadReviews", rows)},
        {"a status without its verdict", soapReply("ViewReadReviews", "<Status><ReturnMsg>查询成功</ReturnMsg></Status>" + rows)},
        {"a verdict of no known kind", soapReply("ViewReadReviews", "<Status><ReturnSuccess>ok</ReturnSuccess><ReturnMsg>查询成功</ReturnMsg></Status>" + rows)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        op.onSoap("ViewReadReviews", c.reply);
        auto& s = open();
        // The card stands, because the detail and the hours were answered; a failed review load
        // takes off nothing but the list.
        ASSERT_TRUE(s.card());
        EXPECT_EQ(lastToast(), "网络不给力哦");
        EXPECT_TRUE(s.PJArrays().empty());
        EXPECT_FALSE(s.reviewTable()->superview());
        goBack(window());
        drain();
    }
}

TEST_F(ExpertDetailTest, AFailedReviewLoadTakesTheListOffUntilALaterLoadBringsItBack) {
    op.onSoap("ViewReadReviews", "", 500);
    auto& s = open();
    ASSERT_TRUE(s.card());
    EXPECT_EQ(lastToast(), "网络不给力哦");
    EXPECT_FALSE(s.reviewTable()->superview());
    op.onSoap("ViewReadReviews", reviewPages(3));
    signIn("HY1");
    // Opening the evaluation and going back without sending anything is enough to make the detail
    // load its reviews again. The sign-in above is needed, or this tap would end at the sign-in
    // screen.
    tapCard(ExpertDetailView::kRecommendTag);
    goBack(window());
    appeared();
    // The same table is put back into the screen, and its rows come from the new load.
    ASSERT_TRUE(s.reviewTable()->superview());
    EXPECT_EQ(s.PJArrays().size(), 3u);
}

}  // namespace
