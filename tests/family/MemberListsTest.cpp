/*
 * Exercises the lists built on top of the person store: member numbers, names and report counts,
 * the institution names, the account data behind ManagerAdminInfo, and the member list kept in
 * user defaults. The tests seed shared singletons and user defaults, then read the same data back
 * through another manager. Since that state is shared, seeding has to come before the read, and
 * some reads change the store themselves. All seeded members belong to account HY1, which the
 * fixture names as the local account.
 */
#include <memory>

#include "records/InstitutionManager.h"
#include "family/ManagerAdminInfo.h"
#include "family/MembersInfoManager.h"
#include "records/MoreMembersManager.h"
#include "records/PersonManager.h"
#include "family/VKNInsitutionRequst.h"
#include "platform/core/UserDefaults.h"
#include "records/HReportSql3.h"
#include "records/PhysicalReportManager.h"
#include "tests/support/AppTest.h"

namespace {

// Relation number "0" marks the holder, and any other value a relative. The account is fixed to
// HY1, so a record made here is found only by reads for that account.
std::shared_ptr<PersonInfo> member(const char* id, const char* name, const char* gxbh) {
    auto p = std::make_shared<PersonInfo>();
    p->setPersonId(std::string(id));
    p->setName(std::string(name));
    p->setPersonGXBH(std::string(gxbh));
    p->setPersonHYBH(std::string("HY1"));
    return p;
}

// With no count given, BGSL is left out entirely rather than set to an empty text. The same helper
// can therefore build both report count entries and plain member entries.
pf::Value entry(const char* cybh, const char* bgsl = nullptr) {
    pf::Dict d;
    d.set("CYBH", pf::Value(cybh));
    if (bgsl) d.set("BGSL", pf::Value(bgsl));
    return pf::Value(d);
}

class MemberListsTest : public pf::test::AppTest {
protected:
    // The calls on MoreMembersManager take no account argument, so the account of the seeded
    // members is put into user defaults here, after the base class has done its own setup.
    void SetUp() override {
        AppTest::SetUp();
        pf::UserDefaults::standard().setObject(pf::Value("HY1"), "SQL__LOCAL_HYBH");
    }
    static void add(std::initializer_list<std::shared_ptr<PersonInfo>> people) {
        for (const auto& p : people) PersonManager::sharedManager().addPerson(p);
    }
    // Keeps the store's own order, so comparisons check order as well as content. A member without
    // a number shows as "-" instead of being dropped.
    static std::vector<std::string> storedIds() {
        std::vector<std::string> out;
        for (const auto& p : PersonManager::sharedManager().allPersonWithPersonHYBH(std::string("HY1")))
            out.push_back(p->personId().value_or("-"));
        return out;
    }
};

// Reading the numbers also cleans the store. With holders "0" and "M1", the local "0" goes and M1
// stays; with "0", "M1" and "M3", only M1 is left. A lone "0" is kept, because an account must not
// lose its last holder.
TEST_F(MemberListsTest, SurplusHolderRecordsAreDeletedWhileReadingNumbers) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<PersonInfo>> people;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"local and server holder", {member("0", "自己", "0"), member("M1", "自己", "0"), member("M2", "李", "1")}, {"M1", "M2"}},
        {"three holders", {member("0", "自己", "0"), member("M1", "自己", "0"), member("M3", "自己", "0"), member("M2", "李", "1")},
         {"M1", "M2"}},
        {"one holder", {member("0", "自己", "0"), member("M2", "李", "1")}, {"0", "M2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the account between cases. The ids are a separate copy, so deleting members does
        // not disturb the loop.
        for (const auto& id : storedIds()) PersonManager::sharedManager().deletePersonWithPersonId(id, std::string("HY1"));
        for (const auto& p : c.people) PersonManager::sharedManager().addPerson(p);
        // This call does the deleting, so the store can only be compared after it.
        EXPECT_EQ(MoreMembersManager::sharedManager().allMembersCYBHArray(), c.numbers);
        EXPECT_EQ(storedIds(), c.numbers);  // the surplus records left the store
    }
}

