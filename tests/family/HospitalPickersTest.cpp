/*
 * Opens the hospital picker that suits the signed-in member and follows the choice back to the
 * screen that asked for it. A fallback on the loopback server makes up hospitals from the area in
 * each request, so the rows on screen show which area was asked for. Picking a row stores the
 * hospital in the user defaults and returns to the opener, which the tests read from the defaults
 * and the navigation stack. The login decides which picker opens, so a test that needs another
 * member signs in before openPicker().
 */
#include <gtest/gtest.h>

#include "family/CityHospViewController.h"
#include "family/FirstHospViewController.h"
#include "family/HospitalPickers.h"
#include "platform/ui/TableView.h"
#include "tests/family/FamilyFixture.h"
#include "tests/support/ListDriver.h"

namespace {

using familytest::soapReply;
using familytest::status;
using namespace pf::test;

// The address is built from the number, so a stored entry shows whether its three fields belong to
// the same hospital.
std::string hospital(const std::string& yybh, const std::string& name) {
    return "<HospitalInfo><YYBH>" + yybh + "</YYBH><YYMC>" + name + "</YYMC><BGCXWZ>http://" + yybh +
           ".example/</BGCXWZ></HospitalInfo>";
}

class HospitalPickersTest : public familytest::FamilyScreenTest {
protected:
    void SetUp() override {
        FamilyScreenTest::SetUp();
        // Hospitals by area: "|100" the postal area, province names otherwise; 西藏 has none.
        server.setFallback([](const RecordedRequest& r) -> std::optional<LoopbackAnswer> {
            const std::string body = r.bodyText();
            const auto from = body.find("<SF>"), to = body.find("</SF>");
            // A request without an SF element is not for this fallback, which then gives no
            // answer.
            if (from == std::string::npos || to == std::string::npos) return std::nullopt;
            // The 4 is the length of the opening tag. With the tag at 10 and the closing one at
            // 18, the text starts at 14 and is 18 - 10 - 4 = 4 long: "|100".
            const std::string area = body.substr(from + 4, to - from - 4);
            std::string list;
            // For 西藏 the list stays empty while the status is still 0: a success without
            // hospitals, not a refusal.
            if (area == "|100") list = hospital("H1", "北京协和医院") + hospital("H2", "北京大学第一医院");
            else if (area != "西藏") list = hospital("P-" + area, area + "人民医院");
            LoopbackAnswer a;
            a.contentType = "text/xml; charset=utf-8";
            a.body = soapReply("GetHospitalList", status(0) + "<HospitalList>" + list + "</HospitalList>");
            return a;
        });
    }
    // The areas in the order they were sent, repeats included, so a second request for the same
    // province can be seen.
    std::vector<std::string> areasAsked() {
        std::vector<std::string> out;
        for (auto& r : requestsFor("GetHospitalList")) {
            const std::string body = r.bodyText();
            const auto from = body.find("<SF>"), to = body.find("</SF>");
            out.push_back(body.substr(from + 4, to - from - 4));
        }
        return out;
    }
    // The opener pushes the picker its rule chooses, as the find-report screens do.
    pf::ViewController* openPicker() {
        open(HospitalPickers::pickerForOpener(), false);
        return visibleController(window());
    }
    // Empty until a hospital has been picked.
    std::optional<pf::Value> chosen() { return pf::UserDefaults::standard().objectForKey("User_Selected_Hospital"); }
    // Looks at visible cells only: a mark on a row scrolled out of view would be missing from the
    // result.
    std::vector<std::string> markedProvinces(CityHospViewController& screen) {
        std::vector<std::string> out;
        for (auto& cell : screen.cityTableView()->cityTableView()->visibleCells()) {
            auto* c = dynamic_cast<CityTableViewCell*>(cell.get());
            if (c && !c->selectedImageView()->isHidden()) out.push_back(c->cityNameLabel()->text());
        }
        return out;
    }
};

TEST_F(HospitalPickersTest, ThePostalAreaPickerListsTheAreaAndHandsBackTheWholeEntry) {
    // The cast also checks the choice of picker: it gives null if the province picker had opened
    // instead.
    auto* screen = dynamic_cast<FirstHospViewController*>(openPicker());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(areasAsked(), (std::vector<std::string>{"|100"}));
    EXPECT_EQ(visibleCellTexts(*screen->hospTableView()), (std::vector<std::string>{"北京协和医院", "北京大学第一医院"}));
    auto shot = shoot("FirstHospViewController-area");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(regionShows(*shot, around(270, 568 - 35, 2), pf::Color::whiteColor(), {0.1, 0.7})) << "the link strip";
    // The link is written in the type of the hospital rows.
    auto row = screen->hospTableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0));
    ASSERT_TRUE(row && row->textLabel());
    EXPECT_EQ(screen->moreHospView()->titleLabel()->font().pointSize(), row->textLabel()->font().pointSize());

    ASSERT_TRUE(selectRow(*screen->hospTableView(), pf::IndexPath::forRow(1, 0)));
    drain();
    ASSERT_TRUE(chosen());
    // The whole entry is compared, so a picker that stored only the number or the name would fail
    // here.
    EXPECT_EQ(*chosen(), (pf::Value(pf::Dict{{"YYBH", "H2"}, {"YYMC", "北京大学第一医院"},
                                             {"BGCXWZ", "http://H2.example/"}})));
    EXPECT_EQ(navigationStackTitles(window()), (std::vector<std::string>{"opener"}));
}

