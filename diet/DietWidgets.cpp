/*
 * Assembles three small diet views from images, labels and thin lines, tied together by
 * constraints instead of computed frames. Each subview is added to its parent before its
 * constraints are made, because a plain number there is measured against the parent. The two
 * keyword views are complete once constructed, while the detail view stays empty until
 * createViewWithString() fills it.
 */
#include "diet/DietWidgets.h"

#include "foundation/ui/SmallWidgets.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Constraints.h"

namespace {
constexpr double kDividerWidth = 0.5, kDividerTop = 5, kDividerBottom = 3;
constexpr double kDietWidgetsIconLeft = 20, kDietWidgetsIconTop = 8, kTitleGap = 10, kTitleWidth = 100, kTextSide = 20, kDietWidgetsHairline = 0.5;

}  // namespace

// Comes without a frame or constraints, so it shows nothing until the caller gives it both a place
// and a thickness.
std::shared_ptr<pf::View> diet::hairline() {
    auto line = std::make_shared<pf::View>();
    line->setBackgroundColor(pf::Color::lightGray());
    return line;
}

EfficacyButton::EfficacyButton() : pf::Button(pf::ButtonType::Custom) {
    backGroundImageView_ = std::make_shared<pf::ImageView>();
    // Added before the marker, so the marker is drawn over the background picture.
    addSubview(backGroundImageView_);
    backGroundImageView_->makeConstraints([&](pf::ConstraintMaker& make) { make.edges.equalTo(0); });
    identfierImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("gx"));
    // The hidden flag doubles as the button's state: EfficacyView::buttonClick() reads it to tell
    // a ticked keyword from an unticked one.
    identfierImageView_->setHidden(true);
    addSubview(identfierImageView_);
    // Made without a frame, so the marker's edges sit on the button's own.
    identfierImageView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.right.equalTo(0);
        make.bottom.equalTo(0);
        make.width.height.equalTo(kMarkerSize);
    });
}

GjzView::GjzView(bool withLineView) {
    label_ = std::make_shared<pf::Label>();
    label_->setFont(pf::Font::systemFont(12));
    label_->setTextAlignment(pf::TextAlignment::Center);
    label_->setTextColor(pf::Color::darkGray());
    addSubview(label_);
    label_->makeConstraints([&](pf::ConstraintMaker& make) { make.edges.equalTo(0); });
    // Without a divider lineView_ stays null, so users of lineView() must check it.
    if (!withLineView) return;
    lineView_ = std::make_shared<LineOfDashesView>();
    lineView_->setBackgroundColor(pf::Color::whiteColor());
    addSubview(lineView_);
    lineView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.right.equalTo(0);
        make.top.equalTo(kDividerTop);
        // Bottom offsets count downwards, so a negative one moves inward: in a cell 40 high the
        // divider runs from 5 to 37.
        make.bottom.equalTo(-kDividerBottom);
        make.width.equalTo(kDividerWidth);
    });
}

void GjzView::setText(std::string text) {
    text_ = std::move(text);
    label_->setText(text_);
}

// Call it once for each view: it adds a fresh set of subviews and removes none, so a second call
// would lay another set over the first. Until it has run, the accessors return null.
void SuitableDetailView::createViewWithString(const std::string& text, const pf::Color& color,
                                              const std::string& imageName, const std::string& title) {
    imgView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed(imageName));
    addSubview(imgView_);
    imgView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(kDietWidgetsIconLeft);
        make.top.equalTo(kDietWidgetsIconTop);
        make.width.height.equalTo(kIconSize);
    });
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setText(title);
    titleLabel_->setFont(pf::Font::boldSystemFont(15));
    titleLabel_->setTextColor(color);
    addSubview(titleLabel_);
    titleLabel_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(0);
        // The icon spans 20 to 44 from the left, so the title starts at 54. Vertically the icon
        // spans 8 to 32, which centres it in the 40-high title row.
        make.left.equalTo(pf::ViewAttribute::right(imgView_)).offset(kTitleGap);
        make.width.equalTo(kTitleWidth);
        make.height.equalTo(kTitleHeight);
    });
    topLine_ = diet::hairline();
    addSubview(topLine_);
    topLine_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.right.equalTo(0);
        make.bottom.equalTo(pf::ViewAttribute::bottom(titleLabel_));
        make.height.equalTo(kDietWidgetsHairline);
    });
    contentLabel_ = std::make_shared<pf::Label>();
    contentLabel_->setText(text);
    contentLabel_->setFont(pf::Font::systemFont(12));
    contentLabel_->setTextColor(pf::Color::gray());
    // Zero means no limit on lines. The side insets fix the wrapping width, and the chain from
    // title bottom to text to the view's bottom makes the view 40 plus the wrapped text's height.
    contentLabel_->setNumberOfLines(0);
    addSubview(contentLabel_);
    contentLabel_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(pf::ViewAttribute::bottom(titleLabel_));
        make.left.equalTo(kTextSide);
        make.right.equalTo(-kTextSide);
        make.bottom.equalTo(0);
    });
    bottomLine_ = diet::hairline();
    addSubview(bottomLine_);
    bottomLine_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.right.equalTo(0);
        // The text ends at the view's bottom, so this line closes the view too.
        make.bottom.equalTo(pf::ViewAttribute::bottom(contentLabel_));
        make.height.equalTo(kDietWidgetsHairline);
    });
}
