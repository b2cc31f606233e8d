/*
 * Fills the paged list of collected foods and opens the detail page of a tapped one. The base list
 * decides when a page is needed and calls ask; the answer returns to it as a Page, and it calls
 * cell for each row to show. A detail page opened from here has this view as its delegate, so a
 * change of the collect state there comes back through changeCollectStateWithModel and reloads the
 * list. The host is held weakly and is needed only for its navigation stack.
 */
#include "diet/CollectFoodView.h"

#include "diet/DietCalls.h"
#include "diet/DietReply.h"
#include "diet/FoodDetailPage.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Json.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/BasesViewController.h"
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
    // Title and text are 30 high each and together fill the 60-point row beside the 60-point
    // picture. On a 320-point screen the text runs from 70 to 310, leaving 10 free at the right.
    contentLabel_ = std::make_shared<pf::Label>(pf::Rect(70, 30, w - 80, 30));
    contentLabel_->setFont(pf::Font::systemFont(12));
    contentLabel_->setTextColor(kGrey);
    contentLabel_->setNumberOfLines(2);
    contentView()->addSubview(contentLabel_);
}

std::optional<std::string> CollectFoodTableViewCell::changeBrStringWithString(const std::optional<std::string>& text) {
    return DietReply::brToBlank(text);
}

void CollectFoodTableViewCell::loadDataToViewWithDictionary(const diet::Food& record) {
    pf::ImageDownloader::setImage(*iconImageView_, record.TBLJ);
    titleLabel_->setText(record.MC);
    contentLabel_->setText(*changeBrStringWithString(record.GX));
}

// ---- the list ----

namespace {
paged_list::Options listOptions() {
    paged_list::Options o;
    o.pullUpTitles.pulling = paged_list::kPullingToRefresh;
    // The rows go when the reload is sent, not when its answer comes, so old rows are not shown
    // while waiting.
    o.clearOnReload = paged_list::Clear::WhenSent;
    o.busyIndicator = true;
    o.emptyText = CollectFoodView::kEmptyText;
    o.emptyLookBeforeFirstAnswer = true;
    return o;
}
}  // namespace

// The handlers capture this while the base is still being built, so the base may only store them
// during its construction; they use members that do not exist until later.
CollectFoodView::CollectFoodView(pf::Rect frame)
    : PagedList(frame, listOptions(), [this](int page, ServiceCallback<Page> answer) { ask(page, std::move(answer)); },
                RowMaker{.cell = [this](pf::TableView& t, const pf::IndexPath& p, const diet::Food& r) { return cell(t, p, r); },
                         .height = [](const diet::Food&, int) { return kRowHeight; },
                         .tap = [this](pf::TableView&, const pf::IndexPath&, const diet::Food& r) { open(r); }}) {
    table().setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    // Must come before the first dequeue under this identifier, and the class must stay this one,
    // because cell casts what it gets to it.
    table().registerClass<CollectFoodTableViewCell>(CollectFoodTableViewCell::kIdentifier);
}

// The argument is not looked at: whichever record changed, the whole list is loaded again.
void CollectFoodView::changeCollectStateWithModel(const std::string&) { reload(); }

void CollectFoodView::ask(int page, ServiceCallback<Page> answer) {
    // Without a signed-in member the text "(null)" is sent as the member number.
    const pf::Dict params{{"HYBH", pf::Value(SignedInAccount::memberNumber().value_or("(null)"))},
                          {"PageSize", pf::Value(kPageSize)},
                          {"PageIndex", pf::Value(page)}};
    diet::calls::collectedFoods(pf::Json::write(pf::Value(params)),
                                [answer = std::move(answer)](ServiceResult<std::vector<diet::Food>> result) {
                                    answer(result.map([](const std::vector<diet::Food>& foods) {
                                        // The reply is read as rows alone, so no total is given
                                        // and the base cannot learn from here how many records
                                        // exist.
                                        return Page{.rows = foods, .total = std::nullopt};
                                    }));
                                });
}

std::shared_ptr<pf::TableViewCell> CollectFoodView::cell(pf::TableView& table, const pf::IndexPath& path,
                                                         const diet::Food& record) {
    auto cell = table.dequeueReusableCellWithIdentifier(CollectFoodTableViewCell::kIdentifier, path);
    dynamic_cast<CollectFoodTableViewCell&>(*cell).loadDataToViewWithDictionary(record);
    // Row 0 is grey, row 1 white, row 2 grey. The colour is set on each call because a reused cell
    // still has that of its former row.
    const pf::Color back = path.row % 2 == 0 ? kEvenRow : pf::Color::whiteColor();
    cell->setBackgroundColor(back);
    cell->contentView()->setBackgroundColor(back);
    return cell;
}

void CollectFoodView::open(const diet::Food& record) {
    // A record for which no page is made opens nothing, and neither does a tap once the host is
    // gone or has no navigation stack.
    if (auto page = FoodDetailPage::forRecord(record)) {
        page->setDelegate(this);
        auto host = delegate_.lock();
        if (auto* nav = host ? host->navigationController() : nullptr) nav->pushViewController(page, true);
    }
}
