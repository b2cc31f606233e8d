/*
 * Builds four filter buttons from one table and turns a tap into a code by arithmetic on the
 * button's tag. The constructor makes and wires the buttons, layoutSubviews places them, and
 * selectWays reports the tap before dismiss takes the strip off its parent. kChoices, the slots
 * and the layout list must keep the same order, since position decides title, tag, member and
 * place.
 */
#include "community/circles/QDChoosePostView.h"

#include <array>

#include "platform/gfx/Screen.h"

namespace {
const pf::Color kLine = pf::Color::rgb(238, 239, 243);
constexpr double kChoosePostLineHeight = 0.5;

struct Choice {
    const char *title, *image;
};
// Position sets the code: 最新回复 at index 2 gets tag 863 + 2 = 865 and reports 865 − 862 = 3.
constexpr std::array<Choice, 4> kChoices = {{{"全部", "community_see_all"},
                                             {"只看楼主", "community_louzhu"},
                                             {"最新回复", "community_new_post"},
                                             {"只看图片", "community_only_picture"}}};
}  // namespace

QDChoosePostView::QDChoosePostView() {
    std::array<std::shared_ptr<CollectButton>*, 4> slots = {&allButton_, &louzhuButton_, &latestButton_,
                                                            &onlyPicButton_};
    for (std::size_t i = 0; i < kChoices.size(); ++i) {
        auto b = std::make_shared<CollectButton>();
        b->createPostButton(kChoices[i].title, kChoices[i].image);
        b->setTag(kFirstTag + int(i));
        b->addTarget(this, [this](pf::Control& c) { selectWays(static_cast<pf::Button&>(c)); },
                     pf::ControlEvents::TouchUpInside);
        addSubview(b);
        *slots[i] = b;
    }
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(kLine);
    addSubview(line_);
}

void QDChoosePostView::layoutSubviews() {
    View::layoutSubviews();
    const double quarter = pf::Screen::main().size().width / 4, h = bounds().height();
    int i = 0;
    for (const auto& b : {allButton_, louzhuButton_, latestButton_, onlyPicButton_})
        b->setFrame(pf::Rect(quarter * i++, 0, quarter, h));
    line_->setFrame(pf::Rect(0, h - kChoosePostLineHeight, bounds().width(), kChoosePostLineHeight));
}

void QDChoosePostView::selectWays(pf::Button& button) {
    // Keeps the strip alive through the call: the delegate may drop the last other reference, and
    // dismiss still needs the object.
    auto keep = weak_from_this().lock();
    if (auto* d = chooseDelegate_.get()) d->choosePostWay(button.tag() - kTagToCode);
    dismiss();
}

void QDChoosePostView::dismiss() {
    isCreate_ = false;
    removeFromSuperview();
}
