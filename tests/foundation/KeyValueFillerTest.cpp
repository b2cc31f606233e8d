// The key-value filler: exact key spelling, numbers as decimal text, absent for missing and
// null, lists kept as they came.
#include <gtest/gtest.h>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Json.h"

namespace {

struct FillerRecord {
    std::optional<std::string> SickName, Incidence;
    std::optional<pf::Array> HealthAdvice;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("SickName", SickName);
        fill("Incidence", Incidence);
        fill("HealthAdvice", HealthAdvice);
    }
};

TEST(KeyValueFillerTest, FillsEachPropertyFromItsExactKey) {
    const struct {
        const char* json;
        std::optional<std::string> name, incidence;
        std::optional<std::size_t> advice;
    } cases[] = {
        {R"({"SickName":"冠心病","Incidence":12.5})", "冠心病", "12.5", std::nullopt},
        {R"({"SickName":"冠心病","Incidence":7})", "冠心病", "7", std::nullopt},
        {R"({"SickName":null,"Incidence":"6.8"})", std::nullopt, "6.8", std::nullopt},
        {R"({"Incidence":""})", std::nullopt, "", std::nullopt},
        {R"({"sickname":"冠心病","INCIDENCE":"1"})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"SickName":{"a":1},"Incidence":true,"HealthAdvice":"无"})", std::nullopt, std::nullopt, std::nullopt},
        {R"({"HealthAdvice":[{"advice":"少盐"},{"advice":"多动"}]})", std::nullopt, std::nullopt, 2},
        {R"({"HealthAdvice":[]})", std::nullopt, std::nullopt, 0},
        {R"(["SickName"])", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto record = KeyValueFiller::fill<FillerRecord>(*pf::Json::parse(c.json));
        EXPECT_EQ(record.SickName, c.name) << c.json;
        EXPECT_EQ(record.Incidence, c.incidence) << c.json;
        EXPECT_EQ(record.HealthAdvice ? std::optional<std::size_t>(record.HealthAdvice->size()) : std::nullopt, c.advice)
            << c.json;
    }
    // List elements stay dictionaries.
    const auto record = KeyValueFiller::fill<FillerRecord>(*pf::Json::parse(R"({"HealthAdvice":[{"advice":"少盐"}]})"));
    EXPECT_EQ(record.HealthAdvice->front().text("advice"), std::optional<std::string>("少盐"));
}

}  // namespace
