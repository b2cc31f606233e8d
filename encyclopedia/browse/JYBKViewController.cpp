/*
 * Loads gene disease categories, diseases and articles, and answers for three tables that it tells
 * apart by address: the first page, the second page and, failing both, the search results. The
 * diseases are asked for only once the categories are in, while the articles come by a request of
 * their own. Sections and search results hold positions in diseases_, so rows and taps find their
 * record through it. The open flags run parallel to sections_ and are renewed with it. Loading
 * starts at the end of buildViews, because the replies reload tables made there.
 */
#include "encyclopedia/browse/JYBKViewController.h"

#include <unordered_map>

#include "encyclopedia/browse/JYBKTableViewCell.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/detail/JYBKKPDetailViewController.h"
#include "encyclopedia/detail/JYJBXXDetailViewController.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

namespace {
constexpr double kJYBKInset = 10, kArrowSide = 13, kLine = 0.4, kHeaderFont = 15, kRowFont = 14;
const pf::Color kLineColour = pf::Color::lightGray();
const pf::Color kNumberBlue = pf::Color::rgb(54, 184, 238);
// One identifier per kind of row, because the cells differ in class and in the parts added at
// creation; a shared one would hand a row the wrong kind.
constexpr const char* kCategoryCell = "D_LEFT_CELL_ID_1000";
constexpr const char* kArticleCell = "D_RIGHT_CELL_ID_1000";
constexpr const char* kResultCell = "D_SEARCH_CELL_ID_1000";

void styleGreyRow(pf::TableViewCell& cell) {
    cell.textLabel()->setFont(pf::Font::systemFont(kRowFont));
    cell.textLabel()->setTextColor(theme::kBodyText);
}
}  // namespace

JYBKViewController::JYBKViewController()
    : BasesViewController(ScreenBar{.title = "基因百科", .stackBar = ScreenBar::StackBar::Shown}) {}

std::vector<JYBKViewController::Section> JYBKViewController::compositorFLWithItemArray(
    const std::vector<JYBKItemModel>& items, const std::vector<Category>& categories) {
    // One pass over the diseases, each filed under its category number.
    std::unordered_map<std::string, std::vector<std::size_t>> byCategory;
    // A disease without a category number is filed nowhere, though the search still finds it.
    // Positions are added in rising order, so each category keeps the list order.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].JYJBFLBH) byCategory[*items[i].JYJBFLBH].push_back(i);
    std::vector<Section> out;
    out.reserve(categories.size());
    for (const Category& c : categories) {
        // Each category gets a section, even with no number or no diseases. Diseases numbered B,
        // A, B under categories A, C, B give {1}, {} and {0, 2}. The entries are copied out of the
        // map, so a number that comes twice shows its diseases both times.
        Section s{c.JYJBFLBH, {}};
        if (c.JYJBFLBH)
            if (auto found = byCategory.find(*c.JYJBFLBH); found != byCategory.end()) s.entries = found->second;
        out.push_back(std::move(s));
    }
    return out;
}

std::string JYBKViewController::articleNumber(const BaiKeText& SX) {
    const std::string text = SX.value_or("");
    // Pads a single digit to two places: "7" becomes "07", while "12" stays as it is.
    return pf::Text::integerValue(text) > 9 ? text : "0" + text;
}

bool JYBKViewController::isSectionOpen(int section) const {
    // A section without a flag counts as folded, which covers calls made before the diseases are
    // in.
    return section >= 0 && std::size_t(section) < openArrayForSection_.size() && openArrayForSection_[std::size_t(section)];
}

void JYBKViewController::buildViews() {
    view()->setBackgroundColor(theme::kScreenBackground);
    pages_.build(*contentView(), {.firstTab = "疾病与基因",
                                  .secondTab = "基因科普",
                                  .pageGap = 0,
                                  .listBackground = theme::kScreenBackground,
                                  .dataSource = this,
                                  .delegate = this,
                                  .onTab = [this](int index) {
                                      // The search field belongs to the first page.
                                      search_.bar->setHidden(index == 1);
                                      if (index == 1) pages_.list(1)->reloadData();
                                  }});
    // The category rows draw their own line in cellForRow, so the table's separators are off.
    pages_.list(0)->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    // Needs the first list, so it follows build. The tab closure above reads search_.bar when a
    // tab changes, so the field must be set before the first change.
    search_ = TwoTabPages::addSearch(*pages_.list(0), *this, this, this, this);
    supportData();
}

