#pragma once
// A list held as the blocks it was given (the pages of a long history): a block goes in at
// either end as it is, so that no element held moves or is read, and an element is found by
// its place through the blocks' first places (a search among the blocks, not the elements).
// It reads like a std::deque where a paged list needs one: places, iteration, an element
// put in or taken out anywhere (between the ends, the blocks' places are counted again).
#include <algorithm>
#include <cstddef>
#include <deque>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace pf {

template <class T>
class BlockList {
    using Blocks = std::deque<std::vector<T>>;

    template <class List, class Value>
    class Iter {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iter() = default;
        Iter(List* list, std::size_t index) : list_(list), index_(index) { find(); }
        // The const iterator from the other (not the other way).
        template <class L, class V>
            requires std::is_convertible_v<V*, Value*>
        Iter(const Iter<L, V>& other) : list_(other.list_), index_(other.index_), block_(other.block_), at_(other.at_) {}

        reference operator*() const { return list_->blocks_[block_][at_]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        Iter& operator++() {
            ++index_;
            if (++at_ == list_->blocks_[block_].size()) ++block_, at_ = 0;
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++*this;
            return old;
        }
        Iter& operator--() {
            if (at_ == 0) at_ = list_->blocks_[--block_].size();
            --at_, --index_;
            return *this;
        }
        Iter operator--(int) {
            Iter old = *this;
            --*this;
            return old;
        }
        Iter& operator+=(difference_type n) {
            index_ = std::size_t(difference_type(index_) + n);
            find();
            return *this;
        }
        Iter& operator-=(difference_type n) { return *this += -n; }
        friend Iter operator+(Iter i, difference_type n) { return i += n; }
        friend Iter operator+(difference_type n, Iter i) { return i += n; }
        friend Iter operator-(Iter i, difference_type n) { return i -= n; }
        friend difference_type operator-(const Iter& a, const Iter& b) {
            return difference_type(a.index_) - difference_type(b.index_);
        }
        friend bool operator==(const Iter& a, const Iter& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const Iter& a, const Iter& b) { return a.index_ <=> b.index_; }
        std::size_t index() const { return index_; }

    private:
        template <class L, class V>
        friend class Iter;
        void find() {
            if (!list_) return;
            const auto [block, at] = list_->locate(index_);
            block_ = block, at_ = at;
        }
        List* list_ = nullptr;
        std::size_t index_ = 0, block_ = 0, at_ = 0;
    };

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = Iter<BlockList, T>;
    using const_iterator = Iter<const BlockList, const T>;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) {
        const auto [block, at] = locate(i);
        return blocks_[block][at];
    }
    const T& operator[](std::size_t i) const {
        const auto [block, at] = locate(i);
        return blocks_[block][at];
    }
    T& front() { return blocks_.front().front(); }
    const T& front() const { return blocks_.front().front(); }
    T& back() { return blocks_.back().back(); }
    const T& back() const { return blocks_.back().back(); }
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, size_); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size_); }
    // The blocks, in order (none empty).
    const Blocks& blocks() const { return blocks_; }

    void clear() {
        blocks_.clear();
        firsts_.clear();
        size_ = 0;
        origin_ = 0;
    }
    // Puts `block` in as it is before the element at `at`: at either end it is a block of
    // its own, and nothing held moves.
    void insertBlock(std::size_t at, std::vector<T> block) {
        if (block.empty()) return;
        const std::size_t count = block.size();
        if (at == 0) {
            origin_ -= count;
            firsts_.push_front(origin_);
            blocks_.push_front(std::move(block));
        } else if (at == size_) {
            firsts_.push_back(origin_ + size_);
            blocks_.push_back(std::move(block));
        } else {
            auto [index, within] = locate(at);
            if (within > 0) {
                // The block is cut where the new one goes.
                std::vector<T>& cut = blocks_[index];
                std::vector<T> tail(std::make_move_iterator(cut.begin() + difference_type(within)),
                                    std::make_move_iterator(cut.end()));
                cut.erase(cut.begin() + difference_type(within), cut.end());
                blocks_.insert(blocks_.begin() + difference_type(++index), std::move(tail));
            }
            blocks_.insert(blocks_.begin() + difference_type(index), std::move(block));
            size_ += count;
            return countPlaces();
        }
        size_ += count;
    }
    void push_back(T value) {
        if (blocks_.empty()) firsts_.push_back(origin_), blocks_.emplace_back();
        blocks_.back().push_back(std::move(value));
        ++size_;
    }
    iterator insert(const_iterator pos, T value) {
        const std::size_t at = pos.index();
        std::vector<T> one;
        one.push_back(std::move(value));
        insertBlock(at, std::move(one));
        return iterator(this, at);
    }
    template <class It>
    iterator insert(const_iterator pos, It first, It last) {
        const std::size_t at = pos.index();
        insertBlock(at, std::vector<T>(first, last));
        return iterator(this, at);
    }
    iterator erase(const_iterator first, const_iterator last) {
        const std::size_t from = first.index(), to = last.index();
        if (from >= to) return iterator(this, from);
        std::size_t start = 0;
        for (auto& block : blocks_) {
            const std::size_t end = start + block.size();
            if (end > from && start < to) {
                const std::size_t a = std::max(from, start) - start, b = std::min(to, end) - start;
                block.erase(block.begin() + difference_type(a), block.begin() + difference_type(b));
            }
            start = end;
        }
        size_ -= to - from;
        dropEmptyBlocks();
        return iterator(this, from);
    }
    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    template <class Pred>
    friend std::size_t erase_if(BlockList& list, Pred pred) {
        std::size_t gone = 0;
        for (auto& block : list.blocks_) gone += std::erase_if(block, pred);
        list.size_ -= gone;
        if (gone > 0) list.dropEmptyBlocks();
        return gone;
    }

private:
    // The block holding the element at `i` and its place in it (one past the last block
    // at the end).
    // The blocks at the ends (where pages go in) and the one found last (rows read in turn)
    // are looked at before the search.
    std::pair<std::size_t, std::size_t> locate(std::size_t i) const {
        if (i >= size_) return {blocks_.size(), 0};
        if (i < blocks_.front().size()) return {0, i};
        const std::ptrdiff_t place = origin_ + difference_type(i);
        const std::size_t last = blocks_.size() - 1;
        if (place >= firsts_[last]) return {last, std::size_t(place - firsts_[last])};
        std::size_t block = found_;
        if (block >= last || place < firsts_[block] || place >= firsts_[block + 1])
            block = found_ = std::size_t(std::upper_bound(firsts_.begin(), firsts_.end(), place) - firsts_.begin()) - 1;
        return {block, std::size_t(place - firsts_[block])};
    }
    void dropEmptyBlocks() {
        std::erase_if(blocks_, [](const std::vector<T>& block) { return block.empty(); });
        countPlaces();
    }
    // Every block's first place counted again from the first.
    void countPlaces() {
        origin_ = 0;
        firsts_.clear();
        std::ptrdiff_t place = 0;
        for (const auto& block : blocks_) firsts_.push_back(place), place += difference_type(block.size());
    }

    Blocks blocks_;
    // Each block's first place, counted from a point that moves back as blocks go in in
    // front (so that no other block's place changes); the first element's is origin_.
    std::deque<std::ptrdiff_t> firsts_;
    std::ptrdiff_t origin_ = 0;
    std::size_t size_ = 0;
    // The block locate found by its search last (a guess, checked before use; the list is
    // read from one thread, as a screen's rows are).
    mutable std::size_t found_ = 0;
};

}  // namespace pf
