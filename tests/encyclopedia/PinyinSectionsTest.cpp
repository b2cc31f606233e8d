/*
 * Groups small lists of entries under letter titles and checks the order of the sections, the
 * search over them and the byte match it offers. The sections hold indexes into the list that was
 * grouped, not entries, so the same unchanged list has to be given to the search and to whatever
 * reads the names back.
 */
#include "encyclopedia/browse/PinyinSections.h"

#include <gtest/gtest.h>

#include "encyclopedia/data/BaiKeItemModels.h"

namespace {

// Accessors handed to group and search to choose the field they read; they return references into
// the entry, which must outlive the use.
const std::optional<std::string>& jpOf(const ZZBKItemModel& m) { return m.JP; }
const std::optional<std::string>& nameOf(const ZZBKItemModel& m) { return m.MC; }

// A jp of std::nullopt is a missing field and "" an empty one; the grouping is tested with both.
ZZBKItemModel entry(const char* name, std::optional<std::string> jp) { return {name, name, std::move(jp), {}}; }

// The sections as lists of names, each headed by its title.
std::vector<std::vector<std::string>> named(const PinyinSections& s, const std::vector<ZZBKItemModel>& all) {
    std::vector<std::vector<std::string>> out;
    for (std::size_t i = 0; i < s.sections().size(); ++i) {
        // Titles and sections run in parallel: title i heads section i.
        std::vector<std::string> section{s.titles()[i]};
        for (auto index : s.sections()[i]) section.push_back(*all[index].MC);
        out.push_back(section);
    }
    return out;
}

// Only a capital A to Z at the start of JP earns a letter, so "CX" goes under C while "gm", "3x",
// "感", empty and missing go under "#". Letters are sorted, entries keep their input order, and a
// section without entries is left out.
TEST(PinyinSectionsTest, GroupsByTheCapitalFirstLetterWithEverythingElseLastInItsOrder) {
    using Sections = std::vector<std::vector<std::string>>;
    const struct {
        const char* what;
        std::vector<ZZBKItemModel> input;
        Sections expected;
    } cases[] = {
        {"letters and rest",
         {entry("B1", "B1"), entry("A1", "A1"), entry("B2", "B2"), entry("gm", "gm"), entry("empty", ""),
          entry("missing", std::nullopt), entry("3x", "3x")},
         {{"A", "A1"}, {"B", "B1", "B2"}, {"#", "gm", "empty", "missing", "3x"}}},
        {"no rest", {entry("Z1", "Z"), entry("C1", "CX")}, {{"C", "C1"}, {"Z", "Z1"}}},
        {"rest only", {entry("感冒", "感"), entry("x", "x")}, {{"#", "感冒", "x"}}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        const auto sections = PinyinSections::group(c.input, jpOf);
        EXPECT_EQ(named(sections, c.input), c.expected) << c.what;
    }
}

TEST(PinyinSectionsTest, SearchFindsExactSubstringsOfNamesInSectionOrder) {
    const std::vector<ZZBKItemModel> all = {entry("高血压", "GXY"), entry("Abc", "ABC"), entry("低血压", "DXY"),
                                            entry("abc", "abc")};
    const auto sections = PinyinSections::group(all, jpOf);
    const auto names = [&](const std::string& text) {
        std::vector<std::string> out;
        for (auto i : sections.search(all, text, nameOf)) out.push_back(*all[i].MC);
        return out;
    };
    EXPECT_EQ(names("血压"), (std::vector<std::string>{"低血压", "高血压"}));  // D before G
    EXPECT_EQ(names("A"), std::vector<std::string>{"Abc"});
    EXPECT_EQ(names("bc"), (std::vector<std::string>{"Abc", "abc"}));  // the rest section last
    // An empty text finds nothing, although std::string::find would report it at position 0.
    EXPECT_TRUE(names("").empty());
    EXPECT_TRUE(names("gxy").empty());  // pinyin is not searched
}

// "aab" in "aaab" needs a restart inside a partial match: from byte 0 "aa" fits and the third byte
// fails, yet the match begins at byte 1.
TEST(PinyinSectionsTest, ContainsMatchesWholeRunsOfBytesAnywhereInTheName) {
    const struct {
        const char* name;
        const char* text;
        bool found;
    } cases[] = {
        {"高血压", "高", true},          {"高血压", "压", true},       {"高血压", "高血压", true},
        {"高血压", "高血压药", false},   {"aaab", "aab", true},        {"abab", "abb", false},
        {"头痛", "痛头", false},         {"abc", "", false},           {"", "a", false},
        {"血压血压", "压血", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PinyinSections::contains(c.name, c.text), c.found) << c.name << " / " << c.text;
}

}  // namespace
