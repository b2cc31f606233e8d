#include "foundation/ManagedObjectContext.h"

#include <memory>

#include "platform/core/AppHome.h"
#include "tests/support/AppTest.h"

namespace {

using Objects = std::vector<std::shared_ptr<ManagedObject>>;

class ManagedObjectContextTest : public pf::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto model = std::make_shared<ManagedObjectModel>();
        model->addEntity({"Note", {{"title", AttributeType::String}, {"rank", AttributeType::Integer32}}});
        model->addEntity({"Tag", {{"label", AttributeType::String}}});
        coordinator = std::make_shared<PersistentStoreCoordinator>(model);
        ASSERT_TRUE(coordinator->addSQLiteStore(pf::AppHome::documents() / "notes.sqlite", {}));
    }

    // What a fresh context reads from the file, ordered by rank.
    std::vector<std::string> stored(const std::string& entity, const std::string& key) {
        ManagedObjectContext reader(coordinator);
        FetchRequest request{entity, nullptr, {{key, true}}, true};
        std::vector<std::string> out;
        const auto objects = reader.executeFetchRequest(request);
        for (const auto& o : objects.value_or(Objects{})) out.push_back(o->stringForKey(key).value_or("-"));
        return out;
    }

    std::shared_ptr<PersistentStoreCoordinator> coordinator;
};

TEST_F(ManagedObjectContextTest, EachSaveWritesExactlyTheObjectsChangedSinceTheLast) {
    ManagedObjectContext context(coordinator);
    for (const char* title : {"a", "b", "c", "d"}) context.insertNewObject("Note")->setValue(pf::Value(title), "title");
    context.insertNewObject("Tag")->setValue(pf::Value("x"), "label");
    ASSERT_TRUE(context.save());
    EXPECT_FALSE(context.hasChanges());

    Objects notes = *context.executeFetchRequest({"Note", nullptr, {{"title", true}}, true});
    ASSERT_EQ(notes.size(), 4u);
    Objects tags = *context.executeFetchRequest({"Tag", nullptr, {}, true});
    notes[1]->setValue(pf::Value("b2"), "title");
    tags[0]->setValue(pf::Value("y"), "label");
    context.deleteObject(notes[3]);
    notes[2]->setValue(pf::Value("c2"), "title");
    context.refreshObject(notes[2], false);  // that change is dropped again
    EXPECT_TRUE(context.hasChanges());

    // Pending changes are seen by fetches before the save.
    auto b2 = context.executeFetchRequest(
        {"Note", StorePredicate::predicateWithFormat("title == %@", {pf::Value("b2")}), {}, true});
    ASSERT_EQ(b2->size(), 1u);
    EXPECT_EQ(b2->front(), notes[1]);

    ASSERT_TRUE(context.save());
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(stored("Note", "title"), (std::vector<std::string>{"a", "b2", "c"}));
    EXPECT_EQ(stored("Tag", "label"), (std::vector<std::string>{"y"}));

    // A later change of an object saved by insertion is tracked under its new row.
    auto late = context.insertNewObject("Note");
    late->setValue(pf::Value("e"), "title");
    ASSERT_TRUE(context.save());
    late->setValue(pf::Value("e2"), "title");
    ASSERT_TRUE(context.save());
    EXPECT_EQ(stored("Note", "title"), (std::vector<std::string>{"a", "b2", "c", "e2"}));
}

TEST_F(ManagedObjectContextTest, AFailedSaveKeepsEveryChangePending) {
    ManagedObjectContext context(coordinator);
    context.insertNewObject("Note")->setValue(pf::Value("a"), "title");
    ASSERT_TRUE(context.save());
    auto mine = context.executeFetchRequest({"Note", nullptr, {}, true})->front();

    ManagedObjectContext other(coordinator);
    other.executeFetchRequest({"Note", nullptr, {}, true})->front()->setValue(pf::Value("theirs"), "title");
    ASSERT_TRUE(other.save());

    mine->setValue(pf::Value(7), "rank");
    context.insertNewObject("Tag")->setValue(pf::Value("new"), "label");
    StoreError error;
    EXPECT_FALSE(context.save(&error));  // the record changed in the file since it was read
    EXPECT_EQ(error.code, 133020);
    EXPECT_TRUE(context.hasChanges());
    EXPECT_TRUE(stored("Tag", "label").empty());

    context.setMergePolicy(MergePolicy::MergeByPropertyStoreTrump);
    ASSERT_TRUE(context.save());
    EXPECT_EQ(stored("Note", "title"), (std::vector<std::string>{"theirs"}));
    EXPECT_EQ(stored("Note", "rank"), (std::vector<std::string>{"7"}));
    EXPECT_EQ(stored("Tag", "label"), (std::vector<std::string>{"new"}));
}

