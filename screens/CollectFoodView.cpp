/*
 * Holds the row and the list of the collected foods. The list gives its base the options, a cell
 * maker and a page loader; ask passes the page number to the host's fetch and wraps the foods that
 * come back as a page of rows. A tap hands the record to the host's opener together with a weak
 * reference to this view, through which a collect change comes back and triggers a reload.
 */
#include "screens/CollectFoodView.h"

#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {
const pf::Color kGrey = theme::kBodyText;
const pf::Color kEvenRow = theme::kScreenBackground;
}  // namespace

// ---- the row ----

CollectFoodTableViewCell::CollectFoodTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    // The label widths are worked out once, from the screen and not from the row: on a screen 375
    // wide the title gets 305 and the text below it 295, which leaves 10 free at the right.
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
    // Two lines of 12-point text have to share the 30 points left under the title in a row of 60.
    contentLabel_->setNumberOfLines(2);
    contentView()->addSubview(contentLabel_);
}

void CollectFoodTableViewCell::loadDataToViewWithDictionary(const CollectedFood& record) {
    pf::ImageDownloader::setImage(*iconImageView_, record.TBLJ);
    titleLabel_->setText(record.MC);
    contentLabel_->setText(record.GX);
}

// ---- the list ----

namespace {
paged_list::Options foodListOptions() {
    paged_list::Options o;
    o.pullUpTitles.pulling = paged_list::kPullingToRefresh;
    o.clearOnReload = paged_list::Clear::WhenSent;
    o.busyIndicator = true;
    o.emptyText = CollectFoodView::kEmptyText;
    o.emptyLookBeforeFirstAnswer = true;
    // A failure while no food is held is never shown as "您还没有收藏饮食".
    o.failureLook = true;
    return o;
}
}  // namespace

// The lambdas reach fetch_ and open_ through this, and both are set after the base list is built,
// so the base must not call them while it is being constructed.
CollectFoodView::CollectFoodView(pf::Rect frame, Fetch fetch, Open open)
    : PagedList(frame, foodListOptions(), [this](int page, ServiceCallback<Page> answer) { ask(page, std::move(answer)); },
                RowMaker{.cell = [this](pf::TableView& t, const pf::IndexPath& p, const CollectedFood& r) { return cell(t, p, r); },
                         .height = [](const CollectedFood&, int) { return kRowHeight; },
                         .tap = [this](pf::TableView&, const pf::IndexPath&, const CollectedFood& r) {
                             if (open_) open_(r, pf::weakAs<QDCollectDelegate>(this));
                         }}),
      fetch_(std::move(fetch)),
      open_(std::move(open)) {
    table().setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    // Has to come before the first row is made: cell dequeues by this identifier and uses the
    // result without a null check.
    table().registerClass<CollectFoodTableViewCell>(CollectFoodTableViewCell::kIdentifier);
}

// The model is not looked at; whatever changed, the list is read again from page 1.
void CollectFoodView::changeCollectStateWithModel(const std::string&) { reload(); }

void CollectFoodView::ask(int page, ServiceCallback<Page> answer) {
    if (!fetch_) return;
    fetch_(page, [answer = std::move(answer)](ServiceResult<std::vector<CollectedFood>> result) {
        // The foods come without a count, so total stays empty and the end of the list shows by a
        // page with no rows.
        answer(result.map([](const std::vector<CollectedFood>& foods) { return Page{.rows = foods, .total = std::nullopt}; }));
    });
}

std::shared_ptr<pf::TableViewCell> CollectFoodView::cell(pf::TableView& table, const pf::IndexPath& path,
                                                         const CollectedFood& record) {
    auto cell = table.dequeueReusableCellWithIdentifier(CollectFoodTableViewCell::kIdentifier, path);
    dynamic_cast<CollectFoodTableViewCell&>(*cell).loadDataToViewWithDictionary(record);
    // Row 0 is grey and row 1 white, the reverse order of a test for odd rows giving grey.
    const pf::Color back = path.row % 2 == 0 ? kEvenRow : pf::Color::whiteColor();
    cell->setBackgroundColor(back);
    cell->contentView()->setBackgroundColor(back);
    return cell;
}
