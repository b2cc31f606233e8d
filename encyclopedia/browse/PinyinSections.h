#pragma once
// An entry list grouped by the first letter of each entry's pinyin initials (JP): one
// section per capital letter A-Z that begins at least one JP, in alphabetical order, then
// one rest section "#" holding every other entry (a small letter, a digit, any other
// character, an empty or absent JP). Entries keep their input order inside a section;
// nothing is sorted. Sections hold positions in the list they were made from, which the
// owner keeps beside them. The grouping takes two passes over the list and no sorting.
//
// The local search collects, in section order, every entry whose name holds
// the text as an exact, case-sensitive substring; an empty text finds nothing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PinyinSections {
public:
    using Index = std::uint32_t;

    // Groups the records; jp(record) gives the record's JP (an optional text).
    template <class Record, class JP>
    static PinyinSections group(const std::vector<Record>& records, JP jp) {
        // Each entry's slot (0-25 a letter, 26 the rest) is taken once and counted; the
        // positions are then placed in one array in section order (each section's start
        // known from the counts) and every section is made from its run at its final size.
        constexpr std::uint8_t kRest = 26;
        const std::size_t count = records.size();
        PinyinSections out;
        out.slots_.resize(count);
        std::uint8_t* const slots = out.slots_.data();
        std::array<Index, 27> counts{};
        for (std::size_t i = 0; i < count; ++i) {
            const std::optional<std::string>& initials = jp(records[i]);
            // An empty text's first character is its terminating zero, which is no letter.
            const unsigned letter = initials ? unsigned(static_cast<unsigned char>((*initials)[0])) - 'A' : 26u;
            const auto slot = std::uint8_t(std::min(letter, unsigned(kRest)));
            slots[i] = slot;
            ++counts[slot];
        }
        std::array<Index, 27> next{};
        for (std::size_t s = 1; s < next.size(); ++s) next[s] = next[s - 1] + counts[s - 1];
        const std::array<Index, 27> starts = next;
        const auto ordered = std::make_unique_for_overwrite<Index[]>(count);
        for (std::size_t i = 0; i < count; ++i) ordered[next[slots[i]]++] = Index(i);
        out.sections_.reserve(27);
        out.titles_.reserve(27);
        for (std::size_t s = 0; s < starts.size(); ++s) {
            if (counts[s] == 0) continue;
            out.titles_.push_back(s == kRest ? std::string("#") : std::string(1, char('A' + s)));
            out.sections_.emplace_back(ordered.get() + starts[s], ordered.get() + starts[s] + counts[s]);
        }
        return out;
    }

    // The positions of the entries whose name contains text, letter sections first. The
    // names are read in list order, then the few found are put in section order.
    template <class Record, class Name>
    std::vector<Index> search(const std::vector<Record>& records, const std::string& text, Name name) const {
        std::vector<Index> found;
        if (text.empty()) return found;
        const std::size_t anchor = anchorOf(text);
        const std::size_t count = std::min(records.size(), slots_.size());
        for (std::size_t i = 0; i < count; ++i) {
            const std::optional<std::string>& n = name(records[i]);
            if (n && contains(*n, text, anchor)) found.push_back(Index(i));
        }
        inSectionOrder(found);
        return found;
    }

    // Whether text (not empty) stands in name as an exact run of bytes.
    static bool contains(std::string_view name, std::string_view text) {
        return !text.empty() && contains(name, text, anchorOf(text));
    }

    const std::vector<std::vector<Index>>& sections() const { return sections_; }
    // The index bar: one title per section, its letter or "#".
    const std::vector<std::string>& titles() const { return titles_; }
    bool empty() const { return sections_.empty(); }

private:
    // Positions in list order put in section order (a stable counting sort by slot).
    void inSectionOrder(std::vector<Index>& found) const {
        if (found.size() < 2) return;
        std::array<Index, 28> next{};
        for (Index i : found) ++next[slots_[i] + 1];
        if (std::count(next.begin(), next.end(), Index(found.size())) == 1) return;  // one section only
        for (std::size_t s = 1; s < next.size(); ++s) next[s] += next[s - 1];
        std::vector<Index> ordered(found.size());
        for (Index i : found) ordered[next[slots_[i]]++] = i;
        found.swap(ordered);
    }

    // The byte of the text that candidate places are looked for by: the last byte of its
    // first character when that character is multi-byte UTF-8, else its first byte. In
    // Chinese names nearly every character begins with one of a few lead bytes, so a lead
    // byte finds a candidate almost everywhere; a character's last byte varies the most.
    static std::size_t anchorOf(std::string_view text) {
        const auto continuation = [&](std::size_t k) {
            return (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
        };
        std::size_t k = 0;
        while (k < text.size() && !continuation(k)) ++k;
        if (k == text.size()) return 0;
        while (k + 1 < text.size() && continuation(k + 1)) ++k;
        return k;
    }

    // Names are short: each place holding the anchor byte is found by memchr and the
    // text compared there in place, which costs less than a comparison call per place.
    static bool contains(std::string_view name, std::string_view text, std::size_t anchor) {
        const std::size_t n = text.size();
        if (name.size() < n) return false;
        const char* const first = name.data();
        const char* q = first + anchor;                                  // the anchor byte's place
        const char* const qLast = first + (name.size() - n) + anchor;  // ... for the last start
        while (q <= qLast) {
            q = static_cast<const char*>(std::memchr(q, text[anchor], std::size_t(qLast - q) + 1));
            if (!q) return false;
            const char* const p = q - anchor;
            std::size_t k = 0;
            while (k < n && p[k] == text[k]) ++k;
            if (k == n) return true;
            ++q;
        }
        return false;
    }

    std::vector<std::vector<Index>> sections_;
    std::vector<std::string> titles_;
    std::vector<std::uint8_t> slots_;  // each entry's section slot: 0-25 its letter, 26 the rest
};
