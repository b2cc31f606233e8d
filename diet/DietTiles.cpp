/*
 * Draws the food tiles, a meal's badge and the strip that scrolls the tiles sideways, all placed
 * by frame arithmetic. The strip keeps no list of its tiles: they live in an inner container, and
 * tiles() reads them back from its subviews. Adding tiles moves width_, the running content width,
 * which updatecontainer() turns into the container's width and the scroll size. A layout pass then
 * refits heights and the bottom line but leaves each tile's horizontal place alone.
 */
#include "diet/DietTiles.h"

#include "platform/gfx/Screen.h"

namespace {
constexpr double kTilePicture = 45, kTileInset = 5, kTileName = 15;
constexpr double kIconLeft = 18, kIconTop = 20, kIcon = 20, kMealName = 20, kHairline = 0.3;
const pf::Color kStrip = pf::Color::rgb(238, 239, 243);
const pf::Color kStripLine = pf::Color::rgb(179, 179, 179);
}  // namespace

// ---- FootView ----

FootView::FootView() {
    imageView_ = std::make_shared<pf::ImageView>();
    // AspectFill can spill over the square; clipping cuts the overflow and lets the rounded
    // corners show.
    imageView_->setClipsToBounds(true);
    imageView_->setContentMode(pf::ContentMode::AspectFill);
    imageView_->layer().setCornerRadius(4);
    label_ = std::make_shared<pf::Label>();
    label_->setFont(pf::Font::systemFont(10));
    label_->setTextAlignment(pf::TextAlignment::Center);
    label_->setTextColor(pf::Color::darkGray());
    addSubview(imageView_);
    addSubview(label_);
    setBackgroundColor(pf::Color::clear());
}

void FootView::setText(std::string t) {
    // text() and displayedTexts() answer from this copy, so change the name here and not on the
    // label.
    text_ = std::move(t);
    label_->setText(text_);
}

void FootView::setImage(std::shared_ptr<pf::Image> image) {
    image_ = std::move(image);
    imageView_->setImage(image_);
}

void FootView::layoutSubviews() {
    pf::View::layoutSubviews();
    imageView_->setFrame(pf::Rect(kTileInset, kTileInset, kTilePicture, kTilePicture));
    label_->setFrame(pf::Rect(0, kTileInset + kTilePicture, bounds().width(), kTileName));
}

// ---- MealView ----

MealView::MealView() {
    icon_ = std::make_shared<pf::ImageView>();
    label_ = std::make_shared<pf::Label>();
    label_->setFont(pf::Font::systemFont(12));
    label_->setTextAlignment(pf::TextAlignment::Center);
    label_->setTextColor(pf::Color::darkGray());
    bottomLine_ = std::make_shared<pf::View>();
    rightLine_ = std::make_shared<pf::View>();
    for (auto* line : {bottomLine_.get(), rightLine_.get()}) line->setBackgroundColor(pf::Color::lightGray());
    addSubview(icon_);
    addSubview(label_);
    addSubview(bottomLine_);
    addSubview(rightLine_);
    setBackgroundColor(pf::Color::whiteColor());
}

void MealView::setText(std::string t) {
    text_ = std::move(t);
    label_->setText(text_);
}

void MealView::setImage(std::shared_ptr<pf::Image> image) {
    image_ = std::move(image);
    icon_->setImage(image_);
}

void MealView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    icon_->setFrame(pf::Rect(kIconLeft, kIconTop, kIcon, kIcon));
    label_->setFrame(pf::Rect(0, kIconTop + kIcon, b.width(), kMealName));
    bottomLine_->setFrame(pf::Rect(0, b.height() - kHairline, b.width(), kHairline));
    rightLine_->setFrame(pf::Rect(b.width() - kHairline, 0, kHairline, b.height()));
}

// ---- FootScrollView ----

FootScrollView::FootScrollView(pf::Rect frame) : pf::ScrollView(frame) { initSubView(); }

void FootScrollView::initSubView() {
    setBackgroundColor(kStrip);
    setShowsHorizontalScrollIndicator(false);
    container_ = std::make_shared<pf::View>(pf::Rect(0, 0, pf::Screen::main().size().width - kScreenInset,
                                                     frame().height()));
    addSubview(container_);
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(kStripLine);
    addSubview(line_);
    // Needs container_, whose frame it reads, so it comes after the container is made.
    updatecontainer();
}

void FootScrollView::layoutSubviews() {
    pf::ScrollView::layoutSubviews();
    const double h = bounds().height();
    pf::Rect c = container_->frame();
    container_->setFrame(pf::Rect(c.x(), 0, c.width(), h));
    // Tiles take the strip's new height but keep the x that addFootViews gave them.
    for (FootView* tile : tiles()) {
        pf::Rect t = tile->frame();
        tile->setFrame(pf::Rect(t.x(), 0, kTileWidth, h));
    }
    // The line is part of the scrolled content, so it starts at the current offset to stay under
    // the visible part.
    line_->setFrame(pf::Rect(contentOffset().x, h - kHairline, bounds().width(), kHairline));
    setContentSize(pf::Size{container_->frame().width(), h});
}

void FootScrollView::addFootView(const std::shared_ptr<FootView>& tile) { addFootViews({tile}); }

// Each tile goes at the old end of the content: the first moves width_ from 10 to 65 and sits at x
// 10, the second sits at 65. Entries must be non-null and not already in the strip, since width_
// grows for every entry.
void FootScrollView::addFootViews(const std::vector<std::shared_ptr<FootView>>& tiles) {
    const double height = container_->frame().height();
    for (const auto& tile : tiles) {
        width_ += kTileWidth;
        tile->setFrame(pf::Rect(width_ - kTileWidth, 0, kTileWidth, height));
        container_->addSubview(tile);
    }
    // Widening the container visits every tile it holds: once for the lot, not per tile.
    updatecontainer();
}

void FootScrollView::removeAllFootView() {
    // From the last, so that each removal takes the end of the container's list.
    const std::vector<FootView*> held = tiles();
    // Works on a copy of the list, as removal changes the container's own. With the last tile gone
    // width_ is back at kLead.
    for (auto tile = held.rbegin(); tile != held.rend(); ++tile) {
        (*tile)->removeFromSuperview();
        width_ -= kTileWidth;
    }
}

void FootScrollView::updatecontainer() {
    const double least = pf::Screen::main().size().width - kScreenInset;
    pf::Rect c = container_->frame();
    // On a screen 375 wide the least is 325: five tiles need 10 + 5 * 55 = 285 and get 325, six
    // need 340 and get it, so the strip scrolls.
    container_->setFrame(pf::Rect(c.x(), c.y(), width_ >= least ? width_ : least, c.height()));
    setContentSize(pf::Size{container_->frame().width(), bounds().height()});
}

// The pointers are borrowed from the container and come in the order the tiles were added.
std::vector<FootView*> FootScrollView::tiles() const {
    std::vector<FootView*> out;
    for (const auto& v : container_->subviews())
        if (auto* tile = dynamic_cast<FootView*>(v.get())) out.push_back(tile);
    return out;
}
