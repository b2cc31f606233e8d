// 我的收藏's 咨询 page when the consulted doctors do not come: the failure is told where the
// list would stand, with a way to ask again, and never as a page without doctors.
#include <gtest/gtest.h>

#include "personal/favourites/MyAllMarkAVC.h"
#include "screens/ColletcConsultView.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// Feeds the consulted doctors' page with chosen SOAP replies and reads what the member then sees.
// The replies are built here from a record count and the rows, which may disagree on purpose to
// leave further pages to ask for. The fixture opens the page and waits until one more request has
// been made and the progress display is gone. A failure on the first page is expected in the page
// itself, one on a later page as a toast above the rows already there.
std::string consultedDoctors(int total, const std::string& rows) {
    return soapReply("MyConsultedDoctor", statusBlock(0, "成功") + "<RecordCount>" + std::to_string(total) +
                                              "</RecordCount><DoctorList>" + rows + "</DoctorList>");
}

// A single complete row. The tests recognise a loaded list by the name in it, so the name has to
// differ from every other text on the page.
constexpr const char* kConsultedDoctor =
    "<YSJBXX><YSBH>D7</YSBH><HYBH>HY9</HYBH><XM>王建国</XM><XB>男</XB><YSZP></YSZP><YYMC>浙江省人民医院</YYMC>"
    "<KSMC>内科</KSMC><ZCBH>2</ZCBH><WHCDBH>7</WHCDBH><CJGZNF>2000</CJGZNF><PJCS>8</PJCS></YSJBXX>";

class FavouritesConsultedFailureTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
        // The news favourites get an empty answer of their own, so the only rows and failures on
        // the screen come from the doctors' reply under test.
        op.onJson("apiGene/News/Favorite//InforCollectList", R"({"data":[],"Recordcount":0})");
    }
    // 我的收藏 opened and its 咨询 title tapped, the page's first load answered.
    void openConsulted() {
        screen = std::make_shared<MyAllMarkAVC>();
        showOver(std::make_shared<pf::ViewController>(), screen);
        drain();
        // Requests add up over the openings within a test, so the count is taken just before the
        // tap and exactly one more is awaited.
        const std::size_t before = op.requestsFor("MyConsultedDoctor").size();
        ASSERT_TRUE(tapButton("咨询"));
        advance(1);
        settle(before + 1);
    }
    // Waits until exactly this many requests have been made in all and no progress display is
    // showing. The comparison is for equality, so a page that asks twice never settles and fails
    // here.
    void settle(std::size_t asked) {
        ASSERT_TRUE(waitFor([&] {
            drain();
            auto hud = hudState(*screen->colletcConsultTV());
            return op.requestsFor("MyConsultedDoctor").size() == asked && (!hud || !hud->showing);
        }));
        window().layoutIfNeeded();
    }
    // Replaced at each opening; settle() reaches the page's progress display through it, so it
    // must be set before settling.
    std::shared_ptr<MyAllMarkAVC> screen;
};

TEST_F(FavouritesConsultedFailureTest, AFailedFirstPageIsToldWithAWayToAskAgainAndNeverAsNoDoctors) {
    // Nothing consulted: the page says so.
    op.onSoap("MyConsultedDoctor", consultedDoctors(0, ""));
    openConsulted();
    EXPECT_NE(findByText(window(), "您还没有收藏咨询"), nullptr);
    EXPECT_EQ(findByText(window(), "重新加载"), nullptr);

    const struct {
        const char* name;
        std::string body;
        int status;
        const char* told;
    } cases[] = {
        {"no answer", "", 500, "网络不给力啊"},
        {"refused", soapReply("MyConsultedDoctor", statusBlock(1, "系统繁忙")), 200, "系统繁忙"},
        {"refused without words", soapReply("MyConsultedDoctor", statusBlock(1, "")), 200, "网络不给力啊"},
        {"empty", "", 200, "网络不给力啊"},
        {"a null result", soapReply("MyConsultedDoctor", ""), 200, "网络不给力啊"},
        {"cut off", consultedDoctors(1, kConsultedDoctor).substr(0, 80), 200, "网络不给力啊"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown toasts are recorded across cases. Without the reset, one from an earlier case
        // would spoil the check that this failure raises none.
        pf::Toast::resetForTesting();
        op.onSoap("MyConsultedDoctor", c.body, c.status);
        openConsulted();
        EXPECT_NE(findByText(window(), c.told), nullptr);
        EXPECT_NE(findByText(window(), "重新加载"), nullptr);
        EXPECT_EQ(findByText(window(), "您还没有收藏咨询"), nullptr);
        // Told once: by the page, not by a toast over it as well.
        EXPECT_TRUE(pf::Toast::shownToasts().empty());
        if (std::string(c.name) == "no answer") shoot("favourites-consulted-failed");

        // 重新加载 asks again; the doctors that come stand in place of the failure.
        op.onSoap("MyConsultedDoctor", consultedDoctors(1, kConsultedDoctor));
        const std::size_t asked = op.requestsFor("MyConsultedDoctor").size();
        ASSERT_TRUE(tapButton("重新加载"));
        settle(asked + 1);
        // The retry asks for page 1 again: a failed load must not have moved the page number on.
        EXPECT_EQ(op.sent("MyConsultedDoctor", "PageIndex"), "1");
        EXPECT_NE(findByText(window(), "王建国"), nullptr);
        EXPECT_EQ(findByText(window(), "重新加载"), nullptr);
        EXPECT_EQ(findByText(window(), c.told), nullptr);
    }
}

TEST_F(FavouritesConsultedFailureTest, ALaterPageThatFailsKeepsTheDoctorsAndSaysSo) {
    // The count says 12 while one row is delivered, so the list knows that more is to come and
    // pulling up sends a request.
    op.onSoap("MyConsultedDoctor", consultedDoctors(12, kConsultedDoctor));
    openConsulted();
    ASSERT_NE(findByText(window(), "王建国"), nullptr);
    op.onSoap("MyConsultedDoctor", "", 500);
    pullUp(*screen->colletcConsultTV()->consultTableView());
    // One request from opening the page and one from pulling up make two.
    settle(2);
    // With rows on the page there is no room for the failure text in their place, so here the
    // toast is the only word of it.
    EXPECT_EQ(lastToast(), "网络不给力啊");
    EXPECT_NE(findByText(window(), "王建国"), nullptr);
    EXPECT_EQ(findByText(window(), "重新加载"), nullptr);
}

}  // namespace
