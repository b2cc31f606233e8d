/*
 * Builds a scrolling page from one constant table and turns taps into opened screens. The loop in
 * buildViews gives each table row a view, a tag made from the row's position and a tap closure
 * holding that tag; itemViewTap passes the tag to screenForTag, whose switch has to follow the
 * table's order. The banner goes its own way through GoToHealthTest, which asks the installed door
 * rather than making a screen here. Both ways need a navigation controller and hide the tab bars
 * just before handing over to it.
 */
#include "encyclopedia/browse/BaiKeViewController.h"

#include "encyclopedia/browse/JBBKViewController.h"
#include "encyclopedia/browse/JYBKViewController.h"
#include "encyclopedia/browse/YPBKViewController.h"
#include "encyclopedia/browse/ZZBKViewController.h"
#include "encyclopedia/exam_nutrition_sport/FoodViewController.h"
#include "encyclopedia/exam_nutrition_sport/HealthBKViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKViewController.h"
#include "doors/PlansDoors.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screens/ShellTabBars.h"
#include "screens/Theme.h"

namespace {

struct Tile {
    const char* title;
    const char* picture;
};
// The order of the rows is a contract: the position is the tag offset, the case number in
// screenForTag and the index of the title in the usage event. Moving or inserting a row means
// renumbering the cases with it.
constexpr Tile kTiles[] = {{"体检项目解读", "tjxmjd"}, {"体检异常项解读", "tjycxjd"}, {"基因百科", "jybk"},
                           {"疾病百科", "jbbk"},       {"药品百科", "ypbk"},         {"症状百科", "zzbk"},
                           {"营养百科", "yybk"},       {"运动百科", "ydbk"}};
constexpr int kTileCount = int(std::size(kTiles));
constexpr int kColumns = 3;
constexpr double kBannerHeight = 150;
constexpr double kBorder = 0.5;
constexpr double kPictureSide = 53, kPictureAboveCentre = 13;
constexpr double kTitleGap = 5, kTitleHeight = 30, kTitleFont = 14;
const pf::Color kTitleColour = pf::Color::darkGray();

// Makes a new screen on each call. A tag outside the table gives null, which itemViewTap takes as
// nothing to open.
std::shared_ptr<pf::ViewController> screenForTag(int tag) {
    switch (tag - BaiKeViewController::kFirstTileTag) {
        case 0:
        case 1: {
            auto exam = std::make_shared<HealthBKViewController>();
            // The type counts from 1 while the tiles count from 0: tag 100 sets 1 and tag 101 sets
            // 2.
            exam->setBaiKeType(tag - BaiKeViewController::kFirstTileTag + 1);
            return exam;
        }
        case 2: return std::make_shared<JYBKViewController>();
        case 3: return std::make_shared<JBBKViewController>();
        case 4: return std::make_shared<YPBKViewController>();
        case 5: return std::make_shared<ZZBKViewController>();
        case 6: return std::make_shared<FoodViewController>();
        case 7: return std::make_shared<YDBKViewController>();
        default: return nullptr;
    }
}

}  // namespace

BaiKeViewController::BaiKeViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = "百科", .stackBar = ScreenBar::StackBar::Hidden}) {}

std::shared_ptr<pf::View> BaiKeViewController::createItemWithImageName(const std::string& imageName,
                                                                       const std::string& title) {
    // Must stay the same figure as the side in buildViews, which sets the tile's frame again
    // without laying out the picture and title anew.
    const double side = contentView()->bounds().width() / kColumns;
    auto tile = std::make_shared<pf::View>(pf::Rect(0, 0, side, side));
    tile->setBackgroundColor(pf::Color::whiteColor());
    // At a width of 375 the side is 125, so the picture starts at 62.5 - 13 - 26.5 = 23 and ends
    // at 76; the title then takes 81 to 111, inside the tile.
    const double pictureTop = side / 2 - kPictureAboveCentre - kPictureSide / 2;
    auto picture = std::make_shared<pf::ImageView>(pf::Rect((side - kPictureSide) / 2, pictureTop, kPictureSide, kPictureSide));
    picture->setImage(pf::Image::imageNamed(imageName));
    tile->addSubview(picture);
    auto label = std::make_shared<pf::Label>(pf::Rect(0, pictureTop + kPictureSide + kTitleGap, side, kTitleHeight));
    label->setText(title);
    label->setTextAlignment(pf::TextAlignment::Center);
    label->setTextColor(kTitleColour);
    label->setFont(pf::Font::systemFont(kTitleFont));
    tile->addSubview(label);
    return tile;
}

void BaiKeViewController::buildViews() {
    const pf::Rect area = contentView()->bounds();
    const double side = area.width() / kColumns;
    scroll_ = std::make_shared<pf::ScrollView>(area);
    scroll_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    scroll_->setBackgroundColor(pf::Color::whiteColor());
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setShowsHorizontalScrollIndicator(false);
    contentView()->addSubview(scroll_);

    banner_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, area.width(), kBannerHeight));
    banner_->setImage(pf::Image::imageNamed("health_test_entring_pic"));
    banner_->setContentMode(pf::ContentMode::ScaleToFill);
    banner_->setUserInteractionEnabled(true);
    banner_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { GoToHealthTest(); }));
    scroll_->addSubview(banner_);

    double bottom = kBannerHeight;
    for (int i = 0; i < kTileCount; ++i) {
        auto tile = createItemWithImageName(kTiles[i].picture, kTiles[i].title);
        const int tag = kFirstTileTag + i;
        tile->setTag(tag);
        // Tile 4 at a width of 375 is column 1, row 1: x = 125 - 0.5 = 124.5 and y = 150 + 125 -
        // 0.5 = 274.5. The shift puts the first column's left border just off the screen and the
        // first row's top border over the banner's last half point.
        tile->setFrame(pf::Rect((i % kColumns) * side - kBorder, kBannerHeight + (i / kColumns) * side - kBorder, side, side));
        tile->layer().setBorderWidth(kBorder);
        tile->layer().setBorderColor(theme::kScreenBackground);
        tile->addGestureRecognizer(
            std::make_shared<pf::TapGestureRecognizer>([this, tag](pf::GestureRecognizer&) { itemViewTap(tag); }));
        scroll_->addSubview(tile);
        // The tiles run row by row, so the last one made has the lowest edge; at a width of 375
        // the eighth ends at 399.5 + 125 = 524.5.
        bottom = tile->frame().maxY();
    }
    // As wide as the screen, so the hub only ever scrolls up and down.
    scroll_->setContentSize(pf::Size{area.width(), bottom});
}

void BaiKeViewController::itemViewTap(int tag) {
    auto screen = screenForTag(tag);
    auto* nav = navigationController();
    // Checked before the tab bars are hidden, so a tap that can open nothing leaves them as they
    // were.
    if (!screen || !nav) return;
    ShellTabBars::hideTabBars();
    nav->pushViewController(screen, true);
    // The index is in range here, because screenForTag has already given null for any tag outside
    // the table.
    pf::Analytics::shared()->event("Encyclopedia", pf::Dict{{"EncyclopediaName", pf::Value(kTiles[tag - kFirstTileTag].title)}});
}

void BaiKeViewController::GoToHealthTest() {
    auto* nav = navigationController();
    if (!nav) return;
    ShellTabBars::hideTabBars();
    plans_doors::installed().openHealthTest(*nav, false);
}
