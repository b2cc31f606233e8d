#include "tests/fuzz/FuzzEntries.h"

#include <cmath>

#include "encyclopedia/detail/EncyEntryText.h"
#include "platform/core/HtmlText.h"
#include "platform/ui/Label.h"

namespace fuzz {

// A section's HTML as the entry pages style it: what the HTML reader refuses shows as the
// page's fill-in, never as markup; what it reads grows with its input; the label
// holding it measures a finite height.
void encySection(const std::uint8_t* data, std::size_t size) {
    const std::string html(textOf(data, size));
    const std::string fill(29, ' ');
    const pf::AttributedString styled = EncyEntryText::styled(html, fill);
    const bool blank = html.find_first_not_of(' ') == std::string::npos;
    if (blank) check(styled.string() == html);
    else if (!pf::HtmlText::parse(html)) check(styled.string() == fill);
    else check(styled.string().size() <= 4 * size + 64);

    pf::Label label;
    label.setNumberOfLines(0);
    label.setAttributedText(styled);
    const double height = label.sizeThatFits(pf::Size{290, 1e6}).height;
    check(std::isfinite(height) && height >= 0);
}

}  // namespace fuzz
