#include "community/circles/FacialView.h"

#include "community/circles/ExpressChanged.h"
#include "community/circles/ShareData.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

namespace {
constexpr double kPageInsetX = 12;
constexpr double kPageInsetY = 15;
constexpr double kFaceSize = 30;
}  // namespace

FacialView::FacialView(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(pf::Color::clear());
    faces_ = ExpressChanged::faceList();
    ShareData::sharedData().setEmojiArray(faces_);
    loadScrollView();
}

void FacialView::loadScrollView() {
    scrollView_ = std::make_shared<pf::ScrollView>(bounds());
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
    loadFaceViews();
}

void FacialView::loadFaceViews() {
    const double W = scrollView_->bounds().width(), H = scrollView_->bounds().height();
    const std::size_t pages = (faces_.size() + kFacesPerPage - 1) / kFacesPerPage;
    scrollView_->setContentSize(pf::Size{W * double(pages), H / 2});
    for (std::size_t i = 0; i < pages; ++i) {
        auto page = std::make_shared<pf::View>(
            pf::Rect(W * double(i) + kPageInsetX, kPageInsetY, W - 2 * kPageInsetX, H - 2 * kPageInsetY));
        const double cellW = page->bounds().width() / kColumns, cellH = page->bounds().height() / kRows;
        for (std::size_t j = 0; j < kFacesPerPage && i * kFacesPerPage + j < faces_.size(); ++j) {
            const std::size_t position = i * kFacesPerPage + j;
            auto cell = std::make_shared<pf::Label>(
                pf::Rect(cellW * double(j % kColumns), cellH * double(j / kColumns), cellW, cellH));
            cell->setBackgroundColor(pf::Color::clear());
            cell->setFont(pf::Font::systemFont(kFaceSize));
            cell->setTextAlignment(pf::TextAlignment::Center);
            // A 30-point face is a little wider than its cell (38 points of 33): it is drawn
            // smaller to stand whole within it, apart from its neighbours, never cut to "…".
            cell->setLineBreakMode(pf::LineBreakMode::Clip);
            cell->setAdjustsFontSizeToFitWidth(true);
            cell->setMinimumScaleFactor(0.7);
            cell->setText(faces_[position]);
            cell->setTag(int(position));
            cell->setUserInteractionEnabled(true);
            cell->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
                [this, position](pf::GestureRecognizer&) { tapFace(position); }));
            page->addSubview(cell);
        }
        scrollView_->addSubview(page);
        pages_.push_back(page);
    }
}

std::vector<std::shared_ptr<pf::View>> FacialView::facesOfPage(std::size_t page) const {
    if (page >= pages_.size()) return {};
    return pages_[page]->subviews();
}

void FacialView::tapFace(std::size_t position) {
    if (position >= faces_.size()) return;
    if (auto* d = delegate()) d->selectedFacialView(faces_[position]);
}
