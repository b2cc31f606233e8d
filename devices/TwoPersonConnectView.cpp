/*
 * Draws the two key slots and reports taps on their pictures. loadDataWithModel keeps the record
 * and fills each slot through showKey; a later tap reads the member number from that kept record.
 * Frames are set in layoutSubviews alone, from the view's current size, so the size given at
 * construction is provisional. The selection flags change only in tapped, and showing a selection
 * on the ring is left to the owner, who reaches it through redCircleView.
 */
#include "devices/TwoPersonConnectView.h"

#include <algorithm>

#include "devices/PersonSlot.h"
#include "screens/Theme.h"

using namespace person_slot;

TwoPersonConnectView::TwoPersonConnectView() : pf::View(pf::Rect(0, 0, 320, 80)) {
    head1_ = imageView("equipment_first_button");
    link1_ = imageView("connect_default");
    ring1_ = ring(pf::Color::red());
    person1_ = memberPicture([this] { tapped(1); });
    head2_ = imageView("equipment_second_button");
    link2_ = imageView("connect_default");
    ring2_ = ring(theme::hex(0xFF5C5C));
    person2_ = memberPicture([this] { tapped(2); });
    for (auto* label : {&name1_, &name2_}) {
        *label = std::make_shared<pf::Label>();
        (*label)->setTextColor(theme::kBodyText);
        (*label)->setFont(pf::Font::systemFont(11));
        (*label)->setTextAlignment(pf::TextAlignment::Center);
        (*label)->setNumberOfLines(0);
    }
    // Order is depth: each ring goes in before its picture, so the picture covers the ring's
    // middle.
    for (const auto& v : {std::shared_ptr<pf::View>(head1_), std::shared_ptr<pf::View>(link1_), ring1_,
                          std::shared_ptr<pf::View>(person1_), std::shared_ptr<pf::View>(name1_),
                          std::shared_ptr<pf::View>(head2_), std::shared_ptr<pf::View>(link2_), ring2_,
                          std::shared_ptr<pf::View>(person2_), std::shared_ptr<pf::View>(name2_)})
        addSubview(v);
}

void TwoPersonConnectView::layoutSubviews() {
    pf::View::layoutSubviews();
    const double h = bounds().height(), half = bounds().width() / 2;
    const double w = bounds().width();
    // Lays out one slot from its left edge, each part placed from the one before it. The ring
    // begins 1.5 points left of and above the picture it surrounds.
    auto place = [h, w](double left, pf::ImageView& head, pf::ImageView& link, pf::View& ring, pf::ImageView& person,
                        pf::Label& name) {
        head.setFrame(pf::Rect(left, 5, kPicture, kPicture));
        link.setFrame(pf::Rect(head.frame().maxX() + 10, (h - kLinkHeight) / 2, kLinkWidth, kLinkHeight));
        ring.setFrame(pf::Rect(link.frame().maxX() + 8.5, 3.5, kRing, kRing));
        person.setFrame(pf::Rect(link.frame().maxX() + 10, 5, kPicture, kPicture));
        // Centred under the picture, kept inside the view (the right key's runs past a
        // 320-point screen by 10 points otherwise).
        const double nameWidth = kPicture + 40;
        // The name is 40 wider than the picture and starts 20 to its left, which centres it; the
        // minimum moves it left only when it would pass the right edge.
        name.setFrame(pf::Rect(std::min(person.frame().minX() - 20, w - nameWidth), person.frame().maxY(), nameWidth, 25));
    };
    place(10, *head1_, *link1_, *ring1_, *person1_, *name1_);
    place(half + 10, *head2_, *link2_, *ring2_, *person2_, *name2_);
}

void TwoPersonConnectView::showKey(int key, const std::string& person, const std::string& name,
                                   const std::string& picture, const std::string& used) {
    pf::ImageView& view = selectPerson(key);
    pf::Label& label = nameLabel(key);
    // The order of the cases matters: an empty member number shows the key as free even when its
    // taken flag is set, and a picture and name appear only for a key that is neither.
    if (person.empty()) {
        showFree(view);
        label.setText(person_slot::kFree);
    } else if (taken(used)) {
        showTaken(view);
        label.setText(person_slot::kTaken);
    } else {
        person_slot::showPicture(view, picture);
        label.setText(name);
    }
}

void TwoPersonConnectView::loadDataWithModel(const EquipmentModel& m) {
    // Kept because tapped needs the member numbers after this call has returned.
    thisModel_ = m;
    showKey(1, m.firstPerson, m.firstPersonName, m.firstPersonImageURL, m.firstPersonUsed);
    showKey(2, m.secondPerson, m.secondPersonName, m.secondPersonImageURL, m.secondPersonUsed);
}

void TwoPersonConnectView::tapped(int key) {
    bool& flag = key == 1 ? relieveFirst_ : relieveSecond_;
    const bool before = flag;
    flag = !flag;
    // The flag is already flipped when the handler runs: on a first tap it receives false, while
    // relieveFirst() or relieveSecond() answers true.
    if (block_) block_(before, key == 1 ? thisModel_.firstPerson : thisModel_.secondPerson, key);
}
