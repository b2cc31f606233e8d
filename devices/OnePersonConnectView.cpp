/*
 * Lays out and fills one key slot, and turns taps on its picture into calls to the owner's
 * handler. The loaders choose a state from the device record and pass it with the member's fields
 * to show(), which sets picture and label together. Taps take a separate path that changes neither
 * of them: they flip relieveFirst_ and report its old value.
 */
#include "devices/OnePersonConnectView.h"

#include <algorithm>

#include "devices/PersonSlot.h"
#include "foundation/ui/UILabel_Attribute.h"
#include "screens/Theme.h"

using namespace person_slot;

OnePersonConnectView::OnePersonConnectView() : pf::View(pf::Rect(0, 0, 320, 80)) {
    head_ = imageView("equipment_first_button");
    link_ = imageView("connect_default");
    ring_ = ring(pf::Color::red());
    person_ = memberPicture([this] { changerPerson(); });
    name_ = std::make_shared<pf::Label>();
    name_->setTextColor(theme::kBodyText);
    name_->setFont(pf::Font::systemFont(15));
    name_->setNumberOfLines(0);
    name_->setLineBreakMode(pf::LineBreakMode::WordWrap);
    // Later subviews are drawn over earlier ones, so the ring goes in before the picture that has
    // to cover its middle.
    for (const auto& v : {std::shared_ptr<pf::View>(head_), std::shared_ptr<pf::View>(link_), ring_,
                          std::shared_ptr<pf::View>(person_), std::shared_ptr<pf::View>(name_)})
        addSubview(v);
}

void OnePersonConnectView::layoutSubviews() {
    pf::View::layoutSubviews();
    const double h = bounds().height(), w = bounds().width();
    head_->setFrame(pf::Rect(10, 15, kPicture, kPicture));
    link_->setFrame(pf::Rect(head_->frame().maxX() + 10, (h - kLinkHeight) / 2, kLinkWidth, kLinkHeight));
    // The ring is 3 points wider than the picture, so it starts 1.5 points further left and
    // higher: with the link ending at 90 it spans 98.5 to 151.5 around a picture at 100 to 150.
    ring_->setFrame(pf::Rect(link_->frame().maxX() + 8.5, 13.5, kRing, kRing));
    person_->setFrame(pf::Rect(link_->frame().maxX() + 10, 15, kPicture, kPicture));
    const double nameX = person_->frame().maxX() + 10;
    // At width 320 the name gets 320 - 20 - 160 = 140 points. Below a width of 180 the difference
    // turns negative, and the max makes it 0.
    name_->setFrame(pf::Rect(nameX, 0, std::max(0.0, w - 20 - nameX), h));
}

void OnePersonConnectView::show(State state, const std::string& person, const std::string& name,
                                const std::string& picture) {
    switch (state) {
    case State::Free:
        showFree(*person_);
        name_->setText(person_slot::kFree);
        break;
    case State::Taken:
        showTaken(*person_);
        name_->setText(person_slot::kTaken);
        break;
    case State::Bound: {
        person_slot::showPicture(*person_, picture);
        UILabel_Attribute::setAttribute(*name_, name + " \n" + person, person, theme::kFaintText,
                                        pf::Font::systemFont(13));
        break;
    }
    }
}

void OnePersonConnectView::loadDataWithModel(const EquipmentModel& m) {
    show(m.firstPerson.empty() ? State::Free : State::Bound, m.firstPerson, m.firstPersonName, m.firstPersonImageURL);
}

void OnePersonConnectView::loadFirstPersonWithModel(const EquipmentModel& m) {
    State state = taken(m.firstPersonUsed) ? State::Taken : m.firstPerson.empty() ? State::Free : State::Bound;
    show(state, m.firstPerson, m.firstPersonName, m.firstPersonImageURL);
}

void OnePersonConnectView::loadSecondPersonWithModel(const EquipmentModel& m) {
    State state = taken(m.secondPersonUsed) ? State::Taken : m.secondPerson.empty() ? State::Free : State::Bound;
    show(state, m.secondPerson, m.secondPersonName, m.secondPersonImageURL);
}

void OnePersonConnectView::changerPerson() {
    const bool before = relieveFirst_;
    relieveFirst_ = !relieveFirst_;
    if (block_) block_(before);
}