void JYBKViewController::supportData() {
    auto& service = BaiKeNetworkService::shareNetworkService();
    // The two requests do not wait for each other and fill different members, so their replies may
    // come in either order.
    service.getJYJBFLList(handles_.bind([this](ServiceResult<std::vector<Category>> result) {
        // A reply that is no list reply (a fault, a gateway's page) failed like the exchange.
        if (!result.value()) return loadFailures_.tell(*this, result);
        categoriesArrived(std::move(*result.value()));
    }));
    service.getJYKPList(handles_.bind([this](ServiceResult<std::vector<Article>> result) {
        if (!result.value()) return loadFailures_.tell(*this, result);
        // Replies are added to what is already held, here and for categories and diseases, so
        // supportData is to run once per screen; a second run would list everything twice.
        articles_.insert(articles_.end(), result.value()->begin(), result.value()->end());
        pages_.list(1)->reloadData();
    }));
}

void JYBKViewController::categoriesArrived(std::vector<Category> categories) {
    // Kept before the diseases are requested, because the grouping in their reply reads the
    // categories from temp_.
    temp_.insert(temp_.end(), categories.begin(), categories.end());
    BaiKeCacheTool::getJYBKListSuccess(handles_.bind([this](ServiceResult<std::vector<JYBKItemModel>> result) {
        // Without diseases the categories alone make no sections; a failed fetch is told.
        const std::vector<JYBKItemModel>* found = result.value();
        if (!found) return loadFailures_.tell(*this, result);
        if (found->empty()) return;
        const std::vector<JYBKItemModel>& items = *found;
        diseases_.insert(diseases_.end(), items.begin(), items.end());
        // Follows the append, since the positions in the sections are positions in the whole of
        // diseases_.
        sections_ = compositorFLWithItemArray(diseases_, temp_);
        // One flag per section, all folded, set before the reload asks for row counts. The equal
        // length lets isSectionOpen stand as the range check for sections_ too.
        openArrayForSection_.assign(sections_.size(), false);
        pages_.list(0)->reloadData();
    }));
}

void JYBKViewController::scrollViewDidEndDecelerating(pf::ScrollView& sv) { pages_.pagesSettled(sv); }

// Takes off the offset that viewForHeader added and flips that one flag. The reload then asks for
// the row counts again, and a folded section answers zero.
void JYBKViewController::openSection(int tag) {
    const int section = tag - kFirstHeaderTag;
    if (section < 0 || std::size_t(section) >= openArrayForSection_.size()) return;
    openArrayForSection_[std::size_t(section)] = !openArrayForSection_[std::size_t(section)];
    pages_.list(0)->reloadData();
}

std::string JYBKViewController::categoryName(int section) const {
    if (section < 0 || std::size_t(section) >= sections_.size()) return "";
    const BaiKeText& number = sections_[std::size_t(section)].JYJBFLBH;
    // The first category with the same number gives the name. Two absent numbers compare equal, so
    // a section without a number takes the name of the first category without one.
    for (const Category& c : temp_)
        if (c.JYJBFLBH == number) return c.JYJBFLMC.value_or("");
    return "";
}

int JYBKViewController::numberOfSections(pf::TableView& tv) {
    return &tv == pages_.list(0).get() ? int(sections_.size()) : 1;
}

int JYBKViewController::numberOfRows(pf::TableView& tv, int section) {
    // Folding only changes the count; the entries stay in the section for the next unfolding.
    if (&tv == pages_.list(0).get())
        return isSectionOpen(section) ? int(sections_[std::size_t(section)].entries.size()) : 0;
    if (&tv == pages_.list(1).get()) return int(articles_.size());
    // The results list counts its rows after every change of the text: search again.
    filtered_.clear();
    // The positions gathered below are what cellForRow and didSelectRow read for a result, so both
    // depend on this count having run for the text now in the field.
    const std::string text = search_.bar->text();
    // An empty text needs its own exit, because find would match it in every name.
    if (text.empty()) return 0;
    // A plain substring match on the stored bytes, so letter case counts; a disease without a name
    // never matches.
    for (std::size_t i = 0; i < diseases_.size(); ++i)
        if (diseases_[i].JYJBMC && diseases_[i].JYJBMC->find(text) != std::string::npos) filtered_.push_back(i);
    return int(filtered_.size());
}

double JYBKViewController::heightForHeader(pf::TableView& tv, int) {
    return &tv == pages_.list(0).get() ? kHeaderHeight : 0;
}

std::optional<std::string> JYBKViewController::titleForHeader(pf::TableView& tv, int section) {
    if (&tv != pages_.list(0).get()) return std::string();
    return categoryName(section);
}

std::shared_ptr<pf::View> JYBKViewController::viewForHeader(pf::TableView& tv, int section) {
    if (&tv != pages_.list(0).get()) return nullptr;
    // The name leaves 2 * 10 + 13 = 33 points free at its right for the arrow and its margins.
    const TwoTabPages::HeaderLook look{.height = kHeaderHeight,
                                       .fontSize = kHeaderFont,
                                       .nameRightRoom = 2 * kJYBKInset + kArrowSide,
                                       .arrowSide = kArrowSide,
                                       .line = kLineColour,
                                       .lineWidth = kLine,
                                       .topLine = false};
    // Copied into the tap closure, so each header carries the number of its own section back to
    // openSection.
    const int tag = kFirstHeaderTag + section;
    return TwoTabPages::foldingHeader(tv.bounds().width(), look, categoryName(section), isSectionOpen(section), tag,
                                      handles_.bind([this, tag](pf::GestureRecognizer&) { openSection(tag); }));
}

