/*
 * Runs a food search and shows its results as a category strip, a summary line and a paged list.
 * The first reply brings both the categories and the first rows; the views are built only then,
 * and the rows wait in firstPage_ until the list asks for page 1. A choice on the strip goes the
 * same way: its reply refills firstPage_ and reloads the list. generation_ ties each reply to the
 * choice it was asked under, so a late one cannot mix its rows into another choice. The search
 * word, filter and mode must be set before buildViews runs.
 */
#include "diet/RecipesSearchResultViewController.h"

#include "diet/DietBar.h"
#include "diet/DietCalls.h"
#include "diet/DietCells.h"
#include "diet/FoodDetailPage.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

namespace {
// Shared by the first search and the page requests. The first search's rows stand as page 1, so a
// different size there would make page 2 skip or repeat foods.
constexpr int kPageSize = 10;
constexpr double kSummaryFont = 12;
}  // namespace

const pf::Color RecipesSearchResultViewController::kBackground = pf::Color::rgb(239, 239, 239);
const pf::Color RecipesSearchResultViewController::kEvenRow = theme::kScreenBackground;

RecipesSearchResultViewController::RecipesSearchResultViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setHidesBottomBarWhenPushed(true);
}

RecipesSearchResultViewController::~RecipesSearchResultViewController() {
    // The strip is also held by the view tree and may outlive this page, so it must not keep a
    // pointer to it.
    if (topView_) topView_->setDelegate(nullptr);
}

const RecipesSearchResultViewController::Foods& RecipesSearchResultViewController::foodDataSource() const {
    // Gives the method something to refer to before any reply has come, since it returns a
    // reference.
    static const Foods none;
    if (list_) return list_->rows();
    return firstPage_ ? *firstPage_ : none;
}

void RecipesSearchResultViewController::buildViews() {
    diet::styleBar(*this);
    rightBarButton()->setHidden(true);
    if (keyWordORNot_) {
        searchWord_ = searchString_;
    } else {
        searchWord_.clear();
        // Each efficacy is followed by a space, so "a" and "b" give "a b ". The summary line reads
        // this word, so it is set before the first request goes out.
        for (const std::string& t : searcharFilterArray_) searchWord_ += t + " ";
    }
    view()->setBackgroundColor(kBackground);
    contentView()->setBackgroundColor(kBackground);
    firstGetDictionary();
}

void RecipesSearchResultViewController::leftBarButtonClick(pf::Button&) { backToLastView(); }

