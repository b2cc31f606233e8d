#pragma once
// A collected encyclopedia entry: its encyclopedia (BKXXLB: 0 gene disease, 1 disease,
// 2 medicine, 3 symptom, 4 sport, 5 gene article), number (XXBH) and name (Title), and the
// row's texts: the collection's kind, time and count (SCLB, SCSJ, SCCS).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CollectedEntry {
    std::optional<std::string> BKXXLB, XXBH, Title, SCLB, SCSJ, SCCS;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("BKXXLB", BKXXLB), fill("XXBH", XXBH), fill("Title", Title);
        fill("SCLB", SCLB), fill("SCSJ", SCSJ), fill("SCCS", SCCS);
    }
    // The encyclopedia as a number (-1 when the entry names none).
    std::int64_t kind() const;
};

// A page of the member's collected entries: the entries of the reply's "data" list and the
// server's "Recordcount" (0 when missing).
struct CollectedEntries {
    std::vector<CollectedEntry> rows;
    std::int64_t count = 0;
};
