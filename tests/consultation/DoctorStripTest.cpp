// The report home's doctor strip hosted on a plain screen, driven with a finger against a
// loopback operator.
#include <gtest/gtest.h>

#include "consultation/NewReportDoctorView.h"
#include "consultation/QDCommunicateTableViewCell.h"
#include "consultation/QDExpertDetailViewController.h"
#include "platform/core/UserDefaults.h"
#include "tests/consultation/ConsultationTestSupport.h"
#include "tests/support/ListDriver.h"

namespace {

using namespace pf::test;
using namespace consulttest;

// Builds n doctors numbered from 1. emptyNameAt is the number, written as text, of the one whose
// record is swapped for a blank XM and the code D0: doctors(4, "2") gives doctors 1, 3 and 4 as
// usual and a nameless second one. With the default no number matches, so no doctor is swapped.
std::vector<std::shared_ptr<QRBDoctorQuestionModel>> doctors(int n, const std::string& emptyNameAt = "") {
    std::vector<std::shared_ptr<QRBDoctorQuestionModel>> out;
    for (int i = 1; i <= n; ++i) {
        pf::Value d = doctor(i);
        if (std::to_string(i) == emptyNameAt) d = pf::Value(pf::Dict{{"XM", pf::Value("")}, {"YSBH", pf::Value("D0")}});
        out.push_back(QRBDoctorQuestionModel::fromListItem(d, false));
    }
    return out;
}

// host() has to run before cardNames(), because the strip is null until host() makes it.
class DoctorStripTest : public ConsultationTest {
protected:
    // Each call makes a new screen and a new strip. The fixture's member keeps the strip alive, so
    // the returned reference holds until the next call.
    NewReportDoctorView& host() {
        auto screen = std::make_shared<pf::ViewController>();
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        strip = std::make_shared<NewReportDoctorView>();
        strip->setFrame(pf::Rect(0, 80, 320, NewReportDoctorView::kHeight));
        screen->view()->addSubview(strip);
        return *strip;
    }
    std::vector<std::string> cardNames() const {
        std::vector<std::string> names;
        for (const auto& c : strip->cards()) names.push_back(c->nameLabel()->text());
        return names;
    }
    std::shared_ptr<NewReportDoctorView> strip;
};

TEST_F(DoctorStripTest, TheLastCardAndTheTenthAreMoreDoctorsCards) {
    // The loads run one after another on the same strip, so each row also shows that a load
    // replaces the cards before it. Given 11 doctors, the tenth and the last both read 更多医生. Pages
    // are the cards divided by four, rounded up: 11 / 4 = 2.75 gives 3.
    const struct {
        int given;
        std::vector<std::string> shown;
        double pages;
    } cases[] = {
        {5, {"医生1", "医生2", "医生3", "医生4", "更多医生"}, 2},
        {1, {"更多医生"}, 1},
        {10, {"医生1", "医生2", "医生3", "医生4", "医生5", "医生6", "医生7", "医生8", "医生9", "更多医生"}, 3},
        {11, {"医生1", "医生2", "医生3", "医生4", "医生5", "医生6", "医生7", "医生8", "医生9", "更多医生", "更多医生"}, 3},
    };
    auto& s = host();
    s.loadDataWithArray({});
    s.layoutIfNeeded();
    ASSERT_NE(s.banner(), nullptr);  // until a doctor comes
    for (const auto& c : cases) {
        s.loadDataWithArray(doctors(c.given));
        s.layoutIfNeeded();
        EXPECT_EQ(cardNames(), c.shown) << c.given;
        EXPECT_EQ(s.banner(), nullptr);
        // Four cards a page: the strip pages through whole pages of its width.
        EXPECT_EQ(std::ceil(s.scrollView()->contentSize().width / 320), c.pages) << c.given;
    }
    // An empty load keeps the doctors it had.
    s.loadDataWithArray({});
    // The eleven are the cards of the last row of the table above.
    EXPECT_EQ(cardNames().size(), 11u);
    shoot("DoctorStrip-cards");
}

TEST_F(DoctorStripTest, TheBannerShowsUntilADoctorCameAndOpensTheActivityPageForAnyone) {
    auto& s = host();
    s.loadDataWithArray({});
    s.layoutIfNeeded();
    ASSERT_NE(s.banner(), nullptr);
    EXPECT_TRUE(s.cards().empty());
    // With no cards the content is exactly one strip width, so there is nothing to page to.
    EXPECT_EQ(s.scrollView()->contentSize().width, 320);
    // Nobody has signed in at this point; the banner still leads to the activity page, with no
    // sign-in asked for.
    ASSERT_TRUE(tap(*s.banner()));
    drain();
    EXPECT_EQ(navigationStackTitles(window()).back(), "活动详情");
    EXPECT_NE(webViewURL(window()).value_or("").find("hdzt.aspx"), std::string::npos);
}

TEST_F(DoctorStripTest, ACardAsksASignedOutMemberToSignInAndOpensTheDoctorOrTheListForAMember) {
    auto& s = host();
    s.loadDataWithArray(doctors(4, "2"));
    s.layoutIfNeeded();
    // The second card reads 更多医生 for want of a name, the fourth because it is the last.
    ASSERT_EQ(cardNames(), (std::vector<std::string>{"医生1", "更多医生", "医生3", "更多医生"}));

    ASSERT_TRUE(tap(*s.cards()[0]));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openSignIn");
    EXPECT_EQ(doorCalls("AccountDoors::openSignIn"), (std::vector<std::vector<std::string>>{{"?"}}));  // no way on
    // The strip's sign-in leaves no return value in the defaults, unlike the doctor detail, which
    // stores "2" under this key.
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("LoginAccount_Success_Back"), std::nullopt);
    // The sign-in screen covers the strip, so it has to go before the same card can be tapped
    // again as a member.
    goBack(window());
    drain();

    signIn();
    ASSERT_TRUE(tap(*s.cards()[0]));
    drain();
    auto* page = dynamic_cast<QDExpertDetailViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    // The detail request is waited for rather than read at once. Its YSBH shows that card 0 opened
    // the first doctor and not a neighbour.
    ASSERT_TRUE(waitFor([&] { return !requestsOfType("17").empty(); }));
    EXPECT_EQ(params(requestsOfType("17")[0], ConfigKey::kCipherConsultDoctorDetail).text("YSBH"), "D1");
    goBack(window());
    drain();
    // A doctor without a name is the way to the list.
    ASSERT_TRUE(tap(*s.cards()[1]));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "QRBDoctorListViewController");
}

}  // namespace
