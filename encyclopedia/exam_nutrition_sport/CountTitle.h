#pragma once
// Cuts an interpretation body written with sub-section markers into sections. A body reads
// "head【—title—】text【—title—】text…": every section's text is the common head followed by
// its own text, with the markers, "<br />" and "<p>" taken out (closing paragraph tags stay).
// A marked piece without "—】" has no title: its text joins the section before it, or the
// head when it comes first.
#include <string>
#include <vector>

struct JiBingSection {
    std::string name;
    std::string description;
    bool operator==(const JiBingSection&) const = default;
};

namespace CountTitle {
// The sections of a marked body; a body without "【—" gives none.
std::vector<JiBingSection> CountTitleWithString(const std::string& body);
// One marked piece (the text after a "【—") with the head before the first marker.
JiBingSection CountDictionaryWithTotalString(const std::string& piece, const std::string& head);
}  // namespace CountTitle
