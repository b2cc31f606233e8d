/*
 * Lays out and fills a reusable list row made of a picture and a name. The constructor builds the
 * subviews once, layoutSubviews places them from the current bounds, and show overwrites picture,
 * name and colour on each use, so that nothing of the row shown before remains.
 */
#include "encyclopedia/exam_nutrition_sport/YDBKTableViewCell.h"

#include "encyclopedia/data/BaiKeCacheTool.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"
#include "services/SoapReply.h"

namespace {
constexpr double kInset = 10, kPictureWidth = 75, kPictureHeight = 55, kFont = 15;
}

YDBKTableViewCell::YDBKTableViewCell() : pf::TableViewCell(pf::TableViewCellStyle::Default, kIdentifier) {
    picture_ = std::make_shared<pf::ImageView>();
    picture_->setContentMode(pf::ContentMode::AspectFill);
    picture_->setClipsToBounds(true);
    contentView()->addSubview(picture_);
    name_ = std::make_shared<pf::Label>();
    name_->setFont(pf::Font::systemFont(kFont));
    contentView()->addSubview(name_);
    setAccessoryType(pf::TableViewCellAccessoryType::DisclosureIndicator);
}

void YDBKTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect area = contentView()->bounds();
    // Centres the picture: in an area 65 high, top is (65 - 55) / 2 = 5.
    const double top = (area.height() - kPictureHeight) / 2;
    picture_->setFrame(pf::Rect(kInset, top, kPictureWidth, kPictureHeight));
    // The name starts at 10 + 75 + 10 = 95; an area 320 wide leaves it 215.
    const double left = kInset + kPictureWidth + kInset;
    name_->setFrame(pf::Rect(left, 0, area.width() - left - kInset, area.height()));
}

void YDBKTableViewCell::show(const YDBKItemModel& row, const char* placeholder, const pf::Color& textColour) {
    const auto image = placeholder ? pf::Image::imageNamed(placeholder) : nullptr;
    if (auto address = row.TPLJ; address && !address->empty()) {
        pf::ImageDownloader::setImage(*picture_, *address, image);
    } else {
        // A reused cell may still be waiting for its former row's picture, which could otherwise
        // arrive late and replace this one.
        pf::ImageDownloader::cancel(*picture_);
        picture_->setImage(image);
    }
    name_->setText(row.MC.value_or(""));
    name_->setTextColor(textColour);
}
