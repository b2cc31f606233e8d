#include "reports/archive/ReportHomeModel.h"

#include <gtest/gtest.h>

namespace {

// The doors that take a report's dictionary tell an empty text from an absent one, so the
// packed row keeps an empty text as a member and leaves an absent one (or one that is no
// text) out.
TEST(ReportHomeRowTest, AnEmptyTextComesBackAndAnAbsentOneDoesNot) {
    pf::Dict stored;
    stored.set("BGBH", "CF2016020101");
    stored.set("CXMM", "");
    stored.set("NL", pf::Value(static_cast<std::int64_t>(36)));
    const ReportHomeRow row = ReportHomeRow::ofReport(stored);
    EXPECT_EQ(row.text("BGBH"), "CF2016020101");
    EXPECT_EQ(row.text("CXMM"), "");
    EXPECT_EQ(row.text("YYJKDZ"), "");

    const pf::Dict back = row.report();
    ASSERT_NE(back.find("CXMM"), nullptr);
    EXPECT_EQ(*back.find("CXMM")->string(), "");
    EXPECT_EQ(back.find("YYJKDZ"), nullptr);
    EXPECT_EQ(back.find("NL"), nullptr);
    EXPECT_EQ(back.size(), 2u);
}

}  // namespace
