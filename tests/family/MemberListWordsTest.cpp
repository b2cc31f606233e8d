// The member list as the member reads it: its title and each row's offer to verify a phone,
// which opens the verification of that row's member.
#include <gtest/gtest.h>

#include "family/FamilyMemberListVC.h"
#include "family/VerifyPhoneNumVC.h"
#include "platform/ui/TableView.h"
#include "tests/family/FamilyFixture.h"
#include "tests/support/ListDriver.h"

namespace {

using familytest::soapReply;
using familytest::status;
using namespace pf::test;

class MemberListWordsTest : public familytest::FamilyScreenTest {};

// The reply is registered before the screen opens and carries two members. M0 has relation number
// 0 and gets no row, so M1 is the only row and sits at index 0.
TEST_F(MemberListWordsTest, MemberListIsTitledAndEachRowOffersToVerifyItsPhone) {
    answer("YHJK_BGLR.asmx", "GetMemberList",
           soapReply("GetMemberList", status(0) + "<MemberList>"
                                                  "<HY_JTCY><CYBH>M0</CYBH><CYMC>王明</CYMC><HYBH>HY1</HYBH><GX>自己</GX><GXBH>0</GXBH></HY_JTCY>"
                                                  "<HY_JTCY><CYBH>M1</CYBH><CYMC>李华</CYMC><HYBH>HY1</HYBH><GX>夫妻</GX><GXBH>1</GXBH></HY_JTCY>"
                                                  "</MemberList>"));
    auto list = std::make_shared<FamilyMemberListVC>();
    open(list);
    // One row for two listed members is the condition itself: waiting for two would time out.
    ASSERT_TRUE(waitFor([&] { return list->tableView()->numberOfRowsInSection(0) == 1; }));
    EXPECT_NE(findByText(window(), "成员管理"), nullptr);
    window().layoutIfNeeded();
    auto cell = list->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0));
    ASSERT_NE(cell, nullptr);
    auto* verify = findByText(*cell, "验证手机");
    ASSERT_NE(verify, nullptr);
    ASSERT_TRUE(tap(*verify));
    // Pending work runs first, so that the controller read next is the one the tap opened.
    drain();
    // The cast gives null for a screen of another type, so the check covers both cases.
    auto* screen = dynamic_cast<VerifyPhoneNumVC*>(visibleController(window()));
    ASSERT_NE(screen, nullptr);
    // The name comes from M1's entry, which shows that the row's member was handed over and not
    // the holder.
    EXPECT_EQ(screen->personInfo()->name(), "李华");
}

}  // namespace
