/*
 * Builds one row of the header form and places its parts. createViewWithTitle has to run before
 * the first layout, because layoutSubviews uses every part except the mark without a null check.
 * The order of adding matters too: the text field comes after the value label and so lies over it,
 * which means the label can be read just while the field is empty. The open button is a child of
 * the field and is placed in the field's coordinates.
 */
#include "reports/entry/ExpandAddInfoView.h"

#include "foundation/ui/TypedTextLimits.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "screens/Theme.h"

namespace {
constexpr double kMark = 10, kMarkLeft = 10, kGap = 10, kButton = 40, kArrowWidth = 5, kArrowHeight = 9, kArrowRight = 10;
}

void ExpandAddInfoView::createViewWithTitle(const std::string& title, const std::optional<std::string>& imageName,
                                            const std::string& placeHolder) {
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setText(title);
    titleLabel_->setTextAlignment(pf::TextAlignment::Center);
    titleLabel_->setFont(pf::Font::systemFont(15));
    titleLabel_->setTextColor(theme::kBrand);
    titleLabel_->setBackgroundColor(pf::Color::whiteColor());
    addSubview(titleLabel_);
    if (imageName) {
        mark_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed(*imageName));
        addSubview(mark_);
    }
    contentLabel_ = std::make_shared<pf::Label>();
    contentLabel_->setText(placeHolder);
    contentLabel_->setTextAlignment(pf::TextAlignment::Center);
    contentLabel_->setFont(pf::Font::boldSystemFont(14));
    contentLabel_->setTextColor(pf::Color::lightGray());
    // A long institution takes a second line, in a slightly smaller type where two lines need
    // it, rather than running under the arrow.
    contentLabel_->setNumberOfLines(2);
    contentLabel_->setAdjustsFontSizeToFitWidth(true);
    contentLabel_->setMinimumScaleFactor(0.75);
    addSubview(contentLabel_);
    addInfoTextField_ = std::make_shared<pf::TextField>();
    addInfoTextField_->setTextAlignment(pf::TextAlignment::Center);
    addInfoTextField_->setTextLimit(typed_limits::kInstitution);
    addInfoTextField_->setReturnKeyType(pf::ReturnKeyType::Done);
    addInfoTextField_->setFont(pf::Font::boldSystemFont(14));
    addInfoTextField_->setTextColor(theme::kDarkText);
    addSubview(addInfoTextField_);
    openButton_ = std::make_shared<pf::Button>();
    auto arrow = std::make_shared<pf::ImageView>(pf::Image::imageNamed("black_arrow_Close.png"));
    // Within the 40-point button the arrow starts at x = 40 - 5 - 10 = 25 and y = (40 - 9) / 2 =
    // 15.5, which leaves 10 points to its right.
    arrow->setFrame(pf::Rect(kButton - kArrowWidth - kArrowRight, (kButton - kArrowHeight) / 2, kArrowWidth, kArrowHeight));
    // The arrow takes no touches itself, so a tap on it still reaches the button beneath.
    arrow->setUserInteractionEnabled(false);
    openButton_->addSubview(arrow);
    addInfoTextField_->addSubview(openButton_);
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(pf::Color::rgb(101, 101, 101));
    addSubview(line_);
}

void ExpandAddInfoView::layoutSubviews() {
    View::layoutSubviews();
    const double W = bounds().width(), H = bounds().height();
    titleLabel_->setFrame(pf::Rect(0, 0, kTitleWidth, H));
    if (mark_) mark_->setFrame(pf::Rect(kMarkLeft, (H - kMark) / 2, kMark, kMark));
    // In a row 320 wide the value area starts at 110 and is 320 - 100 - 20 = 200 wide, ending at
    // 310. The max keeps the width from going negative in rows narrower than 120, such as before a
    // real size is set.
    const pf::Rect value(kTitleWidth + kGap, 0, std::max(0.0, W - kTitleWidth - 2 * kGap), H);
    // The value stays centred on the row and clear of the arrow at its right end.
    const double arrowRoom = kArrowRight + kArrowWidth;
    // The same 15 points are taken off both sides to keep the text centred. In the 320 example the
    // label runs from 125 to 295, exactly where the arrow begins.
    contentLabel_->setFrame(pf::Rect(value.minX() + arrowRoom, 0, std::max(0.0, value.width() - 2 * arrowRoom), H));
    addInfoTextField_->setFrame(value);
    // x is relative to the field and not to the row: 200 - 40 = 160 in the example, so the button
    // ends flush with the field.
    openButton_->setFrame(pf::Rect(value.width() - kButton, (H - kButton) / 2, kButton, kButton));
    line_->setFrame(pf::Rect(value.minX(), value.maxY() - 0.5, value.width(), 0.5));
}