std::shared_ptr<pf::TableViewCell> JYBKViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    // Raised to zero before the cast, since a negative row would become a huge unsigned number;
    // each branch checks the upper end itself.
    const auto row = std::size_t(std::max(0, path.row));
    if (&tv == pages_.list(1).get()) {
        // The cast gives null both for an empty queue and for a cell of another class, and a new
        // cell is made in either case.
        auto reused = std::dynamic_pointer_cast<JYBKTableViewCell>(tv.dequeueReusableCellWithIdentifier(kArticleCell));
        auto cell = reused ? reused : std::make_shared<JYBKTableViewCell>(kArticleCell);
        const bool inside = row < articles_.size();
        cell->leftLabel()->setText(inside ? articleNumber(articles_[row].SX) : "");
        cell->leftLabel()->setTextColor(kNumberBlue);
        cell->rightLabel()->setText(inside ? articles_[row].JYKPBT.value_or("") : "");
        cell->rightLabel()->setTextColor(theme::kBodyText);
        return cell;
    }
    if (&tv == pages_.list(0).get()) {
        auto cell = tv.dequeueReusableCellWithIdentifier(kCategoryCell);
        // The line and the backgrounds belong to creation only; adding the line on reuse would
        // stack one more each time the cell comes round.
        if (!cell) {
            cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, kCategoryCell);
            cell->setBackgroundColor(theme::kScreenBackground);
            cell->contentView()->setBackgroundColor(theme::kScreenBackground);
            auto line = std::make_shared<pf::View>(pf::Rect(0, kRowHeight - kLine, tv.bounds().width(), kLine));
            line->setBackgroundColor(kLineColour);
            // Stretches the line with the row and keeps it at the bottom edge if the height
            // changes.
            line->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleTopMargin);
            cell->contentView()->addSubview(line);
        }
        styleGreyRow(*cell);
        std::string text;
        // The open check comes first because it also proves the section number valid before
        // sections_ is indexed.
        if (isSectionOpen(path.section) && row < sections_[std::size_t(path.section)].entries.size())
            text = diseases_[sections_[std::size_t(path.section)].entries[row]].JYJBMC.value_or("");
        cell->textLabel()->setText(text);
        return cell;
    }
    auto cell = tv.dequeueReusableCellWithIdentifier(kResultCell);
    if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, kResultCell);
    styleGreyRow(*cell);
    // filtered_ gives the position and diseases_ the name; a row past the results gets an empty
    // text, clearing what a reused cell held.
    cell->textLabel()->setText(row < filtered_.size() ? diseases_[filtered_[row]].JYJBMC.value_or("") : "");
    return cell;
}

void JYBKViewController::openDisease(const JYBKItemModel& disease) {
    auto* nav = navigationController();
    if (!nav) return;
    auto page = std::make_shared<JYJBXXDetailViewController>();
    page->setJYJBBH(disease.JYJBBH);
    page->setJYJBMC(disease.JYJBMC);
    nav->pushViewController(page, true);
}

void JYBKViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    // The display controller comes from buildViews, hence the check before the event is passed on.
    if (search_.display) search_.display->contentsWillAppear(animated);
}

void JYBKViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    // Done before any of the exits below, so the highlight goes even when the tap opens nothing.
    tv.deselectRowAtIndexPath(path, true);
    if (path.row < 0) return;
    const auto row = std::size_t(path.row);
    if (&tv == pages_.list(0).get()) {
        if (path.section < 0 || std::size_t(path.section) >= sections_.size()) return;
        const auto& entries = sections_[std::size_t(path.section)].entries;
        // The position leads from the section's entries to the record, the same way cellForRow
        // found the name.
        if (row < entries.size()) openDisease(diseases_[entries[row]]);
    } else if (&tv == pages_.list(1).get()) {
        auto* nav = navigationController();
        if (!nav || row >= articles_.size()) return;
        auto page = std::make_shared<JYBKKPDetailViewController>();
        page->setJYKPBH(articles_[row].JYKPBH);
        // The page's JYKPMC takes the article's JYKPBT, the text the row showed.
        page->setJYKPMC(articles_[row].JYKPBT);
        nav->pushViewController(page, true);
    } else if (row < filtered_.size() && diseases_[filtered_[row]].JYJBBH) {
        // Reached only for a result that has a JYJBBH; one without it is listed but does not open.
        openDisease(diseases_[filtered_[row]]);
    }
}
