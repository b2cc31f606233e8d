#include "screens/YHNLrelateNewsTableViewCell.h"

#include "records/NewsRecord.h"
#include "screens/NewsRowLooks.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "screens/Theme.h"

namespace {
const pf::Color kOddRow = theme::kScreenBackground;
}  // namespace

YHNLrelateNewsTableViewCell::YHNLrelateNewsTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    const double w = pf::Screen::main().size().width;
    headImageView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 5, 100, 70));
    headImageView_->setContentMode(pf::ContentMode::AspectFill);
    headImageView_->setClipsToBounds(true);
    titleLabel_ = news_rows::label(15, news_rows::kGrey, true);
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setFrame(pf::Rect(120, 10, w - 140, 50));
    timeLabel_ = news_rows::label(12, news_rows::kGrey);
    timeLabel_->setFrame(pf::Rect(120, 55, 100, 20));
    collectImageView_ = std::make_shared<pf::ImageView>(news_rows::named("news_collect"));
    collectImageView_->setFrame(pf::Rect(w - 100, 60, 10, 10));
    collectLabel_ = news_rows::label(12, news_rows::kGrey);
    collectLabel_->setFrame(pf::Rect(w - 85, 55, 35, 20));
    shareImageView_ = std::make_shared<pf::ImageView>(news_rows::named("news_share"));
    shareImageView_->setFrame(pf::Rect(w - 50, 60, 10, 10));
    shareLabel_ = news_rows::label(12, news_rows::kGrey);
    shareLabel_->setFrame(pf::Rect(w - 35, 55, 35, 20));
    for (const std::shared_ptr<pf::View>& v :
         {std::shared_ptr<pf::View>(headImageView_), std::shared_ptr<pf::View>(titleLabel_),
          std::shared_ptr<pf::View>(timeLabel_), std::shared_ptr<pf::View>(collectImageView_),
          std::shared_ptr<pf::View>(collectLabel_), std::shared_ptr<pf::View>(shareImageView_),
          std::shared_ptr<pf::View>(shareLabel_)})
        contentView()->addSubview(v);
}

void YHNLrelateNewsTableViewCell::loadDataFromNet(const NewsRecord& shown, const pf::IndexPath& indexPath) {
    setBackgroundColor(indexPath.row % 2 == 1 ? kOddRow : pf::Color::whiteColor());
    news_rows::showPicture(*headImageView_, shown.Images.Small.value_or(""), shownPicture_);
    titleLabel_->setText(shown.Title.value_or(""));
    timeLabel_->setText(shown.shownDate());
    collectLabel_->setText(shown.favouriteCount());
    shareLabel_->setText(shown.shareCount());
}
