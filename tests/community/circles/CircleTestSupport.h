#pragma once
// The circle screens' replies: a circle's topic pages by list and page, its profile, the
// categories with their circles and the circles awaiting votes, and a delegate that counts
// what it was told.
#include <map>
#include <string>

#include "community/circles/AddOrQuitCircleDelegate.h"
#include "community/circles/ShareData.h"
#include "tests/community/circles/CommunityTestSupport.h"

namespace circletest {

using namespace communitytest;

inline constexpr const char* kPage = "getQuanZiTieZi_Cricle.do";
inline constexpr const char* kJoin = "exitCricle_Cricle.do";
inline constexpr const char* kProfile = "getQuanZiXiangQing_Cricle.do";
inline constexpr const char* kCategories = "getQuanZiFenLei_CricleType.do";
inline constexpr const char* kCategoryCircles = "getCricletypeCricles_CricleType.do";
inline constexpr const char* kVotes = "getDaiChuangJianQuanZi_Cricle.do";
inline constexpr const char* kVote = "addQuanZiTouPiao_Cricle.do";

// A topic of a circle's page as the server writes it.
inline pf::Value circleTopic(const std::string& id, const std::string& title, int replies = 3,
                             const std::string& flags = "000") {
    return pf::Value(pf::Dict{{"id", pf::Value(id)},
                              {"userId", pf::Value(10377)},
                              {"user", pf::Value("糖友老李")},
                              {"isTop", pf::Value(std::string(1, flags[0]))},
                              {"isFresh", pf::Value(std::string(1, flags[1]))},
                              {"isEssence", pf::Value(std::string(1, flags[2]))},
                              {"date", pf::Value("2016-03-01 09:30:00.0")},
                              {"title", pf::Value(title)},
                              {"number", pf::Value(replies)}});
}

// A page reply: that many topics named "<prefix><n>" from `from`, today's count and the
// member's place (server sense: not 0 in the circle).
inline pf::Value circlePage(const std::string& prefix, int from, int count, int today = 5, int isAdd = 0) {
    pf::Array posts;
    for (int n = from; n < from + count; ++n) posts.push_back(circleTopic(std::to_string(n), prefix + std::to_string(n), n));
    return pf::Value(pf::Dict{{"result", pf::Value("success")},
                              {"data", pf::Value(pf::Dict{{"number", pf::Value(today)},
                                                          {"imageUrl", pf::Value("")},
                                                          {"isAdd", pf::Value(isAdd)},
                                                          {"posts", pf::Value(std::move(posts))}})}});
}

struct ToldOfMembership : AddOrQuitCircleDelegate, QDQuitSuccessDelegate {
    void addOrQuitCirceSuccess() override { ++circlePage; }
    void addOrQuitSuccess() override { ++categories; }
    int circlePage = 0, categories = 0;
};

class CircleTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY20160001")}});
        ShareData::sharedData().storeSignIn(std::string("HY20160001"), "10086", "阿伟");
        serve(kJoin, pf::Value(pf::Dict{{"result", pf::Value("success")}}));
    }
};

}  // namespace circletest
