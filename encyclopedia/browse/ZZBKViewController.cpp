/*
 * Loads the symptoms once, groups them by letter and shows them in a table with an index bar, and
 * serves the search results list as well. This one object is data source and delegate for both
 * tables, and isResults() tells them apart. entries_ holds the records, while sections_ and
 * searchResults_ hold only positions in it, so they are valid just for the entries_ they were made
 * from. Cells and taps both find their record through entryAt().
 */
#include "encyclopedia/browse/ZZBKViewController.h"

#include "encyclopedia/EncyFailure.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/detail/ZZBKDetailViewController.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/components/ProgressHUD.h"
#include "screens/Theme.h"

namespace {
// The search field's place at rest, then its place while a search is on; placeSearchBar() switches
// between the two pairs.
constexpr double kSearchTop = theme::kTopBarHeight, kSearchHeight = 40;
constexpr double kSearchingTop = theme::kStatusBarOffset, kSearchingHeight = 44;
constexpr double kRowFont = 16;
constexpr const char* kSymptomCell = "ZZBKCell";

const std::optional<std::string>& symptomJP(const ZZBKItemModel& m) { return m.JP; }
const std::optional<std::string>& symptomName(const ZZBKItemModel& m) { return m.MC; }
}  // namespace

ZZBKViewController::ZZBKViewController()
    : BasesViewController(ScreenBar{.title = "症状百科", .stackBar = ScreenBar::StackBar::Shown}) {}

// The order matters: the search display needs the search bar, and supportdata() comes last because
// a stored list is handed over before that call returns, when the table and the index bar must
// already exist.
void ZZBKViewController::buildViews() {
    const double w = view()->bounds().width();
    searchBar_ = std::make_shared<pf::SearchBar>(pf::Rect(0, kSearchTop, w, kSearchHeight));
    searchBar_->setPlaceholder("搜索");
    searchBar_->textField().setTextLimit(typed_limits::kSearch);
    searchBar_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    searchBar_->setDelegate(this);
    view()->addSubview(searchBar_);

    const pf::Rect area = contentView()->bounds();
    // The table begins below a strip as high as the search field and is shorter by the same
    // amount: in an area 500 high it starts at 40 and is 460 high.
    tableView_ = std::make_shared<pf::TableView>(pf::Rect(0, kSearchHeight, area.width(), area.height() - kSearchHeight));
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    contentView()->addSubview(tableView_);
    indexBar_ = std::make_shared<PinyinIndexBar>();
    indexBar_->setFrame(pf::Rect(area.width() - PinyinIndexBar::kWidth, kSearchHeight, PinyinIndexBar::kWidth,
                                 area.height() - kSearchHeight));
    // The flexible left margin keeps the bar at the right edge when the width changes; its own
    // width stays fixed.
    indexBar_->setAutoresizingMask(pf::Autoresizing::FlexibleLeftMargin | pf::Autoresizing::FlexibleHeight);
    indexBar_->onPick = [this](int index) { tableView_->tapSectionIndex(index); };
    contentView()->addSubview(indexBar_);

    searchDisplay_ = std::make_unique<pf::SearchDisplayController>(searchBar_, this);
    searchDisplay_->setSearchResultsDataSource(this);
    searchDisplay_->setSearchResultsDelegate(this);
    searchDisplay_->setDelegate(this);
    supportdata();
}

void ZZBKViewController::supportdata() {
    // Shown before the list is asked for, since the answer, which takes it away, may come during
    // the call below.
    auto hud = pf::ProgressHUD::showHUDAddedTo(*view(), true);
    hud->setLabelText(kLoadingText);
    BaiKeCacheTool::getZZBKListSuccess(
        handles_.bind([this](ServiceResult<std::vector<ZZBKItemModel>> result) {
            const std::vector<ZZBKItemModel>* rows = result.value();
            pf::ProgressHUD::hideAllHUDsForView(*view(), true);
            if (!rows) ency_failure::tell(*this, result);
            // A failure has been told by now; an empty list is passed over without a message. Both
            // leave the table as it was.
            if (!rows || rows->empty()) return;
            entries_ = std::move(*rows);
            // Grouping comes after entries_ is filled because the groups store positions in it,
            // and before the reload because the table counts its rows from sections_.
            sections_ = PinyinSections::group(entries_, symptomJP);
            tableView_->reloadData();
            indexBar_->setTitles(sections_.titles());
        }));
}

