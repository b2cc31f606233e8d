#include "diet/CollectFoodView.h"

#include "diet/DietReply.h"
#include "diet/FoodDetailPage.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Json.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableRows.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/BasesViewController.h"
#include "services/NetworkService.h"
#include "screens/Theme.h"

using diet::DietReply;

namespace {
constexpr int kPageSize = 10;
const pf::Color kGrey = theme::kBodyText;
const pf::Color kEvenRow = theme::kScreenBackground;
}  // namespace

// ---- the row ----

CollectFoodTableViewCell::CollectFoodTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    const double w = pf::Screen::main().size().width;
    iconImageView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 60, 60));
    iconImageView_->setContentMode(pf::ContentMode::AspectFit);
    contentView()->addSubview(iconImageView_);
    titleLabel_ = std::make_shared<pf::Label>(pf::Rect(70, 0, w - 70, 30));
    titleLabel_->setFont(pf::Font::systemFont(15));
    titleLabel_->setTextColor(kGrey);
    contentView()->addSubview(titleLabel_);
    contentLabel_ = std::make_shared<pf::Label>(pf::Rect(70, 30, w - 80, 30));
    contentLabel_->setFont(pf::Font::systemFont(12));
    contentLabel_->setTextColor(kGrey);
    contentLabel_->setNumberOfLines(2);
    contentView()->addSubview(contentLabel_);
}

std::optional<std::string> CollectFoodTableViewCell::changeBrStringWithString(const std::optional<std::string>& text) {
    return DietReply::brToBlank(text);
}

void CollectFoodTableViewCell::loadDataToViewWithDictionary(const pf::Value& record) {
    pf::ImageDownloader::setImage(*iconImageView_, DietReply::text(record, "TBLJ"));
    titleLabel_->setText(DietReply::text(record, "MC"));
    contentLabel_->setText(changeBrStringWithString(record.text("GX")).value_or(""));
}

// ---- the list ----

CollectFoodView::CollectFoodView(pf::Rect frame) : pf::View(frame) {
    foodTableView_ = std::make_shared<pf::TableView>(bounds());
    foodTableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    foodTableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    foodTableView_->registerClass<CollectFoodTableViewCell>(CollectFoodTableViewCell::kIdentifier);
    foodTableView_->setDataSource(this);
    foodTableView_->setDelegate(this);
    footer_ = paged_list::footer(handles_.bind([this] { footerRereshing(); }), paged_list::kPullingToRefresh);
    foodTableView_->setRefreshFooter(footer_);
    foodTableView_->setHidden(true);
    addSubview(foodTableView_);

    reminderView_ = paged_list::emptyLook(bounds(), kEmptyText);
    addSubview(reminderView_);
}

CollectFoodView::~CollectFoodView() {
    foodTableView_->setDataSource(nullptr);
    foodTableView_->setDelegate(nullptr);
}

void CollectFoodView::loadFoodExpertMsg() { loadPage(paging_.next()); }

void CollectFoodView::footerRereshing() { loadPage(paging_.next()); }

void CollectFoodView::changeCollectStateWithModel(const std::string&) {
    ++generation_;
    foodExpertArrays_.clear();
    curCount_ = 0;
    paging_.loaded = 0;
    foodTableView_->reloadData();
    loadPage(1);
}

void CollectFoodView::loadPage(int page) {
    pageIndex_ = page;
    paged_list::showLoading(*this);
    const pf::Dict params{{"HYBH", pf::Value(SignedInAccount::memberNumber().value_or("(null)"))},
                          {"PageSize", pf::Value(kPageSize)},
                          {"PageIndex", pf::Value(page)}};
    const std::uint64_t generation = generation_;
    NetworkService::shareNetworkService().GetSCSWXXListWithSearchString(
        pf::Json::write(pf::Value(params)),
        handles_.bind([this, page, generation](const pf::HttpResponse&, const pf::Bytes& data) {
            paged_list::endLoading(*this, *footer_, true);
            if (generation != generation_) return;
            auto records = DietReply::records(data, "GetSCSWXXList", "SWXXList", "YYCF_SWXX");
            if (records.empty() && page != 1) BaseScreen::toastOver(*this, kLastPage);
            if (!records.empty()) paging_.loaded = page;
            const std::size_t shown = foodExpertArrays_.size();
            for (auto& r : records) foodExpertArrays_.push_back(std::move(r));
            showRowsOrEmptyState(shown);
        }),
        handles_.bind([this](const pf::HttpError&, const pf::HttpResponse*) {
            paged_list::endLoading(*this, *footer_, true);
            BaseScreen::toastOver(*this, kFailure);
        }));
}

void CollectFoodView::showRowsOrEmptyState(std::size_t shown) {
    curCount_ = foodExpertArrays_.size();
    const bool rows = curCount_ > 0;
    foodTableView_->setHidden(!rows);
    reminderView_->setHidden(rows);
    // A later page goes in below the foods shown, which keep their rows.
    if (rows) pf::showRowsAddedBelow(*foodTableView_, 0, shown, curCount_);
}

int CollectFoodView::numberOfRows(pf::TableView&, int) { return static_cast<int>(foodExpertArrays_.size()); }

double CollectFoodView::heightForRow(pf::TableView&, const pf::IndexPath&) { return kRowHeight; }

std::shared_ptr<pf::TableViewCell> CollectFoodView::cellForRow(pf::TableView& table, const pf::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(CollectFoodTableViewCell::kIdentifier, path);
    dynamic_cast<CollectFoodTableViewCell&>(*cell).loadDataToViewWithDictionary(
        foodExpertArrays_[static_cast<std::size_t>(path.row)]);
    const pf::Color back = path.row % 2 == 0 ? kEvenRow : pf::Color::whiteColor();
    cell->setBackgroundColor(back);
    cell->contentView()->setBackgroundColor(back);
    return cell;
}

void CollectFoodView::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= foodExpertArrays_.size()) return;
    const pf::Value& record = foodExpertArrays_[row];
    if (auto page = FoodDetailPage::forRecord(record)) {
        page->setDelegate(this);
        auto host = delegate_.lock();
        if (auto* nav = host ? host->navigationController() : nullptr) nav->pushViewController(page, true);
    }
    table.deselectRowAtIndexPath(path, true);
}
