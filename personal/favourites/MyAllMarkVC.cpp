/*
 * Lays out five favourites pages side by side in one paging scroller and keeps the titles, the
 * underline and the loading in step with it. buildViews must run first: it creates the views that
 * loading, scrolling and sign-out work on, then asks for the news. Scrolling goes through
 * changeView, which only moves the underline and selects a title; a title tap or a scroll at rest
 * goes on to loadMessageWithIndex for a page's first load. News requests run from the paged list
 * through fetchNews and come back as a page or a failure.
 */
#include "personal/favourites/MyAllMarkVC.h"

#include "screens/PagedListView.h"

#include <cmath>

#include "doors/AccountDoors.h"
#include "screens/ColletcConsultView.h"
#include "doors/DietDoors.h"
#include "doors/EncyclopediaDoors.h"
#include "foundation/ui/QRBTools.h"
#include "doors/NewsDoors.h"
#include "personal/favourites/CollectMavinView.h"
#include "personal/favourites/FavouritesEmptyView.h"
#include "platform/core/NotificationCenter.h"
#include "personal/favourites/FavouritesCalls.h"

const pf::Color MyAllMarkVC::kSelectedColor = pf::Color::rgb(38, 173, 223);

namespace {
// The order is that of the pages: entry tag - 1 names the page at (tag - 1) widths in buildPages
// and the case tag in loadMessageWithIndex. A change to one needs the same change in the others.
const char* const kTitles[MyAllMarkVC::kTabs] = {"资讯", "专家", "咨询", "饮食", "百科"};
}  // namespace

MyAllMarkVC::MyAllMarkVC() : BasesViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {}

// The scroller was given this screen as its delegate by a bare pointer, so the pointer is taken
// back in case the scroller outlives the screen. pages_ is null when buildViews never ran.
MyAllMarkVC::~MyAllMarkVC() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (pages_) pages_->setDelegate(nullptr);
}

void MyAllMarkVC::buildViews() {
    const double width = contentView()->bounds().width();
    buildTitleBar(width);
    buildPages(width, contentView()->bounds().height() - kTitleBarHeight);
    // Observing starts after the pages exist, because signedOut uses all five without a null
    // check.
    pf::NotificationCenter::defaultCenter().addObserver(
        weak_from_this(), AccountDoors::kDidSignOutNotification, handles_.bind([this](const pf::Notification&) { signedOut(); }));
    // Comes last, as it needs newsList_. The other pages wait until they are shown.
    loadExpertMsg();
}

void MyAllMarkVC::buildTitleBar(double width) {
    titleBar_ = std::make_shared<pf::View>(pf::Rect(0, 0, width, kTitleBarHeight));
    titleBar_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    titleBar_->setBackgroundColor(pf::Color::whiteColor());
    // At a width of 320 each title is 64 wide, and the third starts at 128.
    const double titleWidth = width / kTabs;
    for (int tag = 1; tag <= kTabs; ++tag) {
        auto title = std::make_shared<pf::Button>(pf::Rect((tag - 1) * titleWidth, 0, titleWidth, kTitleBarHeight));
        title->setTag(tag);
        title->setTitle(kTitles[tag - 1], pf::ControlState::Normal);
        title->titleLabel()->setFont(pf::Font::systemFont(kTitleFont));
        title->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
        title->setTitleColor(kSelectedColor, pf::ControlState::Selected);
        title->setSelected(tag == 1);
        title->addTarget(this, [this, tag](pf::Control&) { actionbtn(tag); }, pf::ControlEvents::TouchUpInside);
        titleBar_->addSubview(title);
        titleButtons_.push_back(title);
    }
    // Starts under the first title's left edge; afterwards only changeView moves it. It is added
    // after the titles so that it is drawn over them.
    underline_ = std::make_shared<pf::View>(
        pf::Rect(0, kTitleBarHeight - kUnderlineHeight, kUnderlineWidth, kUnderlineHeight));
    underline_->setBackgroundColor(kSelectedColor);
    titleBar_->addSubview(underline_);
    contentView()->addSubview(titleBar_);
}

