#pragma once
// An entry list grouped by the first letter of each entry's pinyin initials (JP): one
// section per capital letter A-Z that begins at least one JP, in alphabetical order, then
// one rest section "#" holding every other entry (a small letter, a digit, any other
// character, an empty or absent JP). Entries keep their input order inside a section;
// nothing is sorted. Sections hold positions in the list they were made from, which the
// owner keeps beside them. The grouping is one pass over the list.
//
// The local search walks the sections in order and collects every entry whose name holds
// the text as an exact, case-sensitive substring; an empty text finds nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>


class PinyinSections {
public:
    using Index = std::uint32_t;

    // Groups the records; jp(record) gives the record's JP (an optional text).
    template <class Record, class JP>
    static PinyinSections group(const std::vector<Record>& records, JP jp) {
        // Each entry's slot (0-25 a letter, 26 the rest) is taken once and counted, so every
        // section is allocated once at its final size.
        constexpr std::uint8_t kRest = 26;
        std::vector<std::uint8_t> slots(records.size());
        std::array<Index, 27> counts{};
        for (Index i = 0; i < records.size(); ++i) {
            const std::optional<std::string>& initials = jp(records[i]);
            const char first = initials && !initials->empty() ? (*initials)[0] : '\0';
            const std::uint8_t slot = first >= 'A' && first <= 'Z' ? std::uint8_t(first - 'A') : kRest;
            slots[i] = slot;
            ++counts[slot];
        }
        std::array<std::vector<Index>, 26> letters;
        for (std::size_t l = 0; l < letters.size(); ++l) letters[l].reserve(counts[l]);
        std::vector<Index> rest;
        rest.reserve(counts[kRest]);
        for (Index i = 0; i < records.size(); ++i) {
            if (slots[i] == kRest) rest.push_back(i);
            else letters[slots[i]].push_back(i);
        }
        PinyinSections out;
        out.sections_.reserve(27);
        out.titles_.reserve(27);
        for (std::size_t l = 0; l < letters.size(); ++l) {
            if (letters[l].empty()) continue;
            out.titles_.push_back(std::string(1, char('A' + l)));
            out.sections_.push_back(std::move(letters[l]));
        }
        if (!rest.empty()) {
            out.titles_.push_back("#");
            out.sections_.push_back(std::move(rest));
        }
        return out;
    }

    // The positions of the entries whose name contains text, letter sections first.
    template <class Record, class Name>
    std::vector<Index> search(const std::vector<Record>& records, const std::string& text, Name name) const {
        std::vector<Index> found;
        if (text.empty()) return found;
        for (const auto& section : sections_)
            for (Index i : section) {
                const std::optional<std::string>& n = name(records[i]);
                if (n && n->find(text) != std::string::npos) found.push_back(i);
            }
        return found;
    }

    const std::vector<std::vector<Index>>& sections() const { return sections_; }
    // The index bar: one title per section, its letter or "#".
    const std::vector<std::string>& titles() const { return titles_; }
    bool empty() const { return sections_.empty(); }

private:
    std::vector<std::vector<Index>> sections_;
    std::vector<std::string> titles_;
};