// Whatever table is not the main one counts as the results list.
bool ZZBKViewController::isResults(const pf::TableView& tv) const { return &tv != tableView_.get(); }

int ZZBKViewController::numberOfSections(pf::TableView& tv) {
    return isResults(tv) ? 1 : int(sections_.sections().size());
}

// Counting the results rows also refreshes searchResults_, which entryAt() reads for cells and
// taps. The main table's count changes nothing.
int ZZBKViewController::numberOfRows(pf::TableView& tv, int section) {
    if (isResults(tv)) {
        // The results list counts its rows after every change of the text: search again.
        searchResults_ = sections_.search(entries_, searchBar_->text(), symptomName);
        return int(searchResults_.size());
    }
    const auto& all = sections_.sections();
    return section >= 0 && std::size_t(section) < all.size() ? int(all[std::size_t(section)].size()) : 0;
}

// Gives null for a path outside the current rows. The results list has one section, so only
// path.row counts there; in the main table the section's row gives the position. With groups {4,
// 0} and {2}, section 0 row 1 is entries_[0]. The pointer is good only until entries_ is replaced.
const ZZBKItemModel* ZZBKViewController::entryAt(const pf::TableView& tv, const pf::IndexPath& path) const {
    if (path.row < 0) return nullptr;
    const auto row = std::size_t(path.row);
    if (isResults(tv)) return row < searchResults_.size() ? &entries_[searchResults_[row]] : nullptr;
    const auto& all = sections_.sections();
    if (path.section < 0 || std::size_t(path.section) >= all.size()) return nullptr;
    const auto& section = all[std::size_t(path.section)];
    return row < section.size() ? &entries_[section[row]] : nullptr;
}

std::shared_ptr<pf::TableViewCell> ZZBKViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = tv.dequeueReusableCellWithIdentifier(kSymptomCell);
    if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, kSymptomCell);
    cell->textLabel()->setFont(pf::Font::systemFont(kRowFont));
    cell->textLabel()->setTextColor(theme::kBodyText);
    const ZZBKItemModel* entry = entryAt(tv, path);
    // Text is set even without an entry, so that a reused cell does not keep the name of its
    // earlier row.
    cell->textLabel()->setText(entry ? entry->MC.value_or("") : "");
    return cell;
}

std::optional<std::string> ZZBKViewController::titleForHeader(pf::TableView& tv, int section) {
    const auto& titles = sections_.titles();
    if (isResults(tv) || section < 0 || std::size_t(section) >= titles.size()) return std::nullopt;
    return titles[std::size_t(section)];
}

// The titles stand in the same order as the sections, which is why sectionForSectionIndexTitle()
// can return the index unchanged.
std::vector<std::string> ZZBKViewController::sectionIndexTitles(pf::TableView& tv) {
    if (isResults(tv)) return {};
    return sections_.titles();
}

void ZZBKViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    // The highlight is cleared first, so it goes even when no page can be opened.
    tv.deselectRowAtIndexPath(path, true);
    const ZZBKItemModel* entry = entryAt(tv, path);
    auto* nav = navigationController();
    if (!entry || !nav) return;
    auto page = std::make_shared<ZZBKDetailViewController>();
    page->setZZBH(entry->ZZBH);
    page->setZZMC(entry->MC);
    nav->pushViewController(page, true);
}

void ZZBKViewController::placeSearchBar(bool searching) {
    // Starting from the present frame keeps x and the width, which may have been resized since
    // buildViews().
    pf::Rect frame = searchBar_->frame();
    frame.origin.y = searching ? kSearchingTop : kSearchTop;
    frame.size.height = searching ? kSearchingHeight : kSearchHeight;
    searchBar_->setFrame(frame);
}

void ZZBKViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    // The search display does not exist until buildViews() has run.
    if (searchDisplay_) searchDisplay_->contentsWillAppear(animated);
}

void ZZBKViewController::willBeginSearch(pf::SearchDisplayController&) { placeSearchBar(true); }
void ZZBKViewController::didEndSearch(pf::SearchDisplayController&) { placeSearchBar(false); }
