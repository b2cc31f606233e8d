/*
 * Builds a card that is measured and laid out from one list of bodies. addBody records each body
 * with its height and width mode, sizeThatFits adds the heights up for the enclosing column, and
 * layoutSubviews turns them into frames. Both walks skip hidden bodies and take heights from
 * bodyHeight, so a change to the spacing in one has to be made in the other or the card's height
 * stops matching its content.
 */
#include "reports/reading/ReadingCardView.h"

#include <algorithm>

#include "screens/Theme.h"
#include "platform/core/HtmlText.h"
#include "platform/gfx/AttributedString.h"

namespace {
// Space after a body that is inset; a full-width body has none, so the next one touches it.
constexpr double kBodyGap = 6;
}

ReadingCardView::ReadingCardView(const std::string& title, const std::string& note) {
    setBackgroundColor(pf::Color::whiteColor());
    layer().setCornerRadius(6);
    accent_ = std::make_shared<pf::View>();
    accent_->setBackgroundColor(theme::kBrand);
    addSubview(accent_);
    title_ = textLabel(title, 16, theme::kDarkText);
    title_->setFont(pf::Font::boldSystemFont(16));
    title_->setNumberOfLines(1);
    addSubview(title_);
    note_ = textLabel(note, 13, pf::Color::rgb(140, 140, 140));
    note_->setNumberOfLines(1);
    note_->setTextAlignment(pf::TextAlignment::Right);
    addSubview(note_);
}

std::shared_ptr<pf::Label> ReadingCardView::textLabel(const std::string& text, double fontSize, pf::Color colour) {
    auto l = std::make_shared<pf::Label>();
    l->setFont(pf::Font::systemFont(fontSize));
    l->setTextColor(colour);
    l->setNumberOfLines(0);
    l->setText(text);
    return l;
}

std::shared_ptr<pf::Label> ReadingCardView::htmlLabel(const std::string& html, double fontSize) {
    auto l = textLabel("", fontSize, pf::Color::rgb(80, 80, 80));
    // HTML the reader refuses (too large, too deep) shows nothing, never its markup.
    if (auto styled = pf::AttributedString::fromHTML(html, pf::Font::systemFont(fontSize)))
        l->setAttributedText(std::move(styled));
    return l;
}

void ReadingCardView::addBody(std::shared_ptr<pf::View> body, double height, bool fullWidth) {
    // The subview is added first because the move on the next line leaves `body` null.
    addSubview(body);
    bodies_.push_back(Body{std::move(body), height, fullWidth});
    setNeedsLayout();
}

// Zero counts as a fixed height; only a negative one is measured. The 1e6 stands for unlimited
// height, so wrapped text is not cut short.
double ReadingCardView::bodyHeight(const Body& b, double width) const {
    if (b.height >= 0) return b.height;
    return b.view->sizeThatFits(pf::Size{b.fullWidth ? width : width - 2 * kInset, 1e6}).height;
}

// The gap after the last visible body gives way to a bottom margin of kInset. One inset body 50
// high gives 40 + 50 + 6, then + 12 - 6, so 102; with no visible body the card is 52 high.
pf::Size ReadingCardView::sizeThatFits(pf::Size size) const {
    double h = kTitleHeight;
    double gap = 0;
    for (const Body& b : bodies_) {
        if (b.view->isHidden()) continue;
        gap = b.fullWidth ? 0 : kBodyGap;
        h += bodyHeight(b, size.width) + gap;
    }
    return pf::Size{size.width, h + kInset - gap};
}

void ReadingCardView::layoutSubviews() {
    View::layoutSubviews();
    const double w = bounds().width();
    accent_->setFrame(pf::Rect(0, 12, 4, kTitleHeight - 24));
    // The title takes the width it needs and the note gets the rest. In a card 300 wide, a title
    // of 100 puts the note at 120 with a width of 168; a title filling all 276 would leave -8,
    // which the max below turns into 0.
    const double titleWidth = std::min(w - 2 * kInset, title_->sizeThatFits(pf::Size{w, kTitleHeight}).width);
    title_->setFrame(pf::Rect(kInset, 0, titleWidth, kTitleHeight));
    const double noteX = kInset + titleWidth + 8;
    note_->setFrame(pf::Rect(noteX, 0, std::max(0.0, w - kInset - noteX), kTitleHeight));
    double y = kTitleHeight;
    for (const Body& b : bodies_) {
        if (b.view->isHidden()) continue;
        const double h = bodyHeight(b, w);
        b.view->setFrame(b.fullWidth ? pf::Rect(0, y, w, h) : pf::Rect(kInset, y, w - 2 * kInset, h));
        y += h + (b.fullWidth ? 0 : kBodyGap);
    }
}
