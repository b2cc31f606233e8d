/*
 * Checks the SQLite store of family members: the order of its lists, which fields it keeps, how
 * accounts stay apart, and how the holder is created, renumbered and protected from cleanup.
 * Members are looked up by number together with account. A read is not always passive, since
 * reading an empty account that is signed in builds and stores its holder. Changes are announced
 * through the notification center, and the last tests make sure that a failed write is reported as
 * a loss instead of being announced.
 */
#include "records/PersonManager.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/AppHome.h"
#include "platform/core/NotificationCenter.h"

#include "platform/core/UserDefaults.h"
#include "tests/support/AppTest.h"

namespace {

using Text = std::optional<std::string>;

// The text arguments are optional so that a test can tell a missing value from an empty one. The
// remaining fields get fixed values, which gives the round trip comparison something to compare.
std::shared_ptr<PersonInfo> storedMember(Text id, Text name, Text gxbh, Text hybh = "HY1") {
    auto p = std::make_shared<PersonInfo>();
    p->setPersonId(std::move(id));
    p->setName(std::move(name));
    p->setPersonGXBH(std::move(gxbh));
    p->setPersonHYBH(std::move(hybh));
    p->setRelation(std::string("其他"));
    p->setSex(1);
    p->setAge(30);
    p->setPersonCSNY(std::string("19860101"));
    return p;
}

// Writes each member as relation number, colon, name. An empty number gives ":丁" and a missing one
// "-:戊", so the two stay distinguishable in a failure.
std::vector<std::string> describe(const std::vector<std::shared_ptr<PersonInfo>>& people) {
    std::vector<std::string> out;
    for (const auto& p : people) out.push_back(p->personGXBH().value_or("-") + ":" + p->name().value_or("-"));
    return out;
}

// Only the member numbers differ between entries; the report count is the same throughout.
pf::Array serverList(std::vector<const char*> numbers) {
    pf::Array list;
    for (const char* n : numbers) {
        pf::Dict d;
        d.set("CYBH", pf::Value(n));
        d.set("BGSL", pf::Value("1"));
        list.push_back(pf::Value(d));
    }
    return list;
}

class PersonManagerTest : public pf::test::AppTest {
protected:
    // Asks for the singleton on each use instead of keeping a reference, since some tests reset
    // the manager halfway.
    PersonManager& store() { return PersonManager::sharedManager(); }
    // Sets the flag and the reply together, because the holder is built only for a signed-in
    // account and takes its data from the reply.
    void signIn(pf::Dict reply) {
        auto& d = pf::UserDefaults::standard();
        d.setObject(pf::Value("1"), "isload");
        d.setObject(pf::Value(std::move(reply)), "DoctorDict");
    }
    std::vector<std::string> ids(const std::string& account) {
        std::vector<std::string> out;
        for (const auto& p : store().allPersonWithPersonHYBH(account)) out.push_back(p->personId().value_or("-"));
        return out;
    }
};

// Members are added out of order, so the result can only come from the store's sorting. Because
// empty and missing numbers sort as 0, the holder is not necessarily first: 丁 and 戊 come before 自己
// by text.
TEST_F(PersonManagerTest, MembersListByRelationNumberThenName) {
    // Names compare in the store's text order (李 before 王, as in pinyin too).
    for (auto p : {storedMember("M3", "丙", "3"), storedMember("M0", "自己", "0"), storedMember("M2", "王", "1"), storedMember("M1", "李", "1"),
                   storedMember("M4", "丁", ""), storedMember("M5", "戊", std::nullopt)})
        ASSERT_TRUE(store().addPerson(p));
    // A missing or empty relation number counts as 0 and lists with the holder, by name.
    EXPECT_EQ(describe(store().allPersonWithPersonHYBH(std::string("HY1"))),
              (std::vector<std::string>{":丁", "-:戊", "0:自己", "1:李", "1:王", "3:丙"}));
}

TEST_F(PersonManagerTest, KeptFieldsRoundTripLiterallyAndNamelessMembersAreRefused) {
    auto p = storedMember("M1", "O'Neil; --李", "1");
    ASSERT_TRUE(store().addPerson(p));
    auto back = store().personInfoWithPersonId(std::string("M1"), std::string("HY1"));
    ASSERT_TRUE(back);
    // Compares the description of the whole record, so a quote or dashes cut or altered on the way
    // through SQL would show here.
    EXPECT_EQ(back->description(), p->description());
    EXPECT_FALSE(back->personPhone());  // not kept
    // Refusal is reported through the return value, for an empty name as for a missing one, and
    // the lookup below confirms that no row was written.
    EXPECT_FALSE(store().addPerson(storedMember("M9", "", "2")));
    EXPECT_FALSE(store().addPerson(storedMember("M9", std::nullopt, "2")));
    EXPECT_FALSE(store().personInfoWithPersonId(std::string("M9"), std::string("HY1")));
}

// Number and account together identify a member. M1 can therefore exist in HY1 and HY2 at once,
// and saving it again in HY1 replaces that record without touching the one in HY2.
TEST_F(PersonManagerTest, AMemberOfOneAccountIsNeverMovedToAnother) {
    store().addPerson(storedMember("M1", "王", "1", "HY1"));
    store().addPerson(storedMember("M1", "赵", "2", "HY2"));
    store().addPerson(storedMember("M1", "王五", "1", "HY1"));  // same account and number: replaced
    EXPECT_EQ(describe(store().allPersonWithPersonHYBH(std::string("HY1"))), std::vector<std::string>{"1:王五"});
    EXPECT_EQ(describe(store().allPersonWithPersonHYBH(std::string("HY2"))), std::vector<std::string>{"2:赵"});
    // The locally built holders ("0") of two accounts stay apart too.
    store().addPerson(storedMember("0", "自己", "0", "HY1"));
    store().addPerson(storedMember("0", "自己", "0", "HY2"));
    EXPECT_EQ(ids("HY1"), (std::vector<std::string>{"0", "M1"}));
    EXPECT_EQ(ids("HY2"), (std::vector<std::string>{"0", "M1"}));
}

TEST_F(PersonManagerTest, AnEmptySignedInAccountGetsItsHolderFromTheSignInReply) {
    EXPECT_TRUE(store().allPersonWithPersonHYBH(std::string("HY1")).empty());  // signed out: nothing stored
    // The second read shows that the first one did not store a holder as a side effect while
    // signed out.
    EXPECT_TRUE(store().allPersonWithPersonHYBH(std::string("HY1")).empty());
    pf::Dict reply;
    reply.set("HYBH", pf::Value("HY1"));
    reply.set("XB", pf::Value("女"));
    reply.set("CSRQ", pf::Value("1985-03-20T00:00:00"));
    signIn(reply);
    auto people = store().allPersonWithPersonHYBH(std::string("HY1"));
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0]->name(), "自己");
    EXPECT_EQ(people[0]->relation(), "自己");
    EXPECT_EQ(people[0]->personId(), "0");
    EXPECT_EQ(people[0]->personGXBH(), "0");
    // 女 is stored as 1. A reply without XB gives 0, as the second half of this test shows.
    EXPECT_EQ(people[0]->sex(), 1);
    // Only the date part of the reply is used, rewritten with 年, 月 and 日; the time after the T is
    // dropped.
    EXPECT_EQ(people[0]->personCSNY(), "1985年03月20日");
    // 2016 minus 1985 is 31; the expected 32 is one more, so the year of birth counts as the first
    // year.
    EXPECT_EQ(people[0]->age(), 32);  // "now" is 2016
    EXPECT_TRUE(store().personInfoWithPersonId(std::string("0"), std::string("HY1")));  // stored

    pf::Dict noBirth;
    noBirth.set("HYBH", pf::Value("HY2"));
    // Passes a reply directly, for an account other than the signed-in one. Without a birth date
    // the age is -1 and the birth text is empty rather than missing.
    auto holder = store().addSelfMemberWithLoginInfo(SignedInMember::of(pf::Value(noBirth)));
    EXPECT_EQ(holder->age(), -1);
    EXPECT_EQ(holder->personCSNY(), "");
    EXPECT_EQ(holder->sex(), 0);
}

