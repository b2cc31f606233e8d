#include "foundation/ReportSQlite.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/SqliteDataReader.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "tests/support/AppTest.h"

namespace {

namespace fs = std::filesystem;
using Objects = std::vector<std::shared_ptr<ManagedObject>>;

class ReportSQliteTest : public pf::test::AppTest {
protected:
    fs::path folder() const { return pf::AppHome::applicationSupport() / "DataBase"; }

    static std::shared_ptr<ManagedObject> addPerson(ReportSQlite& store, const std::string& id,
                                                    const std::string& name, const std::string& hybh) {
        auto p = store.createEntity();
        p->setValue(id, "personId");
        p->setValue(name, "name");
        p->setValue(hybh, "personHYBH");
        return p;
    }
    static std::vector<std::string> namesOf(const std::optional<Objects>& objects) {
        std::vector<std::string> out;
        for (const auto& o : objects.value_or(Objects{})) out.push_back(o->stringForKey("name").value_or("<null>"));
        return out;
    }
    static std::optional<Objects> fetch(ReportSQlite& store, const std::string& format, pf::Array args,
                                        const std::string& key = "name") {
        store.QueryDBInit();
        if (!format.empty()) store.QueryDBSetPredicate(StorePredicate::predicateWithFormat(format, std::move(args)));
        store.QueryDBAddkey(key, true);
        return store.QueryDBExecute();
    }
};

TEST_F(ReportSQliteTest, TypesChooseFileAndEntityAndTheFolderIsMadeOnce) {
    EXPECT_FALSE(fs::exists(folder()));
    auto person = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
    ASSERT_TRUE(person);
    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_EQ(person->Sqlitefullpath(), folder().string());
    EXPECT_EQ(person->Sqlitefilename(), "person.sqlite");
    EXPECT_EQ(person->sqlitetype(), 1);
    EXPECT_TRUE(fs::exists(folder() / "person.sqlite"));
    auto marker = folder() / "keep";
    std::ofstream(marker) << "x";
    auto institution = ReportSQlite::initCoredataSqlite(ReportSQlite::Institution);
    ASSERT_TRUE(institution);
    EXPECT_TRUE(fs::exists(marker));  // the folder was found, not made again

    const std::pair<int, const char*> files[] = {{1, "person.sqlite"},       {2, "institution.sqlite"},
                                                 {3, "physicalReport.sqlite"}, {4, "phsicalImage.sqlite"},
                                                 {5, "physicalTxt.sqlite"},    {6, "relation.sqlite"}};
    for (auto [type, file] : files) EXPECT_EQ(ReportSQlite::fileNameForType(type), file);
    EXPECT_EQ(ReportSQlite::entityNameForType(5), "PhysicalTxtEntity");

    // Other types open nothing and make nothing.
    auto other = ReportSQlite::initCoredataSqlite(7);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->createEntity(), nullptr);
    EXPECT_FALSE(other->QueryDBExecute());

    // Every file carries every declared entity's table.
    SqliteDatabase db((folder() / "institution.sqlite").string());
    ASSERT_EQ(db.open(), SQLITE_OK);
    auto reader = db.executeQuery("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'PersonEntity'");
    ASSERT_TRUE(reader && reader->read());
    EXPECT_EQ(reader->integerValueForColumnIndex(0), 1);
    reader->close();
    db.close();
}

