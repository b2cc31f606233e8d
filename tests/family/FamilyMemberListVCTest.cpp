/*
 * Drives the family member list against stubbed service replies, from loading and choosing to
 * editing, verifying and deleting. A test registers the member reply before opening the list,
 * since the screen asks on its own, then waits until the expected rows are there and no progress
 * display is showing. The holder's own entry goes to a separate button, so the usual three members
 * make two rows and row 0 is the second entry of the reply. User defaults and the shared member
 * store carry state beside the screen, and the guide and delete tests set them up themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "family/FamilyMemberListVC.h"
#include "records/PersonManager.h"
#include "family/VKNAddFamilyMembersVC.h"
#include "family/VerifyPhoneNumVC.h"
#include "platform/ui/TableView.h"
#include "tests/family/FamilyFixture.h"
#include "tests/support/ListDriver.h"

namespace {

using familytest::soapReply;
using familytest::status;
using familytest::familyMember;
using familytest::kThreeMembers;
using namespace pf::test;
using FamilyMemberListVCTest = familytest::MemberListScreenTest;

TEST_F(FamilyMemberListVCTest, ListsTheServersMembersWithTheHolderApart) {
    answerMembers(kThreeMembers);
    openList();
    ASSERT_TRUE(rowsAre(2));
    EXPECT_EQ(visibleCellTexts(*list->tableView()), (std::vector<std::string>{"李华", "王小明"}));
    EXPECT_EQ(list->meselfButton()->nameLabel()->text(), "王明");
    EXPECT_EQ(list->meselfButton()->relationLabel()->text(), "自己");
    // The reply's 女 is held as 1; the delete test shows 男 going out as 0.
    EXPECT_EQ(list->dataArray()[0]->sex(), 1);
    EXPECT_EQ(list->dataArray()[0]->personIconUrl(), "1");
    // The birth year counts as a full year: 2016 - 2010 + 1 gives 7. The expectation holds while
    // the test clock stands in 2016.
    EXPECT_EQ(list->dataArray()[1]->age(), 2016 - 2010 + 1);
    auto sent = requestsFor("GetMemberList");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].bodyText().find("<HYBH>HY1</HYBH>"), std::string::npos);
    // The list writes nothing into the member store when it loads.
    EXPECT_EQ(PersonManager::sharedManager().personInfoWithPersonId(std::string("M1"), std::string("HY1")), nullptr);
    // The opener and the list: loading pushed nothing further.
    EXPECT_EQ(navigationStackTitles(window()).size(), 2u);

    auto shot = shoot("FamilyMemberListVC-members");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(regionShows(*shot, around(160, 30), pf::Color::rgb(36, 157, 216))) << "the blue bar";
    EXPECT_TRUE(regionShows(*shot, around(300, 69), pf::Color::rgb(238, 239, 243))) << "the grey gap above the band";
    EXPECT_TRUE(regionShows(*shot, around(250, 80), pf::Color::whiteColor())) << "the white band";
}

// The fixture marks the guide as seen, so the mark is removed first. A list with the holder alone
// neither shows the guide nor uses it up; the first list with rows shows it and sets the mark at
// once, before the guide is tapped away. A third list then opens without it.
TEST_F(FamilyMemberListVCTest, TheGuideShowsOnceOverTheFirstListWithMembers) {
    pf::UserDefaults::standard().removeObjectForKey("familyIntroduce");
    answerMembers(familyMember("M0", "王明", "自己", "0"));
    openList();
    ASSERT_TRUE(rowsAre(0));
    EXPECT_EQ(findByClass(*list->view(), "IntroduceView"), nullptr) << "no members, no guide";
    answerMembers(kThreeMembers);
    openList();
    ASSERT_TRUE(rowsAre(2));
    auto* guide = findByClass(*list->view(), "IntroduceView");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(pf::UserDefaults::standard().boolForKey("familyIntroduce"));
    ASSERT_TRUE(shoot("FamilyMemberListVC-guide"));
    tapAt(window(), {160, 300});
    EXPECT_EQ(findByClass(*list->view(), "IntroduceView"), nullptr);
    openList();
    ASSERT_TRUE(rowsAre(2));
    EXPECT_EQ(findByClass(*list->view(), "IntroduceView"), nullptr);
}

TEST_F(FamilyMemberListVCTest, ASingleEntryAndAnEmptyListKeepTheTopEntries) {
    answerMembers(familyMember("M0", "王明", "自己", "0"));
    openList();
    ASSERT_TRUE(rowsAre(0));
    EXPECT_EQ(list->meselfButton()->nameLabel()->text(), "王明");

    // With no entry for the holder the button falls back to its own texts, 自己 and 本人, in place of
    // the name and relation from the service. An empty list is a valid answer, hence no toast.
    answerMembers("");
    openList();
    ASSERT_TRUE(rowsAre(0));
    EXPECT_EQ(list->meselfButton()->nameLabel()->text(), "自己");
    EXPECT_EQ(list->meselfButton()->relationLabel()->text(), "本人");
    EXPECT_TRUE(toastTexts().empty());
}

// Handing over a block turns the list into a chooser: a tap calls it and closes the list. The
// holder is handed back as a null person, so "called" is needed to tell that choice from no call
// at all.
TEST_F(FamilyMemberListVCTest, ChooseModeHandsBackTheMemberOrNoneForTheHolder) {
    answerMembers(kThreeMembers);
    for (bool holder : {false, true}) {
        // Opened anew for each choice, because choosing takes the list off the stack.
        openList();
        bool called = false;
        std::shared_ptr<PersonInfo> chosen;
        list->selectMemberWithBlock([&](std::shared_ptr<PersonInfo> p) { called = true, chosen = p; });
        ASSERT_TRUE(rowsAre(2));
        if (holder) {
            ASSERT_TRUE(tap(*list->meselfButton()));
        } else {
            // Row 1 is the third entry of the reply, 王小明, as the holder takes no row.
            ASSERT_TRUE(selectRow(*list->tableView(), pf::IndexPath::forRow(1, 0)));
        }
        drain();
        ASSERT_TRUE(called);
        if (holder) EXPECT_EQ(chosen, nullptr);
        else EXPECT_EQ(chosen->name(), "王小明");
        EXPECT_EQ(navigationStackTitles(window()), (std::vector<std::string>{"opener"}));
    }
}

// Without a block set, taps on a row or on the holder leave the list in front.
TEST_F(FamilyMemberListVCTest, ManageModeRowTapsStayAndTheAddEntryOpensTheForm) {
    answerMembers(kThreeMembers);
    openList();
    ASSERT_TRUE(rowsAre(2));
    ASSERT_TRUE(selectRow(*list->tableView(), pf::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(tap(*list->meselfButton()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "FamilyMemberListVC");
    ASSERT_TRUE(tap(*list->addMemberBtn()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "VKNAddFamilyMembersVC");
    // No old person means the form is for a new member; the edit path in the next test fills it.
    EXPECT_EQ(dynamic_cast<VKNAddFamilyMembersVC*>(visibleController(window()))->oldPersonInfo(), nullptr);
}

TEST_F(FamilyMemberListVCTest, EditAndVerifyOpenTheirScreensWithTheRowsMember) {
    answerMembers(kThreeMembers);
    openList();
    ASSERT_TRUE(rowsAre(2));
    ASSERT_TRUE(swipeAndTapAction(*list->tableView(), pf::IndexPath::forRow(1, 0), "修改"));
    drain();
    auto* form = dynamic_cast<VKNAddFamilyMembersVC*>(visibleController(window()));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->oldPersonInfo()->name(), "王小明");
    // The form also receives the row's position, so it knows which entry of the list it is
    // editing.
    EXPECT_EQ(form->editPersonIndex(), pf::IndexPath::forRow(1, 0));
    ASSERT_TRUE(goBack(window()));

    // The table hands out a general cell, and the cast gives access to the verify button. Row 0 is
    // 李华, unlike the row edited above, so a mix-up of rows would show.
    auto cell = std::dynamic_pointer_cast<MemberListCell>(list->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell->verifyPhoneBtn()));
    drain();
    auto* verify = dynamic_cast<VerifyPhoneNumVC*>(visibleController(window()));
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(verify->personInfo()->name(), "李华");
}

// Counts the delegate's calls, so the delete test can tell one notice from none or several.
class Told : public FamilyMemberListDelegate {
public:
    void deleteMemberListwSucess() override { ++count; }
    int count = 0;
};

TEST_F(FamilyMemberListVCTest, ADeleteAfterConfirmationRemovesTheMemberEverywhere) {
    auto& store = PersonManager::sharedManager();
    // The store is filled by hand because loading the list writes nothing into it; without these
    // entries the check for the removed person would prove nothing.
    for (auto [id, name, gxbh] : {std::tuple{"M0", "自己", "0"}, {"M1", "李华", "1"}, {"M2", "王小明", "2"}}) {
        auto p = std::make_shared<PersonInfo>();
        p->setPersonId(std::string(id)), p->setName(std::string(name)), p->setPersonGXBH(std::string(gxbh));
        p->setPersonHYBH(std::string("HY1"));
        store.addPerson(p);
    }
    // One time per member with the holder first, so the times are one place ahead of the rows.
    // Deleting row 1 must remove index 2, "t2", and leave t0 and t1.
    pf::UserDefaults::standard().setObject(pf::Value(pf::Array{"t0", "t1", "t2"}), "AllMember_UpdateTime_List");
    answerMembers(kThreeMembers);
    answer("YHJK_BGLR.asmx", "OperateMember", soapReply("OperateMember", status(0)));
    openList();
    Told told;
    list->setMemberDelegate(&told);
    ASSERT_TRUE(rowsAre(2));

    ASSERT_TRUE(swipeAndTapAction(*list->tableView(), pf::IndexPath::forRow(1, 0), "删除"));
    EXPECT_EQ(dialogTitle(), "提示");
    EXPECT_EQ(dialogMessage(), "你确定要删除\"王小明\"");
    // Cancelling sends no request and keeps both rows, so the single request counted further down
    // comes from the confirmed delete.
    ASSERT_TRUE(tapDialogButton("取消"));
    EXPECT_TRUE(requestsFor("OperateMember").empty());
    EXPECT_EQ(list->dataArray().size(), 2u);

    ASSERT_TRUE(swipeAndTapAction(*list->tableView(), pf::IndexPath::forRow(1, 0), "删除"));
    ASSERT_TRUE(tapDialogButton("确定"));
    auto sent = requestsFor("OperateMember");
    ASSERT_EQ(sent.size(), 1u);
    const std::string body = sent[0].bodyText();
    // The delete sends the member's whole record back, not just its number, with "Delete" as the
    // type of operation.
    for (const char* part : {"<CYBH>M2</CYBH>", "<CYMC>王小明</CYMC>", "<HYBH>HY1</HYBH>", "<CYXH>2</CYXH>",
                             "<GXBH>2</GXBH>", "<CSNY>20100101</CSNY>", "<XB>0</XB>", "<type>Delete</type>"})
        EXPECT_NE(body.find(part), std::string::npos) << part;
    EXPECT_EQ(visibleCellTexts(*list->tableView()), (std::vector<std::string>{"李华"}));
    EXPECT_EQ(store.personInfoWithPersonId(std::string("M2"), std::string("HY1")), nullptr);
    EXPECT_NE(store.personInfoWithPersonId(std::string("M1"), std::string("HY1")), nullptr);
    EXPECT_EQ(*pf::UserDefaults::standard().arrayForKey("AllMember_UpdateTime_List"), (pf::Array{"t0", "t1"}));
    // One notice for the confirmed delete; the cancelled one before it gave none.
    EXPECT_EQ(told.count, 1);
}

// A refused delete must leave the list as it was and show the service's own words.
TEST_F(FamilyMemberListVCTest, ARefusedDeleteKeepsTheMember) {
    answerMembers(kThreeMembers);
    answer("YHJK_BGLR.asmx", "OperateMember", soapReply("OperateMember", status(-1, "该成员有报告")));
    openList();
    ASSERT_TRUE(rowsAre(2));
    ASSERT_TRUE(swipeAndTapAction(*list->tableView(), pf::IndexPath::forRow(0, 0), "删除"));
    ASSERT_TRUE(tapDialogButton("确定"));
    EXPECT_EQ(toastTexts().back(), "该成员有报告");
    EXPECT_EQ(list->dataArray().size(), 2u);

    // An ordinary refusal (neither 0 nor -1) is told too.
    answer("YHJK_BGLR.asmx", "OperateMember", soapReply("OperateMember", status(2, "成员不存在")));
    // Toasts add up over the test, so the count before the second attempt shows that it brought
    // exactly one of its own.
    const std::size_t before = toastTexts().size();
    ASSERT_TRUE(swipeAndTapAction(*list->tableView(), pf::IndexPath::forRow(0, 0), "删除"));
    ASSERT_TRUE(tapDialogButton("确定"));
    ASSERT_EQ(toastTexts().size(), before + 1);
    EXPECT_EQ(toastTexts().back(), "成员不存在");
    EXPECT_EQ(list->dataArray().size(), 2u);
}

TEST_F(FamilyMemberListVCTest, AListArrivingAfterTheScreenClosedIsDropped) {
    // The reply is held back for 0.3 seconds, which leaves time to close the screen while its
    // request is still under way.
    server.answer("/InterFace/WebService/YHJK_BGLR.asmx", 200, "text/xml; charset=utf-8",
                  soapReply("GetMemberList", status(0) + "<MemberList>" + kThreeMembers + "</MemberList>"), {}, 0.3);
    // The fixture's own pointer is let go too, so the stack is what keeps the screen alive until
    // goBack(). A reply handler holding the screen strongly would keep the weak pointer from
    // expiring.
    std::weak_ptr<FamilyMemberListVC> weak = openList();
    list.reset();
    // Closing waits until the request has reached the server; otherwise there might be no reply
    // left to arrive late.
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(goBack(window()));
    // Runs for the full 0.6 seconds, as the condition is never true, so the reply due after 0.3
    // arrives within it.
    pf::RunLoop::main().runUntil([] { return false; }, 0.6);
    EXPECT_TRUE(weak.expired()) << "the screen is released before its reply";
    EXPECT_TRUE(toastTexts().empty()) << "and the reply shows nothing";
}

}  // namespace