TEST_F(ManagedObjectContextTest, ARefetchShowsTheStoreForUnchangedObjectsAndKeepsPendingChanges) {
    ManagedObjectContext context(coordinator);
    for (const char* title : {"a", "b"}) context.insertNewObject("Note")->setValue(pf::Value(title), "title");
    ASSERT_TRUE(context.save());
    Objects notes = *context.executeFetchRequest({"Note", nullptr, {{"title", true}}, true});
    ASSERT_EQ(notes.size(), 2u);
    notes[0]->setValue(pf::Value("a2"), "title");

    // Another context changes both records.
    ManagedObjectContext other(coordinator);
    Objects theirs = *other.executeFetchRequest({"Note", nullptr, {{"title", true}}, true});
    theirs[0]->setValue(pf::Value(5), "rank");
    theirs[1]->setValue(pf::Value("b3"), "title");
    ASSERT_TRUE(other.save());

    // The unchanged object shows the store's values; the changed one keeps its own and is
    // judged on them.
    auto byTitle = [&](const char* title) {
        return *context.executeFetchRequest(
            {"Note", StorePredicate::predicateWithFormat("title == %@", {pf::Value(title)}), {}, true});
    };
    EXPECT_EQ(byTitle("b3"), Objects{notes[1]});
    EXPECT_EQ(byTitle("a2"), Objects{notes[0]});
    EXPECT_TRUE(byTitle("a").empty());
    EXPECT_EQ(notes[0]->integerForKey("rank"), 0);

    // What was read before the change stays what the merge compares with: the title only
    // this context changed is kept, the rank the store changed comes from the store.
    context.setMergePolicy(MergePolicy::MergeByPropertyStoreTrump);
    ASSERT_TRUE(context.save());
    EXPECT_EQ(notes[0]->stringForKey("title"), "a2");
    EXPECT_EQ(notes[0]->integerForKey("rank"), 5);
    EXPECT_EQ(stored("Note", "title"), (std::vector<std::string>{"a2", "b3"}));

    // A change dropped by a refresh leaves the object showing the store again.
    notes[1]->setValue(pf::Value("b4"), "title");
    context.refreshObject(notes[1], false);
    EXPECT_FALSE(notes[1]->hasChanges());
    EXPECT_EQ(notes[1]->stringForKey("title"), "b3");
    EXPECT_EQ(byTitle("b3"), Objects{notes[1]});
}

TEST_F(ManagedObjectContextTest, FetchedObjectsOutliveTheirContext) {
    const std::string longTitle(100, 'x');  // a text kept outside the value itself
    {
        ManagedObjectContext writer(coordinator);
        auto note = writer.insertNewObject("Note");
        note->setValue(pf::Value(longTitle), "title");
        note->setValue(pf::Value(3), "rank");
        ASSERT_TRUE(writer.save());
    }
    Objects notes;
    {
        ManagedObjectContext reader(coordinator);
        notes = *reader.executeFetchRequest({"Note", nullptr, {}, true});
    }
    ASSERT_EQ(notes.size(), 1u);
    const auto& note = *notes.front();
    EXPECT_EQ(note.managedObjectContext(), nullptr);
    EXPECT_EQ(note.stringForKey("title"), longTitle);
    EXPECT_EQ(note.integerForKey("rank"), 3);
    EXPECT_TRUE(note.valueForKey("missing").isNull());
    EXPECT_EQ(note.entity().attributes.size(), 2u);

    // An identity written out from plain texts is the same identity.
    const ManagedObjectID id{coordinator->storePath(), std::string("Note"), note.objectID().primaryKey, 0};
    EXPECT_EQ(id, note.objectID());
    ManagedObjectContext again(coordinator);
    auto found = again.objectWithID(id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->stringForKey("title"), longTitle);
    EXPECT_EQ(again.objectWithID({std::string("elsewhere.sqlite"), std::string("Note"), id.primaryKey, 0}), nullptr);
}

TEST_F(ManagedObjectContextTest, ObjectsKeepTheirIdentityThroughManyDeletions) {
    ManagedObjectContext context(coordinator);
    for (int i = 0; i < 700; ++i) context.insertNewObject("Note")->setValue(pf::Value(i), "rank");
    ASSERT_TRUE(context.save());
    Objects all = *context.executeFetchRequest({"Note", nullptr, {{"rank", true}}, true});
    ASSERT_EQ(all.size(), 700u);
    Objects kept;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i % 3 == 0) context.deleteObject(all[i]);
        else kept.push_back(all[i]);
    }
    ASSERT_TRUE(context.save());

    EXPECT_EQ(*context.executeFetchRequest({"Note", nullptr, {{"rank", true}}, true}), kept);
    for (const auto& object : kept) EXPECT_EQ(context.objectWithID(object->objectID()), object);
    for (std::size_t i = 0; i < all.size(); i += 3) EXPECT_EQ(context.objectWithID(all[i]->objectID()), nullptr);
}

}  // namespace
