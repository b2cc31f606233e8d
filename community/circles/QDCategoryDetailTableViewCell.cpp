#include "community/circles/QDCategoryDetailTableViewCell.h"

#include <algorithm>

#include "community/circles/CommunityImages.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kSide = 5, kPicture = 40, kTextGap = 10, kTextRight = 80;
constexpr double kButtonWidth = 60, kButtonHeight = 30, kButtonRight = 10;
const pf::Color kBlue = pf::Color::rgb(38, 173, 223);
}  // namespace

QDCategoryDetailTableViewCell::QDCategoryDetailTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    imgView_ = std::make_shared<pf::ImageView>();
    imgView_->setContentMode(pf::ContentMode::AspectFill);
    imgView_->layer().setMasksToBounds(true);
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setFont(pf::Font::systemFont(15));
    titleLabel_->setTextColor(pf::Color::darkGray());
    titleLabel_->setNumberOfLines(0);
    detailLabel_ = std::make_shared<pf::Label>();
    detailLabel_->setFont(pf::Font::systemFont(13));
    detailLabel_->setTextColor(pf::Color::darkGray());
    addButton_ = std::make_shared<pf::Button>();
    addButton_->setBackgroundColor(kBlue);
    addButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    addButton_->titleLabel()->setFont(pf::Font::systemFont(14));
    addButton_->layer().setCornerRadius(8);
    addButton_->addTarget(this, [this](pf::Control&) {
        if (addDelegate_ && model_) addDelegate_->AddCircle(model_);
    }, pf::ControlEvents::TouchUpInside);
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{imgView_, titleLabel_, detailLabel_, addButton_})
        contentView()->addSubview(v);
}

void QDCategoryDetailTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double w = contentView()->bounds().width(), h = contentView()->bounds().height();
    imgView_->setFrame(pf::Rect(kSide, (h - kPicture) / 2, kPicture, kPicture));
    const double textX = imgView_->frame().maxX() + kTextGap, textWidth = std::max(0.0, w - kTextRight - textX);
    titleLabel_->setFrame(pf::Rect(textX, 0, textWidth, h / 2));
    detailLabel_->setFrame(pf::Rect(textX, h / 2, textWidth, h / 2));
    addButton_->setFrame(pf::Rect(w - kButtonRight - kButtonWidth, (h - kButtonHeight) / 2, kButtonWidth, kButtonHeight));
}

void QDCategoryDetailTableViewCell::loadDataToView(std::shared_ptr<CommunityCirclModel> circle) {
    model_ = std::move(circle);
    if (!model_) return;
    pf::ImageDownloader::setImage(*imgView_, model_->imageURL(), CommunityImages::named("def_02"));
    titleLabel_->setText(model_->circleName());
    detailLabel_->setText(model_->circleTitle());
    addButton_->setTitle(model_->joined() ? "退出" : "加入", pf::ControlState::Normal);
}
