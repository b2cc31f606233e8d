/*
 * Serves two tables from one data source and delegate: the screen's own list and the search
 * results list, told apart by whether the table is table_. A subclass loads its names and then
 * calls addTable, which builds the views and the search controller. Each change of the typed text
 * refills results_ from searchPool(), and rows and taps in the results list read results_, while
 * those in the screen's own list go to the subclass through rowCell and openRow.
 */
#include "encyclopedia/exam_nutrition_sport/FoodBrowseScreen.h"

#include <algorithm>
#include <cctype>

#include "foundation/ui/TypedTextLimits.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace {
const pf::Color kGreyText = pf::Color::rgb(101, 101, 101);
const pf::Color kGreyBackground = pf::Color::rgb(239, 239, 239);
constexpr double kNameFont = 14;

std::string lowered(std::string s) {
    // tolower is undefined for negative values, and the bytes of Chinese names are negative where
    // char is signed, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

// Compares bytes after lowering both sides, so "vc" finds "VC片". An empty text is found at
// position 0 of every name and so gives the whole pool.
std::vector<std::string> FoodBrowseScreen::matching(const std::vector<std::string>& pool, const std::string& text) {
    std::vector<std::string> out;
    const std::string needle = lowered(text);
    for (const auto& name : pool)
        if (lowered(name).find(needle) != std::string::npos) out.push_back(name);
    return out;
}

void FoodBrowseScreen::addTable(bool separators) {
    const pf::Rect area = contentView()->bounds();
    view()->setBackgroundColor(kGreyBackground);
    contentView()->setBackgroundColor(kGreyBackground);
    // table_ has to be set before the table asks for rows, because isResults takes a table other
    // than table_ for the results list.
    table_ = std::make_shared<pf::TableView>(area);
    table_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    table_->setBackgroundColor(kGreyBackground);
    table_->setShowsVerticalScrollIndicator(false);
    table_->setSeparatorStyle(separators ? pf::TableViewCellSeparatorStyle::SingleLine
                                         : pf::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
    contentView()->addSubview(table_);
    // Added after the table, so the strip lies over its top 5 points and stays there while the
    // rows scroll.
    auto strip = std::make_shared<pf::ImageView>(pf::Image::imageNamed("a1.png"));
    strip->setFrame(pf::Rect(0, 0, area.width(), kStripHeight));
    strip->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    contentView()->addSubview(strip);

    searchBar_ = std::make_shared<pf::SearchBar>(pf::Rect(0, 0, area.width(), kSearchHeight));
    searchBar_->setPlaceholder("搜索");
    searchBar_->textField().setTextLimit(typed_limits::kSearch);
    // As the table's header the bar scrolls away with the rows.
    table_->setTableHeaderView(searchBar_);
    searchDisplay_ = std::make_unique<pf::SearchDisplayController>(searchBar_, this);
    searchDisplay_->setDelegate(this);
    searchDisplay_->setSearchResultsDataSource(this);
    searchDisplay_->setSearchResultsDelegate(this);
}

bool FoodBrowseScreen::shouldReloadTableForSearchString(pf::SearchDisplayController&, const std::string& text) {
    // results_ is replaced before the answer true lets the list reload, so the row count and the
    // cells come from the same match.
    results_ = matching(searchPool(), text);
    return true;
}

std::shared_ptr<pf::TableViewCell> FoodBrowseScreen::nameCell(pf::TableView& tv, const std::string& name,
                                                              bool disclosure) {
    // The disclosure mark is set only when a cell is made, so the two kinds need separate
    // identifiers; a cell reused under a shared one could carry the wrong mark.
    const char* identifier = disclosure ? "FoodNameCell" : "FoodResultCell";
    auto cell = tv.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, identifier);
        cell->textLabel()->setFont(pf::Font::systemFont(kNameFont));
        cell->textLabel()->setTextColor(kGreyText);
        if (disclosure) cell->setAccessoryType(pf::TableViewCellAccessoryType::DisclosureIndicator);
    }
    // Set on every pass, since a reused cell still holds the name of its former row.
    cell->textLabel()->setText(name);
    return cell;
}

int FoodBrowseScreen::numberOfRows(pf::TableView& tv, int) {
    return isResults(tv) ? int(results_.size()) : rowCount();
}

std::shared_ptr<pf::TableViewCell> FoodBrowseScreen::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    if (!isResults(tv)) return rowCell(tv, path.row);
    // A row outside results_ gives a blank cell instead of a read past the end.
    const bool inside = path.row >= 0 && std::size_t(path.row) < results_.size();
    return nameCell(tv, inside ? results_[std::size_t(path.row)] : "", false);
}

double FoodBrowseScreen::heightForRow(pf::TableView& tv, const pf::IndexPath&) {
    return isResults(tv) ? kResultHeight : rowHeight();
}

void FoodBrowseScreen::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    // Null until addTable has run.
    if (searchDisplay_) searchDisplay_->contentsWillAppear(animated);
}

void FoodBrowseScreen::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    // Must come before the casts to size_t below, which would turn a negative row into a huge one.
    if (path.row < 0) return;
    if (!isResults(tv)) {
        // This bound is what lets the subclasses' openRow index their lists without a check of
        // their own.
        if (path.row < rowCount()) openRow(path.row);
    } else if (std::size_t(path.row) < results_.size()) {
        openResult(results_[std::size_t(path.row)]);
    }
}
