#include <gtest/gtest.h>

#include <climits>

#include "platform/core/Value.h"

using namespace pf;

TEST(ValueTest, SafeAccessGivesNothingInsteadOfCrashing) {
    Value list(Array{Value("a"), Value(), Value(Dict{{"k", Value(1)}})});
    ASSERT_TRUE(list.at(0));
    EXPECT_EQ(*list.at(0)->string(), "a");
    EXPECT_EQ(list.at(1), nullptr);  // a null element reads as nothing
    EXPECT_EQ(list.at(3), nullptr);
    EXPECT_EQ(list.at(SIZE_MAX), nullptr);
    EXPECT_EQ(list.at(2)->get("k")->intValue(), 1);
    EXPECT_EQ(list.get("k"), nullptr);  // not a dictionary

    Value text("x"), null;
    EXPECT_EQ(text.at(0), nullptr);
    EXPECT_EQ(null.get("k"), nullptr);
    EXPECT_EQ(null.array(), nullptr);
    EXPECT_EQ(text.dict(), nullptr);

    Value d(Dict{{"s", Value("t")}, {"n", Value(2.5)}, {"b", Value(true)}, {"z", Value()}, {"l", Value(Array{})}});
    EXPECT_EQ(d.text("s"), "t");
    EXPECT_EQ(d.text("n"), "2.5");
    EXPECT_EQ(d.text("b"), "1");
    EXPECT_EQ(d.text("z"), std::nullopt);
    EXPECT_EQ(d.text("l"), std::nullopt);
    EXPECT_EQ(d.text("absent"), std::nullopt);
}

TEST(ValueTest, NumberReadsOfTextsFollowThePlatformTextRules) {
    struct Case { const char* text; std::int64_t i; double d; bool b; };
    const Case cases[] = {
        {"1.5", 1, 1.5, true},      {" -7kg", -7, -7.0, true},    {"abc", 0, 0.0, false},
        {"", 0, 0.0, false},        {"0x1A", 0, 0.0, false},      {"inf", 0, 0.0, false},
        {"nan", 0, 0.0, false},     {"\u3000" "42", 42, 42.0, true}, {"YES", 0, 0.0, true},
    };
    for (const Case& c : cases) {
        Value v(c.text);
        EXPECT_EQ(v.intValue(), c.i) << c.text;
        EXPECT_DOUBLE_EQ(v.doubleValue(), c.d) << c.text;
        EXPECT_EQ(v.boolValue(), c.b) << c.text;
    }
    // Numbers beyond the integer range clamp rather than overflow.
    EXPECT_EQ(Value(1e300).intValue(), INT64_MAX);
    EXPECT_EQ(Value(-1e300).intValue(), INT64_MIN);
    EXPECT_EQ(Value(-2.9).intValue(), -2);
}

TEST(ValueTest, DictionariesKeepOrderAndCopiesAreIndependent) {
    Dict d{{"b", Value(1)}, {"a", Value(2)}};
    d.set("b", Value(3));  // a replaced member keeps its place
    d["c"] = Value("new");
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"b", "a", "c"}));
    // Members compare as a set; an integer equals the same floating number.
    EXPECT_EQ(Value(d), Value(Dict{{"c", Value("new")}, {"a", Value(2.0)}, {"b", Value(3)}}));
    EXPECT_NE(Value(d), Value(Dict{{"b", Value(3)}}));

    Value original(Array{Value(1)});
    Value copy = original;
    copy.array()->emplace_back(2);  // in place: moving a temporary Value trips a false maybe-uninitialized of GCC 12 at -O2
    EXPECT_EQ(original.array()->size(), 1u);
    EXPECT_EQ(copy.array()->size(), 2u);
}