void RecipesSearchResultViewController::backToLastView() {
    view()->endEditing(true);
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- requests ----

std::string RecipesSearchResultViewController::pageParams(int FLDH, const std::string& FLBH, int page) const {
    pf::Dict params{{"FLDH", pf::Value(FLDH)},
                    {"FLBH", pf::Value(FLBH)},
                    {"pagesize", pf::Value(kPageSize)},
                    {"PageIndex", pf::Value(page)}};
    // Both keys are sent in either mode, with null for the one that does not apply.
    if (keyWordORNot_) {
        params.set("SearcharFilter", pf::Value());
        params.set("GJZ", pf::Value(searchString_));
    } else {
        // The stored text is parsed back into an array; put in as it is, it would be written as
        // one quoted string. The dereference relies on firstGetDictionary having filled
        // searchFilterStr_ first.
        params.set("SearcharFilter", *pf::Json::parse(searchFilterStr_));
        params.set("GJZ", pf::Value());
    }
    return pf::Json::write(pf::Value(std::move(params)));
}

void RecipesSearchResultViewController::sendPage(int FLDH, const std::string& FLBH, int page,
                                                 std::function<void(Foods)> done,
                                                 std::function<void()> failed) {
    // A page that does not read fails like the exchange: it is no page without foods. A
    // result without foods, whatever status it carries, is a page without foods.
    diet::calls::foods(pageParams(FLDH, FLBH, page), keyWordORNot_,
                       handles_.bind([done, failed](ServiceResult<Foods> result) {
                           if (!result) return failed();
                           done(std::move(*result.value()));
                       }));
}

void RecipesSearchResultViewController::firstGetDictionary() {
    showBusy(BusyText::Loading);
    auto read = handles_.bind([this](ServiceResult<diet::SearchStart> result) {
        // A reply that is no result (a fault, a gateway's page, another method's) failed like
        // the exchange: it is not shown as a search that found nothing. A result without rows
        // or groups, whatever status it carries, is a search that found nothing.
        diet::SearchStart* first = result.value();
        // Returning here leaves the strip, summary and list unbuilt, which is why the accessors
        // allow for a null list_.
        if (!first) return showFailure(result);
        hideBusy();
        firstPage_ = std::move(first->SWXXList.rows);
        categoryArr_ = std::move(first->FLLBList.rows);
        foodCount_ = 0;
        // The first two groups count by position, whatever their names: counts of 12, 8 and 5 give
        // 20. With one group its count stands alone, and with none the total is 0.
        for (std::size_t i = 0; i < categoryArr_.size() && i < 2; ++i) foodCount_ += categoryArr_[i].count();
        // The strip comes first because the label and list are placed from its lower edge.
        creatTopView();
        creatTableView();
    });
    auto& defaults = pf::UserDefaults::standard();
    if (keyWordORNot_) {
        // Set before the request is sent, so the mark stands however the search ends.
        defaults.setBool(true, kFromResultsKey);
        defaults.synchronize();
        const pf::Dict params{{"pagesize", pf::Value(kPageSize)},
                              {"SearcharFilter", pf::Value()},
                              {"GJZ", pf::Value(searchString_)}};
        diet::calls::searchStart(pf::Json::write(pf::Value(params)), true, std::move(read));
    } else {
        pf::Array filter;
        for (const std::string& t : searcharFilterArray_) filter.emplace_back(t);
        // The text is written before filter is moved into the parameters below. Later page
        // requests read it from searchFilterStr_.
        searchFilterStr_ = pf::Json::write(pf::Value(filter));
        const pf::Dict params{{"pagesize", pf::Value(kPageSize)},
                              {"SearcharFilter", pf::Value(std::move(filter))},
                              {"GJZ", pf::Value()}};
        diet::calls::searchStart(pf::Json::write(pf::Value(params)), false, std::move(read));
    }
}

// ---- the strip, the summary line and the list ----

void RecipesSearchResultViewController::creatTopView() {
    const double w = view()->bounds().width();
    topView_ = std::make_shared<SearchResultTopView>();
    topView_->setBackgroundColor(pf::Color::whiteColor());
    topView_->setDelegate(this);
    topView_->setFrame(pf::Rect(0, kGap, w, SearchResultTopView::kFolded));
    contentView()->addSubview(topView_);
    topView_->createCategoryButton();
    // When the strip changes height, the summary and list move with it. A call that comes before
    // they exist is ignored by placeBelowTop.
    topView_->setHeightChanged([this] { placeBelowTop(); });
    // Groups are matched by name here, not by position, so their order in the reply does not
    // matter. A group with another name leaves the strip unchanged.
    for (const diet::KindShare& group : categoryArr_) {
        if (group.FLMC == "食谱") {
            topView_->setRecipesArr(group.FLXX.rows);
            topView_->setRecipesNumber(group.count());
        } else if (group.FLMC == "食材") {
            topView_->setFoodArr(group.FLXX.rows);
            topView_->setFoodNumber(group.count());
        }
    }
}

void RecipesSearchResultViewController::creatTableView() {
    headLabel_ = std::make_shared<pf::Label>();
    headLabel_->setBackgroundColor(pf::Color::whiteColor());
    headLabel_->setTextColor(pf::Color::darkGray());
    headLabel_->setFont(pf::Font::systemFont(kSummaryFont));
    headLabel_->setNumberOfLines(0);
    headLabel_->setText(" '" + searchWord_ + "' 全部筛选结果: " + std::to_string(foodCount_));
    contentView()->addSubview(headLabel_);

    paged_list::Options options;
    options.pullUpTitles = {"上拉可以刷新了...", paged_list::kPullingToRefresh, "正在刷新..."};
    options.emptyShows = paged_list::EmptyShows::Nothing;
    // An empty or unreadable later page says nothing; the next pull asks it again.
    options.noMoreText = "";
    options.failureText = kNetworkFailure;
    list_ = std::make_shared<List>(
        pf::Rect(0, 0, 10, 10), std::move(options),
        handles_.bind([this](int page, ServiceCallback<List::Page> answer) { fetchPage(page, std::move(answer)); }),
        List::RowMaker{
            .cell = [this](pf::TableView& table, const pf::IndexPath& path,
                           const diet::Food& record) { return cellFor(table, path, record); },
            .height = [](const diet::Food&, int) { return kRowHeight; },
            .tap = handles_.bind([this](pf::TableView&, const pf::IndexPath&, const diet::Food& record) { open(record); })});
    pf::TableView& table = list_->table();
    table.setBackgroundColor(pf::Color::whiteColor());
    table.setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table.registerClass<SearchResultTableViewCell>(kCellIdentifier);
    contentView()->addSubview(list_);
    placeBelowTop();
    // This first load sends no request: fetchPage answers page 1 from firstPage_.
    list_->load();
}

void RecipesSearchResultViewController::placeBelowTop() {
    if (!headLabel_ || !list_) return;
    const pf::Rect area = contentView()->bounds();
    // With the strip ending at 50, the summary runs from 55 to 95 and the list starts at 95. In an
    // area 500 high the list gets 405. If the strip reaches so far down that nothing is left, the
    // height stops at 0 instead of going negative.
    const double top = topView_->frame().maxY() + kGap;
    headLabel_->setFrame(pf::Rect(0, top, area.width(), kSummaryHeight));
    const double listTop = top + kSummaryHeight;
    list_->setFrame(pf::Rect(0, listTop, area.width(), std::max(0.0, area.height() - listTop)));
}

std::shared_ptr<pf::TableViewCell> RecipesSearchResultViewController::cellFor(pf::TableView& table,
                                                                             const pf::IndexPath& path,
                                                                             const diet::Food& record) const {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier, path);
    // The cast relies on kCellIdentifier being registered with this cell class in creatTableView.
    auto* row = dynamic_cast<SearchResultTableViewCell*>(cell.get());
    row->loadDataToCellWithDict(record);
    // Cells are reused at other positions, so the colour is set on each call, for both the cell
    // and the content view lying over it. Row 0 is grey, row 1 white.
    const pf::Color back = path.row % 2 == 0 ? kEvenRow : pf::Color::whiteColor();
    cell->setBackgroundColor(back);
    cell->contentView()->setBackgroundColor(back);
    return cell;
}

