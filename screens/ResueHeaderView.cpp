/*
 * Builds a fixed stack of parts inside one container and passes their taps to the delegate. The
 * constructor runs the whole build, each part hanging from the bottom of the one before, so the
 * order of the steps matters. Sizes come from the main screen's width, not from the frame handed
 * in. The grid is driven by two parallel lists, pictures and captions, and a tile is known to the
 * delegate only by its tag.
 */
#include "screens/ResueHeaderView.h"

#include "foundation/ui/SmallWidgets.h"
#include "foundation/ui/UIButton_KUIButton_expend.h"
#include "foundation/ui/UILabel_KLable_expend.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Constraints.h"

namespace {
// Six entries in four columns fill one row and put two in a second. The row step is the tile
// height plus one margin, 100 + 15 = 115.
constexpr int kEntries = 6, kColumns = 4;
constexpr double kTileMargin = 15, kTileHeight = 100, kRowStep = 115, kTileRadius = 5, kCaptionFont = 12;
const pf::Color kOrange = pf::Color::rgb(255, 128, 0);

// The entry of a list by position; nothing beyond its end.
std::string at(const std::vector<std::string>& list, int i) {
    // Lets the picture and caption lists be shorter than kEntries: a tile past the end gets an
    // empty string instead of reading out of range.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : std::string();
}
}  // namespace

ResueHeaderView::ResueHeaderView(pf::Rect frame) : pf::CollectionReusableView(frame) {
    setUserInteractionEnabled(true);
    creatHeaderAdView();
}

// The grid is constrained to the picture's bottom and the caption strip to the grid's, so
// topTestView must run before middleChooseView, and that before remindViewConfig. The constructor
// already makes this call, and each run adds new views to the same container.
void ResueHeaderView::creatHeaderAdView() {
    addSubview(containerView());
    shakeView();
    topTestView();
    middleChooseView();
    remindViewConfig();
}

const std::shared_ptr<pf::View>& ResueHeaderView::containerView() {
    if (!containerView_) {
        containerView_ = std::make_shared<pf::View>(
            pf::Rect(0, 0, pf::Screen::main().size().width, kContainerHeight));
        containerView_->setUserInteractionEnabled(true);
    }
    return containerView_;
}

const std::vector<std::string>& ResueHeaderView::chooseImages() {
    // Entry i here belongs with entry i of chooseTexts, so both lists must be reordered together.
    if (chooseImages_.empty()) {
        chooseImages_ = {"icon_faxian_baike",          "icon_faxian_yizhen",         "icon_faxian_tangniaobing",
                         "icon_faxian_jiankangtijian", "icon_faxian_zhinengshebei", "icon_faxian_yingyangbaojian"};
    }
    return chooseImages_;
}

const std::vector<std::string>& ResueHeaderView::chooseTexts() {
    if (chooseTexts_.empty()) chooseTexts_ = {"百科", "义诊", "糖尿病", "健康体检", "智能健康", "营养保健"};
    return chooseTexts_;
}

void ResueHeaderView::shakeView() {
    const double w = pf::Screen::main().size().width;
    shakeBtn_ = UIButton_KUIButton_expend::buttonWithFrame(
        pf::Rect(0, 0, w, kShakeHeight), pf::Color::clear(), kOrange, [this](pf::Control&) { shakeToGetGift(); },
        this, *containerView(), "摇一摇，奖品/特惠");
}

void ResueHeaderView::topTestView() {
    topImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("health_test_entring_pic"));
    topImageView_->setContentMode(pf::ContentMode::ScaleToFill);
    topImageView_->setBackgroundColor(pf::Color::rgb(255, 255, 0));
    topImageView_->setUserInteractionEnabled(true);
    topImageView_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { clickToHealthTest(); }));
    containerView()->addSubview(topImageView_);
    topImageView_->makeConstraints([](pf::ConstraintMaker& make) {
        make.left.equalTo(0);
        make.right.equalTo(0);
        make.top.equalTo(kShakeHeight);
        make.height.equalTo(kTestHeight);
    });
}

