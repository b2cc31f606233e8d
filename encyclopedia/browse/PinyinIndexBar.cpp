/*
 * Keeps one button per section title and stacks the buttons in a centred column. setTitles
 * rebuilds the buttons and asks for a layout, layoutSubviews gives them their frames, and a tap
 * reports the button's position through onPick.
 */
#include "encyclopedia/browse/PinyinIndexBar.h"

#include <algorithm>

#include "screens/Theme.h"

namespace {
constexpr double kLetterFont = 11;
}  // namespace

PinyinIndexBar::PinyinIndexBar() { setBackgroundColor(pf::Color::clear()); }

void PinyinIndexBar::setTitles(const std::vector<std::string>& titles) {
    for (auto& letter : letters_) letter->removeFromSuperview();
    // The old buttons must leave the view as well as the vector, or they would stay on screen
    // under the new ones.
    letters_.clear();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto letter = std::make_shared<pf::Button>();
        letter->setTitle(titles[i], pf::ControlState::Normal);
        letter->setTitleColor(theme::kBrand, pf::ControlState::Normal);
        letter->titleLabel()->setFont(pf::Font::boldSystemFont(kLetterFont));
        const int index = int(i);
        letter->addTarget(this, [this, index](pf::Control&) {
            // onPick is read at the tap, so it may be set or replaced after setTitles; while it is
            // empty a tap does nothing.
            if (onPick) onPick(index);
        }, pf::ControlEvents::TouchUpInside);
        addSubview(letter);
        letters_.push_back(letter);
    }
    setNeedsLayout();
}

void PinyinIndexBar::layoutSubviews() {
    pf::View::layoutSubviews();
    // Centres the column: 10 letters in a height of 400 take 160, so top is 120. With 27 letters
    // (432) the difference is negative and the column starts at 0, running past the bottom edge.
    const double top = std::max(0.0, (bounds().height() - kLetterHeight * double(letters_.size())) / 2);
    for (std::size_t i = 0; i < letters_.size(); ++i)
        letters_[i]->setFrame(pf::Rect(0, top + kLetterHeight * double(i), bounds().width(), kLetterHeight));
}
