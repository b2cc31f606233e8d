/*
 * Shows one reply floor as a table row: author, floor number, age, text, optional picture and
 * optional quoted floor. loadDataWithModel fills the views and stores three heights;
 * layoutSubviews later places the views from those heights and the row's bounds. The picture's
 * height is what remains of the row height handed in, so that height has to follow the
 * CommunityFloor sum. Taps on the avatar and the reply button go to the delegate with the record
 * loaded last.
 */
#include "community/circles/CommunityPostTableViewCell.h"

#include "screens/CommunityImages.h"
#include "community/circles/ExpressChanged.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kSide = 5;
constexpr double kAvatar = 40;
constexpr double kNameGap = 10;
constexpr double kNameTop = 3;
constexpr double kLineHeight = 20;
// The name stops 105 before the right edge; the floor label begins 15 + 80 = 95 before it, so 10
// stay free between them.
constexpr double kNameShort = 105;
constexpr double kFloorRight = 15, kFloorWidth = 80, kFloorHeight = 30;
constexpr double kButtonWidth = 50, kButtonHeight = 30;
// Height given to a picture or quoted box that has nothing to show.
constexpr double kUnfilled = 0.5;
constexpr double kQuotedCorner = 8;
const pf::Color kGrey = pf::Color::rgb(101, 101, 101);
const pf::Color kLight = pf::Color::rgb(179, 179, 179);
const pf::Color kQuoted = pf::Color::rgb(220, 220, 220);

std::shared_ptr<pf::Label> rowLabel(double size, pf::Color colour) {
    auto label = std::make_shared<pf::Label>();
    label->setFont(pf::Font::systemFont(size));
    label->setTextColor(colour);
    return label;
}

// Floors 1 and 2 get their forum nicknames; others put the record's own text in the pattern, so
// "3" gives "第3楼".
std::string floorText(const std::string& squence) {
    const long long n = pf::Value(squence).intValue();
    if (n == 1) return "沙发";
    if (n == 2) return "板凳";
    return "第" + squence + "楼";
}
}  // namespace

// The unnamed width is ignored. contentHeight serves layouts that run before the first load, which
// replaces it.
CommunityPostTableViewCell::CommunityPostTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier,
                                                       double, double contentHeight)
    : pf::TableViewCell(style, std::move(reuseIdentifier)), contentHeight_(contentHeight) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    avatarPlaceholder_ = CommunityImages::named("memListDefault");
    picturePlaceholder_ = CommunityImages::named("def_02");

    headImageView_ = std::make_shared<pf::ImageView>(avatarPlaceholder_);
    // Half the avatar's side makes the square a circle, once clipped.
    headImageView_->layer().setCornerRadius(kAvatar / 2);
    headImageView_->setClipsToBounds(true);
    headImageView_->setUserInteractionEnabled(true);
    headImageView_->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
        [this](pf::GestureRecognizer&) { goToPersonalCenter(); }));
    nameLabel_ = rowLabel(14, kGrey);
    followCountLabel_ = rowLabel(12, kLight);
    followCountLabel_->setTextAlignment(pf::TextAlignment::Right);
    timeLabel_ = rowLabel(12, kLight);
    contentLabel_ = rowLabel(14, kGrey);
    contentLabel_->setNumberOfLines(0);
    contentImageView_ = std::make_shared<pf::ImageView>();
    contentImageView_->setContentMode(pf::ContentMode::AspectFit);
    secondView_ = std::make_shared<CommunitySecondView>();
    secondView_->setBackgroundColor(kQuoted);
    secondView_->layer().setCornerRadius(kQuotedCorner);
    secondView_->setClipsToBounds(true);
    replyButton_ = std::make_shared<CollectButton>();
    replyButton_->createCommunityButton("回复", "community_post_all");
    replyButton_->addTarget(this, [this](pf::Control&) { replyPost(); }, pf::ControlEvents::TouchUpInside);
    // The reply button is added last, so it lies above the other views where they overlap.
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{
             headImageView_, nameLabel_, followCountLabel_, timeLabel_, contentLabel_, contentImageView_, secondView_,
             replyButton_})
        contentView()->addSubview(v);
}

// Goes through the floor rule, so a height asked for here agrees with the row-height sum.
double CommunityPostTableViewCell::countLabelHeightWithCommentStr(const std::string& text, double width) {
    return CommunityFloor::textHeight(text, width);
}

void CommunityPostTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    const double w = b.width(), h = b.height();
    headImageView_->setFrame(pf::Rect(kSide, kSide, kAvatar, kAvatar));
    // 5 + 40 + 10 = 55. In a row 320 wide the name gets 320 - 105 - 55 = 160; a row too narrow
    // gives 0, never a negative width.
    const double nameX = kSide + kAvatar + kNameGap;
    nameLabel_->setFrame(pf::Rect(nameX, kNameTop, std::max(0.0, w - kNameShort - nameX), kLineHeight));
    followCountLabel_->setFrame(pf::Rect(w - kFloorRight - kFloorWidth, kSide, kFloorWidth, kFloorHeight));
    timeLabel_->setFrame(pf::Rect(nameX, kNameTop + kLineHeight + kSide, std::max(0.0, w - kSide - nameX), kLineHeight));
    // The text column starts at 50 and is 265 wide in a 320 row. Reply text is measured at 320 -
    // 70 = 250, so the label is a little wider than the measurement assumed.
    const double columnX = kSide + kAvatar + kSide;
    const double columnWidth = std::max(0.0, w - kSide - columnX);
    contentLabel_->setFrame(pf::Rect(columnX, kReplyTextTop, columnWidth, contentHeight_));
    contentImageView_->setFrame(pf::Rect(columnX, kReplyTextTop + contentHeight_ + kSide, columnWidth, pictureHeight_));
    // The quoted box is placed up from the row's bottom, while text and picture run down from the
    // top; the row height must therefore already include the picture.
    secondView_->setFrame(pf::Rect(columnX, h - kQuotedBottom - quotedHeight_, columnWidth, quotedHeight_));
    replyButton_->setFrame(pf::Rect(w - kSide - kButtonWidth, h - kSide - kButtonHeight, kButtonWidth, kButtonHeight));
}

// height is the whole row's, contentHeight the reply text's share of it. A null record replaces
// model_ and leaves the views as they were.
void CommunityPostTableViewCell::loadDataWithModel(const std::shared_ptr<CommunityPostModel>& model,
                                                   const pf::IndexPath&, double height, double contentHeight) {
    model_ = model;
    if (!model) return;
    timeLabel_->setText(communityTimeAgo(model->oneDate()));
    // A row filled again with the same floor keeps the avatar it is loading or showing.
    if (model->oneUserImageUrl().empty() || pf::ImageDownloader::imageURL(*headImageView_) != model->oneUserImageUrl())
        pf::ImageDownloader::setImage(*headImageView_, model->oneUserImageUrl(), avatarPlaceholder_);
    nameLabel_->setText(model->oneUserName());
    followCountLabel_->setText(floorText(model->squence()));
    contentLabel_->setText(ExpressChanged::changeFacesStr(model->oneContent()));
    contentHeight_ = contentHeight;

    // Stays 0 without a quote, as in the row-height sum, although the hidden box itself is given
    // kUnfilled.
    double quoted = 0;
    if (model->quotesFloor()) {
        secondView_->setHidden(false);
        secondView_->loadData(*model);
        // Takes the screen's width, not the cell's; when the row height was computed for the same
        // width, this returns the stored measurement.
        quoted = CommunityFloor::quotedHeight(*model, pf::Screen::main().size().width);
        quotedHeight_ = quoted;
    } else {
        secondView_->setHidden(true);
        quotedHeight_ = kUnfilled;
    }

    if (model->hasPicture()) {
        contentImageView_->setHidden(false);
        // A row of 400 with text 50 and quote 90 leaves 400 - 100 - 50 - 90 = 160. Before the
        // picture's height is added to the row the remainder is 0, and kUnfilled is used.
        pictureHeight_ = std::max(kUnfilled, height - CommunityFloor::kRowAroundText - contentHeight - quoted);
        if (pf::ImageDownloader::imageURL(*contentImageView_) != model->oneImageUrl())
            pf::ImageDownloader::setImage(*contentImageView_, model->oneImageUrl(), picturePlaceholder_);
    } else {
        // A reused row may still be loading the former floor's picture; cancelling keeps it from
        // appearing under this one.
        pf::ImageDownloader::cancel(*contentImageView_);
        contentImageView_->setImage(nullptr);
        pictureHeight_ = kUnfilled;
    }
    // The frames depend on the heights stored above, so the row has to be laid out again even if
    // its size is unchanged.
    setNeedsLayout();
}

// The local copy keeps the record alive through the call, even if the delegate makes this row load
// another one.
void CommunityPostTableViewCell::goToPersonalCenter() {
    auto keep = model_;
    if (auto* d = personalDelegate_.get()) d->personCenter(keep);
}

void CommunityPostTableViewCell::replyPost() {
    auto keep = model_;
    if (auto* d = personalDelegate_.get()) d->replyThisPost(keep);
}