void ResueHeaderView::middleChooseView() {
    const double w = pf::Screen::main().size().width;
    chooseView_ = std::make_shared<pf::View>();
    chooseView_->setUserInteractionEnabled(true);
    containerView()->addSubview(chooseView_);
    chooseView_->makeConstraints([this](pf::ConstraintMaker& make) {
        make.left.equalTo(0);
        make.right.equalTo(0);
        make.top.equalTo(pf::ViewAttribute::bottom(topImageView_));
        make.height.equalTo(kGridHeight);
    });
    // The 75 is five margins of 15: one before each of the four columns and one after the last. On
    // a screen 375 wide a tile is (375 - 75) / 4 = 75 wide.
    const double tileWidth = (w - 75) / kColumns;
    for (int i = 0; i < kEntries; ++i) {
        // The remainder gives the column and the quotient the row. With 75-wide tiles, entry 5 is
        // column 1 of row 1: x = 1 * 90 + 15 = 105 and y = 115 + 15 = 130. It ends at 230, which
        // leaves one margin within the grid's 245.
        const double x = (i % kColumns) * (tileWidth + kTileMargin) + kTileMargin;
        const double y = (i / kColumns) * kRowStep + kTileMargin;
        auto tile = std::make_shared<BtnImageView>(pf::Rect(x, y, tileWidth, kTileHeight));
        // Tags run from 14543 to 14548 in list order; moving an entry changes the tag the delegate
        // receives for it.
        tile->setTag(kFirstEntryTag + i);
        // The label's own colour is read first and handed back, because addUpOriginImage asks for
        // one; the caption thus keeps the tile's default.
        const pf::Color caption = tile->descripLabel()->textColor();
        tile->addUpOriginImage(pf::Image::imageNamed(at(chooseImages(), i)), kTileRadius,
                               pf::Font::systemFont(kCaptionFont), caption, at(chooseTexts(), i));
        tile->addGestureRecognizer(
            std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer& g) { chooseViewClicked(g); }));
        chooseView_->addSubview(tile);
    }
}

const std::shared_ptr<pf::ImageView>& ResueHeaderView::remindView() {
    if (!remindView_) {
        remindView_ = std::make_shared<pf::ImageView>();
        remindView_->setBackgroundColor(pf::Color::whiteColor());
    }
    return remindView_;
}

void ResueHeaderView::remindViewConfig() {
    containerView()->addSubview(remindView());
    // The call to remindView() just above has made the strip, so the member can be used directly
    // from here on.
    remindView_->makeConstraints([this](pf::ConstraintMaker& make) {
        make.left.equalTo(0);
        make.right.equalTo(0);
        make.top.equalTo(pf::ViewAttribute::bottom(chooseView_));
        make.height.equalTo(kCaptionHeight);
    });
    const double w = pf::Screen::main().size().width;
    auto label = UILabel_KLable_expend::labelWithFrame(pf::Rect(0, 0, w, kCaptionHeight), pf::Color::clear(),
                                                       pf::Color::red(), pf::Font::systemFont(16), *remindView_,
                                                       "你可能需要");
    label->setTextAlignment(pf::TextAlignment::Center);
    // Pinned to all four edges, the centred caption follows the strip's real width.
    label->makeConstraints([](pf::ConstraintMaker& make) {
        make.left.equalTo(0);
        make.right.equalTo(0);
        make.top.equalTo(0);
        make.bottom.equalTo(0);
    });
}

// The delegate is looked up at the moment of the tap, so one set after construction is still
// reached.
void ResueHeaderView::shakeToGetGift() {
    if (auto* d = delegate()) d->ResueHeaderViewShake(*this);
}

void ResueHeaderView::clickToHealthTest() {
    if (auto* d = delegate()) d->ResueHeaderViewTestClicked(*this);
}

void ResueHeaderView::chooseViewClicked(pf::GestureRecognizer& tap) {
    auto* d = delegate();
    // The recogniser sits on the tile itself, so its view's tag is the entry's tag; without a view
    // there is nothing to report.
    if (!d || !tap.view()) return;
    d->ResueHeaderViewChoooseClicked_viewTag(*this, tap.view()->tag());
}
