#include "foundation/ui/ActivityIndicatorView.h"

#include "foundation/ui/UILabel_KLable_expend.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/components/ProgressRing.h"

ActivityIndicatorView::ActivityIndicatorView(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(pf::Color::clear());
    const pf::Point centre{frame.width() / 2, frame.height() / 2};
    auto box = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 100, 100));
    box->setCenter(centre);
    box->layer().setCornerRadius(5);
    box->setBackgroundColor(pf::Color::black().withAlpha(0.5));
    addSubview(box);
    spinner_ = std::make_shared<pf::ActivityIndicatorView>(pf::ActivityIndicatorViewStyle::WhiteLarge);
    spinner_->setFrame(pf::Rect(0, 0, 30, 30));
    spinner_->setCenter(centre);
    spinner_->setColor(pf::Color::whiteColor());
    addSubview(spinner_);
    auto label = UILabel_KLable_expend::getLableInitFrame(pf::Rect(0, 70, 100, 30), "", 14, pf::Color::whiteColor(),
                                                          pf::Color::clear());
    label->setTextAlignment(pf::TextAlignment::Center);
    box->addSubview(label);
}

void ActivityIndicatorView::start() { spinner_->startAnimating(); }
void ActivityIndicatorView::stop() { spinner_->stopAnimating(); }
void ActivityIndicatorView::show() { pf::ProgressRing::show(); }
void ActivityIndicatorView::dismiss() { pf::ProgressRing::dismiss(); }

void ActivityIndicatorView::startAnimating() {
    setHidden(false);
    pf::ProgressRing::show();
}

void ActivityIndicatorView::stopAnimating() {
    setHidden(true);
    pf::ProgressRing::dismiss();
}

void ActivityIndicatorView::startAnimatingRing() {
    if (!pf::ProgressRing::isVisible()) pf::ProgressRing::show();
}

void ActivityIndicatorView::stopAnimatingRing() {
    if (pf::ProgressRing::isVisible()) pf::ProgressRing::dismiss();
}
