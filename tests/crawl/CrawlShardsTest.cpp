// How the failure crawl shares its walks out among its shards: by their measured cost, a
// walk not measured estimated from its length, a costly walk cut into pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>

#include "tests/crawl/CrawlShards.h"

namespace {

using namespace crawl_shards;

double longest(const Plan& p) { return *std::max_element(p.load.begin(), p.load.end()); }
double total(const Plan& p) { return std::accumulate(p.load.begin(), p.load.end(), 0.0); }

TEST(CrawlShardsTest, MeasuredSecondsOutweighLengthAndAWalkNotMeasuredGoesAtTheirRate) {
    // Two walks of one length, one measured ten times the other: the costly one alone in a
    // shard, the cheap one with the walk not measured (estimated at the measured walks' rate).
    const std::vector<WalkSize> walks = {{"a", 100}, {"b", 100}, {"new", 100}};
    const Plan p = plan(walks, {{"a", 100}, {"b", 10}}, 2, false);
    EXPECT_NE(p.pieces[0][0], p.pieces[1][0]);
    EXPECT_EQ(p.pieces[1][0], p.pieces[2][0]);
    EXPECT_DOUBLE_EQ(total(p), 100 + 10 + 55);
}

TEST(CrawlShardsTest, AWalkCostlierThanAShareIsSpreadOverShardsAndTheLongestStaysNearTheShare) {
    // One walk costs half the crawl: cut into pieces over distinct shards, every target of it
    // in exactly one of them.
    std::vector<WalkSize> walks = {{"big", 1}};
    std::map<std::string, double> measured = {{"big", 400}};
    for (int w = 0; w < 30; ++w) {
        walks.push_back({"w" + std::to_string(w), 1});
        measured["w" + std::to_string(w)] = 5 + (w * 7) % 20;
    }
    const Plan p = plan(walks, measured, 8);
    ASSERT_GT(p.pieces[0].size(), 1u);
    EXPECT_EQ(std::set<int>(p.pieces[0].begin(), p.pieces[0].end()).size(), p.pieces[0].size());
    for (std::size_t number = 0; number < 40; ++number) {
        int crawling = 0;
        for (int s = 0; s < 8; ++s) crawling += p.shardOf(0, number) == s;
        EXPECT_EQ(crawling, 1);
        EXPECT_TRUE(p.plays(0, p.shardOf(0, number)));
    }
    EXPECT_LT(longest(p), total(p) / 8 * 1.1);

    // Crawled walk by walk (a developer's selection), it stays whole.
    const Plan whole = plan(walks, measured, 8, false);
    EXPECT_EQ(whole.pieces[0].size(), 1u);
    EXPECT_DOUBLE_EQ(longest(whole), 400);
}

TEST(CrawlShardsTest, NothingMeasuredSharesByLengthAndTheTableReadsItsLines) {
    const Plan p = plan({{"a", 3}, {"b", 2}, {"c", 1}}, {}, 2, false);
    EXPECT_EQ(p.pieces[1][0], p.pieces[2][0]);
    EXPECT_NE(p.pieces[0][0], p.pieces[1][0]);

    std::istringstream table("# a comment\ntools/a-walk.txt 12.5\n\ntools/b-walk.txt 3 # measured\nbroken\n");
    const auto costs = readCosts(table);
    EXPECT_EQ(costs, (std::map<std::string, double>{{"tools/a-walk.txt", 12.5}, {"tools/b-walk.txt", 3}}));
}

}  // namespace
