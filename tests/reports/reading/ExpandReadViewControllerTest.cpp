/*
 * Drives the reading page of a typed-in report inside a test window, against a test server with
 * prepared SOAP replies. Each test registers a reply, pushes a page built by the fixture and then
 * checks rows, toasts, requests or the navigation stack. The reply has to be in place before the
 * push, because the page asks for its detail as it opens. Waiting for the line with the item
 * counts is how the tests know that the load has finished. The expected texts and numbers derive
 * from txtReportReply, so a change to that reply changes these tests too.
 */
#include "reports/reading/ExpandReadViewController.h"

#include "platform/core/Json.h"
#include "records/HandleHRSQL.h"
#include "screens/CategoryNameView.h"
#include "reports/reading/ExamItemRowView.h"
#include "reports/reading/NewJiBingViewController.h"
#include "reports/reading/ReadingCardView.h"
#include "tests/reports/reading/ReadingFixtures.h"
#include "tests/reports/reading/ReadingTestSupport.h"
#include "tests/reports/reading/ReadingScreensFixture.h"
#include "tests/support/DoorFakeKit.h"

using namespace pf::test;
using namespace readingtest;

namespace {

class ExpandReadViewControllerTest : public TypedReportTest {};

// Seven items with two out of range make nine rows: the two flagged ones first, then all seven
// under their categories. 空腹血糖 is 6.8 against an upper bound of 6.1 and 血红蛋白 is 105 against a
// lower bound of 115, hence one arrow up and one down.
TEST_F(ExpandReadViewControllerTest, TheItemsAreReadByCategoryWithOutOfRangeResultsFirstAndCached) {
    answerDetail();
    push(reading());
    ASSERT_TRUE(waitForText("共7项，超出参考范围2项"));
    // The overview lists the out-of-range items, then come the categories.
    EXPECT_EQ(rows(), (std::vector<std::string>{"空腹血糖↑", "血红蛋白↓", "身高", "体重", "收缩压", "空腹血糖↑",
                                                "甘油三酯", "血红蛋白↓", "尿蛋白"}));
    const auto body = server.lastRequest()->bodyText();
    EXPECT_NE(body.find("<HYBH>HY10086</HYBH>"), std::string::npos);
    EXPECT_NE(body.find("<TJPH>NL20261120001</TJPH>"), std::string::npos);
    // The chips of the categories holding an out-of-range result are red.
    std::vector<std::string> red;
    for (auto* v : findAllByClass(window(), "CategoryNameView")) {
        auto* chip = static_cast<CategoryNameView*>(v);
        if (colorsNear(chip->label()->textColor(), ExamItemRowView::abnormalRed(), 0.02)) red.push_back(chip->label()->text());
    }
    EXPECT_EQ(red, (std::vector<std::string>{"血生化", "血常规"}));
    EXPECT_NE(findByText(window(), "李娜"), nullptr);
    EXPECT_NE(findByText(window(), "日期:2026-11-20"), nullptr);
    auto shot = shoot("typed-in-report");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(regionShows(*shot, around(10, 30), pf::Color::rgb(36, 157, 216)));

    // The stored row has no YYBH, so the lookup passes nullopt and goes by report number and
    // account. The server answered in XML, yet the cached text must parse as JSON: the page stores
    // a converted form, not the raw reply.
    auto cached = HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(std::nullopt, std::string(kReportId),
                                                                     std::string(kExpandReadAccount));
    ASSERT_TRUE(cached && pf::Json::parse(*cached));

    // Read again: from the cache, without a request.
    const auto before = server.requestCount();
    // No waiting for the text this time: a cached report has to be on the page as soon as it is
    // pushed.
    push(reading());
    EXPECT_NE(findByText(window(), "共7项，超出参考范围2项"), nullptr);
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(ExpandReadViewControllerTest, AnItemOpensItsInterpretationAndEditOpensTheEditor) {
    answerDetail();
    // The navigation stack owns the page, so the reference stays valid while the interpretation
    // lies on top; it later proves that back returns to this same page.
    auto& screen = push(reading());
    ASSERT_TRUE(waitForText("共7项，超出参考范围2项"));
    auto items = findAllByClass(window(), "ExamItemRowView");
    // Row 0 is the overview's 空腹血糖, which is item 21 in the reply.
    ASSERT_TRUE(tap(*items[0]));
    drain();
    auto* page = dynamic_cast<NewJiBingViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentTitle(), "空腹血糖");
    EXPECT_EQ(page->currentItmeId(), "21");
    EXPECT_EQ(page->getDoctorArray(), (std::vector<std::string>{"全科", ""}));
    // A typed-in report has no hospital ids to pass on, so both stay empty and isFromTxtReport
    // marks the kind of report instead.
    EXPECT_TRUE(page->OrganID().empty() && page->PublishID().empty());
    EXPECT_TRUE(page->isFromTxtReport());
    // The interpretation is still loading under its progress view: back by its arrow.
    ASSERT_TRUE(goBack(window()));
    ASSERT_EQ(visibleController(window()), &screen);

    // 编辑 hands the report to the report entry's editor.
    ASSERT_TRUE(tap(*screen.rightBarButton()));
    drain();
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "entry_doors::openReportEditor");
    EXPECT_EQ(door_fakes::callsOf("entry_doors::openReportEditor").size(), 1u);
}

