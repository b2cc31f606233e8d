/*
 * Builds a form row out of a text field by filling its left and right view slots and adding a line
 * layer of its own. The constructor does the whole setup and draws the line once; after that
 * layoutSubviews only lets the base class arrange the field and redraws the line through
 * placeBottomLine.
 */
#include "family/AddMemberTF.h"

#include "platform/gfx/BezierPath.h"

namespace {
constexpr double kLabelWidth = 60;
constexpr double kTextSize = 16;
const pf::Color kLineColor = pf::Color::rgb(238, 239, 243);
// The platform's dark text colour.
const pf::Color kDarkText = pf::Color::black();
}  // namespace

AddMemberTF::AddMemberTF(pf::Rect frame, std::shared_ptr<pf::View> rightView, const std::string& leftLabelText,
                         const std::optional<std::string>& placeHolderText,
                         const std::optional<pf::Font>& leftLabelFont, const std::optional<pf::Font>& placeHolderFont)
    : pf::TextField(frame) {
    // A temporary label supplies the default font when none is given.
    const pf::Font labelFont = leftLabelFont.value_or(pf::Label().font());
    leftLabel_ = getLableInitFrame(pf::Rect(0, 0, kLabelWidth, frame.height()), leftLabelText, labelFont, kDarkText,
                                   pf::Color::clear());
    setLeftView(leftLabel_);
    setLeftViewMode(pf::TextFieldViewMode::Always);
    setFont(pf::Font::systemFont(kTextSize));
    if (placeHolderText) {
        // The placeholder carries its own colour and font, so the font set on the field above does
        // not decide how it looks.
        pf::TextAttributes attributes;
        attributes.foregroundColor = pf::Color::lightGray();
        attributes.font = placeHolderFont.value_or(pf::Font::systemFont(kTextSize));
        setAttributedPlaceholder(pf::AttributedString(*placeHolderText, attributes));
    }
    rightCustomView_ = std::move(rightView);
    if (rightCustomView_) {
        setRightView(rightCustomView_);
        setRightViewMode(pf::TextFieldViewMode::Always);
    }
    bottomLine_ = pf::ShapeLayer::layer();
    // Only the stroke is wanted, so the fill is switched off.
    bottomLine_->setFillColor(std::nullopt);
    bottomLine_->setStrokeColor(kLineColor);
    bottomLine_->setLineWidth(1);
    bottomLine_->setLineCap(pf::LineCap::Round);
    layer().addSublayer(bottomLine_);
    // Has to follow the creation of bottomLine_, which placeBottomLine uses without a check.
    placeBottomLine();
}

std::shared_ptr<pf::Label> AddMemberTF::getLableInitFrame(pf::Rect frame, const std::string& lableText,
                                                         const pf::Font& lableFont, pf::Color lableColor,
                                                         pf::Color lableBackColor) {
    auto label = std::make_shared<pf::Label>(frame);
    label->setText(lableText);
    label->setFont(lableFont);
    label->setTextColor(lableColor);
    label->setBackgroundColor(lableBackColor);
    label->setTextAlignment(pf::TextAlignment::Left);
    return label;
}

void AddMemberTF::layoutSubviews() {
    pf::TextField::layoutSubviews();
    // The path holds fixed coordinates, so without this the line would keep its old width and
    // height after a resize.
    placeBottomLine();
}

void AddMemberTF::placeBottomLine() {
    const pf::Rect b = bounds();
    auto path = pf::BezierPath::bezierPath();
    // A stroke lies centred on its path. In a row 44 high the path runs at 43 and a width of 1
    // covers 42.5 to 43.5, which is still inside the row.
    path->moveToPoint(pf::Point{0, b.height() - 1});
    path->addLineToPoint(pf::Point{b.width(), b.height() - 1});
    // The layer starts at the row's origin, so the path can use the row's own coordinates.
    bottomLine_->setFrame(pf::Rect(0, 0, b.width(), b.height()));
    bottomLine_->setPath(path);
}
