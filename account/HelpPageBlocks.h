#pragma once
// The help pages for a missing SMS code: a light grey scroll view filling the page's content
// view with titled text blocks (the about page's, x 10, width 300) at their heights, title
// and text in bold 15 points; the first block finds addresses in its text.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"

namespace help_page_blocks {

// The blank run that leaves room for a button over the first line of a block.
std::string buttonRoom();

struct Block {
    double y, height;
    std::string title, content;
};
std::shared_ptr<pf::ScrollView> helpScrollView(pf::View& content, double contentHeight, bool scrolls);
void addBlocks(pf::ScrollView& scroll, const std::vector<Block>& blocks);

}  // namespace help_page_blocks
