/*
 * Exercises the object store of physical reports through its manager: a report is stored together
 * with its typed-in items or its pictures, then read back, replaced and deleted. The small
 * builders make reports that differ only in id, account, type and member, because those decide
 * which stored objects belong together. Later tests cross into the SQLite table, whose clean-up
 * also removes reports from the object store, and into the request class, which forwards to the
 * store and tells a delegate the outcome.
 */
#include "records/PhysicalReportManager.h"

#include "records/InstitutionManager.h"
#include "records/PersonManager.h"
#include "records/HReportSql3.h"
#include "records/PhsicalImageManager.h"
#include "records/PhsicalTxtManager.h"
#include "reports/archive/VKNPhysicalReportRequst.h"
#include "tests/support/AppTest.h"

namespace {

using Report = PhysicalReportManager::Report;

// Sets just two values, enough to tell one item set from another when a report is stored twice.
std::shared_ptr<PhysicalTxtInfo> items(const char* height, const char* glucose) {
    auto t = std::make_shared<PhysicalTxtInfo>();
    t->setHeight(std::string(height));
    t->setFastingBloodGlucose(std::string(glucose));
    return t;
}

// The item set or picture list is left unset; a test attaches the one it needs. In these tests
// type 1 goes with typed-in items and type 2 with pictures. The default member "1001" keeps
// reports of one account under one person unless a test says otherwise.
Report report(const char* id, const char* account, int type, const char* member = "1001") {
    auto r = std::make_shared<PersonPhysicalReportInfo>();
    r->setReportId(std::string(id));
    r->setReportHYBH(std::string(account));
    r->setPersonId(std::string(member));
    r->setReportType(type);
    r->setPhysicalDate(std::string("2016-05-20"));
    r->setCreateDate(std::string("2016-06-15"));
    r->setMedicalInstitutions(std::string("社区卫生服务中心"));
    return r;
}

ThumbInfo thumb(const char* name, std::int64_t uploadType) {
    ThumbInfo t;
    t.setName(std::string(name));
    t.setUrl(std::string("http://img.example.cn/") + name);
    t.setD_upload_type(uploadType);
    t.setD_reserve1(std::string("1"));
    return t;
}

// Several tests reuse ids such as NL1 and VM1 and compare exact counts, so each must begin with
// empty stores.
class PhysicalReportManagerTest : public pf::test::AppTest {
protected:
    PhysicalReportManager& store() { return PhysicalReportManager::sharedManager(); }
    PhsicalTxtManager& txt() { return PhsicalTxtManager::sharedManager(); }
    // Item objects stored for one report id.
    std::size_t itemObjects(const char* id) {
        // Counts the stored objects directly, since reading a report back would not reveal a
        // second item set under the same id. The query is begun afresh before its predicate is
        // set. A query without a result counts as 0, so a 0 alone does not tell "none stored" from
        // "query failed".
        auto& s = *txt().sqlite();
        s.QueryDBInit();
        s.QueryDBSetPredicate(StorePredicate::predicateWithFormat("reportId == %@", {pf::Value(id)}));
        return s.QueryDBExecute().value_or(std::vector<std::shared_ptr<ManagedObject>>{}).size();
    }
};

TEST_F(PhysicalReportManagerTest, TypedInReportKeepsOneItemSetWithItsMember) {
    // The member is stored separately from the report. The read-back below finds the name through
    // the person id "1001", which both carry.
    auto holder = std::make_shared<PersonInfo>();
    holder->setPersonId(std::string("1001"));
    holder->setName(std::string("张伟"));
    holder->setPersonHYBH(std::string("HY1"));
    PersonManager::sharedManager().addPerson(holder);

    auto r = report("NL1", "HY1", 1);
    r->setTxtReport(items("175", "5.2"));
    ASSERT_TRUE(store().addPhysicalReportInfo(r));
    // The same report object with new values: 175 and 5.2 become 176 and 5.9. The count of 1 and
    // the values read back together show that the old set was replaced.
    r->setTxtReport(items("176", "5.9"));
    ASSERT_TRUE(store().addPhysicalReportInfo(r));  // stored again: the items are replaced, not doubled
    EXPECT_EQ(itemObjects("NL1"), 1u);
    EXPECT_TRUE(store().CheckIDExistInPhysicalReportsWithID(std::string("NL1"), std::string("HY1")));
    EXPECT_FALSE(store().CheckIDExistInPhysicalReportsWithID(std::string("NL1"), std::string("HY2")));

    auto back = store().physicalReportWithReportId(std::string("NL1"), std::string("HY1"));
    ASSERT_TRUE(back && back->txtReport() && back->person());
    EXPECT_EQ(back->txtReport()->height(), "176");
    EXPECT_EQ(back->txtReport()->fastingBloodGlucose(), "5.9");
    EXPECT_EQ(back->person()->name(), "张伟");
    EXPECT_EQ(back->createDate(), "2016-06-15");
    EXPECT_FALSE(store().physicalReportWithReportId(std::string("NL2"), std::string("HY1")));
    EXPECT_FALSE(txt().physicalTxtWithReportId(std::string("NL2")));  // items of A asked for B
    // Nothing here adds an institution directly; storing the report records its name. The report
    // was stored twice, yet the name is listed once.
    EXPECT_EQ(InstitutionManager::sharedManager().allInstittutions(), std::vector<std::string>{"社区卫生服务中心"});

    // Updating a report whose items were never stored adds none.
    auto other = report("NL3", "HY1", 1);
    other->setTxtReport(items("160", "4.8"));
    txt().updatePhysicalTxtInfo(other->txtReport(), std::string("NL3"));
    EXPECT_EQ(itemObjects("NL3"), 0u);
    EXPECT_FALSE(store().addPhysicalReportInfo(nullptr));
}

TEST_F(PhysicalReportManagerTest, PhotographedReportKeepsItsPicturesInOrder) {
    auto r = report("VM1", "HY1", 2);
    r->setImageReport(std::make_shared<PhysicalImageInfo>());
    // Three pictures are stored first, so that the update to two has something to remove. The size
    // of 2 afterwards shows that a.jpg and b.jpg went and that c.jpg, present in both lists, was
    // not doubled.
    r->imageReport()->setThumbList({thumb("c.jpg", 4), thumb("a.jpg", 2), thumb("b.jpg", 8)});
    store().addPhysicalReportInfo(r);
    r->imageReport()->setThumbList({thumb("c.jpg", 4), thumb("d.jpg", 16)});
    store().updatePhysicalReportInfo(r);
    auto back = store().physicalReportWithReportId(std::string("VM1"), std::string("HY1"));
    ASSERT_TRUE(back && back->imageReport());
    const auto& list = back->imageReport()->thumbList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name(), "c.jpg");
    EXPECT_EQ(list[1].name(), "d.jpg");
    EXPECT_EQ(list[1].d_upload_type(), 16);
    EXPECT_FALSE(back->person()->name());  // the member is not stored: his number still shows
    EXPECT_EQ(back->person()->personId(), "1001");
}

