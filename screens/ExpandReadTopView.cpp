#include "screens/ExpandReadTopView.h"

#include "platform/core/Text.h"
#include "platform/gfx/Image.h"

namespace {
constexpr double kIconSide = 56;
constexpr double kSide = 14;
const pf::Color kCaptionGrey = pf::Color::rgb(120, 120, 120);

std::shared_ptr<pf::Label> captionLabel(double size, pf::Color colour) {
    auto l = std::make_shared<pf::Label>();
    l->setFont(pf::Font::systemFont(size));
    l->setTextColor(colour);
    return l;
}
}  // namespace

ExpandReadTopView::ExpandReadTopView() {
    setBackgroundColor(pf::Color::whiteColor());
    layer().setCornerRadius(6);
    sexImage_ = std::make_shared<pf::ImageView>();
    sexImage_->layer().setCornerRadius(kIconSide / 2);
    sexImage_->setClipsToBounds(true);
    addSubview(sexImage_);
    name_ = captionLabel(17, pf::Color::rgb(51, 51, 51));
    name_->setFont(pf::Font::boldSystemFont(17));
    caption_ = captionLabel(13, kCaptionGrey);
    age_ = captionLabel(13, kCaptionGrey);
    date_ = captionLabel(13, kCaptionGrey);
    date_->setTextAlignment(pf::TextAlignment::Right);
    for (auto& l : {name_, caption_, age_, date_}) addSubview(l);
}

std::string ExpandReadTopView::sexImageName(const std::string& sex) {
    // A sheet that names no sex (a blank one after a failure) shows the plain portrait, not a
    // woman's.
    const std::string s = pf::Text::trim(sex);
    return s == "男" ? "report_sex_man" : s == "女" ? "report_sex_woman" : "morentouxiang";
}

std::string ExpandReadTopView::ageCaption(const std::string& age) {
    const std::string a = pf::Text::trim(age);
    if (a.empty()) return "";
    const bool digits = a.find_first_not_of("0123456789") == std::string::npos;
    return "年龄:" + a + (digits ? "岁" : "");
}

void ExpandReadTopView::reportLoadDataWithHead(const Head& head) {
    sexImage_->setImage(pf::Image::imageNamed(sexImageName(head.sex)));
    name_->setText(head.name);
    caption_->setText(head.caption);
    age_->setText(ageCaption(head.age));
    date_->setText(head.date.empty() ? "" : "日期:" + head.date);
    setNeedsLayout();
}

void ExpandReadTopView::layoutSubviews() {
    View::layoutSubviews();
    const pf::Rect b = bounds();
    sexImage_->setFrame(pf::Rect(kSide, (b.height() - kIconSide) / 2, kIconSide, kIconSide));
    const double x = kSide * 2 + kIconSide;
    const double w = std::max(0.0, b.width() - x - kSide);
    const double row = b.height() / 3.6;
    name_->setFrame(pf::Rect(x, row * 0.45, w, row));
    caption_->setFrame(pf::Rect(x, row * 1.45, w, row));
    age_->setFrame(pf::Rect(x, row * 2.45, w / 2, row));
    date_->setFrame(pf::Rect(x + w / 2, row * 2.45, w / 2, row));
}
