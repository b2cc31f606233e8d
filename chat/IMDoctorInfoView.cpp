/*
 * Builds the header's subviews once, mostly with empty frames, and sizes them later from their
 * texts. showDoctorInfo fills the texts and asks for a layout; layoutSubviews then places each
 * view from the frame of one placed before it, so its statements must keep their order. The record
 * kept by showDoctorInfo is also what a tap hands to the delegate, so a tap before it is set does
 * nothing.
 */
#include "chat/IMDoctorInfoView.h"

#include "foundation/ui/UILabel_KLable_expend.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {

const pf::Color kBadge = pf::Color::rgb(115, 197, 86);
constexpr double kDoctorInfoPhoto = 60, kLineHeight = 30, kBadgeHeight = 20;
constexpr double kWidest = 1e5;

// Measures against a width no name will fill, so the text is not wrapped. The font size has to be
// the one the label was built with: 16 for the name, 13 for the badges.
double oneLineWidth(const std::string& text, double fontSize) {
    pf::TextAttributes a;
    a.font = pf::Font::systemFont(fontSize);
    return UILabel_KLable_expend::labelChangeSize(pf::Size{kWidest, kLineHeight}, a, text).width;
}

std::shared_ptr<pf::Label> badge(pf::View& into) {
    auto label = UILabel_KLable_expend::labelWithFrame(pf::Rect(), kBadge, pf::Color::whiteColor(),
                                                       pf::Font::systemFont(13), into, "");
    label->setTextAlignment(pf::TextAlignment::Center);
    label->layer().setCornerRadius(5);
    label->setClipsToBounds(true);
    return label;
}

}  // namespace

IMDoctorInfoView::IMDoctorInfoView(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(pf::Color::whiteColor());
    setUserInteractionEnabled(true);
    head_ = std::make_shared<pf::ImageView>(pf::Rect(10, 5, kDoctorInfoPhoto, kDoctorInfoPhoto));
    // Half the side, 30 of 60, turns the square photo into a circle; the clipping makes the image
    // follow it.
    head_->layer().setCornerRadius(kDoctorInfoPhoto / 2);
    head_->setClipsToBounds(true);
    head_->setContentMode(pf::ContentMode::AspectFill);
    head_->setUserInteractionEnabled(true);
    head_->setImage(pf::Image::imageNamed("women.jpg"));
    addSubview(head_);
    name_ = UILabel_KLable_expend::labelWithFrame(pf::Rect(), pf::Color::clear(), pf::Color::black(),
                                                  pf::Font::systemFont(16), *this, "");
    line_ = std::make_shared<pf::ImageView>(pf::Rect());
    line_->setBackgroundColor(pf::Color::lightGray());
    addSubview(line_);
    hospital_ = UILabel_KLable_expend::labelWithFrame(pf::Rect(), pf::Color::clear(), pf::Color::darkGray(),
                                                      pf::Font::systemFont(15), *this, "");
    keshi_ = badge(*this);
    yishi_ = badge(*this);
    addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { doctorHeadClick(); }));
}

void IMDoctorInfoView::showDoctorInfo(std::shared_ptr<QRBDoctorQuestionModel> doctor) {
    model_ = std::move(doctor);
    // Stands in for a null record, so one path fills the texts in both cases. It is a named local
    // because d may refer to it until the method ends.
    const QRBDoctorQuestionModel none;
    const QRBDoctorQuestionModel& d = model_ ? *model_ : none;
    pf::ImageDownloader::setImage(*head_, d.dHeadImgStr().value_or(""), pf::Image::imageNamed("women.jpg"));
    name_->setText(d.dNameStr().value_or("XXX"));
    hospital_->setText(d.dAddressStr().value_or("XXXXXXXXXX"));
    keshi_->setText(d.dDoctorType().value_or("XXXX"));
    yishi_->setText(d.dpositionStr().value_or("XXXX"));
    setNeedsLayout();
}

void IMDoctorInfoView::layoutSubviews() {
    pf::View::layoutSubviews();
    head_->setFrame(pf::Rect(10, 5, kDoctorInfoPhoto, kDoctorInfoPhoto));
    const double nameWidth = name_->text().empty() ? 45 : oneLineWidth(name_->text(), 16);
    // The photo ends at 70, so the name starts at 80. A name 32 wide ends at 112, which puts the
    // divider at 117 and the hospital at 127.8.
    name_->setFrame(pf::Rect(head_->frame().maxX() + 10, 5, nameWidth, kLineHeight));
    line_->setFrame(pf::Rect(name_->frame().maxX() + 5, name_->frame().midY() - 8, 0.8, 15));
    hospital_->setFrame(pf::Rect(line_->frame().maxX() + 10, 5, 200, name_->frame().height()));
    const double keshiWidth = keshi_->text().empty() ? 80 : oneLineWidth(keshi_->text(), 13);
    keshi_->setFrame(pf::Rect(name_->frame().x(), name_->frame().maxY() + 5, keshiWidth, kBadgeHeight));
    // An empty title borrows the department badge's width, so the badge keeps a visible size.
    const double yishiWidth = yishi_->text().empty() ? keshiWidth : oneLineWidth(yishi_->text(), 13);
    yishi_->setFrame(pf::Rect(keshi_->frame().maxX() + 15, keshi_->frame().y(), yishiWidth, kBadgeHeight));
}

void IMDoctorInfoView::doctorHeadClick() {
    if (delegate_ && model_) delegate_->headerClicked(*this, *model_);
}
