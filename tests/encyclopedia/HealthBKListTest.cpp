// The A–Z lists of the exam-item and abnormality encyclopedias: grouping a fetched list,
// keeping it on the phone and bringing it up to date, against the operator stub in a fresh
// application home.
#include <filesystem>

#include <gtest/gtest.h>

#include "encyclopedia/exam_nutrition_sport/HealthBKData.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// Builds one row as raw JSON text. JP is the first byte of qp, or empty when qp is empty. Nothing
// is escaped, so a double quote in an argument would break the reply, and extra must bring its own
// leading comma because it is spliced in right after Time.
std::string entry(const std::string& id, const std::string& name, const std::string& qp, const std::string& extra = "") {
    return R"({"ID":")" + id + R"(","Name":")" + name + R"(","JP":")" + qp.substr(0, qp.empty() ? 0 : 1) +
           R"(","QP":")" + qp + R"(","Time":"2016-05-01 10:00:00")" + extra + "}";
}

// The total goes in as bare JSON, so "4" becomes the number 4. An empty recordcount leaves the key
// out altogether, which is a different case from sending 0.
std::string list(const std::vector<std::string>& entries, const std::string& recordcount) {
    std::string out = "{" + (recordcount.empty() ? std::string() : "\"recordcount\":" + recordcount + ",") + "\"data\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
    return out + "]}";
}

std::vector<std::string> ids(const std::vector<TTJJBKInfo>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.ID);
    return out;
}

class HealthBKListTest : public ScreenTest {};

TEST_F(HealthBKListTest, AFetchedListIsSavedOnlyWhenItHoldsNearlyTheServersTotal) {
    // The first two rows sit on either side of nine tenths of the total. Each reply also carries
    // one row that is not indexed, so the 899 case delivers 900 rows and is still not saved, while
    // 900 indexed of 1000 is. A total of 0 or a missing one gives nothing to measure against, and
    // the list is not kept.
    const struct {
        int letters;
        const char* recordcount;
        bool saved;
    } cases[] = {{900, "1000", true}, {899, "1000", false}, {5, "0", false}, {5, "", false}};
    for (const auto& c : cases) {
        // The first case leaves a file behind. Without this removal the 899 case would find it and
        // exists() would say nothing about its own fetch.
        std::filesystem::remove(healthBKStore(2).filename());
        std::vector<std::string> entries;
        for (int i = 0; i < c.letters; ++i) entries.push_back(entry(std::to_string(i + 1), "异常" + std::to_string(i), "xueya"));
        entries.push_back(entry("99999", "无字母", "1a"));  // no letter, not fixed: never indexed
        op.onJson("api/Sick/SickList", list(entries, c.recordcount));
        // The fetch must succeed in all four cases: a list too short to be saved is still returned
        // for showing.
        auto index = HealthBKData::fetchAndStore(2);
        ASSERT_TRUE(index.ok()) << c.letters;
        EXPECT_EQ(index.value()->dataArray.size(), std::size_t(c.letters));
        EXPECT_EQ(healthBKStore(2).exists(), c.saved) << c.letters << " of " << c.recordcount;
        EXPECT_FALSE(std::filesystem::exists(healthBKStore(2).filename() + ".part"));
    }
    const auto sent = op.requestsFor("api/Sick/SickList").back();
    EXPECT_EQ(sent.queryItem("Pagesize"), "10000");
    EXPECT_EQ(sent.queryItem("YYBH"), "85");
    EXPECT_TRUE(pf::UserDefaults::standard().stringForKey("JJBK_NewData_RefreshTime").has_value());

    // No reply: nothing indexed, no file.
    std::filesystem::remove(healthBKStore(1).filename());
    // The status is 200 but the bytes are not valid UTF-8, so the failure has to come from reading
    // the body.
    op.onJson("Sick/TJXMList", "\xff\xfe", 200);
    EXPECT_FALSE(HealthBKData::fetchAndStore(1).ok());
    EXPECT_FALSE(healthBKStore(1).exists());
}