TEST_F(PersonManagerTest, HolderNumberUpdateAndDeletion) {
    store().addPerson(storedMember("0", "自己", "0"));
    store().addPerson(storedMember("X", "阿", "0"));
    // The arguments are the relation number to look for, the new member number and the account.
    // This is how a locally built holder "0" takes on the number given by the server.
    auto updated = store().updatePersonWithPersonGXBH(std::string("0"), std::string("M100"), std::string("HY1"));
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->personId(), "M100");
    EXPECT_EQ(updated->name(), "自己");  // "自己" sorts before "阿": only the first by name changes
    EXPECT_EQ(ids("HY1"), (std::vector<std::string>{"M100", "X"}));
    // No member has relation number 5, so nothing changes and the result is null.
    EXPECT_FALSE(store().updatePersonWithPersonGXBH(std::string("5"), std::string("M7"), std::string("HY1")));

    // Deletion hands back the removed member, so a caller can still use its data. A repeated
    // deletion, or one naming the wrong account, returns null and removes nothing.
    auto gone = store().deletePersonWithPersonId(std::string("X"), std::string("HY1"));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->name(), "阿");
    EXPECT_FALSE(store().deletePersonWithPersonId(std::string("X"), std::string("HY1")));
    EXPECT_FALSE(store().deletePersonWithPersonId(std::string("M100"), std::string("HY2")));
    EXPECT_EQ(ids("HY1"), std::vector<std::string>{"M100"});
}

