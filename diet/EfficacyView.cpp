/*
 * Fetches keyword groups, lays them out as boxes of tickable buttons, and passes the ticked
 * keywords to a delegate. The constructor starts the request; its reply leads either to
 * initSubView(), which stacks one box per group and then adds the bottom bar, or to showFailure(),
 * whose panel calls back into refurbishValue() to ask again. lastView_ carries the stacking
 * position from one box to the next. The choice is held twice, as each button's visible marker and
 * as the text list paramArray_, and buttonClick() keeps the two in step.
 */
#include "diet/EfficacyView.h"

#include <algorithm>

#include "diet/DietCalls.h"
#include "diet/DietWidgets.h"
#include "foundation/ui/SmallWidgets.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "screens/BasesViewController.h"

namespace {
constexpr double kBoxGap = 10, kBoxSide = 8, kBoxTop = 36, kTitleTop = 8, kTitleLeft = 15, kTitleHeight = 20;
constexpr double kFont = 12, kButtonLeft = 2, kDashTop = 5, kDashBottom = 3, kLineSide = 4;
constexpr double kHintLeft = 20, kHintHeight = 20;
constexpr int kPerRow = 4;
const pf::Color kHintColour = pf::Color::rgb(226, 93, 51);
const pf::Color kBackground = pf::Color::rgb(240, 240, 240);
}  // namespace

EfficacyView::EfficacyView() {
    setBackgroundColor(kBackground);
    const pf::Size screen = pf::Screen::main().size();
    // The frame is set before the request because the boxes and the failure panel are sized from
    // bounds(), which would otherwise be empty if the reply came before the first layout by a
    // parent.
    setFrame(pf::Rect(0, 0, screen.width, screen.height));
    supportingData();
}

void EfficacyView::supportingData() {
    // No reply, or none that could be read: the groups of the last reply that brought some
    // (handed over in its place), else the failure said with a way to ask again. A reply
    // without groups is an answer: nothing to build.
    diet::calls::efficacyGroups(
        kStoreKey, handles_.bind([this](ServiceResult<std::vector<diet::KeywordGroup>> result) {
            // Must come before the value is read: a failed result has no groups to move out.
            if (!result) return showFailure(result.failureText(BaseScreen::kNetworkFailure));
            dataArray_ = std::move(*result.value());
            if (!dataArray_.empty()) initSubView();
        }));
}

void EfficacyView::showFailure(const std::string& text) {
    // The panel is made at the first failure and reused; later failures only refresh its text and
    // frame and put it back on the page.
    if (!failureView_) {
        failureView_ = std::make_shared<QRBPointOutView>(bounds());
        failureView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
        failureView_->refurbishBtn();
        // Routes the panel's reload button to refurbishValue().
        failureView_->setDelegate(this);
    }
    failureView_->meassagelbl()->setText(text);
    failureView_->setFrame(bounds());
    addSubview(failureView_);
}

// Takes the panel away before asking, so the page is bare until the reply; another failure brings
// the panel back.
void EfficacyView::refurbishValue() {
    if (failureView_) failureView_->removeFromSuperview();
    supportingData();
}

void EfficacyView::initSubView() {
    if (failureView_) failureView_->removeFromSuperview();
    scrollView_ = std::make_shared<pf::ScrollView>();
    addSubview(scrollView_);
    container_ = std::make_shared<pf::View>();
    scrollView_->addSubview(container_);
    // Gives the new scroll view its frame at once. The bottom bar does not exist yet, and
    // layoutSubviews() skips it while bottomView_ is null.
    layoutSubviews();
    for (const diet::KeywordGroup& group : dataArray_) addSectionView(group);
    const double w = bounds().width();
    // The extra 40 below the last box lets it scroll clear of the bottom bar, which covers the
    // lowest 5 points of the scroll view.
    const double h = (lastView_ ? lastView_->frame().maxY() : 0) + kScrollFoot;
    container_->setFrame(pf::Rect(0, 0, w, h));
    scrollView_->setContentSize(pf::Size{w, h});
    addBottomView();
}

