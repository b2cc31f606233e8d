/*
 * Shows a month between two arrow buttons and keeps the label's text as the record of which month
 * that is. upDateYearMonthToYear writes the text, and currentYear and currentMonth parse it again
 * on each call. Taps on either button pass through clicked to the delegate, which gets the button
 * and this header.
 */
#include "monitoring/DateHeaderView.h"

#include "monitoring/MonitoringArtwork.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"

DateHeaderView::DateHeaderView(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(pf::Color::whiteColor());
    addChildView();
}

// An absent colour or text leaves the label's own default in place. The label is both added to the
// given view and returned, so the caller can keep it.
std::shared_ptr<pf::Label> DateHeaderView::labelWithFrame(pf::Rect frame, std::optional<pf::Color> backGroundColor,
                                                          std::optional<pf::Color> textColor, const pf::Font& textFont,
                                                          pf::View& addToView, std::optional<std::string> labelText) {
    auto label = std::make_shared<pf::Label>(frame);
    if (backGroundColor) label->setBackgroundColor(*backGroundColor);
    if (textColor) label->setTextColor(*textColor);
    label->setFont(textFont);
    if (labelText) label->setText(*labelText);
    addToView.addSubview(label);
    return label;
}

std::shared_ptr<pf::Button> DateHeaderView::buttonWithFrame(pf::Rect frame, std::optional<pf::Color> backGroundColor,
                                                            std::optional<pf::Color> textColor, pf::View& addToView,
                                                            std::optional<std::string> buttonText) {
    auto button = std::make_shared<pf::Button>(frame, pf::ButtonType::Custom);
    if (backGroundColor) button->setBackgroundColor(*backGroundColor);
    if (textColor) button->setTitleColor(*textColor, pf::ControlState::Normal);
    if (buttonText) button->setTitle(*buttonText, pf::ControlState::Normal);
    // Each button made here reports to this header's clicked, whichever view it is added to; the
    // tag tells the two arrows apart.
    button->addTarget(this, [this](pf::Control& c) { clicked(static_cast<pf::Button&>(c)); },
                      pf::ControlEvents::TouchUpInside);
    addToView.addSubview(button);
    return button;
}

void DateHeaderView::addChildView() {
    const double W = pf::Screen::main().size().width;
    auto arrowButton = [&](pf::Rect frame, const char* plain, const char* arrow, int tag) {
        auto b = buttonWithFrame(frame, std::nullopt, std::nullopt, *this, std::nullopt);
        // The arrow is the picture of the selected state, so setUPPastDataState shows or hides it
        // by selecting the button. The corner radius of 15 is half the side of 30, which makes the
        // button round.
        b->setBackgroundImage(pf::Image::imageNamed(plain), pf::ControlState::Normal);
        b->setBackgroundImage(pf::Image::imageNamed(arrow), pf::ControlState::Selected);
        b->layer().setCornerRadius(15);
        b->setClipsToBounds(true);
        b->setTag(tag);
        return b;
    };
    lastDateButon_ = arrowButton(pf::Rect(20, 15, 30, 30), "Left-btn-none", "Left-btn", kPastTag);
    nextDateButton_ = arrowButton(pf::Rect(W - 50, 15, 30, 30), "Right-btn-none", "Right-btn", kNextTag);
    // The label fills the gap between the buttons, from 50 to W - 50, which is 275 at a width of
    // 375.
    dateLabel_ = labelWithFrame(pf::Rect(50, 0, W - 100, bounds().height()), pf::Color::whiteColor(),
                                pf::Color::rgb(38, 173, 223), pf::Font::systemFont(16), *this, "2015年12月");
    dateLabel_->setTextAlignment(pf::TextAlignment::Center);
}

void DateHeaderView::upDateYearMonthToYear(std::int64_t year, std::int64_t month) {
    // The month is padded to two digits: 2016 and 3 give "2016年03月". The casts match %lld, since
    // std::int64_t need not be long long.
    dateLabel_->setText(pf::format("%lld年%.2lld月", static_cast<long long>(year), static_cast<long long>(month)));
}

void DateHeaderView::setUPPastDataState(bool past, bool next) {
    // Selected and enabled always change together, so a button that shows its arrow is also one
    // that takes taps.
    lastDateButon_->setSelected(past);
    lastDateButon_->setEnabled(past);
    nextDateButton_->setSelected(next);
    nextDateButton_->setEnabled(next);
}

std::int64_t DateHeaderView::currentYear() {
    const std::string& t = dateLabel_->text();
    // "2016年03月" is cut before 年 and gives 2016. Text without 年 is passed on whole. The parsed
    // year replaces one given to setCurrentYear, which therefore counts only while the label is
    // empty.
    if (!t.empty()) currentYear_ = pf::Text::integerValue(t.substr(0, t.find("年")));
    return currentYear_;
}

std::int64_t DateHeaderView::currentMonth() {
    const std::string& t = dateLabel_->text();
    if (!t.empty()) {
        const auto year = t.find("年");
        // 年 takes several bytes in the string, so its full length is skipped, not one position.
        // "2016年03月" leaves "03月", which is cut before 月 and gives 3.
        const std::string rest = year == std::string::npos ? std::string() : t.substr(year + std::string("年").size());
        currentMonth_ = pf::Text::integerValue(rest.substr(0, rest.find("月")));
    }
    return currentMonth_;
}

void DateHeaderView::clicked(pf::Button& button) {
    if (delegate_) delegate_->clickPastOrNext(button, *this);
}