void MyAllMarkVC::buildPages(double width, double height) {
    pages_ = std::make_shared<pf::ScrollView>(pf::Rect(0, kTitleBarHeight, width, height));
    pages_->setPagingEnabled(true);
    pages_->setBounces(false);
    pages_->setShowsHorizontalScrollIndicator(false);
    pages_->setShowsVerticalScrollIndicator(false);
    // At a width of 320 the pages start at 0, 320, 640, 960 and 1280. The content is just as high
    // as the scroller, which leaves nothing to scroll vertically.
    pages_->setContentSize(pf::Size{kTabs * width, height});
    pages_->setDelegate(this);
    contentView()->addSubview(pages_);

    buildNewsList(pf::Rect(0, 0, width, height));

    collectMavinTV_ = std::make_shared<CollectMavinView>(pf::Rect(width, 0, width, height));
    collectMavinTV_->setDelegate(pf::weakAs<pf::ViewController>(this));
    pages_->addSubview(collectMavinTV_);
    colletcConsultTV_ = std::make_shared<ColletcConsultView>(pf::Rect(2 * width, 0, width, height));
    colletcConsultTV_->setDelegate(pf::weakAs<pf::ViewController>(this));
    pages_->addSubview(colletcConsultTV_);
    // The diet's and the encyclopedia's doors fetch and open their collected records; a
    // detail page opens on this screen's stack.
    collectFoodTV_ = std::make_shared<CollectFoodView>(
        pf::Rect(3 * width, 0, width, height),
        [](int page, ServiceCallback<std::vector<CollectedFood>> answer) {
            diet_doors::installed().collectedFoods(page, std::move(answer));
        },
        handles_.bind([this](const CollectedFood& food, std::weak_ptr<QDCollectDelegate> list) {
            if (auto* nav = navigationController()) diet_doors::installed().openCollectedFood(*nav, food, std::move(list));
        }));
    pages_->addSubview(collectFoodTV_);
    collectEncyView_ = std::make_shared<CollectEncyclopediaView>(
        pf::Rect(4 * width, 0, width, height),
        [](int page, ServiceCallback<CollectedEntries> answer) {
            encyclopedia_doors::installed().collectedEntries(page, std::move(answer));
        },
        handles_.bind([this](const CollectedEntry& entry, std::weak_ptr<QDCollectDelegate> list) {
            if (auto* nav = navigationController()) encyclopedia_doors::installed().openCollectedEntry(*nav, entry, std::move(list));
        }));
    pages_->addSubview(collectEncyView_);
}

// Tags count from 1 and the vector from 0. Before the strip is built the vector is empty, so any
// tag gives null.
pf::Button* MyAllMarkVC::titleButton(int tag) const {
    if (tag < 1 || tag > static_cast<int>(titleButtons_.size())) return nullptr;
    return titleButtons_[static_cast<std::size_t>(tag - 1)].get();
}

// ---- the news page ----

void MyAllMarkVC::buildNewsList(pf::Rect frame) {
    paged_list::Options options;
    options.pullUpTitles = {"上拉可以加载更多了...", "松开加载...", "正在加载..."};
    // With a total of 23 and ten items a page, 10 and then 20 loaded items are below the total and
    // allow another page; at 23 the list is at its end.
    options.more = paged_list::More::WhileBelowTotal;
    // A reload (a favourite changed) replaces the rows when it is answered: a failed one
    // keeps them.
    options.clearOnReload = paged_list::Clear::WhenAnswered;
    // A failed load is told, and is never shown as the empty state.
    options.failureText = kNetworkFailure;
    options.makeEmptyLook = [](pf::Rect bounds) { return favourites::emptyStateView(bounds, kEmptyText); };
    options.noMoreText = kLastPage;
    options.emptyPageSaysNoMore = false;
    newsList_ = std::make_shared<NewsList>(
        frame, options,
        handles_.bind([this](int page, ServiceCallback<NewsList::Page> answer) { fetchNews(page, std::move(answer)); }),
        NewsList::RowMaker{
            // The list lives in this screen's pages.
            .cell = [this](pf::TableView& table, const pf::IndexPath& path,
                           const NewsRecord& item) { return newsCell(table, path, item); },
            .height = [this](const NewsRecord&, int) { return newsRowHeight(); },
            .tap = handles_.bind([this](pf::TableView&, const pf::IndexPath& path, const NewsRecord& item) {
                newsTapped(path, item);
            })});
    QRBTools::setSeparatorWithTableView(newsList_->table());
    pages_->addSubview(newsList_);
}

const std::vector<NewsRecord>& MyAllMarkVC::expertArrays() const {
    // The result is a reference, so before the list is built it needs an empty vector that
    // outlives the call.
    static const std::vector<NewsRecord> none;
    return newsList_ ? newsList_->rows() : none;
}

void MyAllMarkVC::loadExpertMsg() { newsList_->load(); }

