/*
 * Lays out a white page of four stacked labels above an accent-coloured button, whose tap pushes a
 * new report screen with animation.
 */
#include "reports/clinical/gene/PageViewController.h"

#include "platform/gfx/Font.h"
#include "platform/ui/NavigationController.h"
#include "reports/clinical/GeneticPEViewController.h"
#include "reports/clinical/gene/GeneTheme.h"
#include "screens/Theme.h"

void PageViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    contentView()->setBackgroundColor(pf::Color::whiteColor());
    const double W = contentView()->bounds().width();
    std::weak_ptr<pf::Label>* slots[] = {&barCodeLabel_, &nameLabel_, &sexLabel_, &makeTimeLabel_};
    // The label tops run 60, 100, 140 and 180. The loop leaves y at 220, so the button's top is
    // 240.
    double y = 60;
    for (auto* slot : slots) {
        auto label = std::make_shared<pf::Label>(pf::Rect(20, y, W - 40, 30));
        label->setFont(pf::Font::systemFont(16));
        label->setTextColor(gene_theme::kText);
        contentView()->addSubview(label);
        *slot = label;
        // Each label is 30 high, so a step of 40 leaves a 10-point gap.
        y += 40;
    }
    auto open = std::make_shared<pf::Button>(pf::Rect(20, y + 20, W - 40, 44));
    open->setTitle(kOpenTitle, pf::ControlState::Normal);
    open->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    open->setBackgroundColor(theme::kAccent);
    open->addTarget(this, [this](pf::Control& sender) { pushViewController(sender); }, pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(open);
}

void PageViewController::pushViewController(pf::Control&) {
    // With no navigation stack around this screen, the tap does nothing.
    if (auto* stack = navigationController()) stack->pushViewController(std::make_shared<GeneticPEViewController>(), true);
}
