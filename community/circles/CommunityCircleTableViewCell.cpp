/*
 * Draws one topic row in separate steps: the constructor builds the views once under a panel,
 * loadDataWithModel() fills them from a topic and hides the flags that don't apply, and
 * layoutSubviews() turns those hidden states and the row's size into frames. The title's left edge
 * depends on the flags, so a fill has to end by asking for a new layout. The foot of the row is
 * placed as a chain, each view starting from the right edge of the one before it.
 */
#include "community/circles/CommunityCircleTableViewCell.h"

#include "community/circles/CommunityRowFoot.h"
#include "screens/CommunityImages.h"
#include "foundation/NSString_time.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {
constexpr double kBand = 8;
constexpr double kCommunityCircleCellSide = 5;
constexpr double kFlagGap = 2;
constexpr double kTitleHeight = 30;
constexpr double kAvatar = 30;
constexpr double kNameWidth = 100;
// The time takes what the row leaves after the avatar, the name, the icon and the count.
constexpr double kTimeAllowance = 210;
constexpr double kIcon = 25;
// Centres the 25 high icon on the 30 high avatar, which ends 5 above the panel's foot: 5 + (30 -
// 25) / 2 = 7.5. A change to either height means working this out again.
constexpr double kIconBottom = 7.5;
constexpr double kCountWidth = 30;
const pf::Color kTitle = theme::kBodyText;
const pf::Color kCommunityCircleCellGrey = theme::kScreenBackground;
const pf::Color kBlue = theme::kAccent;

std::shared_ptr<pf::Label> flag(const char* text, pf::Color background) {
    auto label = std::make_shared<pf::Label>();
    label->setText(text);
    label->setFont(pf::Font::systemFont(12));
    label->setTextColor(pf::Color::whiteColor());
    label->setTextAlignment(pf::TextAlignment::Center);
    label->setBackgroundColor(background);
    return label;
}

}  // namespace

CommunityCircleTableViewCell::CommunityCircleTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(kCommunityCircleCellGrey);
    contentView()->setBackgroundColor(kCommunityCircleCellGrey);
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    panel_ = std::make_shared<pf::View>();
    panel_->setBackgroundColor(pf::Color::whiteColor());
    contentView()->addSubview(panel_);

    topLabel_ = flag("顶", kBlue);
    freshLabel_ = flag("新", pf::Color::red());
    hotLabel_ = flag("热", pf::Color::red());
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setFont(pf::Font::boldSystemFont(16));
    titleLabel_->setTextColor(kTitle);
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setLineBreakMode(pf::LineBreakMode::TruncateTail);
    // The order here must follow parts(): the name, time and count are all labels, so swapping two
    // of them still compiles and shows each text in the other's place.
    std::tie(headImageView_, nameLabel_, timeLabel_, followLabel_, followImageView_) =
        CommunityRowFoot::make(kAvatar, 14, pf::Color::lightGray(), CommunityImages::named("forum_for_tab")).parts();
    // The element type is spelled out because labels and image views share only the base View, and
    // a bare braced list of both would not deduce.
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{
             topLabel_, freshLabel_, hotLabel_, titleLabel_, headImageView_, nameLabel_, timeLabel_, followImageView_,
             followLabel_})
        panel_->addSubview(v);
}

void CommunityCircleTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    const double w = b.width();
    panel_->setFrame(pf::Rect(0, kBand, w, std::max(0.0, b.height() - kBand)));
    const double h = panel_->bounds().height();
    double x = kCommunityCircleCellSide;
    for (const auto& f : {topLabel_, freshLabel_, hotLabel_}) {
        // With all three flags shown x runs 5, 22, 39 and the title starts at 56; with all hidden
        // it runs 5, 7.5, 10 and the title starts at 12.5.
        const double width = f->isHidden() ? kHiddenFlagWidth : kFlagSide;
        f->setFrame(pf::Rect(x, kCommunityCircleCellSide, width, kFlagSide));
        x += width + kFlagGap;
    }
    titleLabel_->setFrame(pf::Rect(x, 0, std::max(0.0, w - kCommunityCircleCellSide - x), kTitleHeight));
    // The foot is measured up from the panel's bottom: in a 78 high row the panel is 70, so the
    // avatar starts at 70 - 5 - 30 = 35.
    const double footY = h - kCommunityCircleCellSide - kAvatar;
    headImageView_->setFrame(pf::Rect(kCommunityCircleCellSide, footY, kAvatar, kAvatar));
    nameLabel_->setFrame(pf::Rect(headImageView_->frame().maxX() + kCommunityCircleCellSide, footY, kNameWidth, kAvatar));
    // The time starts at 145 and is 210 narrower than the row, so it ends 65 short of the right
    // edge: room for a gap of 5, the icon's 25, another 5 and the count's 30. A row narrower than
    // 210 gets no time at all rather than a negative width.
    timeLabel_->setFrame(
        pf::Rect(nameLabel_->frame().maxX() + kCommunityCircleCellSide, footY, std::max(0.0, w - kTimeAllowance), kAvatar));
    followImageView_->setFrame(pf::Rect(timeLabel_->frame().maxX() + kCommunityCircleCellSide, h - kIconBottom - kIcon, kIcon, kIcon));
    followLabel_->setFrame(pf::Rect(followImageView_->frame().maxX() + kCommunityCircleCellSide, footY, kCountWidth, kAvatar));
}

void CommunityCircleTableViewCell::loadDataWithModel(const CommunityArticleModel& model) {
    pf::ImageDownloader::setImage(*headImageView_, model.userImageUrl(), CommunityImages::named("memListDefault"));
    titleLabel_->setText(model.articleName());
    nameLabel_->setText(model.nickName());
    const std::string& time = model.time();
    // Drops the fraction of a second, so a time ending in "09:30:00.0" is passed on ending in
    // "09:30:00". Without a dot, find() gives npos and the whole text is used.
    timeLabel_->setText(NSString_time::intervalSinceNow(time.substr(0, time.find('.'))));
    followLabel_->setText(model.backNumber());
    topLabel_->setHidden(!model.isTop());
    freshLabel_->setHidden(!model.isFresh());
    hotLabel_->setHidden(!model.isEssence());
    // A reused row often keeps its size, so a change of flags alone would not move the title
    // without this.
    setNeedsLayout();
}