TEST_F(PhysicalReportManagerTest, DeletionTakesItemsAndPicturesAlong) {
    auto typed = report("NL1", "HY1", 1);
    typed->setTxtReport(items("170", "5.0"));
    auto photo = report("VM1", "HY1", 2);
    photo->setImageReport(std::make_shared<PhysicalImageInfo>());
    photo->imageReport()->setThumbList({thumb("a.jpg", 2)});
    store().addPhysicalReportInfo(typed);
    store().addPhysicalReportInfo(photo);
    // The same report id under a second account, this time without items. Items are looked up by
    // report id alone, so deleting this copy must not take those of HY1's report.
    store().addPhysicalReportInfo(report("NL1", "HY2", 1));

    store().deletePhysicalReportInfoWithBGBH(std::string("NL1"), std::string("HY2"));  // another account holds it
    EXPECT_TRUE(txt().physicalTxtWithReportId(std::string("NL1")));
    // No account is given here. HY2's copy is already gone, so the report this removes is HY1's,
    // and its items must go with it.
    store().deletePhysicalReportInfoWithBGBH(std::string("NL1"));
    store().deletePhysicalReportInfoWithBGBH(std::string("VM1"));
    EXPECT_FALSE(txt().physicalTxtWithReportId(std::string("NL1")));
    EXPECT_FALSE(PhsicalImageManager::sharedManager().physicalImageWithReportId(std::string("VM1")));
    EXPECT_TRUE(store().allPhysicalReportWithHYBH(std::string("HY1")).empty());
}

