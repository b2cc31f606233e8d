/*
 * Shows a title row with an icon and, under it, two texts side by side on a white card. The
 * constructor builds the subviews and fixes the title, fonts and colours; the layout pass places
 * them from the current bounds; the load call replaces only the two lower texts, so it can run
 * before or after layout.
 */
#include "consultation/ExpertRecommendTableViewCell.h"

#include <algorithm>

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Window.h"
#include "screens/Theme.h"

namespace {
constexpr double kExpertRecommendCellGap = 8, kIconSide = 16, kNarrowScreen = 320;
const pf::Color kGrey = theme::kBodyText;
}  // namespace

ExpertRecommendTableViewCell::ExpertRecommendTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(theme::kScreenBackground);
    card_ = std::make_shared<pf::View>();
    card_->setBackgroundColor(pf::Color::whiteColor());
    contentView()->addSubview(card_);
    leftImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("doctor_zhiyedian"));
    card_->addSubview(leftImageView_);
    topLabel_ = std::make_shared<pf::Label>();
    topLabel_->setText("执业点");
    topLabel_->setFont(pf::Font::systemFont(15));
    topLabel_->setTextColor(pf::Color::rgb(38, 38, 38));
    card_->addSubview(topLabel_);
    hospitalLabel_ = std::make_shared<pf::Label>();
    // Zero lifts the line limit, so a long text wraps within the label's height.
    hospitalLabel_->setNumberOfLines(0);
    hospitalLabel_->setTextColor(kGrey);
    // The size is chosen once, when the cell is built: a screen 320 wide gets 12, one 375 wide
    // gets 14.
    hospitalLabel_->setFont(pf::Font::systemFont(pf::Window::screenBounds().width() <= kNarrowScreen ? 12 : 14));
    card_->addSubview(hospitalLabel_);
    positionLabel_ = std::make_shared<pf::Label>();
    positionLabel_->setNumberOfLines(0);
    positionLabel_->setTextAlignment(pf::TextAlignment::Right);
    positionLabel_->setTextColor(kGrey);
    positionLabel_->setFont(pf::Font::systemFont(14));
    card_->addSubview(positionLabel_);
}

void ExpertRecommendTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    const double W = b.width(), card = b.height() - kExpertRecommendCellGap;
    card_->setFrame(pf::Rect(0, 0, W, card));
    leftImageView_->setFrame(pf::Rect(13.5, 13.5, kIconSide, kIconSide));
    // 13.5 + 16 + 5 puts the title at 34.5, just right of the icon.
    const double titleX = 13.5 + kIconSide + 5;
    topLabel_->setFrame(pf::Rect(titleX, 6, W - 20 - titleX, 30));
    // The texts start at 36, where the title ends. A row of 40 leaves a card of 32, and the clamp
    // turns 32 - 36 into 0 instead of a negative height.
    const double top = 6 + 30, h = std::max(0.0, card - top);
    hospitalLabel_->setFrame(pf::Rect(20, top, W - 100 - 20, h));
    positionLabel_->setFrame(pf::Rect(W - 100, top, 90, h));
}

void ExpertRecommendTableViewCell::loadDataToViewWithModel(const QRBDoctorQuestionModel& model) {
    hospitalLabel_->setText(QRBDoctorQuestionModel::shownText(model.dAddressStr()));
    positionLabel_->setText(QRBDoctorQuestionModel::shownText(model.dDoctorType()));
}
