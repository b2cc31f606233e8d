/*
 * Builds a coloured title strip as wide as the screen less 4 points; the type is read for the
 * height only while building.
 */
#include "reports/entry/VKNBarView.h"

#include "foundation/ui/VKNCommonUtil.h"
#include "platform/gfx/Screen.h"

std::shared_ptr<VKNBarView> VKNBarView::initWithFrame(pf::Rect, const std::string& title, long type) {
    auto bar = std::make_shared<VKNBarView>();
    bar->type_ = type;
    const double W = pf::Screen::main().size().width;
    bar->setFrame(pf::Rect(2, 0, W - 4, type == 2 ? 36 : 30));
    bar->setBackgroundColor(pf::Color::rgb(160, 216, 246));
    const pf::Font font = pf::Font::fontWithName("Helvetica", 17);
    // The 20 extra points leave 10 on each side of the centred text: a title 50 wide gets a label
    // of 70.
    bar->title_ = std::make_shared<pf::Label>(pf::Rect(16, 0, VKNCommonUtil::widthWithString(title, font) + 20, 28));
    bar->title_->setText(title);
    bar->title_->setFont(font);
    bar->title_->setTextColor(pf::Color::whiteColor());
    bar->title_->setTextAlignment(pf::TextAlignment::Center);
    bar->addSubview(bar->title_);
    return bar;
}
