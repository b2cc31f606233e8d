/*
 * Shows news records as pictures side by side in a paging scroll view, each with a title strip.
 * Loading builds the pages and keeps a copy of the records in the same order, so a page's number
 * is also its record's index. A tap turns the scroll offset into that index, remembers it in page_
 * and opens the article with this cell as its delegate; a changed record coming back is stored at
 * the remembered index and passed on to the owner.
 */
#include "news/BannersTableViewCell.h"

#include "news/NewsRows.h"
#include "platform/core/WeakHandles.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PageControl.h"

namespace {
constexpr double kStripHeight = 30, kDotsWidth = 80, kDotsHeight = 40;
const pf::Color kStrip = pf::Color::rgb(200, 200, 200);
}  // namespace

BannersTableViewCell::BannersTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    const double width = pf::Screen::main().size().width;
    scrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, width, kHeight));
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    containerView_ = std::make_shared<pf::View>(pf::Rect(0, 0, 0, kHeight));
    scrollView_->addSubview(containerView_);
    // One recognizer on the scroll view serves all pages; click works out which one was meant.
    scrollView_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { click(); }));
    contentView()->addSubview(scrollView_);
}

void BannersTableViewCell::loadViewWithData(const std::vector<NewsRecord>& records) {
    // The same records again (the list reloaded): the pages on show are theirs already.
    if (!containerView_->subviews().empty() && records == dataSource_) return;
    // From here the pages are built anew and the view returns to the first one, whereas the return
    // above keeps the page scrolled to. A change stored by the delegate call counts in that
    // comparison, so a list that comes back with the same change is not rebuilt. An empty list
    // gets here too and ends with no pages and zero width.
    containerView_->removeAllSubviews();
    dataSource_ = records;
    const double width = pf::Screen::main().size().width;
    const int count = static_cast<int>(records.size());
    for (int j = 0; j < count; ++j) {
        const NewsRecord& record = records[static_cast<std::size_t>(j)];
        // Page j starts j screen widths in: at 320 points, page 2 starts at 640.
        auto picture = std::make_shared<pf::ImageView>(pf::Rect(j * width, 0, width, kHeight));
        picture->setTag(kPageTag + j);
        picture->setContentMode(pf::ContentMode::AspectFill);
        picture->setClipsToBounds(true);
        std::string shown;
        news_rows::showPicture(*picture, record.Images.Large.value_or(""), shown);
        auto strip = std::make_shared<pf::View>(pf::Rect(0, kHeight - kStripHeight, width, kStripHeight));
        strip->setBackgroundColor(kStrip);
        strip->setAlpha(0.8);
        auto title = news_rows::label(13, pf::Color::whiteColor());
        title->setFrame(pf::Rect(10, 0, width - 80, kStripHeight));
        title->setText(record.Title.value_or(""));
        strip->addSubview(title);
        // Each page has its own dots, fixed on its own number, so nothing needs updating while
        // scrolling. A single record gets none.
        if (count > 1) {
            auto dots = std::make_shared<pf::PageControl>();
            // The dots are 10 points taller than the strip, so y is 30 - 40 = -10 and their bottom
            // edges meet.
            dots->setFrame(pf::Rect(width - kDotsWidth, kStripHeight - kDotsHeight, kDotsWidth, kDotsHeight));
            dots->setNumberOfPages(count);
            dots->setCurrentPage(j);
            dots->setPageIndicatorTintColor(pf::Color::whiteColor());
            dots->setCurrentPageIndicatorTintColor(pf::Color::black());
            strip->addSubview(dots);
        }
        picture->addSubview(strip);
        containerView_->addSubview(picture);
    }
    containerView_->setFrame(pf::Rect(0, 0, count * width, kHeight));
    // The scroll range must match the container's width for the last page to be reachable: three
    // records at 320 points give 960.
    scrollView_->setContentSize(pf::Size{count * width, kHeight});
    scrollView_->setContentOffset(pf::Point{0, 0});
}

void BannersTableViewCell::click() {
    const double width = pf::Screen::main().size().width;
    // The cast drops the fraction: offset 640 at width 320 is page 2, and 500, caught between two
    // pages, is page 1.
    page_ = width > 0 ? static_cast<int>(scrollView_->contentOffset().x / width) : 0;
    const NewsRecord* record = page_ >= 0 && static_cast<std::size_t>(page_) < dataSource_.size()
                                  ? &dataSource_[static_cast<std::size_t>(page_)]
                                  : nullptr;
    // With no records the page is 0 but out of range, so the tap does nothing.
    if (!record) return;
    // The cell is handed over through a weak handle, so the article does not keep it alive.
    news_rows::openArticle(*this, *record, pf::weakAs<collectionNewsDelegate>(this));
}

void BannersTableViewCell::collectionNewsChangeTheNewsInfomation(const NewsRecord& news) {
    // A shorter list may have been loaded since the tap, so the index is tested again.
    if (page_ < 0 || static_cast<std::size_t>(page_) >= dataSource_.size()) return;
    // Updates the copy before the owner hears of it, so the next tap on this page opens the
    // changed record; the page's picture and title are left as built.
    dataSource_[static_cast<std::size_t>(page_)] = news;
    if (onRecordChanged) onRecordChanged(news);
}
