#include "screens/EncyTableViewCell.h"

#include "platform/gfx/Image.h"
#include "screens/Theme.h"

namespace {
constexpr double kInset = 10, kLineHeight = 20, kEntryIconSide = 10, kIconRight = 50, kCountWidth = 40, kTimeRight = 80;

std::shared_ptr<pf::Label> rowLabel(double size, pf::Color colour) {
    auto label = std::make_shared<pf::Label>();
    label->setFont(pf::Font::systemFont(size));
    label->setTextColor(colour);
    label->setBackgroundColor(pf::Color::clear());
    return label;
}

}  // namespace

EncyTableViewCell::EncyTableViewCell() : pf::TableViewCell(pf::TableViewCellStyle::Default, kIdentifier) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    title_ = rowLabel(15, theme::kBodyText);
    kind_ = rowLabel(13, theme::kBodyText);
    time_ = rowLabel(11, pf::Color::lightGray());
    count_ = rowLabel(11, theme::kBodyText);
    icon_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("news_collect"));
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{title_, kind_, time_, icon_, count_})
        contentView()->addSubview(v);
}

void EncyTableViewCell::loadDataWithDictionary(const std::optional<std::string>& title,
                                               const std::optional<std::string>& kind,
                                               const std::optional<std::string>& time,
                                               const std::optional<std::string>& count) {
    title_->setText(title.value_or(""));
    kind_->setText(kind.value_or(""));
    time_->setText(time.value_or(""));
    count_->setText(count.value_or(""));
}

void EncyTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double w = contentView()->bounds().width();
    title_->setFrame(pf::Rect(kInset, 0, w - kInset, kLineHeight));
    kind_->setFrame(pf::Rect(kInset, kLineHeight, w - kInset, kLineHeight));
    time_->setFrame(pf::Rect(kInset, 2 * kLineHeight, w - kInset - kTimeRight, kLineHeight));
    icon_->setFrame(pf::Rect(w - kIconRight - kEntryIconSide, 2 * kLineHeight + 5, kEntryIconSide, kEntryIconSide));
    count_->setFrame(pf::Rect(w - kCountWidth, 2 * kLineHeight, kCountWidth, kLineHeight));
}