// Cleanup needs a server list that is not empty and is shorter than the stored one. Two entries
// against three members remove M2. Three against three remove nothing, even though M2 is not
// named. One entry naming nobody stored removes M1 and M2 but leaves holder "0".
TEST_F(PersonManagerTest, MembersTheServerNoLongerListsGoOnlyFromAShorterList) {
    struct Case {
        const char* what;
        std::vector<const char*> server;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"server names two of three", {"0", "M1"}, {"0", "M1"}},
        {"server names a different third", {"0", "M1", "M9"}, {"0", "M1", "M2"}},
        {"empty server list", {}, {"0", "M1", "M2"}},
        {"shorter list naming none, the holder stays", {"M9"}, {"0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager is reset before its files are removed, so each case opens a new store
        // instead of carrying on with the previous one.
        PersonManager::resetForTesting();
        std::filesystem::remove_all(pf::AppHome::applicationSupport());
        for (auto p : {storedMember("0", "自己", "0"), storedMember("M1", "甲", "1"), storedMember("M2", "乙", "2")}) store().addPerson(p);
        // A member of another account, absent from every server list used here, has to survive the
        // cleanup of HY1.
        store().addPerson(storedMember("M3", "丙", "3", "HY2"));
        store().deleteTheTrashyMemberWithHYBH(std::string("HY1"), serverList(c.server));
        EXPECT_EQ(ids("HY1"), c.left);
        EXPECT_EQ(ids("HY2"), std::vector<std::string>{"M3"});
    }
}

}  // namespace

namespace {

// Reads the members again on each announcement, as the report home does; stops after a bound
// so that a store announcing its own reads cannot hold the test.
struct RereadingScreen {
    explicit RereadingScreen(const std::string& account) {
        pf::NotificationCenter::defaultCenter().addObserver(this, PersonManager::kMembersDidChangeNotification,
                                                            [this, account](const pf::Notification&) {
                                                                // The counter goes up on each announcement, but the
                                                                // reread happens only below 50. A store that
                                                                // announces its own reads would thus still end, with
                                                                // a count the test can see.
                                                                if (++reads < 50)
                                                                    PersonManager::sharedManager().allPersonWithPersonHYBH(account);
                                                            });
    }
    // The callback holds a pointer to this object, so the observer must be removed before the
    // object goes away.
    ~RereadingScreen() { pf::NotificationCenter::defaultCenter().removeObserver(this); }
    int reads = 0;
};

}  // namespace

// In both cases the holder cannot be saved, yet the read must still return it, built from the
// sign-in reply. Announcing such a read would make a listening screen read again, and so on
// without end.
TEST_F(PersonManagerTest, ADamagedOrUnwritableStoreShowsTheHolderWithoutAnnouncingItsOwnReads) {
    pf::Dict reply;
    reply.set("HYBH", pf::Value("HY1"));
    signIn(reply);
    const auto file = pf::AppHome::applicationSupport() / "DataBase" / "person.sqlite";
    struct Case {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"garbage",
         [&] {
             // The directory was removed just before, and opening the stream would not create it.
             std::filesystem::create_directories(file.parent_path());
             // These bytes have no SQLite header, so the file exists but cannot be read as a
             // database.
             std::ofstream(file, std::ios::binary) << std::string(8192, '\x5a');
         }},
        {"unwritable",
         [&] {
             // Calling store() here opens a valid database first. With query_only on, SQLite still
             // answers reads but rejects writes, so only saving the holder fails.
             sqlite3_exec(store().sqlite()->coordinator()->database()->database(), "PRAGMA query_only = 1", nullptr,
                          nullptr, nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PersonManager::resetForTesting();
        SqliteDatabase::forgetCheckedStoresForTesting();
        pf::AppHome::resetLossesForTesting();
        std::filesystem::remove_all(file.parent_path());
        // Damage comes after the resets and the removal; done earlier, it would be wiped out with
        // the directory.
        c.damage();
        RereadingScreen screen("HY1");
        EXPECT_EQ(describe(store().allPersonWithPersonHYBH(std::string("HY1"))), std::vector<std::string>{"0:自己"});
        // Delivers any announcement still waiting, so that a count of zero really means none was
        // sent.
        drain();
        EXPECT_EQ(screen.reads, 0);
        EXPECT_EQ(pf::AppHome::takeLosses(), std::vector<std::string>{"家庭成员"});
        // Read again in the session: the same holder, once.
        EXPECT_EQ(describe(store().allPersonWithPersonHYBH(std::string("HY1"))), std::vector<std::string>{"0:自己"});
    }
}

TEST_F(PersonManagerTest, AChangeTheStoreCannotWriteIsNotAnnounced) {
    store().addPerson(storedMember("C1", "李四", "2"));
    // Delivers the announcement of C1 before the observer exists, so that it is not counted below.
    drain();
    RereadingScreen screen("HY1");
    sqlite3_exec(store().sqlite()->coordinator()->database()->database(), "PRAGMA query_only = 1", nullptr, nullptr,
                 nullptr);
    // Both calls still return their normal results although nothing can be written, so the return
    // value does not tell a caller about a failed write. The failure appears in the losses
    // instead, as one entry for the two changes.
    EXPECT_TRUE(store().addPerson(storedMember("C2", "王五", "3")));
    EXPECT_TRUE(store().deletePersonWithPersonId(std::string("C1"), std::string("HY1")));
    drain();
    EXPECT_EQ(screen.reads, 0);
    EXPECT_EQ(pf::AppHome::takeLosses(), std::vector<std::string>{"家庭成员"});
}
