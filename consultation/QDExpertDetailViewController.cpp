#include "consultation/QDExpertDetailViewController.h"

#include "chat/ChatDoors.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "screens/StandInPage.h"

namespace {
constexpr double kSide = 15, kButtonHeight = 44, kFoot = 20;
}

void QDExpertDetailViewController::buildViews() {
    StandInPage::buildCustomBarPage(*this);
    // 图文咨询 already opens the chat with the doctor.
    const pf::Rect b = contentView()->bounds();
    auto consult = std::make_shared<pf::Button>(
        pf::Rect(kSide, b.height() - kFoot - kButtonHeight, b.width() - 2 * kSide, kButtonHeight));
    consult->setTitle(std::string(kPictureTextConsult), pf::ControlState::Normal);
    consult->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    consult->titleLabel()->setFont(pf::Font::systemFont(17));
    consult->setBackgroundColor(theme::kBrand);
    consult->layer().setCornerRadius(5);
    consult->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleTopMargin);
    consult->addTarget(this, [this](pf::Control&) {
        if (model_) chat_doors::openChat(*this, model_);
    }, pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(consult);
}
