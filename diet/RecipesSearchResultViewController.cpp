#include "diet/RecipesSearchResultViewController.h"

#include "diet/DietBar.h"
#include "diet/DietCells.h"
#include "diet/DietReply.h"
#include "diet/FoodDetailPage.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "services/NetworkService.h"
#include "screens/Theme.h"

using diet::DietReply;

namespace {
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
    if (topView_) topView_->setDelegate(nullptr);
}

const pf::Array& RecipesSearchResultViewController::foodDataSource() const {
    static const pf::Array none;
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
    if (keyWordORNot_) {
        params.set("SearcharFilter", pf::Value());
        params.set("GJZ", pf::Value(searchString_));
    } else {
        params.set("SearcharFilter", *pf::Json::parse(searchFilterStr_));
        params.set("GJZ", pf::Value());
    }
    return pf::Json::write(pf::Value(std::move(params)));
}

void RecipesSearchResultViewController::sendPage(int FLDH, const std::string& FLBH, int page,
                                                 std::function<void(pf::Array)> done,
                                                 std::function<void()> failed) {
    const std::string params = pageParams(FLDH, FLBH, page);
    auto read = handles_.bind([done, failed](ServiceResult<pf::Value> reply) {
        // A refused or unreadable page, or one without a list (a null result), fails like the
        // exchange: it is no page without foods.
        ServiceResult<pf::Value> result = DietReply::listReply(std::move(reply), {"SWXXList"});
        if (!result) return failed();
        done(DietReply::records(result, "SWXXList", "YYCF_SWXX"));
    });
    if (keyWordORNot_)
        NetworkService::shareNetworkService().getSWXXListByGJZParams(params, std::move(read));
    else
        NetworkService::shareNetworkService().getSWXXListWithParams(params, std::move(read));
}

void RecipesSearchResultViewController::firstGetDictionary() {
    showBusy(BusyText::Loading);
    auto read = handles_.bind([this](ServiceResult<pf::Value> reply) {
        // A reply that is no result (a fault, a gateway's page, a null result) failed like the
        // exchange: it is not shown as a search that found nothing.
        ServiceResult<pf::Value> result = DietReply::listReply(std::move(reply), {"SWXXList", "FLLBList"});
        const pf::Value* first = result.value();
        if (!first) return showFailure(result);
        hideBusy();
        firstPage_ = DietReply::records(*first, "SWXXList", "YYCF_SWXX");
        categoryArr_ = DietReply::records(*first, "FLLBList", "YYCF_FLLB");
        foodCount_ = 0;
        for (std::size_t i = 0; i < categoryArr_.size() && i < 2; ++i)
            foodCount_ += DietReply::code(categoryArr_[i], "JLS");
        creatTopView();
        creatTableView();
    });
    auto& defaults = pf::UserDefaults::standard();
    if (keyWordORNot_) {
        defaults.setBool(true, kFromResultsKey);
        defaults.synchronize();
        const pf::Dict params{{"pagesize", pf::Value(kPageSize)},
                              {"SearcharFilter", pf::Value()},
                              {"GJZ", pf::Value(searchString_)}};
        NetworkService::shareNetworkService().getFLListByGJZWithParams(pf::Json::write(pf::Value(params)), std::move(read));
    } else {
        pf::Array filter;
        for (const std::string& t : searcharFilterArray_) filter.emplace_back(t);
        searchFilterStr_ = pf::Json::write(pf::Value(filter));
        const pf::Dict params{{"pagesize", pf::Value(kPageSize)},
                              {"SearcharFilter", pf::Value(std::move(filter))},
                              {"GJZ", pf::Value()}};
        NetworkService::shareNetworkService().getFLListWithParams(pf::Json::write(pf::Value(params)), std::move(read));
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
    topView_->setHeightChanged([this] { placeBelowTop(); });
    for (const pf::Value& group : categoryArr_) {
        const std::string name = DietReply::text(group, "FLMC");
        if (name != "食谱" && name != "食材") continue;
        pf::Array kinds = DietReply::nested(group, "FLXX", "YYCF_FLXX");
        if (name == "食谱") {
            topView_->setRecipesArr(std::move(kinds));
            topView_->setRecipesNumber(DietReply::code(group, "JLS"));
        } else {
            topView_->setFoodArr(std::move(kinds));
            topView_->setFoodNumber(DietReply::code(group, "JLS"));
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
                           const pf::Value& record) { return cellFor(table, path, record); },
            .height = [](const pf::Value&, int) { return kRowHeight; },
            .tap = handles_.bind([this](pf::TableView&, const pf::IndexPath&, const pf::Value& record) { open(record); })});
    pf::TableView& table = list_->table();
    table.setBackgroundColor(pf::Color::whiteColor());
    table.setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table.registerClass<SearchResultTableViewCell>(kCellIdentifier);
    contentView()->addSubview(list_);
    placeBelowTop();
    list_->load();
}

void RecipesSearchResultViewController::placeBelowTop() {
    if (!headLabel_ || !list_) return;
    const pf::Rect area = contentView()->bounds();
    const double top = topView_->frame().maxY() + kGap;
    headLabel_->setFrame(pf::Rect(0, top, area.width(), kSummaryHeight));
    const double listTop = top + kSummaryHeight;
    list_->setFrame(pf::Rect(0, listTop, area.width(), std::max(0.0, area.height() - listTop)));
}

std::shared_ptr<pf::TableViewCell> RecipesSearchResultViewController::cellFor(pf::TableView& table,
                                                                             const pf::IndexPath& path,
                                                                             const pf::Value& record) const {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier, path);
    auto* row = dynamic_cast<SearchResultTableViewCell*>(cell.get());
    row->loadDataToCellWithDict(record);
    const pf::Color back = path.row % 2 == 0 ? kEvenRow : pf::Color::whiteColor();
    cell->setBackgroundColor(back);
    cell->contentView()->setBackgroundColor(back);
    return cell;
}

void RecipesSearchResultViewController::open(const pf::Value& record) {
    auto page = FoodDetailPage::forRecord(record);
    if (!page) return;
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

// ---- more pages, other kinds and categories ----

void RecipesSearchResultViewController::fetchPage(int page, ServiceCallback<List::Page> answer) {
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
        [this, answer, generation](pf::Array records) {
            if (generation != generation_) records.clear();
            answer(List::Page{std::move(records), {}});
        },
        [this, answer, generation] {
            if (generation != generation_) return answer(List::Page{});
            answer(TransportError{});
        });
}

void RecipesSearchResultViewController::searchRecipesWithText(const std::string& FLBH, int FLDH, std::int64_t count,
                                                              const std::string& name) {
    const std::uint64_t generation = ++generation_;
    sendPage(
        FLDH, FLBH, 1,
        [this, FLBH, FLDH, count, name, generation](pf::Array records) {
            if (generation != generation_) return;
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
