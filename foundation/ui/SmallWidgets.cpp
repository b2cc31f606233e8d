/*
 * Builds small views that either assemble child views or paint themselves. OBTextField, ItemView
 * and BtnImageView create their parts and place them by fixed rectangles or constraints.
 * MyPageControl and LineOfDashesView paint in drawRect and need a current graphics context there;
 * without one they draw nothing. For user input, OBTextField acts as the delegate of its own text
 * field, and MyLabel checks where a touch ended before telling its delegate.
 */
#include "foundation/ui/SmallWidgets.h"

#include <cmath>

#include "foundation/ui/UITextField_KTextField_expend.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/Constraints.h"

OBTextField::OBTextField(pf::Rect frame, const std::string& placeHolder, pf::KeyboardType keyBoardType, int font,
                         pf::TextBorderStyle borderStyle, pf::Color textColor, bool secureTextEntry,
                         pf::ReturnKeyType returnKeyType)
    : pf::View(frame) {
    const double W = frame.width(), H = frame.height();
    // In a frame of 300 by 44 the field is 280 by 34 at x 10, and the line below is 296 wide at y
    // 43.5.
    obTextField_ = UITextField_KTextField_expend::getTextFieldUseFrame(pf::Rect(10, 0, W - 20, H - 10), placeHolder,
                                                                      keyBoardType, font, borderStyle, textColor,
                                                                      secureTextEntry, returnKeyType, this);
    obTextField_->setBackgroundColor(pf::Color::clear());
    addSubview(obTextField_);
    auto line = std::make_shared<pf::View>(pf::Rect(2, H - 0.5, W - 4, 0.5));
    line->setBackgroundColor(pf::Color::gray());
    addSubview(line);
}

OBTextField::~OBTextField() {
    // The shared field can outlive this view and must not keep a pointer to it. The comparison
    // leaves a delegate that someone else has set since then untouched.
    if (obTextField_->delegate() == this) obTextField_->setDelegate(nullptr);
}

bool OBTextField::textFieldShouldBeginEditing(pf::TextField&) {
    // The picture line is optional and stays null until setLineImageView is called; the grey line
    // from the constructor does not change with editing.
    if (lineImageView_) lineImageView_->setImage(pf::Image::imageNamed("TextFlield_Image_Press.png"));
    return true;
}

void OBTextField::textFieldDidEndEditing(pf::TextField&) {
    if (lineImageView_) lineImageView_->setImage(pf::Image::imageNamed("TextFlield_Image.png"));
}

bool OBTextField::textFieldShouldReturn(pf::TextField& field) {
    // Giving up first responder status is what ends the editing and lets the keyboard go.
    field.resignFirstResponder();
    return true;
}

MyPageControl::MyPageControl(pf::Rect frame) : pf::PageControl(frame) {
    // Clear tints keep the platform's own dots invisible, so that only the pictures from drawRect
    // show.
    setPageIndicatorTintColor(pf::Color::clear());
    setCurrentPageIndicatorTintColor(pf::Color::clear());
    setBackgroundColor(pf::Color::clear());
    activeImage_ = pf::Image::imageNamed("focus_black1.png");
    inactiveImage_ = pf::Image::imageNamed("focus_white1.png");
    // The list is copied into the field before the views are detached. The loop therefore walks a
    // list that removal does not change, and the detached views stay alive.
    usedToRetainOriginalSubview_ = subviews();
    for (auto& v : usedToRetainOriginalSubview_) v->removeFromSuperview();
    setContentMode(pf::ContentMode::Redraw);
    setCurrentPage(0);
}

void MyPageControl::setCurrentPage(int page) {
    // The base must hold the new page before the redraw, because drawRect picks the active picture
    // by currentPage().
    pf::PageControl::setCurrentPage(page);
    setNeedsDisplay();
}

void MyPageControl::updateDots() {
    int i = 0;
    // The counter advances only on image views, so other subviews do not shift the dots: with page
    // 1 current, the second image view gets the active picture.
    for (auto& v : subviews())
        if (auto* dot = dynamic_cast<pf::ImageView*>(v.get()))
            dot->setImage(i++ == currentPage() ? activeImage_ : inactiveImage_);
}

void MyPageControl::drawContent(pf::GraphicsContext& ctx) {
    // The picture dots stand in for the platform's own.
    pf::View::drawContent(ctx);
}

void MyPageControl::drawRect(pf::Rect) {
    pf::GraphicsContext* ctx = pf::GraphicsContext::current();
    if (!ctx) return;
    if (isOpaque() && backgroundColor()) {
        ctx->setFillColor(*backgroundColor());
        ctx->fillRect(bounds());
    }
    if (hidesForSinglePage() && numberOfPages() == 1) return;
    // Both pictures are needed, since their pointers are dereferenced below.
    if (!activeImage_ || !inactiveImage_) return;
    const double aw = activeImage_->size().width, ah = activeImage_->size().height;
    const int n = numberOfPages();
    const double y = std::floor((bounds().height() - (ah - 5)) / 2);
    // Each page takes a slot as wide as the active picture, with the spacing between slots, and
    // floor keeps the start on a whole point. For a 15-point picture, 3 pages, spacing 5 and a
    // width of 100, the row is 3 * 15 + 2 * 5 = 55, so x starts at floor(22.5) = 22 and the
    // pictures go to 22, 42 and 62, each drawn 10 wide.
    double x = std::floor((bounds().width() - (n * aw + (n - 1) * kSpacing_)) / 2);
    for (int i = 0; i < n; ++i) {
        ctx->drawImage(i == currentPage() ? *activeImage_ : *inactiveImage_, pf::Rect(x, y, aw - 5, ah - 5));
        x += aw + kSpacing_;
    }
}

