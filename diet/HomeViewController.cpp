/*
 * Sets up the diet home: a bar with a search button, a strip of three titles with a marker line,
 * and a paged scroll view with one page under each title. The strip is built first because setting
 * up the scroll view already colours titles and moves the line. A title tap sets the scroll
 * offset, while a swipe that comes to rest updates the strip from the offset. The pages report to
 * this controller as their delegate, and it answers by pushing the matching screen.
 */
#include "diet/HomeViewController.h"

#include "diet/DietBar.h"
#include "diet/FootRecordView.h"
#include "diet/FootSearchViewController.h"
#include "diet/FootSelectView.h"
#include "diet/MaterialDetailViewController.h"
#include "diet/RecipesDetailViewController.h"
#include "diet/RecipesSearchResultViewController.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

namespace {

// The search icon is placed from the right and bottom edges of its 44-point area: x is 44 - 15 -
// 20 = 9 and y is 44 - 9 - 25 = 10.
constexpr double kSearchArea = 44, kSearchTop = 20, kSearchWidth = 20, kSearchHeight = 25;
constexpr double kSearchRight = 15, kSearchBottom = 9;
constexpr double kStripHeight = 36, kStripGap = 0.5;
constexpr double kMarkerHeight = 2, kTitleSide = 20, kWideTitle = 60, kNarrowTitle = 45;
constexpr double kAnimationSeconds = 0.5;

struct PageTitle {
    int tag;
    const char* text;
};
// The tags run in page order, as titleClick turns a tag into a page by its distance from
// kFirstTag. titlePlace and scrollViewDidEndDecelerating spell out the same numbers, so a new
// title needs changes there too.
constexpr PageTitle kTitles[] = {{100, "功效选择"}, {101, "吃啥好"}, {102, "饮食记录"}};

// Where a title (and the line under it) stands in a strip of width w: x and width.
std::pair<double, double> titlePlace(int tag, double w) {
    if (tag == 100) return {kTitleSide, kWideTitle};
    if (tag == 101) return {(w - kNarrowTitle) / 2, kNarrowTitle};
    return {w - kTitleSide - kWideTitle, kWideTitle};
}

}  // namespace

const pf::Color HomeViewController::kMarker = pf::Color::rgb(38, 173, 223);

HomeViewController::HomeViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

HomeViewController::~HomeViewController() {
    // The scroll view exists only after buildViews, and the controller may be destroyed without it
    // having run.
    if (mainScrollView_) mainScrollView_->setDelegate(nullptr);
}

void HomeViewController::buildViews() {
    addHomeNavigationBar();
    addMainScrollView();
}

void HomeViewController::addHomeNavigationBar() {
    const double w = view()->bounds().width();
    diet::styleBar(*this);
    rightBarButton()->setHidden(true);

    searchArea_ = std::make_shared<pf::View>(pf::Rect(w - kSearchArea, kSearchTop, kSearchArea, kSearchArea));
    auto search = std::make_shared<pf::Button>(pf::ButtonType::Custom);
    search->setBackgroundImage(pf::Image::imageNamed("seach_for_food"), pf::ControlState::Normal);
    search->setFrame(pf::Rect(kSearchArea - kSearchRight - kSearchWidth, kSearchArea - kSearchBottom - kSearchHeight,
                              kSearchWidth, kSearchHeight));
    search->addTarget(this, [this](pf::Control&) { searchButtonClick(); }, pf::ControlEvents::TouchUpInside);
    searchArea_->addSubview(search);
    // The area around the icon takes taps as well, which gives the small button a larger target
    // with the same action.
    searchArea_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { searchButtonClick(); }));
    navigationView()->addSubview(searchArea_);

    homeNavigationBar_ = std::make_shared<pf::View>(pf::Rect(0, 0, w, kStripHeight));
    homeNavigationBar_->setBackgroundColor(pf::Color::whiteColor());
    contentView()->addSubview(homeNavigationBar_);
    // The line has to exist before placeLine is called below. It shares the strip with the labels,
    // which is why colourTitles filters by type.
    lineView_ = std::make_shared<pf::View>();
    lineView_->setBackgroundColor(kMarker);
    homeNavigationBar_->addSubview(lineView_);
    for (const PageTitle& t : kTitles) {
        auto [x, width] = titlePlace(t.tag, w);
        auto label = std::make_shared<pf::Label>(pf::Rect(x, 0, width, kStripHeight));
        label->setText(t.text);
        label->setFont(pf::Font::systemFont(15));
        label->setTextColor(pf::Color::black());
        label->setTextAlignment(pf::TextAlignment::Center);
        label->setTag(t.tag);
        label->setUserInteractionEnabled(true);
        label->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
            [this](pf::GestureRecognizer& g) { titleClick(static_cast<pf::Label&>(*g.view())); }));
        homeNavigationBar_->addSubview(label);
    }
    // Gives the strip a first state without animation. addMainScrollView then brings it in line
    // with the opening offset.
    colourTitles(kLastTag);
    placeLine(kLastTag);
}

