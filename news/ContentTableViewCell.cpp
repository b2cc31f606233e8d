/*
 * Builds the row's views once, places them from the content view's size and fills them from one
 * held record. A record arrives either from the list through loadViewWithDictionary or from the
 * article page through the delegate call. Both paths store it in dataSource_ before calling fill,
 * which reads nothing else for its texts. A tap hands that same record to the article page.
 */
#include "news/ContentTableViewCell.h"

#include "news/NewsRows.h"
#include "platform/core/WeakHandles.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"

namespace {
// Text starts at 5 + 80 + 10 = 95, ten points right of the thumbnail's edge.
constexpr double kThumbWidth = 80, kThumbHeight = 60, kMargin = 5, kTextLeft = kMargin + kThumbWidth + 10;
constexpr double kIcon = 10, kCountWidth = 30, kLineHeight = 20;
}  // namespace

ContentTableViewCell::ContentTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    imgView_ = std::make_shared<pf::ImageView>();
    imgView_->setContentMode(pf::ContentMode::AspectFill);
    imgView_->setClipsToBounds(true);
    titleLabel_ = news_rows::label(15, news_rows::kDarkGrey);
    // Zero lifts the line limit, so a long title wraps inside its 55-point box.
    titleLabel_->setNumberOfLines(0);
    timeLabel_ = news_rows::label(11, news_rows::kLightGrey);
    collectImageView_ = std::make_shared<pf::ImageView>(news_rows::named("news_collect"));
    collectLabel_ = news_rows::label(11, news_rows::kLightGrey);
    shareImageView_ = std::make_shared<pf::ImageView>(news_rows::named("news_share"));
    shareLabel_ = news_rows::label(11, news_rows::kLightGrey);
    for (const std::shared_ptr<pf::View>& v :
         {std::shared_ptr<pf::View>(imgView_), std::shared_ptr<pf::View>(titleLabel_),
          std::shared_ptr<pf::View>(timeLabel_), std::shared_ptr<pf::View>(collectImageView_),
          std::shared_ptr<pf::View>(collectLabel_), std::shared_ptr<pf::View>(shareImageView_),
          std::shared_ptr<pf::View>(shareLabel_)})
        contentView()->addSubview(v);
    contentView()->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { click(); }));
}

void ContentTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    const double w = b.width(), h = b.height();
    imgView_->setFrame(pf::Rect(kMargin, kMargin, kThumbWidth, kThumbHeight));
    titleLabel_->setFrame(pf::Rect(kTextLeft, 0, w - 100, 55));
    timeLabel_->setFrame(pf::Rect(kTextLeft, h - kLineHeight, 70, kLineHeight));
    collectImageView_->setFrame(pf::Rect(w - 90, h - kMargin - kIcon, kIcon, kIcon));
    collectLabel_->setFrame(pf::Rect(w - 90 + kIcon + kMargin, h - kLineHeight, kCountWidth, kLineHeight));
    // The share icon is placed from the favourite count's right edge, so moving the first pair
    // moves the second too. At width 320 the favourite icon is at 230, its count runs from 245 to
    // 275 and the share icon starts at 280.
    const double shareLeft = collectLabel_->frame().maxX() + kMargin;
    shareImageView_->setFrame(pf::Rect(shareLeft, h - kMargin - kIcon, kIcon, kIcon));
    shareLabel_->setFrame(pf::Rect(shareLeft + kIcon + kMargin, h - kLineHeight, kCountWidth, kLineHeight));
}

// A row whose title is still empty is filled even when the records compare equal, so a new row
// holding a default record is not taken for one already drawn.
void ContentTableViewCell::loadViewWithDictionary(const NewsRecord& record) {
    // The same record again (the list reloaded for a later page): the row shows it already.
    if (!titleLabel_->text().empty() && record == dataSource_) return;
    dataSource_ = record;
    fill();
}

void ContentTableViewCell::fill() {
    const NewsRecord& shown = dataSource_;
    news_rows::showPicture(*imgView_, shown.Images.Small.value_or(""), shownPicture_);
    titleLabel_->setText(shown.Title.value_or(""));
    timeLabel_->setText(shown.shownDate());
    collectLabel_->setText(shown.favouriteCount());
    shareLabel_->setText(shown.shareCount());
}

void ContentTableViewCell::click() {
    news_rows::openArticle(*this, dataSource_, pf::weakAs<collectionNewsDelegate>(this));
}

void ContentTableViewCell::collectionNewsChangeTheNewsInfomation(const NewsRecord& news) {
    // Unlike a load from the list, this refills without comparing records. The row is up to date
    // before the optional handler runs.
    dataSource_ = news;
    fill();
    if (onRecordChanged) onRecordChanged(news);
}
