/*
 * Checks how the signed-in member's region text and postal code become an area, and how the
 * hospital list request sends such an area and sorts the replies. The lookups take no argument but
 * read the login, so each case signs in first. The request test sets a reply, loads, and compares
 * the kind of outcome, the hospitals and the message.
 */
#include <gtest/gtest.h>

#include "family/CityHospData.h"
#include "family/HospitalListRequest.h"
#include "tests/family/FamilyFixture.h"

namespace {

using familytest::soapReply;
using familytest::status;

class HospitalChoiceDataTest : public familytest::FamilyScreenTest {};

TEST_F(HospitalChoiceDataTest, TheMembersProvinceIsTheFirstOfTheTableInTheRegionText) {
    // The order of the table decides, not the place in the text: the last case names 上海 first, yet
    // 北京 wins with index 0. A region that matches no province, or an empty one, also gives index
    // 0.
    const struct {
        const char* region;
        std::size_t index;
    } cases[] = {
        {"北京市海淀区", 0}, {"内蒙古呼和浩特市", 6}, {"广东省深圳市", 19},
        {"美国纽约", 0},     {"", 0},                 {"上海市浦东新区北京东路", 0},  // 北京 comes first in the table
    };
    for (const auto& c : cases) {
        signIn(pf::Dict{{"HYBH", "HY1"}, {"SSDQ", c.region}});
        EXPECT_EQ(CityHospData::getUserLocalCityIndexInCityArray(), c.index) << c.region;
    }
    // A login without SSDQ falls back to 北京 just as an unmatched region does.
    signIn(pf::Dict{{"HYBH", "HY1"}});
    EXPECT_EQ(CityHospData::getUserLocalCityName(), "北京");
    EXPECT_EQ(CityHospData::provinces().size(), 31u);
    EXPECT_EQ(CityHospData::provinces().back(), "新疆");
}

TEST_F(HospitalChoiceDataTest, APostalCodeNeedsThreeCharactersWithoutBlanks) {
    // Blanks are dropped before characters are counted: "100 080" gives "100", " 1 0 0" becomes
    // "100", and "10 " is left with two characters and gives no prefix.
    const struct {
        std::optional<std::string> code;
        std::optional<std::string> prefix;
    } cases[] = {
        {"100 080", "100"}, {" 1 0 0", "100"}, {"10 ", std::nullopt}, {"", std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        pf::Dict login{{"HYBH", "HY1"}};
        // Without a code the key is left out, which tests a missing YZBM apart from an empty one.
        if (c.code) login.set("YZBM", *c.code);
        signIn(login);
        EXPECT_EQ(CityHospData::postalAreaPrefix(), c.prefix) << c.code.value_or("none");
    }
}

TEST_F(HospitalChoiceDataTest, TheListRequestSendsTheAreaAndReadsEachOutcome) {
    answer("YHJK.ASMX", "GetHospitalList",
           soapReply("GetHospitalList", status(0) + "<HospitalList><HospitalInfo><YYBH>H1</YYBH><YYMC>协和医院</YYMC>"
                                                     "<BGCXWZ>http://h1/</BGCXWZ></HospitalInfo><HospitalInfo><YYBH>H2"
                                                     "</YYBH><YYMC>友谊医院</YYMC></HospitalInfo></HospitalList>"));
    auto ok = HospitalListRequest::load("|100");
    ASSERT_EQ(ok.kind, HospitalListOutcome::Kind::Success);
    ASSERT_EQ(ok.hospitals.size(), 2u);
    EXPECT_EQ(ok.hospitals[0].text("YYMC"), "协和医院");
    EXPECT_EQ(ok.hospitals[0].text("BGCXWZ"), "http://h1/");
    auto sent = requestsFor("GetHospitalList");
    ASSERT_EQ(sent.size(), 1u);
    // The area travels in SF as it was given, with its leading bar.
    EXPECT_NE(sent[0].bodyText().find("<SF>|100</SF>"), std::string::npos);

    answer("YHJK.ASMX", "GetHospitalList", soapReply("GetHospitalList", status(-1, "账号不存在")));
    auto refused = HospitalListRequest::load("北京");
    EXPECT_EQ(refused.kind, HospitalListOutcome::Kind::Refused);
    EXPECT_EQ(refused.message, "账号不存在");

    // The ordinary refusal says no as surely, with its words.
    answer("YHJK.ASMX", "GetHospitalList", soapReply("GetHospitalList", status(1, "该地区暂无医院")));
    auto ordinary = HospitalListRequest::load("北京");
    EXPECT_EQ(ordinary.kind, HospitalListOutcome::Kind::Refused);
    EXPECT_EQ(ordinary.message, "该地区暂无医院");

    // A reply that cannot be read counts as a network failure, although the server did answer.
    answer("YHJK.ASMX", "GetHospitalList", "not xml");
    EXPECT_EQ(HospitalListRequest::load("北京").kind, HospitalListOutcome::Kind::NetworkFailure);
}

}  // namespace
