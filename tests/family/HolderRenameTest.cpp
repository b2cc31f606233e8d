// The member's new name, once the account has it (its kProfileDidChangeNotification after
// 修改成功), shows on his own entry of 成员管理 at once and becomes his entry's name in the
// member store, which the report home and every later start read.
#include <gtest/gtest.h>

#include "doors/AccountDoors.h"
#include "family/FamilyMemberListVC.h"
#include "foundation/SignedInMember.h"
#include "platform/core/NotificationCenter.h"
#include "records/PersonManager.h"
#include "tests/family/FamilyFixture.h"

namespace {

using familytest::familyMember;
using familytest::kThreeMembers;
using namespace pf::test;

class HolderRenameTest : public familytest::MemberListScreenTest {
protected:
    // The holder and a member as the sign-in's member list stored them.
    static void storeMembers() {
        for (auto [id, name, gxbh] : {std::tuple{"M0", "王明", "0"}, std::tuple{"M1", "李华", "1"}}) {
            auto person = std::make_shared<PersonInfo>();
            person->setPersonId(std::string(id));
            person->setName(std::string(name));
            person->setPersonGXBH(std::string(gxbh));
            person->setPersonHYBH(std::string("HY1"));
            PersonManager::sharedManager().addPerson(person);
        }
    }
    // What the account does once the service took the new name: the signed-in member holds
    // it, and the notice tells the others.
    static void renamedAsTheAccountDoes(const std::string& name) {
        SignedInMember member = SignedInMember::stored();
        member.name = name;
        SignedInMember::save(member);
        pf::NotificationCenter::defaultCenter().post(AccountDoors::kProfileDidChangeNotification, nullptr,
                                                     pf::Value(pf::Dict{{AccountDoors::kProfileNameKey, pf::Value(name)},
                                                                        {AccountDoors::kProfilePortraitKey, pf::Value("")}}));
    }
    static std::string storedName(const char* id) {
        auto person = PersonManager::sharedManager().personInfoWithPersonId(std::string(id), std::string("HY1"));
        return person ? person->name().value_or("") : "(none)";
    }
};

TEST_F(HolderRenameTest, TheNewNameShowsOnHisOwnEntryAndStaysInTheMemberStore) {
    storeMembers();
    answerMembers(kThreeMembers);
    openList();
    ASSERT_TRUE(rowsAre(2));
    ASSERT_NE(findByText(*list->meselfButton(), "王明"), nullptr);

    int announced = 0;
    const char observer = 0;
    pf::NotificationCenter::defaultCenter().addObserver(&observer, PersonManager::kMembersDidChangeNotification,
                                                        [&](const pf::Notification&) { ++announced; });
    renamedAsTheAccountDoes("王小强");
    drain();
    EXPECT_NE(findByText(*list->meselfButton(), "王小强"), nullptr);
    EXPECT_EQ(findByText(*list->meselfButton(), "王明"), nullptr);
    // The store's holder takes it, the other members stay as they were, and the screens
    // that list the members hear of it.
    EXPECT_EQ(storedName("M0"), "王小强");
    EXPECT_EQ(storedName("M1"), "李华");
    EXPECT_EQ(announced, 1);
    pf::NotificationCenter::defaultCenter().removeObserver(&observer);
}

// A new portrait alone names nobody: the names stay.
TEST_F(HolderRenameTest, APortraitChangeLeavesTheNamesAlone) {
    storeMembers();
    pf::NotificationCenter::defaultCenter().post(
        AccountDoors::kProfileDidChangeNotification, nullptr,
        pf::Value(pf::Dict{{AccountDoors::kProfilePortraitKey, pf::Value("http://127.0.0.1/p.jpg")}}));
    drain();
    EXPECT_EQ(storedName("M0"), "王明");
}

}  // namespace
