#pragma once
// Screens of the family subsystem on the screen-test kit: a signed-in account "HY1" whose
// guide was seen, and the family's replies.
#include <memory>
#include <string>

#include "family/FamilyMemberListVC.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/ScreenTest.h"

namespace familytest {

using pf::test::soapReply;
inline constexpr const char* kNamespace = pf::test::kOperatorNamespace;

inline std::string status(int code, const std::string& msg = "") { return pf::test::statusBlock(code, msg); }


class FamilyScreenTest : public pf::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pf::UserDefaults::standard().setBool(true, "familyIntroduce");  // the guide was seen
        signIn(pf::Dict{{"HYBH", "HY1"}, {"XM", "王明"}, {"YZBM", "100 080"}, {"SSDQ", "北京市海淀区"}});
    }
    void signIn(const pf::Dict& login) { pf::test::signInAs(login); }
    void answer(const std::string& file, const std::string& method, const std::string& body) {
        server.answerSoap(std::string("/InterFace/WebService/") + file, std::string(kNamespace) + method, body);
    }
    // The requests that went to a web method.
    std::vector<pf::test::RecordedRequest> requestsFor(const std::string& method) const {
        return op.requestsFor(method);
    }
    // The opener's screen at the root of a navigation stack, with the screen pushed on it.
    // Stacks of screens that draw their own bar keep the stack's bar hidden.
    std::shared_ptr<pf::NavigationController> open(std::shared_ptr<pf::ViewController> screen,
                                                   bool ownBar = true) {
        auto root = std::make_shared<pf::ViewController>();
        root->setTitle("opener");
        return showOver(root, std::move(screen), ownBar);
    }
    // The colour at a point of the window in a screenshot of it.
    static pf::Color px(const pf::Image& shot, double x, double y) { return pixel(shot, x, y); }
};

inline std::string familyMember(const char* cybh, const char* name, const char* gx, const char* gxbh, const char* extra = "") {
    return std::string("<HY_JTCY><CYBH>") + cybh + "</CYBH><CYMC>" + name + "</CYMC><HYBH>HY1</HYBH><GX>" + gx +
           "</GX><GXBH>" + gxbh + "</GXBH>" + extra + "</HY_JTCY>";
}

inline const std::string kThreeMembers =
    familyMember("M0", "王明", "自己", "0") + familyMember("M1", "李华", "夫妻", "1", "<XB>女</XB><CSNY>19820304</CSNY><CYTX>1</CYTX>") +
    familyMember("M2", "王小明", "儿子", "2", "<XB>男</XB><CSNY>20100101</CSNY><CYXH>2</CYXH>");

// The member list opened over a screen of its own, its members answered by the service.
class MemberListScreenTest : public FamilyScreenTest {
protected:
    void answerMembers(const std::string& entries) {
        answer("YHJK_BGLR.asmx", "GetMemberList",
               soapReply("GetMemberList", status(0) + "<MemberList>" + entries + "</MemberList>"));
    }
    std::shared_ptr<FamilyMemberListVC> openList() {
        list = std::make_shared<FamilyMemberListVC>();
        open(list);
        return list;
    }
    bool rowsAre(std::size_t n) {
        return waitFor([&] {
            auto hud = pf::driver::hudState(*list->containerView());
            return list->tableView()->numberOfRowsInSection(0) == int(n) && (!hud || !hud->showing);
        });
    }
    std::shared_ptr<FamilyMemberListVC> list;
};

}  // namespace familytest
