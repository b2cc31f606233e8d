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
