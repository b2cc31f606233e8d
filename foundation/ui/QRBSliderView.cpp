/*
 * Splits the view's width into equal title buttons and moves one underline beneath them.
 * sliderTextArr comes first, because it measures the frame and stores the sizes underlineFrame
 * works from. A tap then runs sliderBtnClick, while selectBtn is the entry for other code. Both
 * leave oldbtn_ on the selected button, so the next tap knows which one to deselect.
 */
#include "foundation/ui/QRBSliderView.h"

// With 106-point segments in a 44-point strip, index 2 gives x 212, y 42, width 106 and height 2.
pf::Rect QRBSliderView::underlineFrame(long index) const {
    return pf::Rect(double(index) * count_, height_ - 2, count_, 2);
}

void QRBSliderView::sliderTextArr(const std::vector<std::string>& titles, pf::Color lineColor) {
    btnArr_.clear();
    setBackgroundColor(pf::Color::whiteColor());
    width_ = frame().width();
    height_ = frame().height();
    // No titles: no segments and an underline of width 0.
    count_ = titles.empty() ? 0 : std::int32_t(width_ / double(titles.size()));
    // The segment width loses its fraction: 320 points over three titles gives 106, so segments
    // start at 0, 106 and 212 and 2 points stay free on the right.
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto button = std::make_shared<pf::Button>(pf::Rect(double(count_) * double(i), 0, count_, height_));
        button->setTitle(titles[i], pf::ControlState::Normal);
        button->setTitleColor(pf::Color::rgb(85, 85, 85), pf::ControlState::Normal);
        button->setTitleColor(lineColor, pf::ControlState::Selected);
        button->setTag(int(i));
        // The handler is stored in the button itself, so capturing the shared pointer would make
        // the button keep itself alive.
        pf::Button* raw = button.get();
        button->addTarget(
            this, [this, raw](pf::Control&) { sliderBtnClick(*raw); }, pf::ControlEvents::TouchUpInside);
        addSubview(button);
        btnArr_.push_back(button);
        if (i == 0) {
            button->setSelected(true);
            oldbtn_ = raw;
        }
    }
    if (!lineView_) {
        lineView_ = std::make_shared<pf::View>(underlineFrame(0));
        lineView_->setBackgroundColor(lineColor);
        addSubview(lineView_);
    }
}

void QRBSliderView::sliderBtnClick(pf::Button& button) {
    const long k = button.tag();
    button.setSelected(true);
    // The animation block holds its own shared pointer, so the underline exists for as long as the
    // block does.
    auto line = lineView_;
    const pf::Rect to = underlineFrame(k);
    pf::View::animate(kGlideDuration, [line, to] {
        if (line) line->setFrame(to);
    });
    // Without the identity check, a second tap on the selected segment would deselect it.
    if (oldbtn_ && oldbtn_ != &button) oldbtn_->setSelected(false);
    oldbtn_ = &button;
    if (delegate_) delegate_->seletIndex(k);
}

void QRBSliderView::selectBtn(long index) {
    for (auto& button : btnArr_) {
        // Clearing the buttons one by one makes this independent of oldbtn_. An index without a
        // button leaves none selected and the underline where it was.
        button->setSelected(false);
        if (button->tag() == index) {
            button->setSelected(true);
            oldbtn_ = button.get();
            auto line = lineView_;
            const pf::Rect to = underlineFrame(index);
            pf::View::animate(kGlideDuration, [line, to] {
                if (line) line->setFrame(to);
            });
        }
    }
}