TEST_F(PhysicalReportManagerTest, StaleTypedInReportsLeaveTheObjectStoreAndTheTable) {
    for (const char* id : {"NL1", "NL2", "NL3"}) store().addPhysicalReportInfo(report(id, "HY1", 1));
    store().addPhysicalReportInfo(report("NL9", "HY1", 1, "1002"));
    // A head row in the SQLite table for NL3, the report that the shorter server list below leaves
    // out. It lets the test see both stores cleaned by one call.
    HRInfo head;
    head.setHYBH(std::string("HY1"));
    head.setBGBH(std::string("NL3"));
    head.setYLZD4(std::string("文本报告"));
    HReportSql3::hReportSaveSql3().addHRInfo(head);
    // Builds the server's answer with each id under "TJPH", the key this clean-up is given for its
    // report numbers.
    auto server = [](std::vector<const char*> ids) {
        pf::Array list;
        for (const char* id : ids) {
            pf::Dict d;
            d.set("TJPH", pf::Value(id));
            list.push_back(pf::Value(d));
        }
        return list;
    };
    auto& table = HReportSql3::hReportSaveSql3();
    // Three entries against three stored reports of this member: nothing is deleted, although NL3
    // is not among them. With two entries the list is shorter than the store, and NL3 goes.
    table.deleteTheTrashyReportWithCYBH(std::string("1001"), std::string("HY1"), server({"NL1", "NL2", "NLX"}));
    EXPECT_EQ(store().getPhysicalReportWithPersonId(std::string("1001"), std::string("HY1")).size(), 3u);
    table.deleteTheTrashyReportWithCYBH(std::string("1001"), std::string("HY1"), server({"NL1", "NL2"}));
    auto left = store().getPhysicalReportWithPersonId(std::string("1001"), std::string("HY1"));
    ASSERT_EQ(left.size(), 2u);
    // Its head row goes with it: the report home keeps no row that cannot open.
    EXPECT_TRUE(table.selectAllHReportSql3WithHYBH(std::string("HY1")).empty());
    // NL9 was in neither server list but belongs to member 1002, so a clean-up for 1001 must leave
    // it.
    EXPECT_EQ(store().getPhysicalReportWithPersonId(std::string("1002"), std::string("HY1")).size(), 1u);
}

// Writes each callback down as one string, so that a single comparison checks kind, report, result
// and order. A found report gives for example "get:NL2:YES", a null one "get:nil:NO".
struct Editor : VKNPhysicalReportRequstDelegate {
    std::vector<std::string> heard;
    void sendPhysicalReportRequst(VKNPhysicalReportRequst*, const Report& r, bool ok) override {
        heard.push_back(std::string("send:") + (r ? *r->reportId() : "nil") + (ok ? ":YES" : ":NO"));
    }
    void updatePhysicalReportRequst(VKNPhysicalReportRequst*, const Report& r, bool ok) override {
        heard.push_back(std::string("update:") + (r ? *r->reportId() : "nil") + (ok ? ":YES" : ":NO"));
    }
    void getPhysicalReportRequst(VKNPhysicalReportRequst*, const Report& r, bool ok) override {
        heard.push_back(std::string("get:") + (r ? *r->reportId() : "nil") + (ok ? ":YES" : ":NO"));
    }
    // This callback notes the person id and only whether a report came along, not which one.
    void updatePhysicalReportRequestWithPersonId(const std::optional<std::string>& id, const Report& r, bool ok) override {
        heard.push_back("person:" + id.value_or("") + (r ? ":report" : ":nil") + (ok ? ":YES" : ":NO"));
    }
};

TEST_F(PhysicalReportManagerTest, RequestForwardsAndTellsItsDelegate) {
    VKNPhysicalReportRequst silent;
    silent.sendPhysicalReportRequst(report("NL1", "HY1", 1));  // no delegate: still stored
    EXPECT_TRUE(silent.CheckIDExistInPhysicalReportsWithID(std::string("NL1"), std::string("HY1")));

    auto editor = std::make_shared<Editor>();
    VKNPhysicalReportRequst request;
    // The test keeps its own pointer to the editor, because it reads the recorded calls from it at
    // the end.
    request.setDelegate(editor);
    request.updatePhysicalReportRequst(report("NL2", "HY1", 3));  // missing: added
    request.sendPhysicalReportRequst(nullptr);
    request.getPhysicalReportRequstWithReportId(std::string("NL2"), std::string("HY1"));
    // The id exists, but under HY1. Asking for HY9 must report a null report and NO, not the other
    // account's data.
    request.getPhysicalReportRequstWithReportId(std::string("NL2"), std::string("HY9"));
    request.updatePhysicalReportRequestWithPersonId(std::string("1001"), {});
    // Compared straight after the calls, without waiting: the delegate must be told before each
    // request returns. The last entry shows that an update by person with an empty argument
    // succeeds and passes no report.
    EXPECT_EQ(editor->heard, (std::vector<std::string>{"update:NL2:YES", "send:nil:NO", "get:NL2:YES", "get:nil:NO",
                                                         "person:1001:nil:YES"}));
}

}  // namespace
