#pragma once
// How the failure crawl (tests/crawl/FailureCrawlTest.cpp) shares its work out among its
// shards, so that each takes about the same time: by what each walk's cases and success run
// took when they were last measured (tests/crawl/walk-costs.txt, written by
// tests/crawl/measure-costs.py), a walk not measured yet estimated from its length at the rate
// of the measured ones. A walk costing more than a quarter of a shard's share is cut into
// pieces, its targets spread over them by their number; each piece is crawled in its own
// shard, which plays the walk's success run for it. The pieces, the costliest first, each go
// to the shard with the least work so far.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <istream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace crawl_shards {

// A walk as the plan weighs it: its file name and the length its cost is estimated from when
// it has not been measured.
struct WalkSize {
    std::string name;
    double length = 0;
};

struct Plan {
    // Each walk's pieces: the shard of each.
    std::vector<std::vector<int>> pieces;
    // Each shard's estimated seconds.
    std::vector<double> load;

    // Whether the shard crawls any target of the walk (and so plays its success run).
    bool plays(std::size_t walk, int shard) const {
        return std::find(pieces[walk].begin(), pieces[walk].end(), shard) != pieces[walk].end();
    }
    // The shard that crawls a target of the walk with this number.
    int shardOf(std::size_t walk, std::size_t number) const { return pieces[walk][number % pieces[walk].size()]; }
};

// tests/crawl/walk-costs.txt: "walk-file seconds" a line, "#" starting a comment.
inline std::map<std::string, double> readCosts(std::istream& in) {
    std::map<std::string, double> costs;
    for (std::string line; std::getline(in, line);) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name;
        double seconds = 0;
        if (words >> name >> seconds && seconds >= 0) costs[name] = seconds;
    }
    return costs;
}

// The plan for the walks over `shards` shards. `cut`: whether a costly walk may be cut into
// pieces (a selection of walks a developer looks at is crawled whole, walk by walk).
inline Plan plan(const std::vector<WalkSize>& walks, const std::map<std::string, double>& measured, int shards,
                 bool cut = true) {
    shards = std::max(shards, 1);
    // Seconds a unit of length, from the walks measured.
    double measuredSeconds = 0, measuredLength = 0;
    for (const WalkSize& w : walks)
        if (auto it = measured.find(w.name); it != measured.end()) {
            measuredSeconds += it->second;
            measuredLength += w.length;
        }
    const double rate = measuredLength > 0 && measuredSeconds > 0 ? measuredSeconds / measuredLength : 1;
    std::vector<double> cost(walks.size());
    double total = 0;
    for (std::size_t w = 0; w < walks.size(); ++w) {
        auto it = measured.find(walks[w].name);
        cost[w] = std::max(it != measured.end() ? it->second : walks[w].length * rate, 1e-6);
        total += cost[w];
    }
    const double largestPiece = total / shards / 4;
    struct Piece {
        std::size_t walk;
        int index;
        double cost;
    };
    std::vector<Piece> all;
    Plan p;
    p.pieces.resize(walks.size());
    for (std::size_t w = 0; w < walks.size(); ++w) {
        const int n = cut ? std::clamp(int(std::ceil(cost[w] / largestPiece)), 1, shards) : 1;
        p.pieces[w].assign(std::size_t(n), 0);
        for (int i = 0; i < n; ++i) all.push_back({w, i, cost[w] / n});
    }
    std::stable_sort(all.begin(), all.end(), [](const Piece& a, const Piece& b) { return a.cost > b.cost; });
    p.load.assign(std::size_t(shards), 0);
    for (const Piece& piece : all) {
        // The lightest shard that holds no other piece of the walk (each piece is a shard's).
        int lightest = -1;
        for (int s = 0; s < shards; ++s) {
            const bool taken = std::find(p.pieces[piece.walk].begin(), p.pieces[piece.walk].begin() + piece.index, s) !=
                               p.pieces[piece.walk].begin() + piece.index;
            if (!taken && (lightest < 0 || p.load[std::size_t(s)] < p.load[std::size_t(lightest)])) lightest = s;
        }
        p.pieces[piece.walk][std::size_t(piece.index)] = lightest;
        p.load[std::size_t(lightest)] += piece.cost;
    }
    return p;
}

}  // namespace crawl_shards
