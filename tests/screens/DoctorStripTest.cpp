// The report home's doctor strip: four cards a page, the "更多医生" cards, the banner while
// no doctor came, and the card tapped handed to its owner.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Value.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "screens/NewReportDoctorView.h"
#include "tests/support/ScreenTest.h"

namespace {

using namespace pf::test;

// Doctors are numbered from 1, so the default namelessAt of 0 matches none of them. doctors(4, 2)
// gives D1 to D4 with an empty name for D2.
std::vector<std::shared_ptr<QRBDoctorQuestionModel>> doctors(int n, int namelessAt = 0) {
    std::vector<std::shared_ptr<QRBDoctorQuestionModel>> out;
    for (int i = 1; i <= n; ++i) {
        const std::string number = std::to_string(i);
        pf::Value d(pf::Dict{{"YSBH", pf::Value("D" + number)},
                             {"XM", pf::Value(i == namelessAt ? std::string() : "医生" + number)},
                             {"ZPURL", pf::Value("")},
                             {"ZCMC", pf::Value("主任医师")}});
        out.push_back(QRBDoctorQuestionModel::fromListItem(d, false));
    }
    return out;
}

class StripOwner : public DoctorStripDelegate {
public:
    // A null doctor is recorded as well, so the size of chosen counts taps and not just doctors.
    void doctorStripChose(const std::shared_ptr<QRBDoctorQuestionModel>& doctor) override { chosen.push_back(doctor); }
    std::vector<std::shared_ptr<QRBDoctorQuestionModel>> chosen;
};

class DoctorStripTest : public ScreenTest {
protected:
    // The strip is added to a screen that is already showing, so taps can reach it. The fixture
    // holds the strip, which keeps the returned reference valid until the next call replaces it.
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
    // The last doctor given turns into a "更多医生" card, and so does the tenth. With 10 doctors these
    // are the same card, so one shows; with 11 they are cards ten and eleven, so two show. Pages
    // round up: 5 cards at four a page need 2, and 11 need 3.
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
    // One strip serves all the cases, so each load must replace the cards of the load before, also
    // when the count falls from 5 to 1.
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
    // The 11 cards are those of the last case in the table.
    EXPECT_EQ(cardNames().size(), 11u);
    shoot("DoctorStrip-cards");
}

TEST_F(DoctorStripTest, TheBannerShowsUntilADoctorCameAndOpensTheActivityPageForAnyone) {
    auto& s = host();
    s.loadDataWithArray({});
    s.layoutIfNeeded();
    ASSERT_NE(s.banner(), nullptr);
    EXPECT_TRUE(s.cards().empty());
    // The content is exactly as wide as the strip, so the banner fills a single page.
    EXPECT_EQ(s.scrollView()->contentSize().width, 320);
    ASSERT_TRUE(tap(*s.banner()));
    // The page opened by the tap is read from the navigation stack, so pending work has to run
    // first.
    drain();
    EXPECT_EQ(navigationStackTitles(window()).back(), "活动详情");
    // A missing web view becomes an empty string, in which the search finds nothing, so the check
    // fails instead of reading an absent value.
    EXPECT_NE(webViewURL(window()).value_or("").find("hdzt.aspx"), std::string::npos);
}

TEST_F(DoctorStripTest, ATappedCardHandsItsDoctorOrNoneForMoreDoctorsToItsOwner) {
    auto& s = host();
    StripOwner owner;
    s.setDelegate(&owner);
    // Card two is a "更多医生" card because its doctor has no name, card four because it is the last.
    // The two reasons are told apart by the taps below.
    s.loadDataWithArray(doctors(4, 2));
    s.layoutIfNeeded();
    ASSERT_EQ(cardNames(), (std::vector<std::string>{"医生1", "更多医生", "医生3", "更多医生"}));
    for (std::size_t card : {0u, 1u, 3u}) ASSERT_TRUE(tap(*s.cards()[card])) << card;
    ASSERT_EQ(owner.chosen.size(), 3u);
    ASSERT_NE(owner.chosen[0], nullptr);
    EXPECT_EQ(owner.chosen[0]->dIdStr(), "D1");
    EXPECT_EQ(owner.chosen[1], nullptr) << "a doctor without a name is the way to the list";
    EXPECT_EQ(owner.chosen[2], nullptr) << "the last card";
    // Without an owner a tap does nothing.
    s.setDelegate(nullptr);
    // The tap still lands on the card, but the count stays at the three choices recorded earlier.
    ASSERT_TRUE(tap(*s.cards()[0]));
    EXPECT_EQ(owner.chosen.size(), 3u);
}

}  // namespace
