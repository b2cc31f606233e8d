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
constexpr double kRowFont = 14, kHeaderFont = 16, kHeaderInset = 10, kHeaderRightRoom = 60, kHeaderLine = 0.3;
constexpr double kLoadDelay = 0.2;
const pf::Color kRowText = theme::kBodyText;
const pf::Color kRowBackground = theme::kScreenBackground;
constexpr const char* kCategoryCell = "BaiKeCategoryCell";
constexpr const char* kEntryCell = "BaiKeEntryCell";
}  // namespace

BaiKeTwoTabBrowser::BaiKeTwoTabBrowser(Look look)
    : BasesViewController(ScreenBar{.title = look.title, .stackBar = ScreenBar::StackBar::Shown}), look_(look) {}

bool BaiKeTwoTabBrowser::judgeParamIsNull(const std::optional<std::string>& text) {
    if (!text || *text == "(null)") return true;
    return text->find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

void BaiKeTwoTabBrowser::buildViews() {
    view()->setBackgroundColor(look_.background);
    contentView()->setBackgroundColor(look_.background);
    const pf::Rect area = contentView()->bounds();
    const double half = area.width() / 2;
    int tag = kFirstTabTag;
    for (auto* b : {&btn1_, &btn2_}) {
        *b = std::make_shared<NewsCategoryButton>();
        (*b)->createBaikeButtonWithTitle(b == &btn1_ ? look_.firstTab : look_.secondTab);
        (*b)->setBackgroundColor(pf::Color::whiteColor());
        (*b)->setTag(tag);
        (*b)->setFrame(pf::Rect(b == &btn1_ ? 0 : half, 0, half, kTabHeight));
        (*b)->addTarget(this, [this, tag](pf::Control&) { btnClick(tag); }, pf::ControlEvents::TouchUpInside);
        contentView()->addSubview(*b);
        ++tag;
    }
    markTab(0);

    const double top = kTabHeight + look_.pageGap;
    scrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, top, area.width(), area.height() - top));
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setAutoresizingMask(pf::Autoresizing::FlexibleHeight);
    scrollView_->setContentSize(pf::Size{2 * area.width(), area.height() - top});
    scrollView_->setDelegate(this);
    contentView()->addSubview(scrollView_);
    const pf::Rect page(0, 0, area.width(), area.height() - top);
    flTableView_ = std::make_shared<pf::TableView>(page);
    syTableView_ = std::make_shared<pf::TableView>(pf::Rect(area.width(), 0, area.width(), page.height()));
    for (auto* t : {&flTableView_, &syTableView_}) {
        (*t)->setDataSource(this);
        (*t)->setDelegate(this);
        (*t)->setBackgroundColor(look_.background);
        scrollView_->addSubview(*t);
    }
    indexBar_ = std::make_shared<PinyinIndexBar>();
    indexBar_->setFrame(pf::Rect(2 * area.width() - PinyinIndexBar::kWidth, 0, PinyinIndexBar::kWidth, page.height()));
    indexBar_->onPick = [this](int index) { syTableView_->tapSectionIndex(index); };
    scrollView_->addSubview(indexBar_);

    searchBar_ = std::make_shared<pf::SearchBar>(pf::Rect(0, 0, area.width(), kSearchHeight));
    searchBar_->setPlaceholder("搜索");
    searchBar_->setDelegate(this);
    flTableView_->setTableHeaderView(searchBar_);
    searchDisplay_ = std::make_unique<pf::SearchDisplayController>(searchBar_, this);
    searchDisplay_->setSearchResultsDataSource(this);
    searchDisplay_->setSearchResultsDelegate(this);

    auto hud = pf::ProgressHUD::showHUDAddedTo(*scrollView_, true);
    hud->setLabelText(kLoading);
    pf::dispatchAfter(kLoadDelay, browserHandles_.bind([this] { supportData(); }));
}

void BaiKeTwoTabBrowser::hideIndicator() { pf::ProgressHUD::hideAllHUDsForView(*scrollView_, true); }

void BaiKeTwoTabBrowser::showFailure() { toast(kNetworkFailure); }

void BaiKeTwoTabBrowser::categoriesLoaded() {
    openSections_.clear();
    if (categoryCount() > 0) flTableView_->reloadData();
}

void BaiKeTwoTabBrowser::entriesLoaded() {
    if (entrySections().empty()) return;
    syTableView_->reloadData();
    indexBar_->setTitles(entrySections().titles());
}

void BaiKeTwoTabBrowser::markTab(int index) {
    btn1_->setSelected(index == 0);
    btn2_->setSelected(index == 1);
    btn1_->changeColor();
    btn2_->changeColor();
}

void BaiKeTwoTabBrowser::btnClick(int tag) {
    if (tag != kFirstTabTag && tag != kFirstTabTag + 1) return;
    const int index = tag - kFirstTabTag;
    scrollView_->setContentOffset(pf::Point{index * scrollView_->bounds().width(), 0}, false);
    markTab(index);
}

void BaiKeTwoTabBrowser::scrollViewDidEndDecelerating(pf::ScrollView& sv) {
    // Only the pages' own swipe moves the tabs; a list coming to rest changes none.
    if (&sv != scrollView_.get()) return;
    const double x = sv.contentOffset().x, width = sv.bounds().width();
    if (x <= 0) markTab(0);
    else if (x >= width) markTab(1);
}

