/*
 * Stacks a picture, a message and, on request, a reload button from top to bottom. The accessors
 * create their view on the first call, add it as a subview and return the same object afterwards.
 * The constructor calls the first two, so only the button waits for a caller. The message hangs
 * from the picture and the button from the message, so both accessors fetch the view above before
 * setting constraints. A tap on the button runs refurbish, which hands it to the delegate.
 */
#include "foundation/ui/QRBPointOutView.h"

#include "platform/ui/Constraints.h"

QRBPointOutView::QRBPointOutView(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(std::nullopt);
    imgView();
    meassagelbl();
}

QRBPointOutView::~QRBPointOutView() {
    // The tap handler captured a raw this, and another holder may keep the shared button longer
    // than this view. The field is tested directly because refurbishBtn() would create a button.
    if (refurbishBtn_) refurbishBtn_->removeTarget(this);
}

std::shared_ptr<pf::ImageView> QRBPointOutView::imgView() {
    if (!meassageImg_) {
        meassageImg_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("rwifi"));
        addSubview(meassageImg_);
        meassageImg_->makeConstraints([&](pf::ConstraintMaker& make) {
            make.centerX.equalTo(0.0);
            make.top.equalTo(100.0);
            make.width.equalTo(100);
            make.height.equalTo(89);
        });
    }
    return meassageImg_;
}

std::shared_ptr<pf::Label> QRBPointOutView::meassagelbl() {
    if (!meassagelbl_) {
        meassagelbl_ = std::make_shared<pf::Label>();
        meassagelbl_->setText("网络异常,请检查你的网络");
        meassagelbl_->setTextAlignment(pf::TextAlignment::Center);
        meassagelbl_->setFont(pf::Font::systemFont(16));
        meassagelbl_->setTextColor(pf::Color::darkGray());
        addSubview(meassagelbl_);
        auto picture = imgView();
        meassagelbl_->makeConstraints([&](pf::ConstraintMaker& make) {
            make.centerX.equalTo(0.0);
            // The picture ends at 100 + 89 = 189, so the message starts at 219.
            make.top.equalTo(pf::ViewAttribute::bottom(picture)).offset(30);
            make.width.equalTo(300);
            make.height.equalTo(40);
        });
    }
    return meassagelbl_;
}

std::shared_ptr<pf::Button> QRBPointOutView::refurbishBtn() {
    if (!refurbishBtn_) {
        refurbishBtn_ = std::make_shared<pf::Button>();
        refurbishBtn_->setTitle("重新加载", pf::ControlState::Normal);
        refurbishBtn_->titleLabel()->setFont(pf::Font::systemFont(14));
        refurbishBtn_->setTitleColor(pf::Color::darkGray(), pf::ControlState::Normal);
        refurbishBtn_->setBackgroundImage(pf::Image::imageNamed("rbtn"), pf::ControlState::Normal);
        refurbishBtn_->setContentVerticalAlignment(pf::ContentVerticalAlignment::Center);
        refurbishBtn_->addTarget(this, [this](pf::Control&) { refurbish(); }, pf::ControlEvents::TouchUpInside);
        addSubview(refurbishBtn_);
        auto message = meassagelbl();
        refurbishBtn_->makeConstraints([&](pf::ConstraintMaker& make) {
            make.centerX.equalTo(0.0);
            // The message ends at 219 + 40 = 259, so the button starts at 279.
            make.top.equalTo(pf::ViewAttribute::bottom(message)).offset(20);
            make.width.equalTo(120);
            make.height.equalTo(40);
        });
        // The button can be added long after the first layout, so a new pass is requested to place
        // it.
        setNeedsLayout();
    }
    return refurbishBtn_;
}

void QRBPointOutView::refurbish() {
    if (delegate_) delegate_->refurbishValue();
}