TEST_F(ExpandReadViewControllerTest, BackGoesToTheRootUnlessToldToPopOneAndTheDemoIsNotEdited) {
    for (bool popLast : {false, true}) {
        answerDetail();
        // Each round builds a stack of three: root, a plain page, the reading page. Popping one
        // leaves 2 controllers and going to the root leaves 1, so the stack size tells the two
        // ways back apart.
        auto root = std::make_shared<pf::ViewController>();
        nav = pf::NavigationController::initWithRootViewController(root);
        nav->setNavigationBarHidden(true);
        pf::setRootViewController(window(), nav);
        nav->pushViewController(std::make_shared<pf::ViewController>(), false);
        auto screen = reading(popLast ? kReportId : ExpandReadViewController::kDemoReportId);
        screen->setPopLastVC(popLast);
        nav->pushViewController(screen, false);
        drain();
        ASSERT_TRUE(waitForText("共7项，超出参考范围2项"));
        EXPECT_EQ(screen->rightBarButton()->isHidden(), !popLast);  // the demo report has no 编辑
        ASSERT_TRUE(tap(*screen->leftBarButton()));
        drain();
        EXPECT_EQ(nav->viewControllers().size(), popLast ? 2u : 1u) << popLast;
    }
}

TEST_F(ExpandReadViewControllerTest, AFailedLoadOffersARetry) {
    // The reply is well-formed SOAP with status -1, so the refusal comes from the service and not
    // from the transport. The message is inserted unescaped and must hold no XML special
    // characters.
    const auto refuse = [this](const std::string& message) {
        server.answerSoap("/InterFace/WebService/YHJK_BGLR.asmx", std::string(kNamespace) + "GetReportDetial",
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                          "<GetReportDetialResponse><GetReportDetialResult><Status><ReturnSuccess>-1</ReturnSuccess>"
                          "<ReturnMsg>" + message + "</ReturnMsg></Status></GetReportDetialResult></GetReportDetialResponse>"
                          "</soap:Body></soap:Envelope>");
    };
    // A refusal without a message says the page's own failure text, not an empty toast.
    refuse("");
    push(reading());
    ASSERT_TRUE(waitForText("重新加载"));
    EXPECT_EQ(visibleToastTexts(), (std::vector<std::string>{"报告获取失败"}));
    advance(5);
    refuse("报告不存在");
    ASSERT_TRUE(tap(*findByText(window(), "重新加载")));
    // The emptiness test has to come first, since back() on an empty vector is undefined.
    ASSERT_TRUE(waitFor([&] { drain(); return !visibleToastTexts().empty() && visibleToastTexts().back() == "报告不存在"; }));
    // Replaces the refusal for the same path and action, so the same retry button now leads to the
    // report.
    answerDetail();
    ASSERT_TRUE(tap(*findByText(window(), "重新加载")));
    ASSERT_TRUE(waitForText("共7项，超出参考范围2项"));
}

TEST_F(ExpandReadViewControllerTest, AReportArrivingAfterThePageClosedIsDropped) {
    server.answer("/InterFace/WebService/YHJK_BGLR.asmx", 200, "text/xml; charset=utf-8", txtReportReply(), {}, 0.3);
    // Only a weak pointer is kept, because a strong one would itself keep the closed page alive.
    std::weak_ptr<pf::ViewController> screen = push(reading()).weak_from_this();
    EXPECT_TRUE(closingDropsTheLateReply(screen));
}

}  // namespace
