/*
 * Shows one product as a picture, two lines of text and a row of round badges packed from the
 * left. The constructor makes all views once, setModel refills them for each product, and
 * layoutSubviews places them from the cell's current size. Since a cell may be filled many times,
 * setModel overwrites or clears whatever the previous product left. Leaving the superview cancels
 * the picture's download and puts the placeholder back.
 */
#include "encyclopedia/browse/YPBKFLTableViewCell.h"

#include <map>

#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {
constexpr double kPictureInset = 5, kTextGap = 10, kNameTop = 10, kLineGap = 5, kFont = 14;
constexpr double kBadge = 15, kBadgeGap = 5, kBadgeBottom = 5, kLineHeight = 18;
constexpr const char* kPlaceholder = "ypbk_placeholder";

// The row's pictures, read once: rows are filled by the dozen at every page.
std::shared_ptr<pf::Image> picture(const char* name) {
    static std::map<std::string, std::shared_ptr<pf::Image>> read;
    auto& image = read[name];
    // A picture that failed to load is stored as null, so the next call for that name tries again;
    // loaded ones stay for the life of the program.
    if (!image) image = pf::Image::imageNamed(name);
    return image;
}
}  // namespace

YPBKFLTableViewCell::YPBKFLTableViewCell(std::string reuseIdentifier)
    : pf::TableViewCell(pf::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    picture_ = std::make_shared<pf::ImageView>();
    picture_->setBackgroundColor(pf::Color::whiteColor());
    picture_->setContentMode(pf::ContentMode::AspectFit);
    contentView()->addSubview(picture_);
    name_ = std::make_shared<pf::Label>();
    name_->setFont(pf::Font::systemFont(kFont));
    name_->setTextColor(theme::kBodyText);
    maker_ = std::make_shared<pf::Label>();
    maker_->setFont(pf::Font::systemFont(kFont));
    maker_->setTextColor(theme::kFaintText);
    contentView()->addSubview(name_);
    contentView()->addSubview(maker_);
    for (auto& slot : typeViewArr_) {
        slot = std::make_shared<pf::ImageView>();
        // Half the side as radius makes the badge a circle, and clipping cuts the picture to it.
        slot->layer().setCornerRadius(kBadge / 2);
        slot->setClipsToBounds(true);
        slot->setHidden(true);
        contentView()->addSubview(slot);
    }
}

void YPBKFLTableViewCell::setModel(const YPBKProductModel& model) {
    const auto placeholder = picture(kPlaceholder);
    // Another address cancels the earlier product's picture; without one, cancel it here.
    if (model.TPLJ && !model.TPLJ->empty()) {
        pf::ImageDownloader::setImage(*picture_, *model.TPLJ, placeholder);
    } else {
        pf::ImageDownloader::cancel(*picture_);
        picture_->setImage(placeholder);
    }
    name_->setText(model.YPMC.value_or(""));
    maker_->setText(model.GSMC.value_or(""));
    // All slots are emptied first, because a product with fewer badges than the last one would
    // otherwise keep the extra ones.
    for (std::size_t i = 0; i < typeViewArr_.size(); ++i) {
        typeViewArr_[i]->setImage(nullptr);
        typeViewArr_[i]->setHidden(true);
        slotNames_[i].clear();
    }
    std::size_t next = 0;
    // Fills the next free slot, so absent badges leave no gaps. There is no bounds check: up to
    // four badges can be placed below, and the array must have room for them.
    const auto place = [&](const char* badge) {
        typeViewArr_[next]->setImage(picture(badge));
        typeViewArr_[next]->setHidden(false);
        slotNames_[next] = badge;
        ++next;
    };
    if (model.OTC != 0) place("chu");
    if (model.SFJY != 0) place("ji");
    // One of these two is placed for every product, so the row is never empty. With OTC 1, SFJY 0,
    // XY 0 and YB 1 the slots hold chu, zhong, bao.
    place(model.XY != 0 ? "xi" : "zhong");
    if (model.YB != 0) place("bao");
}

void YPBKFLTableViewCell::didMoveToSuperview() {
    pf::TableViewCell::didMoveToSuperview();
    // This is called on being added as well as removed; only removal goes on. A cell put back
    // later shows the placeholder until setModel runs again.
    if (superview()) return;
    pf::ImageDownloader::cancel(*picture_);
    picture_->setImage(picture(kPlaceholder));
}

std::vector<std::string> YPBKFLTableViewCell::badgeNames() const {
    std::vector<std::string> out;
    // Hidden slots are skipped, so the names come out in the order shown, left to right.
    for (std::size_t i = 0; i < typeViewArr_.size(); ++i)
        if (!typeViewArr_[i]->isHidden()) out.push_back(slotNames_[i]);
    return out;
}

void YPBKFLTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect area = contentView()->bounds();
    // The picture is a square set by the row height: at 80 high its side is 70, and the text and
    // badges start at x 85.
    const double side = area.height() - 2 * kPictureInset;
    picture_->setFrame(pf::Rect(kPictureInset, kPictureInset, side, side));
    const double left = picture_->frame().maxX() + kTextGap;
    name_->setFrame(pf::Rect(left, kNameTop, area.width() - left - kTextGap, kLineHeight));
    maker_->setFrame(pf::Rect(left, name_->frame().maxY() + kLineGap, area.width() - left - kTextGap, kLineHeight));
    // Badges hang from the bottom edge: at height 80 they sit at y 60, with x 85, 105, 125 and so
    // on. Hidden slots get frames too, so setModel can show one without a new layout.
    for (std::size_t i = 0; i < typeViewArr_.size(); ++i)
        typeViewArr_[i]->setFrame(
            pf::Rect(left + double(i) * (kBadge + kBadgeGap), area.height() - kBadgeBottom - kBadge, kBadge, kBadge));
}
