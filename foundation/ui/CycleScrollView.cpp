#include "foundation/ui/CycleScrollView.h"

#include <cmath>

#include "foundation/ui/UILabel_KLable_expend.h"
#include "foundation/ui/UIView_KView_expend.h"
#include "platform/ui/GestureRecognizer.h"

BannerIconView::BannerIconView(pf::Rect frame, std::size_t count) : pf::View(frame) {
    const double W = frame.width(), H = frame.height();
    for (std::size_t i = 0; i < count; ++i) {
        auto dot = std::make_shared<pf::ImageView>(pf::Rect(W - (15 + 10 * double(i)), (H - 5) / 2, 5, 5));
        dot->setTag(int(i));
        dot->setImage(pf::Image::imageNamed(i + 1 == count ? "focus_black1.png" : "focus_white1.png"));
        addSubview(dot);
    }
    iconCount_ = std::int64_t(count);
}

void BannerIconView::changeIconViewImageWithTag(std::int64_t page) {
    const auto selected = pf::Image::imageNamed("focus_black1.png");
    const auto other = pf::Image::imageNamed("focus_white1.png");
    for (auto& v : subviews())
        if (auto* dot = dynamic_cast<pf::ImageView*>(v.get()))
            dot->setImage(dot->tag() == iconCount_ - 1 - page ? selected : other);
}

std::shared_ptr<CycleScrollView> CycleScrollView::initWithFrame(pf::Rect frame, double animationDuration,
                                                                const std::vector<std::string>& titles) {
    auto view = std::shared_ptr<CycleScrollView>(new CycleScrollView(frame));
    view->showTitleArray_ = titles;
    view->build(titles.empty() ? std::string() : titles.front());
    if (animationDuration > 0) view->animationDuration_ = animationDuration;
    return view;
}

CycleScrollView::CycleScrollView(pf::Rect frame) : pf::View(frame) {
    scrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, frame.width(), frame.height()));
}

CycleScrollView::CycleScrollView(pf::Rect frame, const std::string& title) : CycleScrollView(frame) { build(title); }

CycleScrollView::~CycleScrollView() {
    stopTimer();
    scrollView_->setDelegate(nullptr);
}

void CycleScrollView::build(const std::string& title) {
    const double W = bounds().width(), H = bounds().height();
    setAutoresizesSubviews(true);
    scrollView_->setAutoresizingMask(pf::Autoresizing::FlexibleLeftMargin | pf::Autoresizing::FlexibleWidth |
                                     pf::Autoresizing::FlexibleRightMargin | pf::Autoresizing::FlexibleTopMargin |
                                     pf::Autoresizing::FlexibleHeight | pf::Autoresizing::FlexibleBottomMargin);
    scrollView_->setContentMode(pf::ContentMode::Center);
    scrollView_->setContentSize({3 * scrollView_->frame().width(), scrollView_->frame().height()});
    scrollView_->setDelegate(this);
    scrollView_->setContentOffset({scrollView_->frame().width(), 0});
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
    currentPageIndex_ = 0;
    addSubview(UIView_KView_expend::getImageViewUseFrame(pf::Rect(0, H - 20, W, 20), "titleBackImageView.png"));
    imageTitleLabel_ = UILabel_KLable_expend::getLableInitFrame(pf::Rect(0, H - 20, 280, 20), title, 13,
                                                                pf::Color::whiteColor(), pf::Color::black());
    imageTitleLabel_->setTextAlignment(pf::TextAlignment::Left);
    imageTitleLabel_->setAlpha(0.4);
    addSubview(imageTitleLabel_);
    if (showTitleArray_.size() > 1) {
        iconsView_ = std::make_shared<BannerIconView>(pf::Rect(280, H - 20, W - 280, 20), showTitleArray_.size());
        iconsView_->setBackgroundColor(pf::Color::black());
        iconsView_->setAlpha(0.4);
        addSubview(iconsView_);
    }
}

void CycleScrollView::setTotalPagesCount(const std::function<std::int64_t()>& source) {
    totalPageCount_ = source ? source() : 0;
    if (totalPageCount_ >= 1) configContentViews();
}