ItemView::ItemView() {
    setBackgroundColor(pf::Color::clear());
    imageView_ = std::make_shared<pf::ImageView>();
    imageView_->setClipsToBounds(true);
    addSubview(imageView_);
    // The icon covers 5 to 35 in both directions and the caption follows from 35 to 50. An item 40
    // wide therefore has the icon in the middle above its caption.
    imageView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(5.0);
        make.top.equalTo(5.0);
        make.width.height.equalTo(30);
    });
    caption_ = std::make_shared<pf::Label>();
    caption_->setTextAlignment(pf::TextAlignment::Center);
    caption_->setFont(pf::Font::systemFont(10));
    addSubview(caption_);
    auto icon = imageView_;
    caption_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(0.0);
        make.right.equalTo(0.0);
        make.top.equalTo(pf::ViewAttribute::bottom(icon));
        make.height.equalTo(15);
    });
}

void ItemView::setText(std::string t) {
    text_ = std::move(t);
    caption_->setText(text_);
}

void ItemView::setImage(std::shared_ptr<pf::Image> i) {
    image_ = std::move(i);
    imageView_->setImage(image_);
}

// Image views ignore touches by default, so interaction must be switched on for taps to arrive.
BtnImageView::BtnImageView(pf::Rect frame) : pf::ImageView(frame) { setUserInteractionEnabled(true); }

std::shared_ptr<pf::ImageView> BtnImageView::topImageView() {
    if (!topImageView_) {
        // The frame is read only on the first call. At 80 by 100 the picture gets 80 by 70 and the
        // label sits at y 75, ending at 95.
        const pf::Rect f = frame();
        topImageView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, f.width(), f.height() - 30));
        topImageView_->setContentMode(pf::ContentMode::AspectFit);
        addSubview(topImageView_);
    }
    return topImageView_;
}

std::shared_ptr<pf::Label> BtnImageView::descripLabel() {
    if (!descripLabel_) {
        // Asking through topImageView() creates the picture if it is not there yet, so the two
        // accessors may be called in either order.
        const double bottom = topImageView()->frame().maxY();
        descripLabel_ = std::make_shared<pf::Label>(pf::Rect(0, bottom + 5, frame().width(), 20));
        descripLabel_->setBackgroundColor(pf::Color::clear());
        descripLabel_->setTextAlignment(pf::TextAlignment::Center);
        addSubview(descripLabel_);
    }
    return descripLabel_;
}

BtnImageView& BtnImageView::addUpOriginImage(std::shared_ptr<pf::Image> image, double radius, const pf::Font& font,
                                             pf::Color textColor, const std::string& text) {
    auto top = topImageView();
    top->setImage(std::move(image));
    top->layer().setCornerRadius(radius);
    // The corner radius cuts the picture only when clipping is on.
    top->setClipsToBounds(true);
    auto label = descripLabel();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(textColor);
    return *this;
}

MyLabel::MyLabel(pf::Rect frame) : pf::Label(frame) {
    setTextColor(pf::Color::black());
    setTextAlignment(pf::TextAlignment::Center);
    setFont(pf::Font::systemFont(13));
    setBackgroundColor(pf::Color::clear());
    setUserInteractionEnabled(true);
}

void MyLabel::touchesEnded(const pf::Touches& touches) {
    // front() on an empty list is undefined, so this check has to come first.
    if (touches.empty()) return;
    const pf::Point p = touches.front().locationInView(this);
    const pf::Rect f = frame();
    // The point is in the label's own coordinates, so it is compared with the size and not the
    // origin: in a label 100 by 30, a finger lifted at x 120 reports nothing. The edges count as
    // inside.
    if (p.x >= 0 && p.x <= f.width() && p.y >= 0 && p.y <= f.height() && delegate_)
        delegate_->myLabel_touchesWtihTag(*this, tag());
}

void LineOfDashesView::drawRect(pf::Rect) {
    pf::GraphicsContext* ctx = pf::GraphicsContext::current();
    if (!ctx) return;
    // Saving and restoring the state keeps the dash, width and colour from affecting later drawing
    // in the same context.
    ctx->saveGState();
    ctx->setLineWidth(0.5);
    ctx->setLineCap(pf::LineCap::Round);
    ctx->setLineJoin(pf::LineJoin::Round);
    // Dashes of 2 points alternate with gaps of 1. Round caps add half the line width, 0.25, at
    // both ends, so a dash looks 2.5 long and a gap 0.5.
    ctx->setLineDash(0, {2, 1});
    ctx->setStrokeColor(pf::Color::gray());
    ctx->beginPath();
    ctx->moveTo(0, 0);
    ctx->lineTo(0, bounds().height() - 1);
    ctx->strokePath();
    ctx->restoreGState();
}