void BaiKeTwoTabBrowser::headerOnClick(int tag) {
    const int section = tag - kFirstHeaderTag;
    if (section < 0 || section >= categoryCount()) return;
    if (!openSections_.erase(section)) openSections_.insert(section);
    flTableView_->reloadSections({section}, pf::TableViewRowAnimation::Fade);
}

bool BaiKeTwoTabBrowser::isResults(const pf::TableView& tv) const {
    return &tv != flTableView_.get() && &tv != syTableView_.get();
}

int BaiKeTwoTabBrowser::numberOfSections(pf::TableView& tv) {
    if (isResults(tv)) return 1;
    if (&tv == flTableView_.get()) return categoryCount();
    return int(entrySections().sections().size());
}

int BaiKeTwoTabBrowser::numberOfRows(pf::TableView& tv, int section) {
    if (isResults(tv)) {
        // The results list counts its rows after every change of the text: search again.
        searchResults_ = searchEntries(searchBar_->text());
        return int(searchResults_.size());
    }
    if (&tv == flTableView_.get()) return isSectionOpen(section) ? categoryRowCount(section) : 0;
    const auto& all = entrySections().sections();
    return section >= 0 && std::size_t(section) < all.size() ? int(all[std::size_t(section)].size()) : 0;
}

std::shared_ptr<pf::TableViewCell> BaiKeTwoTabBrowser::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    const bool category = &tv == flTableView_.get();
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
    cell->textLabel()->setText(text);
    return cell;
}

std::optional<std::string> BaiKeTwoTabBrowser::titleForHeader(pf::TableView& tv, int section) {
    if (&tv != syTableView_.get()) return std::nullopt;
    const auto& titles = entrySections().titles();
    if (section < 0 || std::size_t(section) >= titles.size()) return std::nullopt;
    return titles[std::size_t(section)];
}

double BaiKeTwoTabBrowser::heightForHeader(pf::TableView& tv, int) {
    if (&tv == flTableView_.get()) return kHeaderHeight;
    if (&tv == syTableView_.get()) return kLetterHeaderHeight;
    return 0;
}

std::shared_ptr<pf::View> BaiKeTwoTabBrowser::viewForHeader(pf::TableView& tv, int section) {
    if (&tv != flTableView_.get()) return nullptr;
    const double w = tv.bounds().width();
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, w, kHeaderHeight));
    header->setBackgroundColor(pf::Color::whiteColor());
    header->setTag(kFirstHeaderTag + section);
    const int tag = kFirstHeaderTag + section;
    header->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
        browserHandles_.bind([this, tag](pf::GestureRecognizer&) { headerOnClick(tag); })));
    auto name = std::make_shared<pf::Label>(
        pf::Rect(kHeaderInset, 0, w - kHeaderInset - kHeaderRightRoom, kHeaderHeight));
    name->setText(categoryName(section));
    name->setFont(pf::Font::systemFont(kHeaderFont));
    name->setTextColor(kRowText);
    header->addSubview(name);
    auto arrow = std::make_shared<pf::ImageView>(pf::Image::imageNamed(isSectionOpen(section) ? "bottom_jb" : "right_jb"));
    const pf::Size size = arrow->image() ? arrow->image()->size() : pf::Size{9, 9};
    arrow->setFrame(pf::Rect(w - kHeaderInset - size.width, (kHeaderHeight - size.height) / 2, size.width, size.height));
    header->addSubview(arrow);
    const pf::Color lineColour = look_.headerTopLine ? pf::Color::rgb(225, 225, 225) : theme::kFaintText;
    auto bottom = std::make_shared<pf::View>(pf::Rect(0, kHeaderHeight - kHeaderLine, w, kHeaderLine));
    bottom->setBackgroundColor(lineColour);
    header->addSubview(bottom);
    if (look_.headerTopLine) {
        auto topLine = std::make_shared<pf::View>(pf::Rect(0, 0, w, kHeaderLine));
        topLine->setBackgroundColor(lineColour);
        header->addSubview(topLine);
    }
    return header;
}

std::vector<std::string> BaiKeTwoTabBrowser::sectionIndexTitles(pf::TableView& tv) {
    if (&tv != syTableView_.get()) return {};
    return entrySections().titles();
}

void BaiKeTwoTabBrowser::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    if (path.row < 0) return;
    const auto row = std::size_t(path.row);
    if (&tv == flTableView_.get()) {
        if (path.row < categoryRowCount(path.section)) openCategoryRow(path.section, path.row);
    } else if (isResults(tv)) {
        if (row < searchResults_.size()) openEntry(searchResults_[row]);
    } else {
        const auto& all = entrySections().sections();
        if (path.section >= 0 && std::size_t(path.section) < all.size() && row < all[std::size_t(path.section)].size())
            openEntry(all[std::size_t(path.section)][row]);
    }
}

void BaiKeTwoTabBrowser::searchBarTextDidBeginEditing(pf::SearchBar& bar) { bar.setShowsCancelButton(true, true); }

void BaiKeTwoTabBrowser::cancelButtonClicked(pf::SearchBar& bar) {
    bar.setShowsCancelButton(false, true);
    bar.resignFirstResponder();
}

void BaiKeTwoTabBrowser::searchButtonClicked(pf::SearchBar& bar) {
    const std::string text = bar.text();
    if (judgeParamIsNull(text)) return toast(kBlankSearch);
    openServerSearch(text);
}