TEST(ValueTest, LargeDictionariesFindEraseAndKeepOrder) {
    // Past a handful of members lookups go through an index; it must follow every change.
    Dict d;
    for (int i = 0; i < 1000; ++i) d.set("k" + std::to_string(i), Value(i));
    d.set("k500", Value("replaced"));
    EXPECT_TRUE(d.erase("k3"));
    EXPECT_FALSE(d.erase("k3"));
    d["new"] = Value(true);
    EXPECT_EQ(d.size(), 1000u);
    EXPECT_FALSE(d.find("k3"));
    EXPECT_EQ(*d.find("k500")->string(), "replaced");
    EXPECT_EQ(d.find("k999")->intValue(), 999);
    EXPECT_EQ(d.keys()[3], "k4");
    EXPECT_EQ(d.keys().back(), "new");
    Dict copy = d;
    copy.set("k0", Value(-1));
    EXPECT_EQ(d.find("k0")->intValue(), 0);
    EXPECT_EQ(copy.find("k0")->intValue(), -1);
    EXPECT_EQ(copy.find("new")->boolValue(), true);
    d.clear();
    EXPECT_FALSE(d.find("k1"));
    d.set("k1", Value(1));
    EXPECT_EQ(d.find("k1")->intValue(), 1);

    // Given room for many, filled with a few and shrunk: every member left is still found,
    // by whichever way the dictionary looks its names up at each size.
    Dict roomy;
    roomy.reserve(40);
    for (const char* k : {"CYBH", "HYBH", "GX", "XB", "BZ"}) roomy.set(k, Value(k));
    EXPECT_TRUE(roomy.erase("GX"));
    for (const char* k : {"CYBH", "HYBH", "XB", "BZ"}) EXPECT_EQ(*roomy.find(k)->string(), k);
    EXPECT_FALSE(roomy.find("GX"));
    EXPECT_TRUE(roomy.tryEmplace("GX", Value(2)).second);
    EXPECT_FALSE(roomy.tryEmplace("BZ", Value(3)).second);
    EXPECT_EQ(roomy.keys(), (std::vector<std::string>{"CYBH", "HYBH", "XB", "BZ", "GX"}));
}

TEST(ValueTest, BuildingDictionariesInPlace) {
    for (int members : {3, 40, 5000}) {
        SCOPED_TRACE(members);
        Dict scratch;
        scratch.reserve(static_cast<std::size_t>(members));
        for (int i = 0; i < members; ++i) {
            Value v(i);
            auto [slot, added] = scratch.tryEmplace("k" + std::to_string(i), std::move(v));
            EXPECT_TRUE(added);
            EXPECT_EQ(slot->intValue(), i);
        }
        // A name already there keeps its member, and the offered value is left as it was.
        Value offered("again");
        auto [slot, added] = scratch.tryEmplace("k0", std::move(offered));
        EXPECT_FALSE(added);
        EXPECT_EQ(slot->intValue(), 0);
        EXPECT_EQ(*offered.string(), "again");

        // Moved out, the members keep their order and are found; the scratch starts over.
        const Dict taken = std::move(scratch);
        scratch.clear();
        EXPECT_TRUE(scratch.empty());
        EXPECT_FALSE(scratch.find("k0"));
        scratch.set("k0", Value("next"));
        EXPECT_EQ(*scratch.find("k0")->string(), "next");
        ASSERT_EQ(taken.size(), static_cast<std::size_t>(members));
        EXPECT_EQ(taken.keys().back(), "k" + std::to_string(members - 1));
        for (int i = 0; i < members; ++i) EXPECT_EQ(taken.find("k" + std::to_string(i))->intValue(), i);
        EXPECT_FALSE(taken.find("k" + std::to_string(members)));
    }

    // A value sharing a container shows what is added to it afterwards, copies included.
    auto shared = std::make_shared<Dict>();
    const Value filed = Value::sharing(shared);
    const Value copy = filed;
    shared->set("late", Value(1));
    EXPECT_EQ(copy.get("late")->intValue(), 1);
    EXPECT_TRUE(Value::sharing(std::shared_ptr<Array>()).array()->empty());
}

TEST(ValueTest, DeepValuesAreDestroyedWithoutRecursion) {
    Value deepList;
    for (int i = 0; i < 100000; ++i) deepList = Value(Array{std::move(deepList), Value(i)});
    Value deepDict;
    for (int i = 0; i < 100000; ++i) deepDict = Value(Dict{{"a", std::move(deepDict)}});
    // A shared part outlives the destruction of the value that held it.
    const Value inner = *deepList.at(0);
    deepList = Value();
    deepDict = Value();
    EXPECT_EQ(inner.at(1)->intValue(), 99998);
}