// The replacement happens only in the returned list: a holder stored as 张伟 is listed as 自己, and
// the stored record keeps its name.
TEST_F(MemberListsTest, NamesShowTheHolderAsSelf) {
    add({member("M1", "张伟", "0"), member("M2", "刘芳", "1")});
    EXPECT_EQ(MoreMembersManager::sharedManager().allMembersNameArray(), (std::vector<std::string>{"自己", "刘芳"}));
    EXPECT_EQ(PersonManager::sharedManager().personInfoWithPersonId(std::string("M1"), std::string("HY1"))->name(), "张伟");
}

// Two hospital rows are saved under the account, yet the holder's count is 1, so the row marked
// 图片报告 does not add to it. M3 has one typed report of its own, and M2 has nothing stored locally.
TEST_F(MemberListsTest, ReportCountsMixLocalAndServerCounts) {
    add({member("M1", "自己", "0"), member("M2", "刘芳", "1"), member("M3", "张小明", "2")});
    HRInfo exam;
    exam.setHYBH(std::string("HY1"));
    exam.setYYBH(std::string("H"));
    exam.setBGBH(std::string("B1"));
    HRInfo photo = exam;
    photo.setBGBH(std::string("P1"));
    photo.setYLZD4(std::string("图片报告"));
    HReportSql3::hReportSaveSql3().addHRInfo(exam);
    HReportSql3::hReportSaveSql3().addHRInfo(photo);
    auto typed = std::make_shared<PersonPhysicalReportInfo>();
    typed->setReportId(std::string("NL1"));
    typed->setPersonId(std::string("M3"));
    typed->setReportHYBH(std::string("HY1"));
    typed->setReportType(1);
    PhysicalReportManager::sharedManager().addPhysicalReportInfo(typed);

    auto& d = pf::UserDefaults::standard();
    // One entry for three members is too few, so even M2, which the entry names with 4, reads "0".
    d.setObject(pf::Value(pf::Array{entry("M2", "4")}), "Return_Report_Number");
    // Fewer server entries than members: server counts read as "0".
    EXPECT_EQ(MoreMembersManager::sharedManager().allMembersReportNumbersArray(),
              (std::vector<std::string>{"1", "0", "1"}));
    // Three entries for three members are enough. M2 now reads 4, M1 stays at 1 although entry "0"
    // says 9, and M3 keeps its one local report over the server's 7.
    d.setObject(pf::Value(pf::Array{entry("0", "9"), entry("M2", "4"), entry("M3", "7")}), "Return_Report_Number");
    // The holder adds the account's hospital rows; a local report beats the server count.
    EXPECT_EQ(MoreMembersManager::sharedManager().allMembersReportNumbersArray(),
              (std::vector<std::string>{"1", "4", "1"}));
}

// Names are compared exactly: the one with a trailing space is a separate entry, while the plain
// repeat is not. Empty and missing names leave no entry, and quotes and dashes are stored as
// ordinary text.
TEST_F(MemberListsTest, InstitutionStoreKeepsEachExactNameOnceInTextOrder) {
    auto& store = InstitutionManager::sharedManager();
    for (const char* name : {"浙江省人民医院", "仁爱医院';--", "浙江省人民医院", "浙江省人民医院 ", "", "Beta"})
        store.addInstittution(std::string(name));
    store.addInstittution(std::nullopt);
    EXPECT_EQ(store.allInstittutions(),
              (std::vector<std::string>{"Beta", "仁爱医院';--", "浙江省人民医院", "浙江省人民医院 "}));
}

struct InstitutionListener : VKNInsitutionPequstDelegate {
    std::vector<std::string> names;
    int calls = 0;
    void allInsitutionRequst(VKNInsitutionRequst*, const std::vector<std::string>& list, bool ok) override {
        names = list;
        // Success adds 1 and failure 100, so a total of 1 can only mean one successful call; one
        // of each would give 101.
        calls += ok ? 1 : 100;
    }
};

