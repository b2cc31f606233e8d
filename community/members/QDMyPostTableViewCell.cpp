/*
 * Builds and fills the row for one topic, used wherever a list calls dequeue. That method finds or
 * makes a row and passes the model to loadDataToView, which sets the picture and texts and
 * shortens the time through timeText. layoutSubviews then places the title along the top and the
 * remaining texts along the foot, working from the right edge inwards.
 */
#include "community/members/QDMyPostTableViewCell.h"

#include "screens/CommunityImages.h"
#include "foundation/NSString_time.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {
constexpr double kInset = 5, kPicture = 50, kCorner = 8, kGap = 10;
constexpr double kLine = 30, kCircleWidth = 100, kCountWidth = 30, kTimeWidth = 80, kIcon = 20;
const pf::Color kText = theme::kBodyText;

std::shared_ptr<pf::Label> footLabel() {
    auto l = std::make_shared<pf::Label>();
    l->setFont(pf::Font::systemFont(13));
    l->setTextColor(kText);
    return l;
}
}  // namespace

QDMyPostTableViewCell::QDMyPostTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    headImageView_ = std::make_shared<pf::ImageView>(CommunityImages::named("def_02"));
    headImageView_->layer().setCornerRadius(kCorner);
    headImageView_->layer().setMasksToBounds(true);
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setFont(pf::Font::systemFont(15));
    titleLabel_->setTextColor(kText);
    circleLabel_ = footLabel();
    timeLabel_ = footLabel();
    followLabel_ = footLabel();
    timeImageView_ = std::make_shared<pf::ImageView>(CommunityImages::named("community_time"));
    followImageView_ = std::make_shared<pf::ImageView>(CommunityImages::named("community_post_all"));
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{
             headImageView_, titleLabel_, circleLabel_, followLabel_, followImageView_, timeLabel_, timeImageView_})
        contentView()->addSubview(v);
}

void QDMyPostTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    const double w = b.width(), h = b.height();
    headImageView_->setFrame(pf::Rect(kInset, kInset, kPicture, kPicture));
    const double textX = headImageView_->frame().maxX() + kGap;
    // The title has the top line to itself and takes all the width up to 5 from the right edge,
    // for example 320 - 5 - 65 = 250. The lower bound of 0 keeps a very narrow row from getting a
    // negative width.
    titleLabel_->setFrame(pf::Rect(textX, 0, std::max(0.0, w - kInset - textX), kLine));
    circleLabel_->setFrame(pf::Rect(textX, h - kLine, kCircleWidth, kLine));
    // The foot is laid out from right to left, each frame reading the one before, so the order
    // must stay. At a width of 320 the reply count starts at 290, its icon at 265, the time at 265
    // - 5 - 80 = 180 and the clock icon at 155.
    followLabel_->setFrame(pf::Rect(w - kCountWidth, h - kLine, kCountWidth, kLine));
    // The icons are 20 high against a text line of 30, so they sit 5 above the foot to be centred
    // on it: in a 60-point row they cover 35 to 55, the texts 30 to 60.
    followImageView_->setFrame(pf::Rect(followLabel_->frame().x() - kInset - kIcon, h - kInset - kIcon, kIcon, kIcon));
    timeLabel_->setFrame(pf::Rect(followImageView_->frame().x() - kInset - kTimeWidth, h - kLine, kTimeWidth, kLine));
    timeImageView_->setFrame(pf::Rect(timeLabel_->frame().x() - kInset - kIcon, h - kInset - kIcon, kIcon, kIcon));
}

std::string QDMyPostTableViewCell::timeText(const std::string& time) {
    // "2020-01-02 10:30:00.0" is passed on as "2020-01-02 10:30:00". Without a dot, find returns
    // npos and the whole text is passed unchanged.
    return NSString_time::intervalSinceNow(time.substr(0, time.find('.')));
}

void QDMyPostTableViewCell::loadDataToView(const CommunityArticleModel& model) {
    pf::ImageDownloader::setImage(*headImageView_, model.contentImageUrl(), CommunityImages::named("def_02"));
    titleLabel_->setText(model.articleName());
    circleLabel_->setText(model.belongCircle());
    // followLabel_ shows the number of replies.
    followLabel_->setText(model.backNumber());
    timeLabel_->setText(timeText(model.time()));
    setNeedsLayout();
}

std::shared_ptr<QDMyPostTableViewCell> QDMyPostTableViewCell::dequeue(pf::TableView& table,
                                                                    const CommunityArticleModel* model) {
    // A row of another class registered under the same identifier would fail the cast and be
    // replaced by a new one, instead of being used as the wrong type.
    auto cell = std::dynamic_pointer_cast<QDMyPostTableViewCell>(table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) cell = std::make_shared<QDMyPostTableViewCell>(pf::TableViewCellStyle::Default, kReuseIdentifier);
    // With a null model, a reused row keeps the texts and picture of its former topic, so such a
    // caller has to fill the row itself.
    if (model) cell->loadDataToView(*model);
    return cell;
}
