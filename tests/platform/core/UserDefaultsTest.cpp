#include "platform/core/UserDefaults.h"

#include <filesystem>
#include <thread>

#include "platform/core/AppHome.h"
#include "tests/support/AppTest.h"

using namespace pf;

class UserDefaultsTest : public pf::test::AppTest {
protected:
    UserDefaults& defaults() { return UserDefaults::standard(); }
};

TEST_F(UserDefaultsTest, IntegerAndTextReadsFollowThePlatform) {
    struct Case { Value stored; std::int64_t integer; std::optional<std::string> text; bool boolean; };
    const Case cases[] = {
        {Value("1.5"), 1, "1.5", true},   {Value(" 42"), 42, " 42", true}, {Value("-7x"), -7, "-7x", true},
        {Value("abc"), 0, "abc", false},  {Value(""), 0, "", false},       {Value("YES"), 0, "YES", true},
        {Value(5), 5, "5", true},         {Value(1.5), 1, "1.5", true},    {Value(true), 1, "1", true},
        {Value(), 0, std::nullopt, false}, {Value(Array{Value(1)}), 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        defaults().setObject(c.stored, "k");
        EXPECT_EQ(defaults().integerForKey("k"), c.integer) << c.stored.description();
        EXPECT_EQ(defaults().stringForKey("k"), c.text) << c.stored.description();
        EXPECT_EQ(defaults().boolForKey("k"), c.boolean) << c.stored.description();
    }
    EXPECT_EQ(defaults().integerForKey("absent"), 0);
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("absent"), 0.0);
    defaults().setObject(Value(" 2.5e1x"), "d");
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("d"), 25.0);
    EXPECT_FLOAT_EQ(defaults().floatForKey("d"), 25.0f);
}

TEST_F(UserDefaultsTest, AbsentNullAndEmptyTextAreDifferent) {
    defaults().setObject(Value(), "null");
    defaults().setObject(Value(""), "empty");
    EXPECT_EQ(defaults().objectForKey("absent"), std::nullopt);
    ASSERT_TRUE(defaults().objectForKey("null"));
    EXPECT_TRUE(defaults().objectForKey("null")->isNull());
    EXPECT_EQ(defaults().stringForKey("null"), std::nullopt);
    EXPECT_EQ(defaults().stringForKey("empty"), std::optional<std::string>(""));

    UserDefaults::resetForTesting();  // the same three after a reload
    EXPECT_EQ(defaults().objectForKey("absent"), std::nullopt);
    EXPECT_TRUE(defaults().objectForKey("null")->isNull());
    EXPECT_EQ(defaults().stringForKey("empty"), std::optional<std::string>(""));

    defaults().removeObjectForKey("null");
    EXPECT_EQ(defaults().objectForKey("null"), std::nullopt);
}

TEST_F(UserDefaultsTest, EveryValueTypeSurvivesAFreshInstance) {
    Dict tricky{{"$data", Value("not bytes")}};
    Dict nested{{"b", Value(2)}, {"a", Value(Array{Value(1.25), Value(), Value("x")})}, {"t", Value(tricky)}};
    Dict all{{"int", Value(INT64_MAX)}, {"double", Value(0.1)}, {"bool", Value(false)}, {"text", Value("中文\"\n")},
             {"data", Value(Bytes{0, 1, 0xFF, 0x80})}, {"list", Value(Array{Value(nested)})}, {"dict", Value(nested)}};
    for (const auto& [k, v] : all) defaults().setObject(v, k);
    defaults().setInteger(-3, "setInt");
    defaults().setBool(true, "setBool");
    defaults().setDouble(2.5, "setDouble");

    // Written on every change, without synchronize().
    EXPECT_TRUE(std::filesystem::exists(AppHome::preferences() / "defaults.json"));
    UserDefaults::resetForTesting();
    for (const auto& [k, v] : all) {
        auto back = defaults().objectForKey(k);
        ASSERT_TRUE(back) << k;
        EXPECT_EQ(*back, v) << k;
        EXPECT_EQ(back->type(), v.type()) << k;
    }
    EXPECT_EQ(defaults().dictionaryForKey("dict")->keys(), (std::vector<std::string>{"b", "a", "t"}));
    EXPECT_TRUE(defaults().dictionaryForKey("dict")->find("t")->dict()->find("$data")->isString());
    EXPECT_EQ(defaults().integerForKey("setInt"), -3);
    EXPECT_TRUE(defaults().boolForKey("setBool"));
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("setDouble"), 2.5);
    EXPECT_TRUE(defaults().synchronize());
}

TEST_F(UserDefaultsTest, ResetBindsToTheCurrentHome) {
    defaults().setObject(Value("here"), "where");
    std::filesystem::path other = home() / "other-home";
    AppHome::setRoot(other);
    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults().objectForKey("where"), std::nullopt);
    defaults().setObject(Value("there"), "where");
    AppHome::setRoot(home());
    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults().stringForKey("where"), std::optional<std::string>("here"));
}

TEST_F(UserDefaultsTest, ListsAndDictionariesOnlyOfTheirType) {
    defaults().setObject(Value(Array{Value("a")}), "list");
    defaults().setObject(Value("text"), "text");
    EXPECT_EQ(defaults().arrayForKey("list")->size(), 1u);
    EXPECT_EQ(defaults().arrayForKey("text"), std::nullopt);
    EXPECT_EQ(defaults().dictionaryForKey("list"), std::nullopt);
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAnswerAbsentKeysAndAreNotStored) {
    defaults().registerDefaults(Dict{{"isload", Value("0")}, {"count", Value(3)}});
    EXPECT_EQ(defaults().stringForKey("isload"), std::optional<std::string>("0"));
    defaults().setObject(Value("1"), "isload");
    EXPECT_EQ(defaults().stringForKey("isload"), std::optional<std::string>("1"));
    defaults().removeObjectForKey("isload");
    EXPECT_EQ(defaults().stringForKey("isload"), std::optional<std::string>("0"));

    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults().objectForKey("count"), std::nullopt);
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 25; ++i) UserDefaults::standard().setInteger(i, "k" + std::to_string(t * 100 + i));
        });
    }
    for (auto& th : threads) th.join();
    UserDefaults::resetForTesting();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i) EXPECT_EQ(defaults().integerForKey("k" + std::to_string(t * 100 + i)), i);
}
