/*
 * Lays out two small views once, in their constructors, from the frame they are given; nothing
 * here lays them out again later. Both pass their taps on through OBView's controlEvent, so
 * whoever shows them decides what a tap does. The title bar can also be switched between its open
 * and closed arrow afterwards.
 */
#include "encyclopedia/exam_nutrition_sport/JiBingViews.h"

#include "platform/gfx/Image.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Button.h"
#include "screens/Theme.h"

// The positions come from the frame: with W = 320 the title spans 15 to 255 and the arrow 285 to
// 300, so a long title wraps before it reaches the arrow.
OBJiBingTitleView::OBJiBingTitleView(pf::Rect frame, const std::string& title, int tag) : OBView(frame) {
    const double W = frame.width(), H = frame.height();
    setTag(tag);
    setBackgroundColor(pf::Color::whiteColor());
    iconImageView_ = std::make_shared<pf::ImageView>(pf::Rect(W - 35, (H - 8) / 2, 15, 8));
    iconImageView_->setImage(pf::Image::imageNamed(kClosedArrow));
    iconImageView_->setHidden(tag == 1);
    addSubview(iconImageView_);
    titleLabel_ = std::make_shared<pf::Label>(pf::Rect(15, 0, 0.75 * W, H));
    titleLabel_->setText(title);
    titleLabel_->setTextColor(theme::kDarkText);
    titleLabel_->setBackgroundColor(pf::Color::clear());
    titleLabel_->setFont(pf::Font::systemFont(16));
    titleLabel_->setNumberOfLines(2);
    addSubview(titleLabel_);
    auto line = std::make_shared<pf::View>(pf::Rect(0, H - 0.4, W, 0.4));
    line->setBackgroundColor(pf::Color::lightGray());
    addSubview(line);
    // Added last so that it lies over the title, arrow and line and takes the touch wherever the
    // bar is tapped.
    auto control = std::make_shared<pf::Control>(pf::Rect(0, 0, W, H));
    control->setBackgroundColor(pf::Color::clear());
    forwardTaps(*control, &OBView::controlEvent);
    addSubview(control);
}

// Changes the flag and the arrow only; the caller shows or hides the section's content itself.
// With tag 1 the arrow stays hidden, yet the flag still changes.
void OBJiBingTitleView::showOpen(bool open) {
    open_ = open;
    iconImageView_->setImage(pf::Image::imageNamed(open ? kOpenArrow : kClosedArrow));
}

OBEmptyContentView::OBEmptyContentView(pf::Rect frame, const std::string& itemTitle) : OBView(frame) {
    const double W = frame.width();
    setBackgroundColor(pf::Color::whiteColor());
    layer().setCornerRadius(5);
    layer().setBorderWidth(1);
    layer().setBorderColor(pf::Color::rgb(240, 240, 240));
    const std::string text = "抱歉,暂时还没有解读到相关信息,如果您想了解“" + itemTitle + "”,请点击“咨询医生”";
    // Measured at 18 points bold although the label draws at 15, so the frame has height to spare.
    const pf::Size need = pf::TextMeasure::boundingRect(text, pf::Font::boldSystemFont(18), pf::Size{W - 20, 10000});
    auto label = std::make_shared<pf::Label>(pf::Rect(10, 10, W - 20, need.height));
    label->setText(text);
    label->setTextColor(pf::Color::black());
    label->setFont(pf::Font::systemFont(15));
    label->setNumberOfLines(0);
    addSubview(label);
    // Ten points above the label and ten below it: a measured height of 66 puts the buttons at 86
    // and their lower edge at 116. The panel's own frame is not stretched to fit, so the caller
    // must allow for that height.
    const double y = need.height + 20;
    auto consult = std::make_shared<pf::Button>(pf::Rect(25, y, 66, 30));
    consult->setTag(kConsultTag);
    consult->setBackgroundImage(pf::Image::imageNamed("report_doctor_image.png"), pf::ControlState::Normal);
    forwardTaps(*consult, &OBView::controlEvent);
    addSubview(consult);
    // Ends 25 points from the right edge, matching the left button's inset. The two stay apart
    // while W is above 226.
    auto back = std::make_shared<pf::Button>(pf::Rect(W - 135, y, 110, 30));
    back->setTag(kBackTag);
    back->setTitle("返回体检报告", pf::ControlState::Normal);
    back->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
    back->titleLabel()->setFont(pf::Font::systemFont(17));
    forwardTaps(*back, &OBView::controlEvent);
    addSubview(back);
}
