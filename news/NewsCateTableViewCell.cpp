/*
 * Draws one category as a row: the constructor builds the views, loadDataToViewWithDictionary
 * fills them and layoutSubviews places them. Loading does not store the category, so the list must
 * also call setDataSource for dataSource() to match what is drawn. The button has no action of its
 * own here; the list attaches one.
 */
#include "news/NewsCateTableViewCell.h"

#include "news/NewsRows.h"
#include "platform/ui/components/ImageDownloader.h"

NewsCateTableViewCell::NewsCateTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(pf::Color::whiteColor());
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    contentImageView_ = std::make_shared<pf::ImageView>();
    // Half of the 40-point side set in layoutSubviews, which makes the icon a circle. Changing one
    // means changing the other, and without clipping the picture would keep its square corners.
    contentImageView_->layer().setCornerRadius(20);
    contentImageView_->setClipsToBounds(true);
    titleLabel_ = news_rows::label(15, news_rows::kDarkGrey);
    subscribeButton_ = std::make_shared<pf::Button>();
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(pf::Color::rgb(221, 221, 221));
    for (const std::shared_ptr<pf::View>& v : {std::shared_ptr<pf::View>(contentImageView_),
                                               std::shared_ptr<pf::View>(titleLabel_),
                                               std::shared_ptr<pf::View>(subscribeButton_), line_})
        contentView()->addSubview(v);
}

void NewsCateTableViewCell::loadDataToViewWithDictionary(const news_calls::NewsCategory& category) {
    pf::ImageDownloader::setImage(*contentImageView_, category.Icon.value_or(""), news_rows::named("def_02"));
    titleLabel_->setText(category.name() + "资讯");
    showSubscribed(category.Enjoy && category.Enjoy->integer() != 0);
}

void NewsCateTableViewCell::showSubscribed(bool subscribed) {
    subscribeButton_->setImage(news_rows::named(subscribed ? "unsubscribe" : "subscribe"), pf::ControlState::Normal);
}

void NewsCateTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    contentImageView_->setFrame(pf::Rect(20, 10, 40, 40));
    titleLabel_->setFrame(pf::Rect(contentImageView_->frame().maxX() + 10, 0, 150, b.height()));
    // With kHeight at 60, a top of 17 centres the 26-point button: (60 - 26) / 2 = 17.
    subscribeButton_->setFrame(pf::Rect(b.width() - 20 - 50, 17, 50, 26));
    line_->setFrame(pf::Rect(0, b.height() - 0.5, b.width(), 0.5));
}
