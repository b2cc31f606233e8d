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

struct FillerRow {
    std::string name;
    double price = -1;
    std::int64_t count = 0;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("Name", name);
        fill("Price", price);
        fill("Count", count);
    }
};

struct FillerPage {
    FillerRow first;
    std::vector<FillerRow> rows;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("First", first);
        fill("Rows", rows);
    }
};

TEST(KeyValueFillerTest, FillsPlainTextsDecimalsAndRecordsWithinRecords) {
    const struct {
        const char* json;
        std::string firstName;
        double firstPrice;
        std::vector<std::string> rowNames;
    } cases[] = {
        {R"({"First":{"Name":"燕麦","Price":"12.5"},"Rows":[{"Name":"米"},{"Name":3}]})", "燕麦", 12.5, {"米", "3"}},
        // A lone object under a list's key is a list of one; entries that are not objects drop.
        {R"({"First":{"Price":7},"Rows":{"Name":"面"}})", "", 7, {"面"}},
        {R"({"Rows":["米",{"Name":"粥"},null]})", "", -1, {"粥"}},
        // A price that is not wholly a number, a record that is not an object: left as they were.
        {R"({"First":{"Price":"12元"},"Rows":"无"})", "", -1, {}},
        {R"({"First":["x"],"Rows":null})", "", -1, {}},
        {R"({"First":{"Name":null,"Price":""}})", "", -1, {}},
    };
    for (const auto& c : cases) {
        const auto page = KeyValueFiller::fill<FillerPage>(*pf::Json::parse(c.json));
        EXPECT_EQ(page.first.name, c.firstName) << c.json;
        EXPECT_EQ(page.first.price, c.firstPrice) << c.json;
        std::vector<std::string> names;
        for (const FillerRow& row : page.rows) names.push_back(row.name);
        EXPECT_EQ(names, c.rowNames) << c.json;
    }
    EXPECT_EQ(KeyValueFiller::fillList<FillerRow>(*pf::Json::parse(R"([{"Count":"4"},{"Count":5}])")).back().count, 5);
    EXPECT_TRUE(KeyValueFiller::fillList<FillerRow>(*pf::Json::parse(R"("Rows")")).empty());
}

}  // namespace