TEST_F(MemberListsTest, AccountDataHolderLoadsAndAdds) {
    InstitutionManager::sharedManager().addInstittution(std::string("社区卫生服务中心"));
    auto listener = std::make_shared<InstitutionListener>();
    // The first request runs before a delegate is set. The later count of 1 also shows that its
    // result was not held back and delivered afterwards.
    VKNInsitutionRequst request;
    request.allInsitutionsRequst();  // no delegate: nothing happens
    request.setDelegate(listener);
    request.allInsitutionsRequst();
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(listener->names, std::vector<std::string>{"社区卫生服务中心"});

    pf::Dict reply;
    reply.set("HYBH", pf::Value("HY1"));
    auto& d = pf::UserDefaults::standard();
    // The reply and the signed-in flag must both be in place before adminInit, because the holder
    // of an account with no stored members is built from them.
    d.setObject(pf::Value(reply), "DoctorDict");
    d.setObject(pf::Value("1"), "isload");
    auto manager = ManagerAdminInfo::sharedManager();
    bool done = false;
    manager->adminInit([&] { done = true; });
    // Checked without draining, so the callback has to run before adminInit returns.
    EXPECT_TRUE(done);
    // Held by reference: the checks after each addition below see the updated lists without asking
    // for them again.
    AdminInfo& admin = manager->admin();
    ASSERT_EQ(admin.personArray().size(), 1u);  // the signed-in holder was built and stored
    EXPECT_EQ(admin.personArray()[0]->name(), "自己");
    EXPECT_EQ(admin.relationArray(), (std::vector<std::string>{"夫妻", "儿子", "女儿", "父母", "兄弟姐妹", "其他"}));
    EXPECT_EQ(admin.insitutionArray(), std::vector<std::string>{"社区卫生服务中心"});

    // The first name is already stored and adds nothing; the second is new and takes its place in
    // text order, ahead of the older one.
    manager->addInsitution(std::string("社区卫生服务中心"));
    manager->addInsitution(std::string("嘉兴市第一医院"));
    EXPECT_EQ(admin.insitutionArray(), (std::vector<std::string>{"嘉兴市第一医院", "社区卫生服务中心"}));

    std::shared_ptr<PersonInfo> added;
    int runs = 0;
    manager->addPerson(member("M5", "刘芳", "1"), [&](std::shared_ptr<PersonInfo> p) {
        added = p;
        ++runs;
    });
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(added);
    // The new member goes to the front, before the holder, so this list does not follow the
    // store's relation order.
    EXPECT_EQ(admin.personArray().front()->name(), "刘芳");
    // A nameless member is refused, but the callback still runs, with a null pointer. Callers must
    // check the pointer, and the list stays at the holder and M5.
    manager->addPerson(member("M6", "", "1"), [&](std::shared_ptr<PersonInfo> p) {
        added = p;
        ++runs;
    });
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(added);
    EXPECT_EQ(admin.personArray().size(), 2u);
}

TEST_F(MemberListsTest, CurrentMemberListInUserDefaults) {
    auto& m = MembersInfoManager::sharedManager();
    // The account number itself is the user defaults key under which the list is saved.
    m.init__Current__Member__ListModel(pf::Array{entry("1001"), entry("1002")}, std::string("HY1"));
    EXPECT_TRUE(pf::UserDefaults::standard().arrayForKey("HY1"));
    m.add__SingleMemberWithModel(entry("1003"));
    // A value that is not a dictionary is ignored, so the list neither grows nor breaks.
    m.add__SingleMemberWithModel(pf::Value("not a member"));
    pf::Dict renamed;
    renamed.set("CYBH", pf::Value("1001"));
    renamed.set("CYMC", pf::Value("张伟"));
    // Members are matched by CYBH. Starting from 1001 and 1002, the add, the rename and the delete
    // leave 1003 followed by the renamed 1001.
    m.update__SingleMemberWithModel(pf::Value(renamed));
    m.delete__SingleMemberWithModel(entry("1002"));
    const pf::Array list = *m.get_CCurrent__Member__ListModel();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].text("CYBH"), "1003");
    EXPECT_EQ(list[1].text("CYMC"), "张伟");
    EXPECT_EQ(m.chagne_Current__HYBH__modelWithButtonID(5)->text("CYBH"), "1003");  // past the end: the first
    // Choosing by index also sets the current member, which the next line reads back as 1001.
    EXPECT_EQ(m.chagne_Current__HYBH__modelWithButtonID(1)->text("CYBH"), "1001");
    EXPECT_EQ(m.get_Current__Member()->text("CYBH"), "1001");
    m.Clear__Current__Member__List();
    // The fallback to the first entry needs a non-empty list; after clearing, both the choice and
    // the current member come back empty.
    EXPECT_FALSE(m.chagne_Current__HYBH__modelWithButtonID(0));
    EXPECT_FALSE(m.get_Current__Member());
}

}  // namespace
