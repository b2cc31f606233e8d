#pragma once
// The member pages' fixture: the demo account signed in as community user 10086, the
// community server's pages answered by page number (a page missing from the map is an
// empty list, a null page a server fault), and waiting until a screen's request is
// answered and its busy indicator gone.
#include <map>
#include <string>

#include "community/circles/ShareData.h"
#include "screens/BasesViewController.h"
#include "tests/community/circles/CommunityTestSupport.h"

namespace memberstest {

using namespace communitytest;

inline constexpr const char* kTopics = "getMyPosts_PersonalIndex.do";
inline constexpr const char* kFollows = "getAttentionUser_PersonalIndex.do";
inline constexpr const char* kFans = "getFansUser_PersonalIndex.do";
inline constexpr const char* kHome = "getPersonIndexInfo_PersonalIndex.do";
inline constexpr const char* kFollow = "attentionOrCancleUser_PersonalIndex.do";
inline constexpr const char* kCircles = "getAddCricle_PersonalIndex.do";
inline constexpr const char* kMessages = "getPravateInfo_PersonalIndex.do";
inline constexpr const char* kSend = "sendPravateInfo_PersonalIndex.do";

// A post of a member's lists as the server writes it.
inline pf::Value memberPost(int n, const std::string& circle = "2") {
    return pf::Value(pf::Dict{{"id", pf::Value(std::to_string(n))},
                              {"name", pf::Value("话题" + std::to_string(n))},
                              {"belong", pf::Value("糖友交流圈")},
                              {"cricleId", pf::Value(circle)},
                              {"imageUrl", pf::Value("")},
                              {"backNumber", pf::Value(n % 7)},
                              {"time", pf::Value("2016-01-05 10:22:33.0")},
                              {"userId", pf::Value(10089)},
                              {"isTop", pf::Value("0")},
                              {"isFresh", pf::Value("0")},
                              {"isEssence", pf::Value("0")}});
}

inline pf::Value postPage(int from, int count) {
    pf::Array data;
    for (int i = 0; i < count; ++i) data.push_back(memberPost(from + i));
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(std::move(data))}});
}

// A member of a follows or fans list.
inline pf::Value listMember(const pf::Value& id, const pf::Value& name) {
    return pf::Value(pf::Dict{{"userId", id},
                              {"userName", name},
                              {"userLogo", pf::Value("")},
                              {"user_level", pf::Value("LV.4")},
                              {"level_imageUrl", pf::Value("")},
                              {"fanshot", pf::Value(35)},
                              {"cricleCount", pf::Value(3)},
                              {"remark", pf::Value("一起跑，更健康")}});
}

inline pf::Value memberPage(int from, int count) {
    pf::Array list;
    for (int i = 0; i < count; ++i)
        list.push_back(listMember(pf::Value(20000 + from + i), pf::Value("会员" + std::to_string(from + i))));
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"userInfo", pf::Value(std::move(list))}});
}

class MembersTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        ShareData::resetForTesting();
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY20160001")}});
        ShareData::sharedData().storeSignIn(std::string("HY20160001"), "10086", "阿伟");
    }
    // The endpoint answers by the request's pageNo from the map.
    void servePages(const std::string& endpoint, std::map<std::string, pf::Value>& pages, const char* emptyKey) {
        op.onJson(std::string(kServer) + endpoint,
                  [&pages, emptyKey](const pf::test::RecordedRequest& r) -> std::optional<pf::test::OperatorStub::Reply> {
                      const auto at = pages.find(r.queryItem("pageNo").value_or(""));
                      const pf::Value reply =
                          at != pages.end()
                              ? at->second
                              : pf::Value(pf::Dict{{"result", pf::Value("success")}, {emptyKey, pf::Value(pf::Array{})}});
                      if (reply.isNull()) return std::nullopt;
                      return pf::test::OperatorStub::Reply{gb18030(pf::Json::write(reply))};
                  });
    }
    // Waits until the endpoint has been asked that many times and the screen is idle.
    void settle(BaseScreen& screen, const std::string& endpoint, std::size_t times) {
        ASSERT_TRUE(waitFor([&] {
            auto hud = pf::test::hudState(*screen.contentView());
            return asked(endpoint).size() >= times && !(hud && hud->showing);
        })) << endpoint;
        drain();
    }
    std::string front() { return pf::test::navigationStackClassNames(window()).back(); }
    template <class T>
    T* top() {
        return dynamic_cast<T*>(pf::test::visibleController(window()));
    }
};

}  // namespace memberstest
