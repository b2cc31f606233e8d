/*
 * Drives a browser of two side-by-side lists, folding categories on the first page and entries
 * grouped under index titles on the second, plus a search over the entries. One object is data
 * source and delegate for both lists and the search results table, so nearly every callback first
 * works out which table is asking. Content arrives after the views: buildViews schedules
 * supportData, and categoriesLoaded and entriesLoaded then refresh their own list. Row taps end in
 * openCategoryRow or openEntry, while the keyboard's search key leads to openServerSearch.
 */
#include "encyclopedia/browse/BaiKeTwoTabBrowser.h"

#include "platform/core/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/components/ProgressHUD.h"
#include "screens/Theme.h"

namespace {
constexpr double kRowFont = 14, kHeaderFont = 16, kHeaderRightRoom = 60, kHeaderLine = 0.3;
constexpr double kLoadDelay = 0.2;
const pf::Color kRowText = theme::kBodyText;
const pf::Color kRowBackground = theme::kScreenBackground;
constexpr const char* kCategoryCell = "BaiKeCategoryCell";
constexpr const char* kEntryCell = "BaiKeEntryCell";
}  // namespace

BaiKeTwoTabBrowser::BaiKeTwoTabBrowser(Look look)
    : BasesViewController(ScreenBar{.title = look.title, .stackBar = ScreenBar::StackBar::Shown}), look_(look) {}

// True for a missing text, the literal "(null)", and text that is empty or only whitespace. For
// example " \t" counts as null, while " a " does not.
bool BaiKeTwoTabBrowser::judgeParamIsNull(const std::optional<std::string>& text) {
    if (!text || *text == "(null)") return true;
    return text->find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

void BaiKeTwoTabBrowser::buildViews() {
    view()->setBackgroundColor(look_.background);
    contentView()->setBackgroundColor(look_.background);
    // The pages come first: the index bar, the search and the loading indicator below are all
    // attached to the views made here.
    pages_.build(*contentView(), {.firstTab = look_.firstTab,
                                  .secondTab = look_.secondTab,
                                  .pageGap = look_.pageGap,
                                  .listBackground = look_.background,
                                  .dataSource = this,
                                  .delegate = this,
                                  .onTab = nullptr});
    pf::ScrollView& pages = *pages_.pages();
    const double width = pages.bounds().width(), pageHeight = pages.bounds().height();
    indexBar_ = std::make_shared<PinyinIndexBar>();
    // The bar lies inside the scrolling pages and moves with them. Its right edge is at twice the
    // page width, so with pages 320 wide it ends at 640, the right side of the second page.
    indexBar_->setFrame(pf::Rect(2 * width - PinyinIndexBar::kWidth, 0, PinyinIndexBar::kWidth, pageHeight));
    indexBar_->onPick = [this](int index) { pages_.list(1)->tapSectionIndex(index); };
    pages.addSubview(indexBar_);
    search_ = TwoTabPages::addSearch(*pages_.list(0), *this, this, this, this);

    auto hud = pf::ProgressHUD::showHUDAddedTo(pages, true);
    hud->setLabelText(kLoading);
    // Loading waits 0.2 seconds, which gives the run loop a chance to draw the indicator before
    // supportData starts.
    pf::dispatchAfter(kLoadDelay, browserHandles_.bind([this] { supportData(); }));
}

// Must name the same view the indicator was added to in buildViews, or it would stay on screen.
void BaiKeTwoTabBrowser::hideIndicator() { pf::ProgressHUD::hideAllHUDsForView(*pages_.pages(), true); }

void BaiKeTwoTabBrowser::categoriesLoaded() {
    // Open sections are remembered by index, and an index may mean another category after a load,
    // so all are folded before the list is reloaded.
    openSections_.clear();
    if (categoryCount() > 0) pages_.list(0)->reloadData();
}

void BaiKeTwoTabBrowser::entriesLoaded() {
    if (entrySections().empty()) return;
    pages_.list(1)->reloadData();
    // Set after the reload, so that a letter picked on the bar refers to a section the list
    // already has.
    indexBar_->setTitles(entrySections().titles());
}

void BaiKeTwoTabBrowser::scrollViewDidEndDecelerating(pf::ScrollView& sv) { pages_.pagesSettled(sv); }

void BaiKeTwoTabBrowser::headerOnClick(int tag) {
    // The tag is the section number plus kFirstHeaderTag, as viewForHeader assigns it. The range
    // check drops a tag that no longer matches a category.
    const int section = tag - kFirstHeaderTag;
    if (section < 0 || section >= categoryCount()) return;
    // A toggle: erase returns 0 when the section was closed, and only then is it inserted. With
    // {2} open, a tap on 2 leaves {}, and a tap on 4 gives {2, 4}, so several can be open
    // together.
    if (!openSections_.erase(section)) openSections_.insert(section);
    pages_.list(0)->reloadSections({section}, pf::TableViewRowAnimation::Fade);
}

bool BaiKeTwoTabBrowser::isResults(const pf::TableView& tv) const {
    // The results table is recognised by elimination: whatever is neither of the two page lists.
    return &tv != pages_.list(0).get() && &tv != pages_.list(1).get();
}

int BaiKeTwoTabBrowser::numberOfSections(pf::TableView& tv) {
    if (isResults(tv)) return 1;
    if (&tv == pages_.list(0).get()) return categoryCount();
    return int(entrySections().sections().size());
}

int BaiKeTwoTabBrowser::numberOfRows(pf::TableView& tv, int section) {
    if (isResults(tv)) {
        // The results list counts its rows after every change of the text: search again.
        searchResults_ = searchEntries(search_.bar->text());
        // Cells and taps index into this same vector, so it has to be refreshed here, where the
        // table learns its row count.
        return int(searchResults_.size());
    }
    // Folding works through the count: a closed category reports no rows, though its header stays.
    if (&tv == pages_.list(0).get()) return isSectionOpen(section) ? categoryRowCount(section) : 0;
    const auto& all = entrySections().sections();
    return section >= 0 && std::size_t(section) < all.size() ? int(all[std::size_t(section)].size()) : 0;
}

std::shared_ptr<pf::TableViewCell> BaiKeTwoTabBrowser::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    const bool category = &tv == pages_.list(0).get();
    // Category cells get a background that entry cells never set, so the two kinds are kept apart
    // for reuse.
    const char* identifier = category ? kCategoryCell : kEntryCell;
    auto cell = tv.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, identifier);
    cell->textLabel()->setFont(pf::Font::systemFont(kRowFont));
    cell->textLabel()->setTextColor(kRowText);
    std::string text;
    if (category) {
        cell->setBackgroundColor(kRowBackground);
        cell->contentView()->setBackgroundColor(kRowBackground);
        if (path.row >= 0 && path.row < categoryRowCount(path.section))
            text = " " + categoryRowName(path.section, path.row);
    } else if (isResults(tv)) {
        if (path.row >= 0 && std::size_t(path.row) < searchResults_.size())
            text = (look_.resultsSpaced ? " " : "") + entryName(searchResults_[std::size_t(path.row)]);
    } else {
        const auto& all = entrySections().sections();
        if (path.section >= 0 && std::size_t(path.section) < all.size() && path.row >= 0 &&
            std::size_t(path.row) < all[std::size_t(path.section)].size())
            text = entryName(all[std::size_t(path.section)][std::size_t(path.row)]);
    }
    // Set even when no row matched the path, so a reused cell is blanked instead of showing its
    // old name.
    cell->textLabel()->setText(text);
    return cell;
}

