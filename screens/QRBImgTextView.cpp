/*
 * Draws one line made of an optional icon and a two-part label, creating both views on demand. The
 * public fill methods pass their colour and size to fill, which asks for the icon before the label
 * because the label notes at its creation whether an icon exists. layoutSubviews then uses that
 * note for the label's left edge.
 */
#include "screens/QRBImgTextView.h"

#include "screens/RowPictures.h"
#include "foundation/ui/UILabel_Attribute.h"
#include "platform/gfx/Image.h"
#include "screens/Theme.h"

namespace {
constexpr double kLabelHeight = 22;
constexpr double kIconGap = 3;
}  // namespace

const std::shared_ptr<pf::ImageView>& QRBImgTextView::icoImgView() {
    if (!icoImgView_) {
        icoImgView_ = std::make_shared<pf::ImageView>();
        addSubview(icoImgView_);
        setNeedsLayout();
    }
    return icoImgView_;
}

const std::shared_ptr<pf::Label>& QRBImgTextView::textLbl() {
    if (!textLbl_) {
        textLbl_ = std::make_shared<pf::Label>();
        textLbl_->setTextColor(theme::hex(0x666666));
        textLbl_->setFont(pf::Font::systemFont(17));
        // The shrink setting is read once, here, so setShrinksTextToFit has to be called before
        // the first fill or the first use of textLbl.
        textLbl_->setAdjustsFontSizeToFitWidth(shrinksTextToFit_);
        textLbl_->setMinimumScaleFactor(0.6);
        labelAfterIcon_ = icoImgView_ != nullptr;
        addSubview(textLbl_);
        setNeedsLayout();
    }
    return textLbl_;
}

void QRBImgTextView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    if (icoImgView_) icoImgView_->setFrame(pf::Rect(0, 0, b.height(), b.height()));
    if (textLbl_) {
        // In a view 150 by 25 with an icon, the label starts at 25 + 3 = 28, is 150 - 3 - 28 = 119
        // wide and lies 3 down.
        const double left = labelAfterIcon_ ? b.height() + kIconGap : 0;
        textLbl_->setFrame(pf::Rect(left, b.height() - kLabelHeight, std::max(0.0, b.width() - kIconGap - left), kLabelHeight));
    }
}

void QRBImgTextView::fill(const std::string& icon, const std::string& maxText, const std::string& minText,
                          pf::Color minColor, double minSize) {
    // An empty name creates no icon view, which lets the label start at the left edge.
    if (!icon.empty()) icoImgView();
    textLbl()->setBackgroundColor(pf::Color::clear());
    if (icoImgView_) icoImgView_->setImage(row_pictures::named(icon));
    UILabel_Attribute::setAttribute(*textLbl_, maxText + " " + minText, minText, minColor, pf::Font::systemFont(minSize));
}

void QRBImgTextView::icoImg(const std::string& icon, const std::string& maxText, const std::string& minText) {
    fill(icon, maxText, minText, theme::hex(0x9D9D9D), 14);
}

void QRBImgTextView::NEWicoImg(const std::string& icon, const std::string& maxText, const std::string& minText) {
    fill(icon, maxText, minText, theme::hex(0x909090), 13);
}

void QRBImgTextView::TeleIcoImg(const std::string& icon, const std::string& maxText, const std::string& minText) {
    fill(icon, maxText, minText, theme::hex(0xCDCDCD), 13);
}
