#include "account/HelpPageBlocks.h"

#include "platform/core/DataDetector.h"
#include "platform/gfx/Font.h"
#include "screens/OBAboutUsView.h"

namespace help_page_blocks {

// The blanks fill the first line under the button; the break makes sure the words start
// on the second line whatever the font's blank width.
std::string buttonRoom() { return std::string(79, ' ') + "\n"; }

std::shared_ptr<pf::ScrollView> helpScrollView(pf::View& content, double contentHeight, bool scrolls) {
    const pf::Rect area = content.bounds();
    auto scroll = std::make_shared<pf::ScrollView>(area);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setPagingEnabled(false);
    scroll->setBackgroundColor(pf::Color::rgb(249, 249, 249));
    scroll->setContentSize(pf::Size{area.width(), contentHeight});
    scroll->setScrollEnabled(scrolls);
    content.addSubview(scroll);
    return scroll;
}

void addBlocks(pf::ScrollView& scroll, const std::vector<Block>& blocks) {
    bool first = true;
    for (const auto& block : blocks) {
        auto text = std::make_shared<OBAboutUsView>(pf::Rect(10, block.y, 300, block.height), block.title, block.content);
        text->OBTitleLabel()->setFont(pf::Font::boldSystemFont(15));
        text->OBTextViewContent()->setFont(pf::Font::boldSystemFont(15));
        if (first) text->OBTextViewContent()->setDataDetectorTypes(pf::DataDetectorTypes::Address);
        scroll.addSubview(text);
        first = false;
    }
}

}  // namespace help_page_blocks
