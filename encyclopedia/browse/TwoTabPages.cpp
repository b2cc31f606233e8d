/*
 * Builds two tabs over a horizontal paging scroll view with one list per page, and keeps the
 * marked tab in step with the page shown. Control comes from two sides: a tap moves the pages,
 * marks its tab and then tells the screen through onTab_, while a swipe reaches markTab when the
 * screen forwards its end-of-deceleration call to pagesSettled. build has to run before either,
 * since it creates the tabs and pages they use. addSearch and foldingHeader are static helpers
 * that touch none of this state and hand their views to the caller.
 */
#include "encyclopedia/browse/TwoTabPages.h"

#include "foundation/ui/TypedTextLimits.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"

namespace {
constexpr double kHeaderInset = 10, kFoldedArrowSide = 9;
}  // namespace

void TwoTabPages::build(pf::View& content, Setup setup) {
    onTab_ = std::move(setup.onTab);
    const pf::Rect area = content.bounds();
    const double half = area.width() / 2;
    for (int i : {0, 1}) {
        auto& b = tabs_[i];
        b = std::make_shared<NewsCategoryButton>();
        b->createBaikeButtonWithTitle(i == 0 ? setup.firstTab : setup.secondTab);
        b->setBackgroundColor(pf::Color::whiteColor());
        b->setTag(kFirstTabTag + i);
        b->setFrame(pf::Rect(i * half, 0, half, kTabHeight));
        b->addTarget(
            this,
            [this, i](pf::Control&) {
                // The page width is read at the tap, so tab 1 goes to offset 320 when the pages
                // are 320 wide. The jump is not animated, and the tab is marked here without
                // waiting for the pages to settle.
                pages_->setContentOffset(pf::Point{i * pages_->bounds().width(), 0}, false);
                markTab(i);
                // Runs last, so the screen's callback finds the new page and tab already in place.
                if (onTab_) onTab_(i);
            },
            pf::ControlEvents::TouchUpInside);
        content.addSubview(b);
    }
    // Needs both tabs to exist, because markTab updates the two together.
    markTab(0);

    // The pages take what the tabs and the gap leave: with a content height of 500 and a gap of 5,
    // top is 50 and the pages are 450 high.
    const double top = kTabHeight + setup.pageGap, pageHeight = area.height() - top;
    pages_ = std::make_shared<pf::ScrollView>(pf::Rect(0, top, area.width(), pageHeight));
    pages_->setPagingEnabled(true);
    pages_->setShowsHorizontalScrollIndicator(false);
    pages_->setAutoresizingMask(pf::Autoresizing::FlexibleHeight);
    pages_->setContentSize(pf::Size{2 * area.width(), pageHeight});
    // The pages share their delegate with the lists, which is why pagesSettled has to check who is
    // calling.
    pages_->setDelegate(setup.delegate);
    content.addSubview(pages_);
    for (int i : {0, 1}) {
        auto& t = lists_[i];
        t = std::make_shared<pf::TableView>(pf::Rect(i * area.width(), 0, area.width(), pageHeight));
        t->setDataSource(setup.dataSource);
        t->setDelegate(setup.delegate);
        t->setBackgroundColor(setup.listBackground);
        pages_->addSubview(t);
    }
}

void TwoTabPages::markTab(int index) {
    // Both tabs are refreshed at each call, so the one losing the mark is redrawn too; changeColor
    // follows setSelected so that it can go by the new state.
    for (int i : {0, 1}) {
        tabs_[i]->setSelected(index == i);
        tabs_[i]->changeColor();
    }
}

void TwoTabPages::pagesSettled(pf::ScrollView& sv) {
    // A list that stops scrolling reports to the same delegate; without this check its horizontal
    // offset of 0 would mark the first tab even while the second page shows.
    if (&sv != pages_.get()) return;
    const double x = sv.contentOffset().x, width = sv.bounds().width();
    // Offsets at or beyond either end count as that page. With a width of 320, an offset of 160
    // changes nothing and the earlier mark stays.
    if (x <= 0) markTab(0);
    else if (x >= width) markTab(1);
}

TwoTabPages::Search TwoTabPages::addSearch(pf::TableView& list, pf::ViewController& screen,
                                           pf::SearchBarDelegate* barDelegate, pf::TableViewDataSource* results,
                                           pf::TableViewDelegate* resultsDelegate) {
    Search s;
    s.bar = std::make_shared<pf::SearchBar>(pf::Rect(0, 0, list.bounds().width(), kSearchHeight));
    s.bar->setPlaceholder("搜索");
    s.bar->textField().setTextLimit(typed_limits::kSearch);
    s.bar->setDelegate(barDelegate);
    // As the table's header view the bar scrolls along with the list's rows.
    list.setTableHeaderView(s.bar);
    // The caller must keep the returned Search: it is the sole owner of the display controller,
    // which is destroyed with it.
    s.display = std::make_unique<pf::SearchDisplayController>(s.bar, &screen);
    s.display->setSearchResultsDataSource(results);
    s.display->setSearchResultsDelegate(resultsDelegate);
    return s;
}

std::shared_ptr<pf::View> TwoTabPages::foldingHeader(double width, const HeaderLook& look, const std::string& name,
                                                     bool open, int tag,
                                                     std::function<void(pf::GestureRecognizer&)> onTap) {
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, width, look.height));
    header->setBackgroundColor(pf::Color::whiteColor());
    header->setTag(tag);
    header->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(std::move(onTap)));
    // The name stops short of the arrow: at width 320 with nameRightRoom 30 the label starts at 10
    // and is 280 wide.
    auto label = std::make_shared<pf::Label>(
        pf::Rect(kHeaderInset, 0, width - kHeaderInset - look.nameRightRoom, look.height));
    label->setText(name);
    label->setFont(pf::Font::systemFont(look.fontSize));
    label->setTextColor(theme::kBodyText);
    header->addSubview(label);
    auto arrow = std::make_shared<pf::ImageView>(pf::Image::imageNamed(open ? "bottom_jb" : "right_jb"));
    pf::Size size{look.arrowSide, look.arrowSide};
    // A side of 0 or less means the picture's own size; if the picture could not be loaded, a
    // 9-point square stands in so the frame is still defined.
    if (look.arrowSide <= 0)
        size = arrow->image() ? arrow->image()->size() : pf::Size{kFoldedArrowSide, kFoldedArrowSide};
    // At width 320 and height 40, a 9-point arrow lands at x 301, y 15.5, centred vertically.
    arrow->setFrame(pf::Rect(width - kHeaderInset - size.width, (look.height - size.height) / 2, size.width, size.height));
    header->addSubview(arrow);
    // The line lies inside the header's height, so it adds nothing to the section's size.
    auto bottom = std::make_shared<pf::View>(pf::Rect(0, look.height - look.lineWidth, width, look.lineWidth));
    bottom->setBackgroundColor(look.line);
    header->addSubview(bottom);
    if (look.topLine) {
        auto top = std::make_shared<pf::View>(pf::Rect(0, 0, width, look.lineWidth));
        top->setBackgroundColor(look.line);
        header->addSubview(top);
    }
    return header;
}
