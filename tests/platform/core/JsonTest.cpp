#include <gtest/gtest.h>

#include "platform/core/Json.h"

using namespace pf;

TEST(Json, WritesCompactInInsertionOrderWithPlatformEscapes) {
    Dict d;
    d.set("zeta", "a\"b\\c/d");
    d.set("alpha", "感冒\n\t\r\b\f\x01");
    d.set("n", 42);
    d.set("neg", -7);
    d.set("x", 0.1);
    d.set("whole", 3.0);
    d.set("t", true);
    d.set("nil", Value());
    d.set("list", Array{1, "two", Array{}, Dict{}});
    EXPECT_EQ(Json::write(Value(d)),
              R"({"zeta":"a\"b\\c\/d","alpha":"感冒\n\t\r\b\f\u0001","n":42,"neg":-7,"x":0.1,)"
              R"("whole":3,"t":true,"nil":null,"list":[1,"two",[],{}]})");
}

TEST(Json, WritesValuesWithoutJsonFormAsNull) {
    EXPECT_EQ(Json::write(Value(Bytes{1, 2})), "null");
    EXPECT_EQ(Json::write(Value(std::numeric_limits<double>::infinity())), "null");
    EXPECT_EQ(Json::write(Value("")), "\"\"");
}

TEST(Json, WritesBytesThatAreNotUtf8AsReplacementCharacters) {
    std::string written = Json::write(Value(Dict{{"k\xff", Value("a\xc3(b\xed\xa0\x80中")}}));
    auto back = Json::parse(written);
    ASSERT_TRUE(back) << written;
    ASSERT_TRUE(back->get("k\uFFFD"));
    EXPECT_EQ(back->text("k\uFFFD"), "a\uFFFD(b\uFFFD\uFFFD\uFFFD中");
}

TEST(Json, RoundTripKeepsOrderTypesAndText) {
    Dict inner{{"k", "v"}};
    Dict d{{"b", "引号\"与/斜杠\\和\u0002控制"}, {"a", 1}, {"big", 9007199254740993LL},
           {"d", 2.5}, {"f", false}, {"z", Value()}, {"in", inner}};
    auto back = Json::parse(Json::write(Value(d)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dict()->keys(), (std::vector<std::string>{"b", "a", "big", "d", "f", "z", "in"}));
    EXPECT_EQ(*back, Value(d));
    EXPECT_EQ(back->get("a")->type(), Value::Type::Int);
    EXPECT_EQ(back->get("big")->intValue(), 9007199254740993LL);
    EXPECT_EQ(back->get("d")->type(), Value::Type::Double);
    EXPECT_EQ(back->get("f")->type(), Value::Type::Bool);
    EXPECT_TRUE(back->get("z")->isNull());
}

TEST(Json, ParsesAnyTopLevelValueAndNumberKinds) {
    EXPECT_EQ(Json::parse("\"text\"")->description(), "text");
    EXPECT_EQ(Json::parse("12")->type(), Value::Type::Int);
    EXPECT_EQ(Json::parse("1.0")->type(), Value::Type::Double);
    EXPECT_EQ(Json::parse("1e3")->type(), Value::Type::Double);
    EXPECT_EQ(Json::parse("18446744073709551615")->type(), Value::Type::Double);
    EXPECT_TRUE(Json::parse("null")->isNull());
    EXPECT_EQ(*Json::parse(" [true , \"\\u611f\\/x\"] "), Value(Array{true, "感/x"}));
}

TEST(Json, MalformedTextGivesNothing) {
    for (const char* bad : {"", "   ", "{", "{\"a\":}", "[1,]", "{'a':1}", "tru", "{\"a\":1} x",
                            "\"unterminated", "\"bad \xff utf8\"", "NaN"}) {
        EXPECT_FALSE(Json::parse(bad)) << bad;
    }
}
