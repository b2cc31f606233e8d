/*
 * Lays a half-transparent black backdrop over the whole view and a light panel over its left half,
 * and passes the user's choices on to the delegate. The view keeps the names and counts but
 * changes nothing on its own; without a delegate the three actions do nothing.
 */
#include "family/LeftMemberView.h"

#include "app/StandInPage.h"
#include "platform/ui/GestureRecognizer.h"

namespace {
const pf::Color kPanel = pf::Color::rgb(255, 250, 250);
}

LeftMemberView::LeftMemberView(pf::Rect frame, std::vector<std::string> names, std::vector<std::string> counts)
    : pf::View(frame), dataSource_(std::move(names)), countArr_(std::move(counts)) {
    const double w = frame.width(), h = frame.height();
    auto backdrop = std::make_shared<pf::View>(pf::Rect(0, 0, w, h));
    backdrop->setBackgroundColor(pf::Color::black());
    backdrop->setAlpha(0.5);
    backdrop->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    // The handler holds a bare this; a shared pointer here would tie the view to its own subview
    // in a cycle.
    backdrop->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { selfHidden(); }));
    addSubview(backdrop);
    auto panel = std::make_shared<pf::View>(pf::Rect(0, 0.5, w / 2, h - 0.5));
    panel->setBackgroundColor(kPanel);
    addSubview(panel);
    StandInPage::addNotice(*panel, 0)->setNumberOfLines(0);
}

// Both lists are replaced together because a count belongs to the name at the same index.
void LeftMemberView::reloadData(std::vector<std::string> names, std::vector<std::string> counts) {
    dataSource_ = std::move(names);
    countArr_ = std::move(counts);
}

void LeftMemberView::addPerson() {
    if (auto* d = delegate()) d->addPerson();
}

void LeftMemberView::editPerson() {
    if (auto* d = delegate()) d->editPerson();
}

// Despite the name the view does not hide itself; it stays up until the delegate acts.
void LeftMemberView::selfHidden() {
    if (auto* d = delegate()) d->hiddenSelf();
}
