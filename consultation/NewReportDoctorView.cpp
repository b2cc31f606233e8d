/*
 * Rebuilds a strip of tappable buttons whenever data is loaded and positions them in a separate
 * layout pass. dataSource_ decides between banner and cards in both rebuild and layoutSubviews, so
 * cards_ has to be rebuilt whenever it changes. Each button, banner or card, calls the same
 * onConsult without saying which doctor was tapped.
 */
#include "consultation/NewReportDoctorView.h"

#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<pf::Label> line(const std::string& text, double size, pf::Color color) {
    auto l = std::make_shared<pf::Label>();
    l->setText(text);
    l->setFont(pf::Font::systemFont(size));
    l->setTextColor(color);
    l->setTextAlignment(pf::TextAlignment::Center);
    return l;
}

}  // namespace

NewReportDoctorView::NewReportDoctorView() {
    setBackgroundColor(pf::Color::whiteColor());
    setClipsToBounds(true);
    // With no doctors yet, this first build puts up the banner.
    rebuild();
}

void NewReportDoctorView::loadDataWithArray(const pf::Array& doctors) {
    if (!doctors.empty()) dataSource_ = doctors;
    rebuild();
}

void NewReportDoctorView::rebuild() {
    // The cards must leave the view tree as well as the vector, or the old ones would stay on
    // screen under the new.
    for (const auto& c : cards_) c->removeFromSuperview();
    cards_.clear();
    if (dataSource_.empty()) {
        auto banner = std::make_shared<pf::Button>();
        banner->setBackgroundImage(pf::Image::imageNamed("report_doctor_banner"), pf::ControlState::Normal);
        // onConsult is looked up at tap time, so the owner may set it after construction; while it
        // is empty a tap does nothing.
        banner->addTarget(this, [this](pf::Control&) { if (onConsult) onConsult(); }, pf::ControlEvents::TouchUpInside);
        addSubview(banner);
        cards_.push_back(banner);
    } else {
        // Doctors past the fourth stay in dataSource_ but get no card.
        for (std::size_t i = 0; i < dataSource_.size() && i < 4; ++i) {
            const pf::Value& doctor = dataSource_[i];
            auto card = std::make_shared<pf::Button>();
            auto photo = std::make_shared<pf::ImageView>(pf::Image::imageNamed("report_doctor_avatar"));
            // Tags 1, 2 and 3 mark photo, name and title; layoutSubviews finds the parts by these
            // numbers, so change both together.
            photo->setTag(1);
            card->addSubview(photo);
            auto name = line(doctor.text("XM").value_or(""), 14, pf::Color::rgb(101, 101, 101));
            name->setTag(2);
            card->addSubview(name);
            auto title = line(doctor.text("ZCMC").value_or(""), 11, pf::Color::rgb(179, 179, 179));
            title->setTag(3);
            card->addSubview(title);
            card->addTarget(this, [this](pf::Control&) { if (onConsult) onConsult(); },
                            pf::ControlEvents::TouchUpInside);
            addSubview(card);
            cards_.push_back(card);
        }
    }
    // New buttons have no frames until the next layout pass.
    setNeedsLayout();
}

void NewReportDoctorView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    if (dataSource_.empty()) {
        if (!cards_.empty()) cards_[0]->setFrame(pf::Rect(10, 10, b.width() - 20, b.height() - 20));
        return;
    }
    // The width is a quarter even with fewer cards: at 320 each is 80 wide with its photo at x =
    // 12, and two doctors fill the left half.
    const double w = b.width() / 4;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        auto& card = cards_[i];
        card->setFrame(pf::Rect(w * double(i), 0, w, b.height()));
        for (const auto& sub : card->subviews()) {
            if (sub->tag() == 1) sub->setFrame(pf::Rect((w - 56) / 2, 14, 56, 56));
            if (sub->tag() == 2) sub->setFrame(pf::Rect(0, 74, w, 20));
            if (sub->tag() == 3) sub->setFrame(pf::Rect(0, 94, w, 16));
        }
    }
}