TEST_F(HealthBKListTest, FixedEntriesStandUnderHashAndTheirLetterAndAreWrittenOnce) {
    // "07055" has a QP and so stands under both "X" and "#". "6977" has an empty QP and can be
    // reached through "#" alone. The leading zero does not keep "07055" from being a fixed entry
    // of kind 2.
    op.onJson("api/Sick/SickList", list({entry("07055", "血压偏高", "xueyapiangao"), entry("6977", "γ-谷氨酰转移酶", ""),
                                         entry("12", "贫血", "pinxue"), entry("13", "白细胞减少", "baixibao")},
                                        "4"));
    auto index = HealthBKData::fetchAndStore(2);
    ASSERT_TRUE(index.ok());
    EXPECT_EQ(index.value()->keys, (std::vector<std::string>{"B", "P", "X", "#"}));
    EXPECT_EQ(ids(index.value()->entries("#")), (std::vector<std::string>{"07055", "6977"}));
    // Counts run parallel to keys. They add up to 5 for 4 rows because "07055" is counted under
    // "X" and again under "#".
    EXPECT_EQ(index.value()->countsArray, (std::vector<std::size_t>{1, 1, 1, 2}));
    // Stored once each, read back ordered by JP descending, under "#" and all 26 letters.
    const auto rows = healthBKStore(2).selectAll();
    // The JP values are x, p, b and empty, which gives this order; an empty JP sorts last.
    EXPECT_EQ(ids(rows), (std::vector<std::string>{"07055", "12", "13", "6977"}));
    const HealthBKIndex stored = HealthBKData::groupStored(2, rows);
    // Letters without entries get a key here, unlike in the fetched index, and "#" moves from the
    // end to the front.
    ASSERT_EQ(stored.keys.size(), 27u);
    EXPECT_EQ(stored.keys.front(), "#");
    EXPECT_EQ(stored.keys.back(), "Z");
    EXPECT_TRUE(stored.countsArray.empty());
    EXPECT_EQ(ids(stored.entries("#")), (std::vector<std::string>{"07055", "6977"}));

    // Kind 1 fixes its IDs by text.
    EXPECT_TRUE(HealthBKData::isFixedID(1, "3215"));
    EXPECT_FALSE(HealthBKData::isFixedID(1, "03215"));
}

TEST_F(HealthBKListTest, ChangesReplaceAndDeleteRowsByTheirOwnIDAndKeepTheServersTime) {
    HealthBKStore& store = healthBKStore(1);
    // Fields run Name, ID, JP, QP, Time. The second ID reads like a condition: if deleting it were
    // taken as one, row "7" would go as well, so that row's survival shows the ID is matched as
    // plain text.
    ASSERT_TRUE(store.writeList({{"旧名", "5", "J", "jiu", "t"}, {"注入", "1 OR 1=1", "Z", "zhuru", "t"},
                                 {"留下", "7", "L", "liu", "t"}}));
    pf::UserDefaults::standard().setObject(pf::Value(""), "TTBK_NewData_RefreshTime");
    // The apostrophe in the new name has to come through the store unchanged. Deleted decides the
    // action: false replaces the row with that ID, true removes it.
    op.onJson("api/Sick/TJXMChangedList",
              R"({"time":"2016-06-01 08:00:00","data":[)" + entry("5", "A'B", "ab", R"(,"Deleted":false)") + "," +
                  entry("1 OR 1=1", "注入", "zhuru", R"(,"Deleted":true)") + "]}");
    EXPECT_EQ(HealthBKData::applyChanges(1), std::nullopt);
    const auto rows = store.selectAll();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (TTJJBKInfo{"A'B", "5", "a", "ab", "2016-05-01 10:00:00"}));  // JP "a" sorts above "L"
    EXPECT_EQ(rows[1].ID, "7");
    // The kept time is the reply's top-level one, not the Time of a row. It marks where the next
    // request for changes starts.
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("TTBK_NewData_RefreshTime"), "2016-06-01 08:00:00");
    // A stored "" was sent as the present time, never as "".
    EXPECT_NE(op.requestsFor("api/Sick/TJXMChangedList").back().queryItem("XGSJ").value_or(""), "");

    // Failures keep the table and the time and say why.
    op.onJson("api/Sick/TJXMChangedList", R"({"error":"服务维护中"})");
    // The server's own words are handed back when it sends some; an unreadable reply gives the
    // general network text instead.
    EXPECT_EQ(HealthBKData::applyChanges(1), "服务维护中");
    op.onJson("api/Sick/TJXMChangedList", "\xff", 200);
    EXPECT_EQ(HealthBKData::applyChanges(1), "网络不给力哦");
    EXPECT_EQ(store.selectAll().size(), 2u);
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("TTBK_NewData_RefreshTime"), "2016-06-01 08:00:00");
}

TEST_F(HealthBKListTest, KeptRowsReadBackByJPDescendingWithTiesAsWritten) {
    HealthBKStore& store = healthBKStore(1);
    ASSERT_TRUE(store.writeList({{"甲", "1", "A", "a", "t"},
                                 {"乙", "2", "AB", "ab", "t"},
                                 {"丙", "3", "b", "b", "t"},
                                 {"丁", "4", "A", "a", "t"},
                                 {"戊", "5", "", "", "t"},
                                 {"乙again", "2", "Z", "z", "t"}}));  // an ID already written: skipped
    // Rows "1" and "4" share JP "A" and keep the order they were written in, and the empty JP
    // comes last.
    const auto rows = store.selectAll();
    // Byte order from the highest ("b" above the capitals), "AB" above the "A" it starts with.
    EXPECT_EQ(ids(rows), (std::vector<std::string>{"3", "2", "1", "4", "5"}));
    // The first writing of ID "2" wins. Had the later one replaced it, the row would have JP "Z"
    // and another name.
    EXPECT_EQ(rows[1].Name, "乙");
    EXPECT_FALSE(std::filesystem::exists(store.filename() + ".part"));
}

}  // namespace
