/*
 * Builds the title tiles for hospitals and cities and the striped scroll views that go with them.
 * A tile stacks a picture, a label and a button, and the button's taps go through forwardTaps to
 * OBView's controlEvent. CityScrollView makes its tiles from the names it is given, while
 * HospitalScrollView draws background strips. Both take their content width from the screen, not
 * from their own frame.
 */
#include "family/HospitalView.h"

#include <cmath>

#include "platform/gfx/Image.h"
#include "platform/ui/Window.h"

namespace {
const pf::Color kTitle = pf::Color::rgb(0, 184, 255);
constexpr double kStrip = 30;

std::shared_ptr<pf::Label> tileTitle(pf::Rect frame, pf::TextAlignment alignment, int lines) {
    auto label = std::make_shared<pf::Label>(frame);
    label->setBackgroundColor(pf::Color::clear());
    label->setTextColor(kTitle);
    label->setFont(pf::Font::boldSystemFont(14));
    label->setShadowColor(pf::Color::whiteColor());
    label->setShadowOffset(pf::Size{0, 1});
    label->setTextAlignment(alignment);
    label->setNumberOfLines(lines);
    return label;
}

// Only the size of the frame is used: the picture is a subview of the tile, so its origin is 0,0
// in the tile's own coordinates.
std::shared_ptr<pf::ImageView> tileImage(pf::Rect frame) {
    auto image = std::make_shared<pf::ImageView>(pf::Rect(0, 0, frame.width(), frame.height()));
    image->setUserInteractionEnabled(true);
    return image;
}

void stripeScroll(pf::ScrollView& view, std::size_t perRow, std::size_t n) {
    const double W = pf::Window::screenBounds().width();
    // A started row counts as a full one: 10 entries at 4 per row give ceil(2.5) = 3 rows and a
    // height of 3 * 31 + 10 = 103. Both operands are cast to double because an integer division
    // would drop the last, partly filled row. No entries leave a height of 10.
    view.setContentSize(pf::Size{W, std::ceil(double(n) / double(perRow)) * 31 + 10});
    view.setBackgroundColor(pf::Color::whiteColor());
    view.setShowsHorizontalScrollIndicator(false);
    view.setUserInteractionEnabled(true);
}
}  // namespace

HospitalView::HospitalView(pf::Rect frame) : OBView(frame) {
    imageView_ = tileImage(frame);
    addSubview(imageView_);
    button_ = std::make_shared<pf::Button>(pf::Rect(0, 0, frame.width(), frame.height()), pf::ButtonType::Custom);
    forwardTaps(*button_, &OBView::controlEvent);
    addSubview(button_);
    titleLabel_ = tileTitle(pf::Rect(5, 0, frame.width() - 10, frame.height()), pf::TextAlignment::Center, 2);
    // The label lies over the button, so it must not take touches itself, or taps on the title
    // would not reach the button.
    titleLabel_->setUserInteractionEnabled(false);
    addSubview(titleLabel_);
}

std::shared_ptr<HospitalView> HospitalView::creatWithFrame(pf::Rect frame, const std::string& viewTItle,
                                                          const std::optional<std::string>& YYBH) {
    auto tile = std::make_shared<HospitalView>(frame);
    tile->titleLabel_->setText(viewTItle);
    tile->setYYBH(YYBH);
    return tile;
}

CityView::CityView(pf::Rect frame) : OBView(frame) {
    imageView_ = tileImage(frame);
    addSubview(imageView_);
    titleLabel_ = tileTitle(pf::Rect(5, 5, frame.width() - 10, frame.height() - 10), pf::TextAlignment::Left, 1);
    titleLabel_->setUserInteractionEnabled(false);
    addSubview(titleLabel_);
    // Here the button is added last and lies over the label, but it spans half the width: on a
    // tile 150 wide it takes taps from 0 to 75.
    button_ = std::make_shared<pf::Button>(pf::Rect(0, 0, frame.width() / 2, frame.height()), pf::ButtonType::Custom);
    forwardTaps(*button_, &OBView::controlEvent);
    addSubview(button_);
}

std::shared_ptr<CityView> CityView::creatWithFrame(pf::Rect frame, const std::string& viewTItle) {
    auto tile = std::make_shared<CityView>(frame);
    tile->titleLabel_->setText(viewTItle);
    return tile;
}

CityScrollView::CityScrollView(pf::Rect frame, const std::vector<std::string>& CityDataSources)
    : pf::ScrollView(frame) {
    const std::size_t n = CityDataSources.size();
    stripeScroll(*this, 4, n);
    const double W = pf::Window::screenBounds().width();
    for (std::size_t k = 0; k < n; k += 4) {
        auto strip = std::make_shared<pf::ImageView>(pf::Rect(0, 14.0 * double(k) + 2, W, kStrip));
        strip->setImage(pf::Image::imageNamed("titleBack.png"));
        addSubview(strip);
        // The second condition ends the last row early: with 10 names the row starting at k = 8
        // makes tiles for 8 and 9 and stops.
        for (std::size_t j = 0; j < 4 && k + j < n; ++j) {
            // hosView_ is overwritten on each pass and stays null when there are no names.
            hosView_ = CityView::creatWithFrame(pf::Rect(64.0 * double(j), 7.0 * double(k) + 5, 150, 25),
                                                CityDataSources[k + j]);
            addSubview(hosView_);
        }
    }
}

HospitalScrollView::HospitalScrollView(pf::Rect frame, const pf::Array& HosDataSources) : pf::ScrollView(frame) {
    // Only the number of entries matters here; their contents are not read.
    const std::size_t n = HosDataSources.size();
    stripeScroll(*this, 2, n);
    const double W = pf::Window::screenBounds().width();
    for (std::size_t i = 0; i + 2 < n; i += 2) {
        auto strip = std::make_shared<pf::ImageView>(pf::Rect(0, 2 + kStrip * double(i), W, kStrip));
        strip->setImage(pf::Image::imageNamed("buttonBack.png"));
        addSubview(strip);
    }
}
