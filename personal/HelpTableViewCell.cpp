/*
 * Builds the parts of a help row once in the constructor, places them in layoutSubviews and takes
 * the row's title through loadData. The title and arrow are children of the card, so their frames
 * are measured from the card's corner.
 */
#include "personal/HelpTableViewCell.h"

#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "screens/Theme.h"

namespace {
// The uneven side gaps even out in a list shifted right by 5: at width 320 the card spans 15 to
// 305 on screen, 15 from either edge.
constexpr double kCardInset = 10, kCardRightGap = 20, kCardRadius = 10;
constexpr double kNameInset = 20, kNameNarrower = 100;
constexpr double kArrowSide = 9, kArrowInset = 5;
}  // namespace

HelpTableViewCell::HelpTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(theme::kScreenBackground);
    contentView()->setBackgroundColor(theme::kScreenBackground);
    card_ = std::make_shared<pf::View>();
    card_->setBackgroundColor(pf::Color::whiteColor());
    card_->layer().setCornerRadius(kCardRadius);
    card_->setClipsToBounds(true);
    contentView()->addSubview(card_);
    name_ = std::make_shared<pf::Label>();
    name_->setTextColor(theme::kBodyText);
    name_->setFont(pf::Font::systemFont(16));
    card_->addSubview(name_);
    arrow_ = std::make_shared<pf::ImageView>();
    arrow_->setImage(pf::Image::imageNamed("right_jb"));
    card_->addSubview(arrow_);
}

// With content of 320 by 60 the card is 290 by 50 at (10, 10), and the arrow sits at (276, 20.5)
// inside it.
void HelpTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    card_->setFrame(pf::Rect(kCardInset, kCardInset, b.width() - kCardInset - kCardRightGap, b.height() - kCardInset));
    const pf::Rect c = card_->bounds();
    name_->setFrame(pf::Rect(kNameInset, 0, pf::Screen::main().size().width - kNameNarrower, c.height()));
    arrow_->setFrame(pf::Rect(c.width() - kArrowInset - kArrowSide, c.height() / 2 - kArrowSide / 2, kArrowSide, kArrowSide));
}

void HelpTableViewCell::loadData(const std::string& title) { name_->setText(title); }
