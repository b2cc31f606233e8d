#pragma once
// The parts the two timeline cells of the report home share: the 1-point line, the white
// card right of it and the card's labels.
#include <memory>

#include "foundation/ui/UILabel_KLable_expend.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "screens/ArchiveTheme.h"

namespace timeline_parts {

inline std::shared_ptr<pf::Label> label(int size, pf::Color color, pf::TextAlignment alignment) {
    auto label = UILabel_KLable_expend::getLableInitFrame(pf::Rect(), std::string(), size, color, pf::Color::clear());
    label->setTextAlignment(alignment);
    return label;
}

// Makes the cell clear and unselectable and adds the line and the card to its content.
inline void build(pf::TableViewCell& cell, std::shared_ptr<pf::View>& line, std::shared_ptr<pf::View>& card) {
    cell.setBackgroundColor(pf::Color::clear());
    cell.setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    line = std::make_shared<pf::View>();
    line->setBackgroundColor(theme::kAccent);
    cell.contentView()->addSubview(line);
    card = std::make_shared<pf::View>();
    card->setBackgroundColor(pf::Color::whiteColor());
    card->layer().setCornerRadius(archive_theme::kCardCornerRadius);
    cell.contentView()->addSubview(card);
}

// Places the line (running on to the bottom of the screen for the last row) and the card;
// answers the card's size.
inline pf::Size place(pf::TableViewCell& cell, pf::View& line, pf::View& card, bool lastItem) {
    using namespace archive_theme;
    const pf::Rect b = cell.contentView()->bounds();
    line.setFrame(pf::Rect(kTimelineX, 0, 1, lastItem ? b.height() + pf::Screen::main().size().height : b.height()));
    const pf::Size size{b.width() - kCardLeft - kCardRightInset, b.height() - kCardTop};
    card.setFrame(pf::Rect(kCardLeft, kCardTop, size.width, size.height));
    return size;
}

}  // namespace timeline_parts
