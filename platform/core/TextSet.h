#pragma once
// A set of texts asked "held already?" many thousand times (the keys of a long list's rows):
// the texts in one list in the order they went in, and a table of their places found by
// their hashes (open addressing, at most half full), so that a look-up reads a slot or two
// and compares a text only where its hash matched. Unlike a node-based set it makes no block
// per text and walks no chains, which keeps a long list's look-ups off cold memory.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf {

class TextSet {
public:
    // Puts `text` in unless it is held: its place (the order in which the texts went in,
    // from 0) and whether it went in now.
    std::pair<std::size_t, bool> insert(std::string text);
    bool contains(std::string_view text) const;
    std::size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }
    void clear();
    void reserve(std::size_t count);

private:
    // A slot: the hash's upper half (to skip most unequal texts without reading them) and
    // the place + 1 (0: empty).
    struct Slot {
        std::uint32_t tag = 0, place = 0;
    };
    // The slot holding `text`, or the empty one where it would go.
    std::size_t find(std::string_view text, std::size_t hash) const;
    void grow(std::size_t slots);

    // In blocks, so that the texts held never move as more come.
    std::deque<std::string> texts_;
    // Each text's hash, in the same order: the table grows from these alone, reading no text.
    std::vector<std::size_t> hashes_;
    std::vector<Slot> slots_;
};

}  // namespace pf
