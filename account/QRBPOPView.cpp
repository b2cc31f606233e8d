/*
 * Builds a modal name prompt once, in the constructor, and reuses its card, field and buttons from
 * then on. The constructor creates the views without placing them, layoutSubviews works out the
 * frames from the current bounds, and showView fills in the texts and unhides the prompt. A tap
 * goes out through the delegate with the tapped button, and the prompt stays up until dismisView
 * is called.
 */
#include "account/QRBPOPView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace {
const pf::Color kBlue = pf::Color::rgb(36, 157, 216);
constexpr double kCardWidth = 270, kCardHeight = 170;
}  // namespace

QRBPOPView::QRBPOPView(pf::Rect frame) {
    setFrame(frame);
    setBackgroundColor(pf::Color::rgb(0, 0, 0, 0.4));
    card_ = std::make_shared<pf::View>();
    card_->setBackgroundColor(pf::Color::whiteColor());
    card_->layer().setCornerRadius(8);
    card_->setClipsToBounds(true);
    addSubview(card_);

    title_ = std::make_shared<pf::Label>();
    title_->setFont(pf::Font::boldSystemFont(17));
    title_->setTextAlignment(pf::TextAlignment::Center);
    card_->addSubview(title_);

    field_ = std::make_shared<pf::TextField>();
    field_->setPlaceholder("请输入用户名");
    field_->setFont(pf::Font::systemFont(15));
    field_->setBorderStyle(pf::TextBorderStyle::RoundedRect);
    field_->setClearButtonMode(pf::TextFieldViewMode::WhileEditing);
    card_->addSubview(field_);

    // Tags follow the order of the slots in the loop: first_ gets 100 and second_ 101, which is
    // how a delegate tells them apart.
    int tag = kFirstButtonTag;
    for (auto* slot : {&first_, &second_}) {
        auto b = std::make_shared<pf::Button>();
        b->setTag(tag++);
        b->titleLabel()->setFont(pf::Font::systemFont(16));
        b->addTarget(this, [this](pf::Control& c) {
            // Holds the prompt until the handler returns, because the delegate may call dismisView
            // and so drop the superview's reference to it.
            auto keep = weak_from_this().lock();
            if (auto* d = delegate()) d->QRBPOPViewBtnClick(static_cast<pf::Button&>(c));
        }, pf::ControlEvents::TouchUpInside);
        card_->addSubview(b);
        *slot = b;
    }
    first_->setTitleColor(pf::Color::darkGray(), pf::ControlState::Normal);
    first_->setBackgroundColor(pf::Color::rgb(238, 239, 243));
    second_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    second_->setBackgroundColor(kBlue);
}

void QRBPOPView::layoutSubviews() {
    View::layoutSubviews();
    pf::Rect b = bounds();
    // Centred across, and 60 above the middle: in a 320 by 480 frame the card starts at x = 25 and
    // y = 155 - 60 = 95.
    card_->setFrame(pf::Rect((b.width() - kCardWidth) / 2, (b.height() - kCardHeight) / 2 - 60, kCardWidth,
                             kCardHeight));
    title_->setFrame(pf::Rect(10, 12, kCardWidth - 20, 26));
    field_->setFrame(pf::Rect(20, 50, kCardWidth - 40, 40));
    first_->setFrame(pf::Rect(0, kCardHeight - 50, kCardWidth / 2, 50));
    second_->setFrame(pf::Rect(kCardWidth / 2, kCardHeight - 50, kCardWidth / 2, 50));
}

void QRBPOPView::showView(const std::string& title, const std::string& userName, const std::string& firstBtn,
                          const std::string& secondBtn) {
    title_->setText(title);
    field_->setText(userName);
    first_->setTitle(firstBtn, pf::ControlState::Normal);
    second_->setTitle(secondBtn, pf::ControlState::Normal);
    setHidden(false);
    setNeedsLayout();
}

void QRBPOPView::dismisView() {
    field_->resignFirstResponder();
    removeFromSuperview();
}