void HomeViewController::addMainScrollView() {
    const pf::Rect area = contentView()->bounds();
    const double top = kStripHeight + kStripGap;
    mainScrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, top, area.width(), area.height() - top));
    mainScrollView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    mainScrollView_->setBackgroundColor(pf::Color::clear());
    mainScrollView_->setPagingEnabled(true);
    mainScrollView_->setAlwaysBounceVertical(false);
    mainScrollView_->setShowsHorizontalScrollIndicator(false);
    mainScrollView_->setScrollsToTop(false);
    mainScrollView_->setDelegate(this);
    contentView()->addSubview(mainScrollView_);

    const double w = view()->bounds().width();
    const double h = mainScrollView_->bounds().height();
    mainScrollView_->setContentSize(pf::Size{3 * w, h});
    // The opening offset is applied before the pages are added. The two direct calls after it run
    // the same code as a user's scroll, so the strip shows the opening page from the start.
    mainScrollView_->setContentOffset(pf::Point{static_cast<double>(contentOffsetX_), 0});
    scrollViewDidScroll(*mainScrollView_);
    scrollViewDidEndDecelerating(*mainScrollView_);

    pagesView_ = std::make_shared<pf::View>(pf::Rect(0, 0, 3 * w, h));
    mainScrollView_->addSubview(pagesView_);
    efficacyView_ = std::make_shared<EfficacyView>();
    efficacyView_->setDelegate(this);
    footSelectView_ = std::make_shared<FootSelectView>();
    footSelectView_->setDelegate(this);
    footRecordView_ = std::make_shared<FootRecordView>();
    footRecordView_->setDelegate(this);
    // weak_from_this gives an empty pointer until a shared_ptr owns the controller, so this setup
    // cannot move into the constructor.
    footRecordView_->setHost(weak_from_this());
    const std::shared_ptr<pf::View> pages[] = {efficacyView_, footSelectView_, footRecordView_};
    // Page i starts at i * w, the step on which titleClick and scrollViewDidEndDecelerating rely.
    for (int i = 0; i < 3; ++i) {
        pages[i]->setFrame(pf::Rect(i * w, 0, w, h));
        pagesView_->addSubview(pages[i]);
    }
}

void HomeViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    // Runs at each appearance, so the record is also refreshed on return from a pushed screen. The
    // check covers an appearance before the pages are built.
    if (footRecordView_) footRecordView_->refreshFootRecord();
}

void HomeViewController::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    // From here on scrollViewDidScroll lets the offset change freely.
    isSwitch_ = true;
}

// ---- the pages ----

void HomeViewController::scrollViewDidScroll(pf::ScrollView& scrollView) {
    if (isSwitch_ || snapping_) return;
    const pf::Point opening{static_cast<double>(contentOffsetX_), 0};
    if (scrollView.contentOffset().x == opening.x && scrollView.contentOffset().y == opening.y) return;
    snapping_ = true;
    scrollView.setContentOffset(opening);
    snapping_ = false;
}

// Reacts only when the offset is exactly a page start: with w = 375 that is 0, 375 or 750. Any
// other offset leaves the strip unchanged.
void HomeViewController::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    const double x = scrollView.contentOffset().x;
    const double w = view()->bounds().width();
    if (x == 0)
        scrollWithTag(100);
    else if (x == w)
        scrollWithTag(101);
    else if (x == 2 * w)
        scrollWithTag(102);
}

// Gives the marker colour to the title with this tag and black to the rest, so no separate record
// of the previous title is needed.
void HomeViewController::colourTitles(int tag) {
    for (const auto& v : homeNavigationBar_->subviews())
        if (auto* label = dynamic_cast<pf::Label*>(v.get()))
            label->setTextColor(label->tag() == tag ? kMarker : pf::Color::black());
}

void HomeViewController::placeLine(int tag) {
    if (tag < kFirstTag || tag > kLastTag) return;
    auto [x, width] = titlePlace(tag, homeNavigationBar_->bounds().width());
    // The line lies on the strip's bottom edge, at y 36 - 2 = 34, and takes the x and width of its
    // title.
    lineView_->setFrame(pf::Rect(x, kStripHeight - kMarkerHeight, width, kMarkerHeight));
}

// Used when a swipe ends: the colours and the line change inside one animation, while titleClick
// makes the same changes directly.
void HomeViewController::scrollWithTag(int tag) {
    pf::View::animate(kAnimationSeconds, [this, tag] {
        colourTitles(tag);
        placeLine(tag);
    });
}

void HomeViewController::titleClick(pf::Label& label) {
    const int tag = label.tag();
    colourTitles(tag);
    if (tag < kFirstTag || tag > kLastTag) return;
    const double w = view()->bounds().width();
    // The first title leads to offset 0, the next to one page width, the last to two.
    mainScrollView_->setContentOffset(pf::Point{(tag - kFirstTag) * w, 0});
    placeLine(tag);
}

// ---- where the pages lead ----

void HomeViewController::searchButtonClick() {
    if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<FootSearchViewController>(), true);
}

// Opens the results for a set of filters. The filters and the keyword flag are set before the
// push, so the screen has them when it is shown.
void HomeViewController::searchButtonClcik(pf::Button*, const std::vector<std::string>& params) {
    auto results = std::make_shared<RecipesSearchResultViewController>();
    results->setSearcharFilterArray(params);
    results->setKeyWordORNot(false);
    if (auto* nav = navigationController()) nav->pushViewController(results, true);
}

// Chooses the detail screen from the kind text the catalogue sends, "1" for recipes and "2" for
// materials. atoll gives 0 for text that is not a number, so such a kind, like any other number,
// opens nothing.
void HomeViewController::footDidselectedWithidentfier(const std::string& identifier, const std::string& nameStr,
                                                      const std::string& FLDH) {
    std::shared_ptr<FoodDetailPage> page;
    const long long kind = std::atoll(FLDH.c_str());
    if (kind == 2)
        page = std::make_shared<MaterialDetailViewController>();
    else if (kind == 1)
        page = std::make_shared<RecipesDetailViewController>();
    else
        return;
    page->setNameStr(nameStr);
    page->setIdentifier(identifier);
    // Without a navigation controller nothing is shown, and the new page is released on return.
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}