void EfficacyView::addSectionView(const diet::KeywordGroup& group) {
    const double w = bounds().width();
    const double cellWidth = (w - 20) / kPerRow, cellHeight = (w - 20) / 8;
    const std::vector<diet::Keyword>& keywords = group.GJZList.rows;
    // Rounds up to whole rows: 9 keywords give (9 + 3) / 4 = 3. On a page 320 wide a cell is 75 by
    // 37.5, so that box is 36 + 3 * 37.5 = 148.5 high.
    const std::size_t rows = (keywords.size() + kPerRow - 1) / kPerRow;
    // lastView_ is still the previous box here, or null for the first. With the box above, the
    // first starts at 10 and the next at 10 + 148.5 + 10 = 168.5.
    const double top = (lastView_ ? lastView_->frame().maxY() : 0) + kBoxGap;
    // A group without keywords gets a box of no height, and clipping hides its title; it still
    // adds one gap to the stack.
    const double height = keywords.empty() ? 0 : kBoxTop + static_cast<double>(rows) * cellHeight;
    auto box = std::make_shared<pf::View>(pf::Rect(kBoxSide, top, w - 2 * kBoxSide, height));
    box->setBackgroundColor(pf::Color::whiteColor());
    box->setClipsToBounds(true);
    box->layer().setCornerRadius(5);
    box->layer().setBorderWidth(0.3);
    box->layer().setBorderColor(pf::Color::gray());
    container_->addSubview(box);

    auto title = std::make_shared<pf::Label>(pf::Rect(kTitleLeft, kTitleTop, w - 20, kTitleHeight));
    title->setText(group.LBMC + "关键词");
    title->setFont(pf::Font::systemFont(kFont));
    title->setTextColor(pf::Color::red());
    box->addSubview(title);

    for (std::size_t i = 0; i < keywords.size(); ++i) {
        const auto row = static_cast<double>(i / kPerRow);
        const auto column = static_cast<double>(i % kPerRow);
        const double y = kBoxTop + row * cellHeight;
        // The first button of a row also brings the solid line above that row, so the top line
        // parts the title from the keywords.
        if (i % kPerRow == 0) {
            auto line = std::make_shared<pf::View>(pf::Rect(kLineSide, y, w - 2 * kBoxSide - 2 * kLineSide, 0.5));
            line->setBackgroundColor(pf::Color::gray());
            line->setAlpha(0.6);
            box->addSubview(line);
        }
        auto button = std::make_shared<EfficacyButton>();
        button->setTitle(keywords[i].GJZMC, pf::ControlState::Normal);
        button->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
        button->titleLabel()->setFont(pf::Font::systemFont(kFont));
        button->setFrame(pf::Rect(column * cellWidth + kButtonLeft, y, cellWidth, cellHeight));
        // The cast holds because this handler is attached to EfficacyButtons only.
        button->addTarget(
            this, [this](pf::Control& c) { buttonClick(static_cast<EfficacyButton&>(c)); },
            pf::ControlEvents::TouchUpInside);
        // The fourth column gets no divider, as the box's edge follows it. The dashes are a child
        // of the button, so their frame is in the button's coordinates.
        if (i % kPerRow != kPerRow - 1) {
            auto dashes = std::make_shared<LineOfDashesView>(
                pf::Rect(cellWidth - 0.5, kDashTop, 0.5, cellHeight - kDashTop - kDashBottom));
            dashes->setBackgroundColor(pf::Color::whiteColor());
            button->addSubview(dashes);
        }
        box->addSubview(button);
    }
    boxes_.push_back(box);
    lastView_ = box;
}

void EfficacyView::addBottomView() {
    bottomView_ = std::make_shared<pf::View>();
    bottomView_->setBackgroundColor(pf::Color::whiteColor());
    auto hint = std::make_shared<pf::Label>();
    hint->setText(kHint);
    hint->setFont(pf::Font::systemFont(kFont));
    hint->setTextColor(kHintColour);
    // No member keeps the hint; layoutSubviews() finds it by this tag.
    hint->setTag(1);
    bottomView_->addSubview(hint);
    searchButton_ = std::make_shared<pf::Button>(pf::ButtonType::Custom);
    searchButton_->setImage(pf::Image::imageNamed("cz"), pf::ControlState::Normal);
    searchButton_->setImage(pf::Image::imageNamed("cz_selected"), pf::ControlState::Highlighted);
    searchButton_->addTarget(
        this, [this](pf::Control& c) { searchButtonTapped(static_cast<pf::Button&>(c)); },
        pf::ControlEvents::TouchUpInside);
    bottomView_->addSubview(searchButton_);
    addSubview(bottomView_);
    // Runs after both the bar and searchButton_ are set, since the layout uses the button whenever
    // the bar exists.
    layoutSubviews();
}

void EfficacyView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    // Only the scroll view and the bar follow a change of size; boxes keep the frames they were
    // built with. The max keeps the height from going negative on a page under 40 high.
    if (scrollView_) scrollView_->setFrame(pf::Rect(0, 0, b.width(), std::max(0.0, b.height() - kScrollFoot)));
    if (bottomView_) {
        bottomView_->setFrame(pf::Rect(0, b.height() - kBottomBar, b.width(), kBottomBar));
        if (pf::View* hint = bottomView_->viewWithTag(1))
            hint->setFrame(pf::Rect(kHintLeft, (kBottomBar - kHintHeight) / 2,
                                    b.width() - kHintLeft - kSearchWidth, kHintHeight));
        searchButton_->setFrame(pf::Rect(b.width() - kSearchWidth, 0, kSearchWidth, kBottomBar));
    }
}

// The marker decides the direction: hidden means the tap ticks, shown means it unticks. With A, B
// and A from another group chosen, unticking either A erases the first, leaving B, A.
void EfficacyView::buttonClick(EfficacyButton& button) {
    const std::string title = button.titleForState(pf::ControlState::Normal).value_or("");
    auto& mark = *button.identfierImageView();
    if (mark.isHidden()) {
        mark.setHidden(false);
        paramArray_.push_back(title);
    } else {
        mark.setHidden(true);
        // One entry goes: the same keyword ticked in another group stays chosen.
        if (auto at = std::find(paramArray_.begin(), paramArray_.end(), title); at != paramArray_.end())
            paramArray_.erase(at);
    }
}

void EfficacyView::searchButtonTapped(pf::Button& button) {
    // Returning here means the delegate is never handed an empty choice.
    if (paramArray_.empty()) {
        pf::AlertView::create("提示", "请选择一个或者多个关键字", nullptr, "确定")->show();
        return;
    }
    // Without a delegate the tap does nothing. The list is not cleared, so a second tap sends the
    // same choice.
    if (auto* d = delegate()) d->searchButtonClcik(&button, paramArray_);
}
