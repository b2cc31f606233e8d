#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/BlockList.h"

namespace {

using Texts = std::vector<std::string>;

Texts block(const std::string& name, int count) {
    Texts out;
    for (int i = 0; i < count; ++i) out.push_back(name + std::to_string(i));
    return out;
}

// What the list holds, read three ways: by place (from either end, so that the block found
// last is sometimes a wrong guess), forwards and backwards.
void expectHolds(const pf::BlockList<std::string>& list, const std::deque<std::string>& want, const std::string& step) {
    ASSERT_EQ(list.size(), want.size()) << step;
    ASSERT_EQ(list.empty(), want.empty()) << step;
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(list[i], want[i]) << step << " at " << i;
    for (std::size_t i = want.size(); i-- > 0;) EXPECT_EQ(list[i], want[i]) << step << " at " << i;
    EXPECT_EQ(Texts(list.begin(), list.end()), Texts(want.begin(), want.end())) << step;
    Texts backwards;
    for (auto it = list.end(); it != list.begin();) backwards.push_back(*--it);
    EXPECT_EQ(Texts(backwards.rbegin(), backwards.rend()), Texts(want.begin(), want.end())) << step;
    if (!want.empty()) {
        EXPECT_EQ(list.front(), want.front()) << step;
        EXPECT_EQ(list.back(), want.back()) << step;
    }
    for (const auto& held : list.blocks()) EXPECT_FALSE(held.empty()) << step;
}

// Pages going in above and below, single rows at the ends, a block cut where one goes in
// between, rows taken out of one block and across blocks: after each step the list holds
// what a deque given the same changes holds.
TEST(BlockListTest, HoldsWhatADequeHoldsThroughEveryChange) {
    using List = pf::BlockList<std::string>;
    using Ref = std::deque<std::string>;
    struct Step {
        std::string name;
        std::function<void(List&, Ref&)> apply;
    };
    const auto blockAt = [](std::size_t at, Texts rows) {
        return [at, rows](List& list, Ref& ref) {
            ref.insert(ref.begin() + std::ptrdiff_t(at), rows.begin(), rows.end());
            list.insertBlock(at, rows);
        };
    };
    const std::vector<Step> steps = {
        {"first page", blockAt(0, block("a", 10))},
        {"a page above", blockAt(0, block("b", 10))},
        {"an empty page above", blockAt(0, {})},
        {"a row at the foot", [](List& list, Ref& ref) { list.push_back("foot"); ref.push_back("foot"); }},
        {"a page below", [blockAt](List& list, Ref& ref) { blockAt(list.size(), block("c", 3))(list, ref); }},
        {"a row on top", [](List& list, Ref& ref) { list.insert(list.begin(), "top"); ref.push_front("top"); }},
        {"a page under the top row", blockAt(1, block("d", 4))},
        {"a page cutting a block", blockAt(8, block("e", 2))},
        {"the top row taken out", [](List& list, Ref& ref) { list.erase(list.begin()); ref.pop_front(); }},
        {"rows across blocks taken out", [](List& list, Ref& ref) {
             list.erase(list.begin() + 2, list.begin() + 12);
             ref.erase(ref.begin() + 2, ref.begin() + 12);
         }},
        {"rows picked out", [](List& list, Ref& ref) {
             const auto gone = [](const std::string& row) { return row.ends_with('1') || row.starts_with('d'); };
             EXPECT_EQ(erase_if(list, gone), std::erase_if(ref, gone));
         }},
        {"the rest from a place", [](List& list, Ref& ref) {
             list.erase(list.begin() + 5, list.end());
             ref.erase(ref.begin() + 5, ref.end());
         }},
        {"a page above after the cuts", blockAt(0, block("f", 10))},
        {"a row changed in place", [](List& list, Ref& ref) { list[12] = "changed"; ref[12] = "changed"; }},
        {"everything taken out", [](List& list, Ref& ref) { list.erase(list.begin(), list.end()); ref.clear(); }},
        {"a page into the empty list", blockAt(0, block("g", 3))},
        {"a row at the foot of it", [](List& list, Ref& ref) { list.push_back("foot"); ref.push_back("foot"); }},
        {"cleared", [](List& list, Ref& ref) { list.clear(); ref.clear(); }},
        {"a row into the cleared list", [](List& list, Ref& ref) { list.push_back("only"); ref.push_back("only"); }},
    };
    List list;
    Ref ref;
    for (const Step& step : steps) {
        step.apply(list, ref);
        expectHolds(list, ref, step.name);
    }
}

// A page going in above leaves the rows held where they were: their addresses stay.
TEST(BlockListTest, APageAtEitherEndMovesNoRowHeld) {
    pf::BlockList<std::string> list;
    list.insertBlock(0, block("a", 10));
    const std::string* first = &list[0];
    const std::string* last = &list[9];
    for (int page = 0; page < 100; ++page) list.insertBlock(0, block("p", 10));
    list.insertBlock(list.size(), block("q", 10));
    EXPECT_EQ(&list[1000], first);
    EXPECT_EQ(&list[1009], last);
    EXPECT_EQ(list.blocks().size(), 102u);
}

}  // namespace