void RecipesSearchResultViewController::open(const diet::Food& record) {
    auto page = FoodDetailPage::forRecord(record);
    // A record for which no page is made leaves the tap without effect.
    if (!page) return;
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

// ---- more pages, other kinds and categories ----

void RecipesSearchResultViewController::fetchPage(int page, ServiceCallback<List::Page> answer) {
    // The waiting rows are handed over once and then cleared, so a later request for page 1
    // without a new choice goes to the service.
    if (page == 1 && firstPage_) {
        List::Page first{std::move(*firstPage_), {}};
        firstPage_.reset();
        return answer(std::move(first));
    }
    // A page of a choice left since it was asked adds nothing (as an empty page, it is asked
    // again by the next pull).
    const std::uint64_t generation = generation_;
    sendPage(
        categoryNumber_, categoryStr_, page,
        [this, answer, generation](Foods records) {
            if (generation != generation_) records.clear();
            answer(List::Page{std::move(records), {}});
        },
        [this, answer, generation] {
            // An outdated failure is answered as an empty page, so no failure text appears for a
            // choice already left.
            if (generation != generation_) return answer(List::Page{});
            answer(TransportError{});
        });
}

void RecipesSearchResultViewController::searchRecipesWithText(const std::string& FLBH, int FLDH, std::int64_t count,
                                                              const std::string& name) {
    // Raised when the choice is made, not when its reply comes. Of two quick choices only the
    // second can take effect, in whichever order the replies arrive.
    const std::uint64_t generation = ++generation_;
    sendPage(
        FLDH, FLBH, 1,
        [this, FLBH, FLDH, count, name, generation](Foods records) {
            if (generation != generation_) return;
            // Set together with the rows, so that fetchPage asks later pages of the choice on
            // screen.
            categoryStr_ = FLBH;
            categoryNumber_ = FLDH;
            foodCount_ = count;
            headLabel_->setText(" '" + searchWord_ + "' " + name + "筛选结果: " + std::to_string(foodCount_));
            // The records replace those shown as the list's first page.
            firstPage_ = std::move(records);
            list_->reload();
        },
        [this, generation] {
            if (generation != generation_) return;
            toast(kNetworkFailure);
        });
}
