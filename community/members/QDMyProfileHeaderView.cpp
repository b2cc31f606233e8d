/*
 * Builds a profile header from its frame: a round tappable avatar, the nickname caption with its
 * value to the right, and a thin rule below. Everything is placed once in the constructor, each
 * part from the frame of the one before, so the order of the steps matters. The lower edge of the
 * rule is kept as the header's used height.
 */
#include "community/members/QDMyProfileHeaderView.h"

#include "foundation/ui/TypedTextLimits.h"
#include "platform/ui/GestureRecognizer.h"

namespace {
constexpr double kIconLeft = 20, kIconTop = 30, kMyProfileHeaderGap = 20;
constexpr double kFieldInset = 5;
constexpr double kValueWidth = 200, kValueHeight = 30, kRuleGap = 2, kRuleHeight = 0.5;
const pf::Color kYellow = pf::Color::rgb(255, 255, 0);
}  // namespace

void QDMyProfileHeaderView::styleField(pf::TextField& field) {
    field.layer().setBorderWidth(1);
    field.layer().setBorderColor(pf::Color::lightGray());
    field.layer().setCornerRadius(5);
    field.layer().setMasksToBounds(true);
    // An empty view 5 wide serves as the left text margin. The Always mode on the next line keeps
    // it there during editing too, so the text does not jump.
    field.setLeftView(std::make_shared<pf::View>(pf::Rect(0, 0, kFieldInset, 1)));
    field.setLeftViewMode(pf::TextFieldViewMode::Always);
}

QDMyProfileHeaderView::QDMyProfileHeaderView(pf::Rect frame) : pf::View(frame) {
    const double h = frame.height(), w = frame.width();
    // The avatar's side follows the header height: a height of 200 gives 80. The corner radius h /
    // 5 is half of that, 40, which makes the square a circle; the two divisors must change
    // together.
    const double side = h / 2.5;
    iconView_ = std::make_shared<pf::ImageView>(pf::Rect(kIconLeft, kIconTop, side, side));
    iconView_->setBackgroundColor(kYellow);
    iconView_->layer().setCornerRadius(h / 5);
    iconView_->layer().setMasksToBounds(true);
    iconView_->setContentMode(pf::ContentMode::AspectFill);
    // Needed for the tap recogniser added next to receive touches on the image view.
    iconView_->setUserInteractionEnabled(true);
    iconView_->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) {
        // The callback is looked up at the time of the tap, so it may be set after construction,
        // and a tap without one does nothing.
        if (onAvatar) onAvatar();
    }));
    addSubview(iconView_);

    nickNameLabel_ = std::make_shared<pf::Label>(
        pf::Rect(iconView_->frame().maxX() + kMyProfileHeaderGap, iconView_->frame().minY() + side / 2, 0, 0));
    nickNameLabel_->setText("昵称");
    nickNameLabel_->setTextAlignment(pf::TextAlignment::Left);
    // The label is created with an empty size, so it has to be fitted before its lower edge is
    // used to place the value underneath.
    nickNameLabel_->sizeToFit();
    addSubview(nickNameLabel_);

    const pf::Rect value(nickNameLabel_->frame().minX(), nickNameLabel_->frame().maxY(), kValueWidth, kValueHeight);
    nickTFLabel_ = std::make_shared<pf::Label>(value);
    nickTFLabel_->setTextAlignment(pf::TextAlignment::Left);
    addSubview(nickTFLabel_);
    // The field shares the label's frame and starts hidden, so showing one in place of the other
    // leaves the layout as it is.
    nickTF_ = std::make_shared<pf::TextField>(value);
    styleField(*nickTF_);
    nickTF_->setHidden(true);
    nickTF_->setTextLimit(typed_limits::kPersonName);
    addSubview(nickTF_);

    horLineView_ = std::make_shared<pf::View>(pf::Rect(0, nickTFLabel_->frame().maxY() + kRuleGap, w, kRuleHeight));
    horLineView_->setBackgroundColor(pf::Color::black());
    addSubview(horLineView_);
    // Depends on the fitted caption height, not just on the given frame. For a frame 200 high the
    // caption starts at 30 + 40 = 70, so the total is 70 + caption height + 30 + 2 + 0.5.
    totoalHeight_ = horLineView_->frame().maxY();
}
