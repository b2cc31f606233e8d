/*
 * Builds the key slots of a device, either one key or two side by side, and fills them from a
 * device record. Loading goes from the record's fields to a choice of free, taken or bound, and
 * from there to the helper that sets the picture while the view sets the label text. Tapping goes
 * the other way: the picture's recogniser calls the view, which flips the key's selection flag and
 * then calls the owner's handler. The picture helpers change corner radius and interaction on a
 * view that is reused between loads, so each of them has to undo what an earlier state left behind
 * where that matters.
 */
#include "devices/PersonConnectViews.h"

#include <algorithm>
#include <cstdio>

#include "devices/DeviceBindings.h"
#include "foundation/ui/UILabel_Attribute.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {

// The ring exceeds the picture by 3 points, which leaves a 1.5-point rim on each side when both
// share a centre; the 8.5 and 3.5 or 13.5 offsets in the layouts depend on this.
constexpr double kPicture = 50, kRing = 53, kLinkWidth = 20, kLinkHeight = 16;

std::shared_ptr<pf::ImageView> imageView(const char* name) {
    auto v = std::make_shared<pf::ImageView>(pf::Rect(0, 0, kPicture, kPicture));
    if (name) v->setImage(pf::Image::imageNamed(name));
    return v;
}

std::shared_ptr<pf::View> ring(pf::Color colour) {
    auto v = std::make_shared<pf::View>(pf::Rect(0, 0, kRing, kRing));
    v->setBackgroundColor(colour);
    v->layer().setCornerRadius(kRing / 2);
    v->setClipsToBounds(true);
    v->setHidden(true);
    return v;
}

// The callback is copied into the recogniser attached to the picture. The views below pass lambdas
// that capture a raw this, so the picture must not deliver taps after its view is gone.
std::shared_ptr<pf::ImageView> memberPicture(std::function<void()> onTap) {
    auto v = imageView(nullptr);
    v->layer().setCornerRadius(kPicture / 2);
    v->setClipsToBounds(true);
    v->setContentMode(pf::ContentMode::AspectFill);
    v->setUserInteractionEnabled(true);
    v->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([onTap](pf::GestureRecognizer&) { onTap(); }));
    return v;
}

bool taken(const std::string& flag) { return device_bindings::integerOf(flag) != 0; }

// Squares the corners for the unselected-person picture. The cancel comes first so that a download
// begun for an earlier member does not replace this picture later.
void showFree(pf::ImageView& picture) {
    pf::ImageDownloader::cancel(picture);
    picture.setImage(pf::Image::imageNamed("equipment_person_unselect"));
    picture.layer().setCornerRadius(0);
}

void showTaken(pf::ImageView& picture) {
    pf::ImageDownloader::cancel(picture);
    picture.setImage(pf::Image::imageNamed("morentouxiang"));
    picture.layer().setCornerRadius(kPicture / 2);
    // Nothing here turns interaction back on, so a view shown as taken and then loaded with a free
    // or bound key still ignores taps.
    picture.setUserInteractionEnabled(false);
}

}  // namespace

namespace person_slot {

// Pads the relation number to two digits: "3" gives "relationship_type_big_03". The length is
// counted in UTF-16 units, so a character outside the basic plane counts as two and is not taken
// for a relation number. An empty text has length 0 and also returns an empty name.
std::string relationPictureName(const std::string& pictureText) {
    if (pf::Text::utf16Length(pictureText) != 1) return {};
    char name[40];
    std::snprintf(name, sizeof name, "relationship_type_big_%02lld", device_bindings::integerOf(pictureText));
    return name;
}

void showPicture(pf::ImageView& view, const std::string& pictureText) {
    // Restores the round shape, since showFree() may have set the radius to 0 on this same view.
    view.layer().setCornerRadius(kPicture / 2);
    const std::string local = relationPictureName(pictureText);
    // The relation number has to be tested before the address, because a one-character text would
    // otherwise be handed to the downloader.
    if (!local.empty()) {
        pf::ImageDownloader::cancel(view);
        view.setImage(pf::Image::imageNamed(local));
        return;
    }
    auto placeholder = pf::Image::imageNamed("morentouxiang");
    if (pictureText.empty()) {
        pf::ImageDownloader::cancel(view);
        view.setImage(placeholder);
        return;
    }
    pf::ImageDownloader::setImage(view, pictureText, placeholder);
}

}  // namespace person_slot

// ---- one slot ----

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
    for (const auto& v : {std::shared_ptr<pf::View>(head_), std::shared_ptr<pf::View>(link_), ring_,
                          std::shared_ptr<pf::View>(person_), std::shared_ptr<pf::View>(name_)})
        addSubview(v);
}

void OnePersonConnectView::layoutSubviews() {
    pf::View::layoutSubviews();
    const double h = bounds().height(), w = bounds().width();
    head_->setFrame(pf::Rect(10, 15, kPicture, kPicture));
    link_->setFrame(pf::Rect(head_->frame().maxX() + 10, (h - kLinkHeight) / 2, kLinkWidth, kLinkHeight));
    ring_->setFrame(pf::Rect(link_->frame().maxX() + 8.5, 13.5, kRing, kRing));
    person_->setFrame(pf::Rect(link_->frame().maxX() + 10, 15, kPicture, kPicture));
    const double nameX = person_->frame().maxX() + 10;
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
        // The member number goes in twice, once inside the full text on its own line and once
        // alone as the part to be shown fainter and at 13 points.
        UILabel_Attribute::setAttribute(*name_, name + " \n" + person, person, theme::kFaintText,
                                        pf::Font::systemFont(13));
        break;
    }
    }
}