std::optional<std::string> BaiKeTwoTabBrowser::titleForHeader(pf::TableView& tv, int section) {
    if (&tv != pages_.list(1).get()) return std::nullopt;
    const auto& titles = entrySections().titles();
    if (section < 0 || std::size_t(section) >= titles.size()) return std::nullopt;
    return titles[std::size_t(section)];
}

double BaiKeTwoTabBrowser::heightForHeader(pf::TableView& tv, int) {
    if (&tv == pages_.list(0).get()) return kHeaderHeight;
    if (&tv == pages_.list(1).get()) return kLetterHeaderHeight;
    return 0;
}

std::shared_ptr<pf::View> BaiKeTwoTabBrowser::viewForHeader(pf::TableView& tv, int section) {
    if (&tv != pages_.list(0).get()) return nullptr;
    const TwoTabPages::HeaderLook look{.height = kHeaderHeight,
                                       .fontSize = kHeaderFont,
                                       .nameRightRoom = kHeaderRightRoom,
                                       .arrowSide = 0,
                                       .line = look_.headerTopLine ? pf::Color::rgb(225, 225, 225) : theme::kFaintText,
                                       .lineWidth = kHeaderLine,
                                       .topLine = look_.headerTopLine};
    const int tag = kFirstHeaderTag + section;
    // The header is made from the current open state on each request, which is why reloading a
    // section also updates its header. The tag is captured by value for the later tap.
    return TwoTabPages::foldingHeader(tv.bounds().width(), look, categoryName(section), isSectionOpen(section), tag,
                                      browserHandles_.bind([this, tag](pf::GestureRecognizer&) { headerOnClick(tag); }));
}

std::vector<std::string> BaiKeTwoTabBrowser::sectionIndexTitles(pf::TableView& tv) {
    if (&tv != pages_.list(1).get()) return {};
    return entrySections().titles();
}

void BaiKeTwoTabBrowser::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    // A negative row would pass the category branch's upper-bound test and turn into a huge index
    // once cast for the others.
    if (path.row < 0) return;
    const auto row = std::size_t(path.row);
    if (&tv == pages_.list(0).get()) {
        if (path.row < categoryRowCount(path.section)) openCategoryRow(path.section, path.row);
    } else if (isResults(tv)) {
        if (row < searchResults_.size()) openEntry(searchResults_[row]);
    } else {
        const auto& all = entrySections().sections();
        if (path.section >= 0 && std::size_t(path.section) < all.size() && row < all[std::size_t(path.section)].size())
            openEntry(all[std::size_t(path.section)][row]);
    }
}

void BaiKeTwoTabBrowser::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    // The search display exists only after buildViews, hence the check before the appearance is
    // passed on to it.
    if (search_.display) search_.display->contentsWillAppear(animated);
}

void BaiKeTwoTabBrowser::searchBarTextDidBeginEditing(pf::SearchBar& bar) { bar.setShowsCancelButton(true, true); }

void BaiKeTwoTabBrowser::cancelButtonClicked(pf::SearchBar& bar) {
    bar.setShowsCancelButton(false, true);
    bar.resignFirstResponder();
}

void BaiKeTwoTabBrowser::searchButtonClicked(pf::SearchBar& bar) {
    const std::string text = bar.text();
    // Blank input ends here with a toast. Other text goes on exactly as typed, including
    // surrounding spaces.
    if (judgeParamIsNull(text)) return toast(kBlankSearch);
    openServerSearch(text);
}
