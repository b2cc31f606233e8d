/*
 * Shows the page titles as a row of buttons and keeps the selected one in view by moving the whole
 * strip sideways. Taps and calls from the owner both pass through select, which changes the
 * buttons and userSelectBtnTag_, and then through place, which derives the strip's left edge from
 * that tag. Only a tap that changes the selection reaches the delegates.
 */
#include "reports/clinical/gene/TopScrollVIew.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Label.h"
#include "reports/clinical/gene/GeneTheme.h"

namespace {

const pf::Color kSelected = pf::Color::rgb(54, 184, 238);
const pf::Color kFrameLine = pf::Color::rgb(103, 191, 239);
constexpr const char* kSelectedPicture = "gene_tab_selected.png";

std::shared_ptr<pf::View> frameLine(pf::Rect frame) { return gene_theme::line(frame, kFrameLine); }

}  // namespace

TopScrollVIew::TopScrollVIew(pf::Rect frame, std::vector<std::string> titleArray)
    : pf::View(frame), titleArray_(std::move(titleArray)) {
    // Room for five titles avoids regrowth; a longer list still works.
    btnArray_.reserve(5);
    // The scroll view is added first so that it lies behind the buttons, which are added to the
    // strip itself and not to the scroll view.
    initScrollView();
    initWithTitleButtons();
}

double TopScrollVIew::w() const { return titleWidth(pf::Screen::main().size().width); }

void TopScrollVIew::initScrollView() {
    scrollView_ = std::make_shared<pf::ScrollView>(bounds());
    scrollView_->setPagingEnabled(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBackgroundColor(pf::Color::whiteColor());
    scrollView_->setScrollEnabled(false);
    scrollView_->setBounces(false);
    scrollView_->setDirectionalLockEnabled(true);
    scrollView_->setAlwaysBounceHorizontal(true);
    scrollView_->setAlwaysBounceVertical(false);
    addSubview(scrollView_);
}

void TopScrollVIew::initWithTitleButtons() {
    const double width = w();
    const auto n = titleArray_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto button = std::make_shared<pf::Button>(pf::Rect(double(i) * width, 0, width, kHeight));
        button->setTag(int(kFirstTag + std::int64_t(i)));
        button->setTitle(titleArray_[i], pf::ControlState::Normal);
        button->titleLabel()->setFont(pf::Font::boldSystemFont(13));
        button->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
        button->setTitleColor(kSelected, pf::ControlState::Highlighted);
        button->setTitleColor(kSelected, pf::ControlState::Selected);
        button->setBackgroundImage(pf::Image::imageNamed(kSelectedPicture), pf::ControlState::Highlighted);
        button->setBackgroundImage(pf::Image::imageNamed(kSelectedPicture), pf::ControlState::Selected);
        button->addTarget(this, [this](pf::Control& c) { selectNameBtn(static_cast<pf::Button&>(c)); },
                          pf::ControlEvents::TouchUpInside);
        // Each button draws its own four edges, so the border between two neighbours is two points
        // wide.
        button->addSubview(frameLine(pf::Rect(0, 0, width, 1)));
        button->addSubview(frameLine(pf::Rect(0, kHeight - 1, width, 1)));
        button->addSubview(frameLine(pf::Rect(0, 0, 1, kHeight)));
        button->addSubview(frameLine(pf::Rect(width - 1, 0, 1, kHeight)));
        if (button->tag() == userSelectBtnTag_) button->setSelected(true);
        addSubview(button);
        btnArray_.push_back(button);
    }
    // On a 320-point screen a title is (320 - 44) / 3 = 92 wide, so five titles give 5 * 92 + 44 =
    // 504.
    scrollView_->setContentSize(pf::Size{double(n) * width + kDropDownColumn, 0});
}

// Clears the old button and marks the new one in one pass, and relies on userSelectBtnTag_ still
// holding the old tag until the loop is done.
bool TopScrollVIew::select(std::int64_t tag) {
    if (tag == userSelectBtnTag_) return false;
    for (const auto& button : btnArray_) {
        if (button->tag() == userSelectBtnTag_) button->setSelected(false);
        if (button->tag() == tag) button->setSelected(true);
    }
    userSelectBtnTag_ = tag;
    return true;
}

void TopScrollVIew::selectNameBtn(pf::Button& button) {
    const std::int64_t tag = button.tag();
    // The new tag is stored before the delegates are called, so a delegate that answers by
    // selecting the same title finds nothing to change and no second round starts.
    if (select(tag)) {
        if (auto* d = topViewDelegate_.get()) d->mainViewSetScrollViewContentOffsetToPage(tag - kFirstTag);
        if (auto* d = delegate_.get()) d->tarBarActionFromShelterView();
    }
    // This also runs when the selected title is tapped again, which puts the strip back in its
    // place.
    place();
}

void TopScrollVIew::setScrollViewContentOffsetToTopBtnTag(std::int64_t tag) {
    select(tag);
    place();
}

// Three titles fit beside the drop-down column. With w = 92, tag 102 moves the strip to -92 and
// puts its title in the middle of the three. Tags 100 and 104 share the offset of their inner
// neighbour, because in a row of five no title lies beyond them.
void TopScrollVIew::place() {
    double x;
    switch (userSelectBtnTag_) {
        case 100:
        case 101: x = 0; break;
        case 102: x = w(); break;
        case 103:
        case 104: x = 2 * w(); break;
        default: return;
    }
    slideTo(-x);
}

void TopScrollVIew::slideTo(double x) {
    // The target is an absolute left edge, not a step, so repeated calls do not add up.
    pf::View::animate(kSlideSeconds, [this, x] {
        pf::Rect f = frame();
        setFrame(pf::Rect(x, f.y(), f.width(), f.height()));
    });
}