TEST_F(ReportSQliteTest, EveryStoreTypeKeepsObjectsOfItsEntityAndEveryFileHasAllTables) {
    const char* entities[] = {"PersonEntity",       "InstitutionEntity", "PersonPhysicalReportEntity",
                              "PhsicalImageEntity", "PhysicalTxtEntity", "RelationEntity"};
    for (int type = 1; type <= 6; ++type) {
        SCOPED_TRACE(entities[type - 1]);
        EXPECT_EQ(ReportSQlite::entityNameForType(type), entities[type - 1]);
        {
            auto store = ReportSQlite::initCoredataSqlite(type);
            ASSERT_TRUE(store);
            auto object = store->createEntity();
            ASSERT_TRUE(object);
            EXPECT_EQ(object->entityName(), entities[type - 1]);
            store->saveEntity();
        }
        auto reopened = ReportSQlite::initCoredataSqlite(type);
        reopened->QueryDBInit();
        auto found = reopened->QueryDBExecute();
        ASSERT_TRUE(found);
        EXPECT_EQ(found->size(), 1u);

        SqliteDatabase db((folder() / ReportSQlite::fileNameForType(type)).string());
        ASSERT_EQ(db.open(), SQLITE_OK);
        for (const char* table : entities) {
            auto reader = db.executeQuery("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                                          pf::Array{pf::Value(table)});
            ASSERT_TRUE(reader && reader->read());
            EXPECT_EQ(reader->integerValueForColumnIndex(0), 1) << table;
            reader->close();
        }
        db.close();
    }
}

TEST_F(ReportSQliteTest, FolderThatCannotBeMadeGivesNoWrapperAndIsLogged) {
    std::ofstream(home() / "blocker") << "a file where a folder should be";
    pf::AppHome::setRoot(home() / "blocker");
    pf::Log::startCapture();
    EXPECT_EQ(ReportSQlite::initCoredataSqlite(ReportSQlite::Person), nullptr);
    auto lines = pf::Log::stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("filePathOfMessageSQlite Error: ", 0), 0u);
}

TEST_F(ReportSQliteTest, SaveFetchSortDeleteAcrossReopening) {
    {
        auto store = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
        addPerson(*store, "C2", "Wang", "HY1")->setValue(3, "age");
        addPerson(*store, "C1", "Li", "HY1")->setValue(40, "age");
        addPerson(*store, "C3", "Zhao", "HY2")->setValue(20, "age");
        // Found in the same context before saving.
        EXPECT_EQ(namesOf(fetch(*store, "personHYBH == %@", {"HY1"})), (std::vector<std::string>{"Li", "Wang"}));
        EXPECT_TRUE(store->managedObjectContext()->hasChanges());
        store->saveEntity();
        EXPECT_FALSE(store->managedObjectContext()->hasChanges());
    }
    auto store = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
    EXPECT_EQ(namesOf(fetch(*store, "", {})), (std::vector<std::string>{"Li", "Wang", "Zhao"}));
    // A second sort key replaces the first: age only.
    store->QueryDBInit();
    store->QueryDBAddkey("name", true);
    store->QueryDBAddkey("age", false);
    EXPECT_EQ(store->queryConditionArray().size(), 1u);
    EXPECT_EQ(namesOf(store->QueryDBExecute()), (std::vector<std::string>{"Li", "Zhao", "Wang"}));
    // An absent predicate keeps the one set earlier.
    store->QueryDBInit();
    store->QueryDBSetPredicate(StorePredicate::predicateWithFormat("personId == %@ && personHYBH == %@", {"C1", "HY1"}));
    store->QueryDBSetPredicate(nullptr);
    auto found = store->QueryDBExecute();
    ASSERT_EQ(namesOf(found), (std::vector<std::string>{"Li"}));
    EXPECT_EQ(found->front()->integerForKey("age"), 40);

    store->deleteEntry(found->front());
    store->deleteEntry(nullptr);  // does nothing
    EXPECT_EQ(namesOf(fetch(*store, "", {})), (std::vector<std::string>{"Wang", "Zhao"}));
    // Not saved: another context still sees the record.
    auto other = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
    EXPECT_EQ(namesOf(fetch(*other, "", {})).size(), 3u);
    store->saveEntity();
    auto third = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
    EXPECT_EQ(namesOf(fetch(*third, "", {})), (std::vector<std::string>{"Wang", "Zhao"}));

    // deleteEntities finds the objects of another context by their identity.
    store->deleteEntities(*fetch(*third, "", {}));
    store->saveEntity();
    EXPECT_EQ(namesOf(fetch(*store, "", {})), std::vector<std::string>{});
}

