/*
 * Fixes the exact text the JSON writer gives, and what the parser takes or refuses. Several tests
 * join the two: a value is written, parsed again and compared, so that key order, number types and
 * text must survive the trip. Refused text gives an empty optional rather than a partial value.
 * Nesting has a shared limit, tested at its edge and far beyond it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Json.h"

#include <string>
#include <vector>

#include "platform/core/Limits.h"
#include "platform/core/Text.h"

using namespace pf;

TEST(Json, WritesCompactInInsertionOrderWithPlatformEscapes) {
    Dict d;
    d.set("zeta", "a\"b\\c/d");
    d.set("alpha", "感冒\n\t\r\b\f\x01");
    d.set("n", 42);
    d.set("neg", -7);
    // This value has no positive counterpart in 64 bits, so negating it before printing would
    // overflow.
    d.set("min", std::numeric_limits<std::int64_t>::min());
    d.set("x", 0.1);
    // A double without a fraction is written like an integer, so it would read back as Int.
    d.set("whole", 3.0);
    d.set("t", true);
    d.set("nil", Value());
    d.set("list", Array{1, "two", Array{}, Dict{}});
    EXPECT_EQ(Json::write(Value(d)),
              R"({"zeta":"a\"b\\c\/d","alpha":"感冒\n\t\r\b\f\u0001","n":42,"neg":-7,"min":-9223372036854775808,"x":0.1,)"
              R"("whole":3,"t":true,"nil":null,"list":[1,"two",[],{}]})");
}

TEST(Json, WritesValuesWithoutJsonFormAsNull) {
    EXPECT_EQ(Json::write(Value(Bytes{1, 2})), "null");
    EXPECT_EQ(Json::write(Value(std::numeric_limits<double>::infinity())), "null");
    EXPECT_EQ(Json::write(Value("")), "\"\"");
}

TEST(Json, WritesBytesThatAreNotUtf8AsReplacementCharacters) {
    // 0xC3 needs a second byte but meets a bracket: it alone is replaced and the bracket stays. ED
    // A0 80 would encode a surrogate, which UTF-8 forbids, and each of its three bytes is
    // replaced.
    std::string written = Json::write(Value(Dict{{"k\xff", Value("a\xc3(b\xed\xa0\x80中")}}));
    auto back = Json::parse(written);
    ASSERT_TRUE(back) << written;
    ASSERT_TRUE(back->get("k\uFFFD"));
    EXPECT_EQ(back->text("k\uFFFD"), "a\uFFFD(b\uFFFD\uFFFD\uFFFD中");
    // A bad byte found after escapes already written leaves none of them twice.
    EXPECT_EQ(Json::write(Value(Array{Value("a/\"b\x1f"), Value("a/\"\xff\x1f中")})),
              "[\"a\\/\\\"b\\u001f\",\"a\\/\\\"\uFFFD\\u001f中\"]");
}

TEST(Json, RoundTripKeepsOrderTypesAndText) {
    Dict inner{{"k", "v"}};
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through one would give
    // 9007199254740992.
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

TEST(Json, ANegativeZeroStaysANegativeZeroNumberOnTheRoundTrip) {
    const std::string written = Json::write(Value(Array{-0.0, 0.0, -1.0}));
    // Negative zero is written with its fraction so that it reads back as Double; an Int could not
    // keep the sign.
    EXPECT_EQ(written, "[-0.0,0,-1]");
    auto back = Json::parse(written);
    ASSERT_TRUE(back);
    const Value* zero = back->at(0);
    ASSERT_EQ(zero->type(), Value::Type::Double);
    // -0.0 == 0.0 is true, so a plain comparison would not notice a lost sign.
    EXPECT_TRUE(std::signbit(zero->doubleValue()));
    EXPECT_EQ(Json::write(*back), written);
}

TEST(Json, ParsesAnyTopLevelValueAndNumberKinds) {
    EXPECT_EQ(Json::parse("\"text\"")->description(), "text");
    EXPECT_EQ(Json::parse("12")->type(), Value::Type::Int);
    EXPECT_EQ(Json::parse("1.0")->type(), Value::Type::Double);
    EXPECT_EQ(Json::parse("1e3")->type(), Value::Type::Double);
    // 2^64 - 1 is past the signed 64-bit range, so it is read as a Double instead of being
    // refused.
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

namespace {
// Depth 2 gives [[]].
std::string nestedArrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }
}  // namespace

TEST(Json, NestingDeeperThanTheLimitIsMalformedNeverACrash) {
    // The limit itself is allowed and one level more is refused. The far deeper inputs below check
    // that nesting cannot exhaust the call stack, whether or not the brackets are closed.
    EXPECT_TRUE(Json::parse(nestedArrays(kMaxNestingDepth)));
    EXPECT_FALSE(Json::parse(nestedArrays(kMaxNestingDepth + 1)));
    EXPECT_FALSE(Json::parse(std::string(100000, '[')));
    EXPECT_FALSE(Json::parse(nestedArrays(100000)));
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    objects += "1" + std::string(100000, '}');
    EXPECT_FALSE(Json::parse(objects));
}

// Representative accepted (y) and refused (n) texts of the common JSON conformance cases.
TEST(Json, ConformanceCases) {
    using namespace std::string_literals;
    const std::vector<std::string> accepted = {
        "[]", "{}", " [1] ", "\t\n\r [1]\n", "[-0]", "[0e1]", "[1E+2]", "[-1.5e-3]", "[123456789012345678901]",
        "\"\"", "null", "true", "[false]", R"(["\u0000"])", R"(["\ud83d\ude00"])", R"(["\"\\\/\b\f\n\r\t"])",
        "[\"中文\"]", R"({"a":1,"a":2})", R"({"":0})", "[[[[]]]]", R"([{"a":[{"b":{}}]}])", "\xef\xbb\xbf[1]",
    };
    for (const auto& text : accepted) EXPECT_TRUE(Json::parse(text)) << text;
    // The s suffix keeps zero bytes inside the string. Without it, 123 followed by a zero byte
    // would end early and become the valid number 123.
    const std::vector<std::string> refused = {
        "", " ", "[", "]", "[1,]", "[,1]", "{\"a\"}", "{\"a\":}", "{a:1}", "{'a':1}", "[01]", "[1.]", "[.5]", "[+1]",
        "[0x10]", "[1e]", "[Infinity]", "[NaN]", "[\"\t\"]", R"(["\x"])", "[\"unterminated]", "[tru]", "[True]",
        "[1] [2]", "[1]x", "123\0"s, "[1]\0garbage"s, "\0[1]"s, "[\"a\0b\"]"s, "[\"\xff\"]", "[\"\xed\xa0\x80\"]",
        "/* c */ [1]", "[1] // c",
    };
    for (const auto& text : refused) EXPECT_FALSE(Json::parse(text)) << text;
    // The values read where the cases say what they are; members after a nested object
    // or list land in their own object.
    EXPECT_EQ(Json::write(*Json::parse(R"({"a":{"b":{"c":1},"d":[2,{"e":3}],"f":4},"g":[[5],{"h":6}],"i":7})")),
              R"({"a":{"b":{"c":1},"d":[2,{"e":3}],"f":4},"g":[[5],{"h":6}],"i":7})");
    // The last of two equal keys wins.
    EXPECT_EQ(Json::parse(R"({"a":1,"a":2})")->get("a")->intValue(), 2);
    // The two escapes form a surrogate pair and join into one character.
    EXPECT_EQ(*Json::parse(R"(["\ud83d\ude00"])")->at(0)->string(), "😀");
    EXPECT_EQ(Json::parse("[123456789012345678901]")->at(0)->type(), Value::Type::Double);
}

TEST(Json, ManyMembersReadInOrder) {
    std::string text = "{";
    // The comma goes before each member but the first. Every key is new, so the size must equal
    // the loop count.
    for (int i = 0; i < 20000; ++i) text += (i ? "," : "") + pf::format("\"k%d\":%d", i, i);
    text += "}";
    auto v = Json::parse(text);
    ASSERT_TRUE(v && v->dict());
    EXPECT_EQ(v->dict()->size(), 20000u);
    EXPECT_EQ(v->get("k12345")->intValue(), 12345);
    EXPECT_EQ(v->dict()->begin()->first, "k0");
}