void MyAllMarkVC::fetchNews(int page, ServiceCallback<NewsList::Page> answer) {
    // The signing values are read anew for each request, not kept from an earlier page.
    const news_record::Signing s = news_record::signing();
    // A refused reply, or one without its list, is no page: it fails, and changes no count.
    favourites::favouriteNews(s, kPageSize, page, [answer](ServiceResult<favourites::NewsPage> result) {
        favourites::NewsPage* read = result.value();
        // The failure is carried over to the list's own page type, so its message is still there
        // for the list to tell.
        if (!read) return answer(result.failureAs<NewsList::Page>());
        answer(NewsList::Page{.rows = std::move(read->items), .total = read->total});
    });
}

void MyAllMarkVC::footerRereshing() { newsList_->loadMore(); }

void MyAllMarkVC::headerRereshing() { newsList_->reload(); }

// Empties all five pages and starts no load. Pages 2 to 5 are then asked again when next shown,
// because they hold nothing; the news page has no such case in loadMessageWithIndex.
void MyAllMarkVC::signedOut() {
    newsList_->clear();
    collectMavinTV_->clearForSignOut();
    colletcConsultTV_->clear();
    collectFoodTV_->clear();
    collectEncyView_->clear();
}

// ---- titles and pages ----

void MyAllMarkVC::selectTitle(int tag) {
    selectedTab_ = tag;
    // Setting every title, not just the new one, keeps a single title selected. A tag outside 1 to
    // 5 would leave none selected.
    for (const auto& title : titleButtons_) title->setSelected(title->tag() == tag);
}

void MyAllMarkVC::actionbtn(int tag) {
    if (tag < 1 || tag > kTabs) return;
    // The scroll is animated, and each step reported through scrollViewDidScroll selects a title
    // by its offset. On the way from page 1 to page 3 the selection can therefore pass over the
    // titles between before it settles on 3.
    pages_->setContentOffset(pf::Point{(tag - 1) * pages_->bounds().width(), 0}, true);
    selectTitle(tag);
    // Asked for here directly, since the other path to a load starts from the end of a drag or a
    // deceleration.
    loadMessageWithIndex(tag);
}

void MyAllMarkVC::changeView(const pf::ScrollView& pages) {
    const double pageWidth = pages.bounds().width();
    // Without a width there is no page to work out, and the divisions below would be by zero.
    if (pageWidth <= 0) return;
    const double offset = pages.contentOffset().x;
    const double viewWidth = view()->bounds().width();
    pf::Rect line = underline_->frame();
    // One page of scrolling moves the line by one title. With both widths 320, an offset of 160
    // gives 160 * 320 / 5 / 320 = 32, halfway to the second title at 64.
    line.origin.x = offset * contentView()->bounds().width() / kTabs / (viewWidth > 0 ? viewWidth : pageWidth);
    underline_->setFrame(line);
    // Rounding down keeps title 1 up to an offset of 319 at a page width of 320 and selects title
    // 2 from 320 on. Swiping back, title 1 is selected as soon as the offset falls below 320.
    selectTitle(static_cast<int>(std::floor(offset / pageWidth)) + 1);
}

void MyAllMarkVC::loadMessageWithIndex(int i) {
    // Emptiness is the only test, and no request under way is remembered here: showing a page
    // again before its rows have come calls its load again. Page 1 has no case because buildViews
    // loads it.
    switch (i) {
    case 2:
        if (collectMavinTV_->mavinExpertArrays().empty()) collectMavinTV_->loadMavinExpertMsg();
        return;
    case 3:
        if (colletcConsultTV_->consultExpertArrays().empty()) colletcConsultTV_->loadConsultExpertMsg();
        return;
    case 4:
        if (collectFoodTV_->foodExpertArrays().empty()) collectFoodTV_->loadFoodExpertMsg();
        return;
    case 5:
        if (collectEncyView_->dataSourceArrays().empty()) collectEncyView_->getDataSource();
        return;
    default: return;
    }
}

void MyAllMarkVC::scrollViewDidScroll(pf::ScrollView& scrollView) {
    if (&scrollView == pages_.get()) changeView(scrollView);
}

void MyAllMarkVC::scrollViewDidEndDragging(pf::ScrollView& scrollView, bool willDecelerate) {
    // A swipe that stops where it was let go has come to rest.
    if (!willDecelerate) scrollViewDidEndDecelerating(scrollView);
}

void MyAllMarkVC::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    // Scrollers other than the pages' own are ignored, and a zero width would make the division
    // below meaningless.
    if (&scrollView != pages_.get() || scrollView.bounds().width() <= 0) return;
    // An offset of 640 at a width of 320 gives 2 + 1 = 3, the third page.
    loadMessageWithIndex(static_cast<int>(std::floor(scrollView.contentOffset().x / scrollView.bounds().width())) + 1);
}
