/*
 * Builds a table row once from fixed subviews, then sizes and fills it in two independent passes.
 * The constructor creates the picture, dividers and labels and sets the three captions, which no
 * later call changes. The layout pass computes frames from the content view's current bounds, and
 * the load call only replaces the three values. Dividers and labels are children of the picture,
 * so their frames are in its coordinates.
 */
#include "consultation/ExpertNameTableViewCell.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "screens/Theme.h"

namespace {
// The gap is taken off the row height, so a strip of the screen background shows below the
// picture.
constexpr double kNameCardGap = 8, kDividerWidth = 0.7, kDividerHeight = 70, kDividerFoot = 20;

std::shared_ptr<pf::Label> whiteLabel(double size) {
    auto l = std::make_shared<pf::Label>();
    l->setTextColor(pf::Color::whiteColor());
    l->setFont(pf::Font::systemFont(size));
    l->setTextAlignment(pf::TextAlignment::Center);
    return l;
}

}  // namespace

ExpertNameTableViewCell::ExpertNameTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(theme::kScreenBackground);
    backgroundImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("doctor_background_image"));
    backgroundImageView_->setBackgroundColor(pf::Color::whiteColor());
    backgroundImageView_->setContentMode(pf::ContentMode::AspectFill);
    // AspectFill can scale the picture beyond its frame, and clipping keeps the overflow out of
    // the gap.
    backgroundImageView_->setClipsToBounds(true);
    contentView()->addSubview(backgroundImageView_);
    for (auto* d : {&divider1_, &divider2_}) {
        *d = std::make_shared<pf::View>();
        (*d)->setBackgroundColor(pf::Color::whiteColor().withAlpha(0.5));
        backgroundImageView_->addSubview(*d);
    }
    tuwenLabel_ = whiteLabel(15), dianhuaLabel_ = whiteLabel(15), pointLabel_ = whiteLabel(15);
    tuwenCountLabel_ = whiteLabel(12), dianhuaCountLabel_ = whiteLabel(12), pointCountLabel_ = whiteLabel(12);
    tuwenCountLabel_->setText("图文咨询");
    dianhuaCountLabel_->setText("电话咨询");
    pointCountLabel_->setText("用户评分");
    for (auto* l : {&tuwenLabel_, &dianhuaLabel_, &pointLabel_, &tuwenCountLabel_, &dianhuaCountLabel_, &pointCountLabel_})
        backgroundImageView_->addSubview(*l);
}

void ExpertNameTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    const double W = b.width(), card = b.height() - kNameCardGap;
    backgroundImageView_->setFrame(pf::Rect(0, 0, W, card));
    // The band is measured from the card's foot: a 300 point row gives card 292 and top 292 - 20 -
    // 70 = 202.
    const double top = card - kDividerFoot - kDividerHeight, third = W / 3;
    divider1_->setFrame(pf::Rect(third, top, kDividerWidth, kDividerHeight));
    divider2_->setFrame(pf::Rect(W - third - kDividerWidth, top, kDividerWidth, kDividerHeight));
    // Left and right edges of each column, 5 points clear of the dividers. At width 320 they are
    // about 0 to 101.7, 112.4 to 207.6 and 218.3 to 320.
    const double columns[3][2] = {{0, third - 5},
                                  {third + kDividerWidth + 5, W - third - kDividerWidth - 5},
                                  {W - third + 5, W}};
    const std::shared_ptr<pf::Label>* values[3] = {&tuwenLabel_, &dianhuaLabel_, &pointLabel_};
    const std::shared_ptr<pf::Label>* captions[3] = {&tuwenCountLabel_, &dianhuaCountLabel_, &pointCountLabel_};
    // With top 202 the value spans 217 to 237 and the caption 237 to 257, so they meet without
    // overlapping.
    for (int i = 0; i < 3; ++i) {
        const double x = columns[i][0], w = columns[i][1] - columns[i][0];
        (*values[i])->setFrame(pf::Rect(x, top + 15, w, 20));
        (*captions[i])->setFrame(pf::Rect(x, top + kDividerHeight - 15 - 20, w, 20));
    }
}

void ExpertNameTableViewCell::loadDataWithModel(const QRBDoctorQuestionModel& model) {
    tuwenLabel_->setText(QRBDoctorQuestionModel::shownText(model.dTuwenCountStr()));
    dianhuaLabel_->setText(QRBDoctorQuestionModel::shownText(model.dReferCountStr()));
    pointLabel_->setText(QRBDoctorQuestionModel::shownText(model.dEvaluatePointStr()));
}
