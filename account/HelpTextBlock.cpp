/*
 * Stacks a title line of fixed height over a text that takes the rest of the block, and builds the
 * scrolling page such blocks stand on. helpScrollView makes the page and addBlocks then fills it;
 * both take positions and heights as given and measure no text.
 */
#include "account/HelpTextBlock.h"


namespace {
constexpr double kTitleHeight = 28;
}

HelpTextBlock::HelpTextBlock(pf::Rect frame, const std::string& title, const std::string& content)
    : pf::View(frame) {
    setBackgroundColor(pf::Color::clear());
    title_ = std::make_shared<pf::Label>();
    title_->setText(title);
    title_->setFont(pf::Font::boldSystemFont(15));
    title_->setTextColor(pf::Color::black());
    addSubview(title_);
    content_ = std::make_shared<pf::TextView>();
    content_->setText(content);
    content_->setFont(pf::Font::boldSystemFont(15));
    content_->setTextColor(pf::Color::darkGray());
    content_->setEditable(false);
    content_->setBackgroundColor(pf::Color::clear());
    // The page scrolls, not the block, so a block's height has to hold its whole text.
    content_->setScrollEnabled(false);
    addSubview(content_);
    // Sets both frames at once instead of waiting for a layout pass. It must stay last, as
    // layoutSubviews uses title_ and content_ unchecked.
    layoutSubviews();
}

void HelpTextBlock::layoutSubviews() {
    View::layoutSubviews();
    title_->setFrame(pf::Rect(0, 0, bounds().width(), kTitleHeight));
    // A block 100 high leaves 72 for the text, so block heights must include the 28 of the title.
    content_->setFrame(pf::Rect(0, kTitleHeight, bounds().width(), bounds().height() - kTitleHeight));
}

// The blanks fill the first line under the button; the break makes sure the words start
// on the second line whatever the font's blank width.
std::string HelpTextBlock::buttonRoom() { return std::string(79, ' ') + "\n"; }

std::shared_ptr<pf::ScrollView> HelpTextBlock::helpScrollView(pf::View& content, double contentHeight, bool scrolls) {
    const pf::Rect area = content.bounds();
    auto scroll = std::make_shared<pf::ScrollView>(area);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setPagingEnabled(false);
    scroll->setBackgroundColor(pf::Color::rgb(249, 249, 249));
    // The content is exactly as wide as the page, so there is nothing to scroll sideways.
    scroll->setContentSize(pf::Size{area.width(), contentHeight});
    scroll->setScrollEnabled(scrolls);
    content.addSubview(scroll);
    return scroll;
}

void HelpTextBlock::addBlocks(pf::ScrollView& scroll, const std::vector<Block>& blocks) {
    bool first = true;
    for (const auto& block : blocks) {
        auto v = std::make_shared<HelpTextBlock>(pf::Rect(10, block.y, 300, block.height), block.title, block.content);
        if (first) v->textView().setDataDetectorTypes(pf::DataDetectorTypes::Address);
        first = false;
        scroll.addSubview(v);
    }
}
