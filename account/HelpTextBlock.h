#pragma once
// A titled text block of the help pages: a bold title line over a read-only text.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"

class HelpTextBlock : public pf::View {
public:
    HelpTextBlock(pf::Rect frame, const std::string& title, const std::string& content);
    std::string className() const override { return "HelpTextBlock"; }
    pf::Label& titleLabel() { return *title_; }
    pf::TextView& textView() { return *content_; }
    void layoutSubviews() override;

    // The blank run that leaves room for a button over the first line of a block.
    static std::string buttonRoom();

    // The help pages' content: a light grey scroll view filling the page's content view,
    // with the blocks (x 10, width 300) at their heights; the first block finds addresses
    // in its text.
    struct Block {
        double y, height;
        std::string title, content;
    };
    static std::shared_ptr<pf::ScrollView> helpScrollView(pf::View& content, double contentHeight, bool scrolls);
    static void addBlocks(pf::ScrollView& scroll, const std::vector<Block>& blocks);

private:
    std::shared_ptr<pf::Label> title_;
    std::shared_ptr<pf::TextView> content_;
};