TEST_F(ReportSQliteTest, UnsavedObjectsAreLostAndEmptySavesWriteNothing) {
    {
        auto store = ReportSQlite::initCoredataSqlite(ReportSQlite::Institution);
        auto i = store->createEntity();
        i->setValue("东方医院", "name");
        pf::Log::startCapture();
        store->saveEntity();
        store->saveEntity();  // nothing left to write
        EXPECT_TRUE(pf::Log::stopCapture().empty());
        store->createEntity()->setValue("never saved", "name");
    }
    auto store = ReportSQlite::initCoredataSqlite(ReportSQlite::Institution);
    EXPECT_EQ(namesOf(fetch(*store, "", {})), (std::vector<std::string>{"东方医院"}));
    auto mtime = fs::last_write_time(folder() / "institution.sqlite");
    pf::Log::startCapture();
    store->saveEntity();
    EXPECT_TRUE(pf::Log::stopCapture().empty());
    EXPECT_EQ(fs::last_write_time(folder() / "institution.sqlite"), mtime);
}

TEST_F(ReportSQliteTest, PredicatesMatchHostileTextLiterallyAndSeePendingChanges) {
    auto store = ReportSQlite::initCoredataSqlite(ReportSQlite::Institution);
    for (const char* name : {"a' OR '1'='1", "b; DROP TABLE InstitutionEntity; --", "plain", "plain "})
        store->createEntity()->setValue(name, "name");
    store->saveEntity();
    struct Case {
        const char* format;
        pf::Array args;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"name == %@", {"a' OR '1'='1"}, {"a' OR '1'='1"}},
        {"name == %@", {"b; DROP TABLE InstitutionEntity; --"}, {"b; DROP TABLE InstitutionEntity; --"}},
        {"name == %@", {"plain"}, {"plain"}},  // the trailing blank makes another name
        {"name = 'plain ' OR name == %@", {"zzz"}, {"plain "}},
        {"name != %@ AND NOT (name == %@)", {"plain", "plain "}, {"a' OR '1'='1", "b; DROP TABLE InstitutionEntity; --"}},
        {"name >= %@", {"p"}, {"plain", "plain "}},
        {"%K == %@", {"name", "plain"}, {"plain"}},
        {"institutionId == nil && name < 'b'", {}, {"a' OR '1'='1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(namesOf(fetch(*store, c.format, c.args)), c.names) << c.format;

    // A pending change is judged on the object's current values.
    auto plain = fetch(*store, "name == %@", {"plain"})->front();
    plain->setValue("renamed", "name");
    EXPECT_EQ(namesOf(fetch(*store, "name == %@", {"plain"})), std::vector<std::string>{});
    EXPECT_EQ(namesOf(fetch(*store, "name == %@", {"renamed"})), (std::vector<std::string>{"renamed"}));

    // Fetches that cannot run give no list: a format that does not parse, an unknown key.
    EXPECT_FALSE(fetch(*store, "name ==", {}));
    EXPECT_FALSE(fetch(*store, "name == %@", {}));
    EXPECT_FALSE(fetch(*store, "colour == %@", {"red"}));
    EXPECT_FALSE(fetch(*store, "", {}, "colour"));
    // Number literals that are no number or do not fit give a predicate that is not valid.
    for (const char* bad : {"name == -.", "name == +.", "name == 99999999999999999999"})
        EXPECT_FALSE(StorePredicate::predicateWithFormat(bad)->isValid()) << bad;
    EXPECT_TRUE(StorePredicate::predicateWithFormat("name == -.5 OR name == +7")->isValid());

    // Nesting deeper than the readers' limit is a format that does not parse, never a crash;
    // a long chain of one operator is no nesting at all.
    const auto nested = [](std::size_t depth, const std::string& open, const std::string& close) {
        std::string s;
        for (std::size_t i = 0; i < depth; ++i) s += open;
        s += "name == 'renamed'";
        for (std::size_t i = 0; i < depth; ++i) s += close;
        return s;
    };
    EXPECT_FALSE(StorePredicate::predicateWithFormat(nested(100000, "(", ")"))->isValid());
    EXPECT_FALSE(StorePredicate::predicateWithFormat(nested(100000, "NOT ", ""))->isValid());
    EXPECT_EQ(namesOf(fetch(*store, nested(500, "(", ")"), {})), (std::vector<std::string>{"renamed"}));
    EXPECT_TRUE(StorePredicate::predicateWithFormat(nested(250, "NOT NOT ", ""))->isValid());
    EXPECT_EQ(namesOf(fetch(*store, nested(20, "NOT NOT ", ""), {})), (std::vector<std::string>{"renamed"}));
    std::string chain = "name == 'none'";
    for (int i = 0; i < 300; ++i) chain += " OR name == 'none'";
    EXPECT_EQ(namesOf(fetch(*store, chain + " OR name == 'renamed'", {})), (std::vector<std::string>{"renamed"}));
    for (int i = 0; i < 5000; ++i) chain += " AND name == 'none'";
    EXPECT_TRUE(StorePredicate::predicateWithFormat(chain)->isValid());
}

TEST_F(ReportSQliteTest, ExistingFileGainsAnAttributeByLightMigration) {
    // A person file written by an older model, without the birth-date attribute.
    auto oldModel = std::make_shared<ManagedObjectModel>();
    EntityDescription oldPerson = *ManagedObjectModel::modelNamed("ReportSqlite")->entity("PersonEntity");
    std::erase_if(oldPerson.attributes, [](const auto& a) { return a.name == "personCSNY"; });
    oldModel->addEntity(oldPerson);
    fs::create_directories(folder());
    {
        auto coordinator = std::make_shared<PersistentStoreCoordinator>(oldModel);
        ASSERT_TRUE(coordinator->addSQLiteStore(folder() / "person.sqlite", {}));
        ManagedObjectContext context(coordinator);
        auto p = context.insertNewObject("PersonEntity");
        p->setValue("Li", "name");
        p->setValue(41, "age");
        EXPECT_FALSE(p->setValue("19750101", "personCSNY"));  // not in the old model
        ASSERT_TRUE(context.save());
    }
    auto store = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
    auto people = fetch(*store, "", {});
    ASSERT_EQ(namesOf(people), (std::vector<std::string>{"Li"}));
    EXPECT_EQ(people->front()->integerForKey("age"), 41);
    EXPECT_EQ(people->front()->stringForKey("personCSNY"), std::nullopt);
    people->front()->setValue("19750101", "personCSNY");
    store->saveEntity();
    auto again = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
    EXPECT_EQ(fetch(*again, "personCSNY == %@", {"19750101"})->size(), 1u);

    // Without the migration options the older model does not match the file.
    auto older = std::make_shared<ManagedObjectModel>(*oldModel);
    older->addEntity({"PersonEntity", {{"name", AttributeType::String}, {"nickname", AttributeType::String}}});
    PersistentStoreCoordinator unmigrated(older);
    StoreError error;
    EXPECT_FALSE(unmigrated.addSQLiteStore(folder() / "person.sqlite", {}, &error));
    EXPECT_FALSE(unmigrated.hasStore());
}

TEST_F(ReportSQliteTest, AStoreThatCannotBeReadIsSetAsideAndMadeAnewAndItsLossTold) {
    // The first page of a real store, for a file whose header reads but whose pages do not.
    fs::create_directories(folder());
    ASSERT_TRUE(ReportSQlite::initCoredataSqlite(ReportSQlite::Relation));
    std::ifstream real(folder() / "relation.sqlite", std::ios::binary);
    std::string header(100, '\0');
    real.read(header.data(), 100);
    const std::string garbage(8192, '\x5a');

    // Written by a model whose "age" holds text: no mapping can be inferred.
    auto incompatible = [&] {
        auto changed = std::make_shared<ManagedObjectModel>();
        changed->addEntity({"PersonEntity", {{"age", AttributeType::String}}});
        ASSERT_TRUE(PersistentStoreCoordinator(changed).addSQLiteStore(folder() / "person.sqlite", {}));
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        bool lost;  // the member is told he lost his members
    } cases[] = {
        {"garbage", [&] { std::ofstream(folder() / "person.sqlite", std::ios::binary) << garbage; }, true},
        {"a header, then garbage",
         [&] { std::ofstream(folder() / "person.sqlite", std::ios::binary) << header << garbage; }, true},
        {"empty", [&] { std::ofstream(folder() / "person.sqlite", std::ios::binary); }, false},
        {"not a file", [&] { fs::create_directories(folder() / "person.sqlite" / "x"); }, true},
        {"another model", incompatible, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SqliteDatabase::forgetCheckedStoresForTesting();
        pf::AppHome::resetLossesForTesting();
        for (const char* name : {"person.sqlite", "person.sqlite-wal", "person.sqlite-shm", "person.sqlite.damaged"})
            fs::remove_all(folder() / name);
        c.damage();

        auto store = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->coordinator()->hasStore());
        addPerson(*store, "C1", "Li", "HY1");
        EXPECT_TRUE(store->saveEntity());
        auto again = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
        EXPECT_EQ(namesOf(fetch(*again, "personHYBH == %@", {"HY1"})), std::vector<std::string>{"Li"});
        EXPECT_EQ(fs::exists(folder() / "person.sqlite.damaged"), c.lost);  // kept beside, never read again
        EXPECT_EQ(pf::AppHome::takeLosses(), c.lost ? std::vector<std::string>{"家庭成员"} : std::vector<std::string>{});
    }
}

TEST_F(ReportSQliteTest, AStoreThatCannotBeWrittenFailsItsSaveAndKeepsTheChangesPending) {
    auto store = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
    ASSERT_TRUE(store);
    // A full disk: the file may not grow by another page.
    ASSERT_EQ(sqlite3_exec(store->coordinator()->database()->database(), "PRAGMA max_page_count = 1", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    addPerson(*store, "C1", std::string(20000, 'L'), "HY1");
    pf::Log::startCapture();
    EXPECT_FALSE(store->saveEntity());
    auto lines = pf::Log::stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Error: ", 0), 0u);
    EXPECT_TRUE(store->managedObjectContext()->hasChanges());  // the changes stay pending
    EXPECT_EQ(fetch(*store, "personHYBH == %@", {"HY1"})->size(), 1u);
    // The member is told his phone's storage is full, never that his members were lost.
    EXPECT_TRUE(pf::AppHome::takeStorageFull());
    EXPECT_TRUE(pf::AppHome::takeLosses().empty());
}

TEST_F(ReportSQliteTest, SaveConflictKeepsTheStoreValuesPropertyByProperty) {
    auto first = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
    addPerson(*first, "C1", "Li", "HY1")->setValue(30, "age");
    first->saveEntity();

    auto second = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
    auto mine = fetch(*first, "", {})->front();
    auto theirs = fetch(*second, "", {})->front();
    theirs->setValue("Li Ming", "name");
    second->saveEntity();

    mine->setValue("Li Lei", "name");     // changed in both: the store's value wins
    mine->setValue("女", "relation");      // changed here only: kept
    pf::Log::startCapture();
    first->saveEntity();
    EXPECT_TRUE(pf::Log::stopCapture().empty());
    EXPECT_EQ(mine->stringForKey("name"), "Li Ming");

    auto check = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
    auto stored = fetch(*check, "", {});
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->front()->stringForKey("name"), "Li Ming");
    EXPECT_EQ(stored->front()->stringForKey("relation"), "女");
    EXPECT_EQ(stored->front()->integerForKey("age"), 30);
}

TEST_F(ReportSQliteTest, IntegerAttributesKeepTheirWidth) {
    auto store = ReportSQlite::initCoredataSqlite(ReportSQlite::Person);
    auto p = store->createEntity();
    p->setValue(70000, "age");  // a 16-bit attribute
    p->setValue("5", "sex");
    EXPECT_EQ(p->integerForKey("age"), static_cast<std::int16_t>(70000));
    EXPECT_EQ(p->integerForKey("sex"), 5);
}

}  // namespace