// Only the member number decides here: a key that has one is shown as bound even when its taken
// flag is set.
void OnePersonConnectView::loadDataWithModel(const EquipmentModel& m) {
    show(m.firstPerson.empty() ? State::Free : State::Bound, m.firstPerson, m.firstPersonName, m.firstPersonImageURL);
}

void OnePersonConnectView::loadFirstPersonWithModel(const EquipmentModel& m) {
    // The flag is tested first, so a key flagged as taken shows as taken whether or not it has a
    // member number.
    State state = taken(m.firstPersonUsed) ? State::Taken : m.firstPerson.empty() ? State::Free : State::Bound;
    show(state, m.firstPerson, m.firstPersonName, m.firstPersonImageURL);
}

void OnePersonConnectView::loadSecondPersonWithModel(const EquipmentModel& m) {
    State state = taken(m.secondPersonUsed) ? State::Taken : m.secondPerson.empty() ? State::Free : State::Bound;
    show(state, m.secondPerson, m.secondPersonName, m.secondPersonImageURL);
}

void OnePersonConnectView::changerPerson() {
    const bool before = relieveFirst_;
    // The flip comes before the call, so a handler that reads relieveFirst() sees the new value
    // while its argument is the old one: the first tap passes false and leaves true. The flag
    // flips even when no handler is set.
    relieveFirst_ = !relieveFirst_;
    if (block_) block_(before);
}

// ---- two slots ----

TwoPersonConnectView::TwoPersonConnectView() : pf::View(pf::Rect(0, 0, 320, 80)) {
    head1_ = imageView("equipment_first_button");
    link1_ = imageView("connect_default");
    ring1_ = ring(pf::Color::red());
    person1_ = memberPicture([this] { tapped(1); });
    head2_ = imageView("equipment_second_button");
    link2_ = imageView("connect_default");
    ring2_ = ring(theme::hex(0xFF5C5C));
    person2_ = memberPicture([this] { tapped(2); });
    // The loop runs over the addresses of the two members, so that each new label is stored in
    // name1_ or name2_ and not in a copy.
    for (auto* label : {&name1_, &name2_}) {
        *label = std::make_shared<pf::Label>();
        (*label)->setTextColor(theme::kBodyText);
        (*label)->setFont(pf::Font::systemFont(11));
        (*label)->setTextAlignment(pf::TextAlignment::Center);
        (*label)->setNumberOfLines(0);
    }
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
    // Places one key from its left edge. At width 320 the right key starts at 170, its picture
    // spans 260 to 310, and its label moves from 240 to 230 so that it ends at 320; the left label
    // stays centred at 80 to 170. Vertically the picture ends at 55 and the 25-point label fills
    // the rest of an 80-point view.
    auto place = [h, w](double left, pf::ImageView& head, pf::ImageView& link, pf::View& ring, pf::ImageView& person,
                        pf::Label& name) {
        head.setFrame(pf::Rect(left, 5, kPicture, kPicture));
        link.setFrame(pf::Rect(head.frame().maxX() + 10, (h - kLinkHeight) / 2, kLinkWidth, kLinkHeight));
        ring.setFrame(pf::Rect(link.frame().maxX() + 8.5, 3.5, kRing, kRing));
        person.setFrame(pf::Rect(link.frame().maxX() + 10, 5, kPicture, kPicture));
        // Centred under the picture, kept inside the view (the right key's runs past a
        // 320-point screen by 10 points otherwise).
        const double nameWidth = kPicture + 40;
        name.setFrame(pf::Rect(std::min(person.frame().minX() - 20, w - nameWidth), person.frame().maxY(), nameWidth, 25));
    };
    place(10, *head1_, *link1_, *ring1_, *person1_, *name1_);
    place(half + 10, *head2_, *link2_, *ring2_, *person2_, *name2_);
}

void TwoPersonConnectView::showKey(int key, const std::string& person, const std::string& name,
                                   const std::string& picture, const std::string& used) {
    pf::ImageView& view = selectPerson(key);
    pf::Label& label = nameLabel(key);
    // The empty member number is tested before the flag, the reverse of the single slot's order: a
    // key with no member and a set flag shows as free and keeps its taps.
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
    // The copy lets tapped() report the member number later. Changes the owner makes to its own
    // record reach the taps only after another load.
    thisModel_ = m;
    showKey(1, m.firstPerson, m.firstPersonName, m.firstPersonImageURL, m.firstPersonUsed);
    showKey(2, m.secondPerson, m.secondPersonName, m.secondPersonImageURL, m.secondPersonUsed);
}

void TwoPersonConnectView::tapped(int key) {
    bool& flag = key == 1 ? relieveFirst_ : relieveSecond_;
    const bool before = flag;
    flag = !flag;
    // The member number is passed by reference into thisModel_, so a handler that needs it after
    // loading a new record must copy it first.
    if (block_) block_(before, key == 1 ? thisModel_.firstPerson : thisModel_.secondPerson, key);
}