TEST_F(HospitalPickersTest, GoingBackStoresNothingAndFailuresSayWhy) {
    openPicker();
    ASSERT_TRUE(goBack(window()));
    EXPECT_FALSE(chosen());

    // This answer takes the place of the fallback for the method. The refusal's own words become
    // the toast and the list has no rows.
    answer("YHJK.ASMX", "GetHospitalList", soapReply("GetHospitalList", status(-1, "服务暂停")));
    auto* screen = dynamic_cast<FirstHospViewController*>(openPicker());
    EXPECT_EQ(toastTexts().back(), "服务暂停");
    EXPECT_EQ(screen->hospTableView()->numberOfRowsInSection(0), 0);
    // An unreadable reply has no words of its own, so the toast is the general one about the
    // network.
    answer("YHJK.ASMX", "GetHospitalList", "<broken");
    screen = dynamic_cast<FirstHospViewController*>(openPicker());
    EXPECT_EQ(toastTexts().back(), "网络不给力哦");
    // The link still opens the province picker.
    ASSERT_TRUE(tap(*screen->moreHospView()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "CityHospViewController");
}

TEST_F(HospitalPickersTest, ThroughBothPickersTheChoiceReturnsToTheOpenerInOneStep) {
    auto* first = dynamic_cast<FirstHospViewController*>(openPicker());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(tap(*first->moreHospView()));
    drain();
    // Gives the push time to finish before the visible screen is looked up.
    advance(0.5);
    auto* city = dynamic_cast<CityHospViewController*>(visibleController(window()));
    ASSERT_NE(city, nullptr);
    // The province picker asks for a province as soon as it opens, before any row is tapped.
    EXPECT_EQ(areasAsked().back(), "北京");
    ASSERT_TRUE(selectRow(*city->hospTableView()->hospTableView(), pf::IndexPath::forRow(0, 0)));
    drain();
    EXPECT_EQ(chosen()->text("YYMC"), "北京人民医院");
    // Both pickers leave together; a plain step back would have left the first one on the stack.
    EXPECT_EQ(navigationStackTitles(window()), (std::vector<std::string>{"opener"}));
}

TEST_F(HospitalPickersTest, WithoutAUsablePostalCodeTheProvincePickerOpensAndReturnsOneScreen) {
    // "1 2" has two characters once its blank is dropped, one short of the three a postal area
    // needs, so it is treated like an empty code.
    for (const char* code : {"", "1 2"}) {
        signIn(pf::Dict{{"HYBH", "HY1"}, {"YZBM", code}, {"SSDQ", "内蒙古呼和浩特市"}});
        // Drops the requests of the round before, so that areasAsked() holds this round's only.
        // The fallback keeps answering, as the hospital picked below shows.
        server.clear();
        auto* city = dynamic_cast<CityHospViewController*>(openPicker());
        ASSERT_NE(city, nullptr) << code;
        // The province column starts on the member's own province; 6 is the index of 内蒙古 in the
        // table.
        EXPECT_EQ(city->cityTableView()->selectedCount(), 6);
        EXPECT_EQ(areasAsked(), (std::vector<std::string>{"内蒙古"}));
        EXPECT_EQ(markedProvinces(*city), (std::vector<std::string>{"内蒙古"}));
        ASSERT_TRUE(selectRow(*city->hospTableView()->hospTableView(), pf::IndexPath::forRow(0, 0)));
        drain();
        EXPECT_EQ(chosen()->text("YYBH"), "P-内蒙古");
        EXPECT_EQ(navigationStackTitles(window()), (std::vector<std::string>{"opener"}));
    }
}

TEST_F(HospitalPickersTest, TheProvinceMarkFollowsTapsAndAnEmptyProvinceSaysSo) {
    signIn(pf::Dict{{"HYBH", "HY1"}, {"SSDQ", "广东省深圳市"}});
    auto* city = dynamic_cast<CityHospViewController*>(openPicker());
    ASSERT_NE(city, nullptr);
    auto& column = *city->cityTableView()->cityTableView();
    EXPECT_EQ(markedProvinces(*city), (std::vector<std::string>{"广东"}));
    EXPECT_EQ(visibleCellTexts(*city->hospTableView()->hospTableView()), (std::vector<std::string>{"广东人民医院"}));
    auto shot = shoot("CityHospViewController-province");
    ASSERT_TRUE(shot);

    // The empty province still takes the mark, and the hospitals of 广东 must go from the second
    // column instead of staying under the wrong province.
    ASSERT_TRUE(selectRow(column, pf::IndexPath::forRow(25, 0)));  // 西藏
    EXPECT_EQ(toastTexts().back(), "没有符合条件医院");
    EXPECT_EQ(city->hospTableView()->hospTableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(markedProvinces(*city), (std::vector<std::string>{"西藏"}));
    // A tap on the province already marked is not ignored: it sends its request again, which makes
    // three in all.
    ASSERT_TRUE(selectRow(column, pf::IndexPath::forRow(25, 0)));  // asked again
    EXPECT_EQ(areasAsked(), (std::vector<std::string>{"广东", "西藏", "西藏"}));
}

}  // namespace