std::int64_t CycleScrollView::getValidNextPageIndexWithPageIndex(std::int64_t index) const {
    if (index == -1) return totalPageCount_ - 1;
    if (index == totalPageCount_) return 0;
    return index;
}

void CycleScrollView::setScrollViewContentDataSource() {
    const std::int64_t previous = getValidNextPageIndexWithPageIndex(currentPageIndex_ - 1);
    const std::int64_t next = getValidNextPageIndexWithPageIndex(currentPageIndex_ + 1);
    contentViews_.clear();
    if (!fetchContentViewAtIndex_) return;
    for (std::int64_t index : {previous, currentPageIndex_, next}) contentViews_.push_back(fetchContentViewAtIndex_(index));
}

void CycleScrollView::configContentViews() {
    scrollView_->removeAllSubviews();
    setScrollViewContentDataSource();
    // A page index without a title shows the empty text.
    const auto i = currentPageIndex_;
    imageTitleLabel_->setText(i >= 0 && std::size_t(i) < showTitleArray_.size() ? showTitleArray_[std::size_t(i)]
                                                                                : std::string());
    const double ws = scrollView_->frame().width();
    for (std::size_t pos = 0; pos < contentViews_.size(); ++pos) {
        auto& view = contentViews_[pos];
        if (!view) continue;
        view->setUserInteractionEnabled(true);
        for (auto& g : std::vector<std::shared_ptr<pf::GestureRecognizer>>(view->gestureRecognizers()))
            if (g->className() == "TapGestureRecognizer") view->removeGestureRecognizer(g.get());
        std::weak_ptr<pf::View> self = weak_from_this();
        view->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([self, this](pf::GestureRecognizer&) {
            if (self.lock()) contentViewTapAction();
        }));
        pf::Rect f = view->frame();
        view->setFrame(pf::Rect(double(pos) * ws, 0, f.width(), f.height()));
        scrollView_->addSubview(view);
    }
    scrollView_->setContentOffset({ws, 0});
}

void CycleScrollView::scrollViewDidScroll(pf::ScrollView& scroll) {
    const double x = std::trunc(scroll.contentOffset().x);
    const double ws = scroll.frame().width();
    if (totalPageCount_ < 1) return;
    if (x >= 2 * ws) {
        currentPageIndex_ = getValidNextPageIndexWithPageIndex(currentPageIndex_ + 1);
        configContentViews();
        if (iconsView_) iconsView_->changeIconViewImageWithTag(currentPageIndex_);
    } else if (x <= 0) {
        currentPageIndex_ = getValidNextPageIndexWithPageIndex(currentPageIndex_ - 1);
        if (iconsView_) iconsView_->changeIconViewImageWithTag(currentPageIndex_);
        configContentViews();
    }
}

void CycleScrollView::scrollViewDidEndDecelerating(pf::ScrollView& scroll) {
    scroll.setContentOffset({scroll.frame().width(), 0}, true);
}

void CycleScrollView::animationTimerDidFired() {
    const pf::Point at = scrollView_->contentOffset();
    scrollView_->setContentOffset({at.x + scrollView_->frame().width(), at.y}, true);
}

void CycleScrollView::contentViewTapAction() {
    if (TapActionBlock_) TapActionBlock_(currentPageIndex_);
}

void CycleScrollView::didMoveToWindow() {
    // The timer runs only while the carousel is shown, so a closed screen is released.
    if (window()) startTimer();
    else stopTimer();
}

void CycleScrollView::startTimer() {
    if (animationDuration_ <= 0 || animationTimer_) return;
    std::weak_ptr<pf::View> self = weak_from_this();
    animationTimer_ = pf::Timer::scheduledTimer(animationDuration_, true, [self, this](pf::Timer& timer) {
        if (self.lock()) animationTimerDidFired();
        else timer.invalidate();
    });
}

void CycleScrollView::stopTimer() {
    if (animationTimer_) animationTimer_->invalidate();
    animationTimer_.reset();
}
