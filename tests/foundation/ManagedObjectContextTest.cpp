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

}  // namespace
