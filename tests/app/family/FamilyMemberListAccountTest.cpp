// The family's member list with the account: the members the list shows are the ones the
// account's synchronisation stores, and a refusal that ends the sign-in signs the account out
// with the one toast the list tells.
#include <gtest/gtest.h>

#include <algorithm>

#include "account/LoginAccount.h"
#include "records/PersonManager.h"
#include "services/TxtReportNetService.h"
#include "tests/family/FamilyFixture.h"
#include "tests/support/ListDriver.h"

namespace {

using familytest::soapReply;
using familytest::status;
using familytest::familyMember;
using familytest::kThreeMembers;
using namespace pf::test;
using FamilyMemberListAccountTest = familytest::MemberListScreenTest;

// What the server lists reaches the screen and the member store alike: a second entry with a
// number already listed is left out (the first counts), entries the XML cannot carry are
// left out without costing the others, and a name reads as the server wrote it, whatever
// direction controls it holds.
TEST_F(FamilyMemberListAccountTest, ScreenAndStoreTakeTheSameMembersFromAnOddList) {
    const std::string entries = kThreeMembers + familyMember("M1", "张三", "夫妻", "1") +
                                familyMember("M3", "赵\x01六", "其他", "8") + familyMember("M4", "钱&#0;七", "其他", "8") +
                                familyMember("M5", "\u202e明小张", "儿子", "2") + familyMember("M6", "孙\xFF八", "其他", "8");
    answerMembers(entries);
    openList();
    ASSERT_TRUE(rowsAre(3));
    EXPECT_EQ(visibleCellTexts(*list->tableView()), (std::vector<std::string>{"李华", "王小明", "明小张"}));

    const std::string reply = soapReply("GetMemberList", status(0) + "<MemberList>" + entries + "</MemberList>");
    ASSERT_TRUE(LoginAccount::synchroniseMemberListWithReply(
        TxtReportNetService::readMemberList(pf::Bytes(reply.begin(), reply.end())), std::string("HY1"),
        pf::Value(pf::Dict{{"HYBH", "HY1"}})));
    std::vector<std::string> stored;
    for (const auto& p : PersonManager::sharedManager().allPersonWithPersonHYBH(std::string("HY1")))
        stored.push_back(p->personId().value_or("") + ":" + p->name().value_or(""));
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<std::string>{"M0:王明", "M1:李华", "M2:王小明", "M5:明小张"}));
}

TEST_F(FamilyMemberListAccountTest, FailuresShowTheirToast) {
    answer("YHJK_BGLR.asmx", "GetMemberList", soapReply("GetMemberList", status(-1, "账号异常")));
    openList();
    ASSERT_TRUE(waitFor([] { return !toastTexts().empty(); }));
    // Words that do not say the sign-in ended give way to the words that do.
    EXPECT_EQ(toastTexts().back(), "登录已失效，请重新登录");
    EXPECT_FALSE(pf::UserDefaults::standard().stringForKey("isload") == "1") << "the lost sign-in signs out";

    server.answerSoap("/InterFace/WebService/YHJK_BGLR.asmx", std::string(familytest::kNamespace) + "GetMemberList",
                      "oops", 500);
    openList();
    ASSERT_TRUE(waitFor([] { return toastTexts().size() == 2; }));
    EXPECT_EQ(toastTexts().back(), "网络不给力");
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);

    // A lost sign-in that says nothing is told as the end of the session; an ordinary
    // refusal with its words, or the network failure without any.
    const std::pair<std::string, std::string> refusals[] = {
        {status(-1, ""), "登录已失效，请重新登录"},
        {status(1, "成员列表维护中"), "成员列表维护中"},
        {status(1, ""), "网络不给力"},
    };
    for (const auto& [inner, told] : refusals) {
        signIn(pf::Dict{{"HYBH", "HY1"}, {"XM", "王明"}});
        answer("YHJK_BGLR.asmx", "GetMemberList", soapReply("GetMemberList", inner));
        const std::size_t before = toastTexts().size();
        openList();
        ASSERT_TRUE(waitFor([&] { return toastTexts().size() > before; })) << inner;
        drain();
        const auto toasts = toastTexts();
        EXPECT_EQ(std::vector<std::string>(toasts.begin() + std::ptrdiff_t(before), toasts.end()),
                  std::vector<std::string>{told});
    }
}

}  // namespace
