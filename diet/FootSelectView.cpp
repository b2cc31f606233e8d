/*
 * Builds the two-kind food catalogue and keeps its lists filled from the server. Creation lays out
 * the views, then asks for both kinds' categories; a categories reply chooses the first one and
 * starts its first page of foods, and later picks and footer pulls go through the same two food
 * loaders. Each FootKindPage feeds its two tables from its own vectors and hands taps back to the
 * owning view. Two things decide what a reply may do: the page's generation number, which marks
 * replies of replaced loads, and the process-wide counts, which limit retries and hold the page
 * numbers.
 */
#include "diet/FootSelectView.h"

#include "diet/DietCalls.h"
#include "diet/DietCells.h"
#include "diet/DietReply.h"
#include "diet/LoadFailureNotice.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TestResets.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/components/ImageDownloader.h"

using diet::DietReply;

namespace {

constexpr double kBannerRatio = 0.4;
constexpr double kDecoration = 25, kDecorationLeft = 20;
constexpr double kTabHeight = 40, kFootSelectLine = 0.3;
constexpr double kCategoryWidth = 60;
constexpr double kCategoryRow = 45, kFoodRow = 50;
constexpr const char* kPageSize = "10";
constexpr const char* kFootSelectMissing = "(null)";

// What the catalogue keeps for the life of the process, shared by every catalogue page.
struct CatalogueCounts {
    std::array<int, 3> pageNumber{1, 1, 1};  // by kind: the last page that brought records
    std::array<int, 3> categoryFailures{0, 0, 0};
    int firstPageFailures = 0;
    bool firstPageAlertShown = false;
    bool furtherPageAlertShown = false;
};

// The static local is built on first use, so callers do not depend on the order in which other
// statics are initialised.
CatalogueCounts& counts() {
    static CatalogueCounts c;
    return c;
}

// Registers the reset during static initialisation. The constant exists for that side effect and
// its value is not read, hence the attribute.
[[maybe_unused]] const bool kCatalogueReset = pf::TestResets::add([] { FootSelectView::resetForTesting(); });

// Makes one tab label. Interaction is switched on because initSubView hangs a tap recognizer on
// it.
std::shared_ptr<pf::Label> tab(const std::string& title) {
    auto label = std::make_shared<pf::Label>();
    label->setText(title);
    label->setFont(pf::Font::systemFont(14));
    label->setTextAlignment(pf::TextAlignment::Center);
    label->setUserInteractionEnabled(true);
    return label;
}

// Makes one list and wires it to its page. The identifier registered here must be the one
// cellForRow asks for, with the same cell class behind it. The table is given plain pointers to
// the page, which the view's destructor takes back.
std::shared_ptr<pf::TableView> list(FootKindPage& page, const char* identifier, bool foods) {
    auto table = std::make_shared<pf::TableView>(pf::Rect(0, 0, 10, 10));
    table->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    if (foods)
        table->registerClass<SWTableViewCell>(identifier);
    else
        table->registerClass<SPClassTableViewCell>(identifier);
    table->setDataSource(&page);
    table->setDelegate(&page);
    return table;
}

}  // namespace

const pf::Color FootSelectView::kTabSelectedText = pf::Color::rgb(45, 118, 184);
const pf::Color FootSelectView::kTabSelectedBackground = pf::Color::rgb(197, 227, 246);
const pf::Color FootSelectView::kOddRow = pf::Color::rgb(240, 240, 240);

void FootSelectView::resetForTesting() { counts() = CatalogueCounts{}; }

// ---- one kind's lists ----

FootKindPage::FootKindPage(FootSelectView& owner, int kind) : owner_(owner), kind_(kind) {}

// The two tables share one data source and are told apart by address: whatever is not the left
// table is answered as the foods list.
int FootKindPage::numberOfRows(pf::TableView& table, int) {
    return static_cast<int>(&table == left.get() ? categories.size() : foods.size());
}

double FootKindPage::heightForRow(pf::TableView& table, const pf::IndexPath&) {
    return &table == left.get() ? kCategoryRow : kFoodRow;
}

// The identifiers repeat those given to list() in addMainScrollView. The casts below are used
// without a null check, so the class registered for an identifier and the class expected here have
// to change together.
std::shared_ptr<pf::TableViewCell> FootKindPage::cellForRow(pf::TableView& table, const pf::IndexPath& path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (&table == left.get()) {
        auto cell = table.dequeueReusableCellWithIdentifier(kind_ == 1 ? "SPLEFT_CELL" : "SCLEFT_CELL", path);
        auto* category = dynamic_cast<SPClassTableViewCell*>(cell.get());
        category->titleLabel()->setText(categories[row].FLMC);
        category->titleLabel()->setTextAlignment(pf::TextAlignment::Center);
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier(kind_ == 1 ? "SPRIGHT_CELL" : "SCRIGHT_CELL", path);
    auto* food = dynamic_cast<SWTableViewCell*>(cell.get());
    const diet::Food& record = foods[row];
    food->nameLabel()->setText(record.MC);
    food->setImageWithURL(record.TBLJ);
    // Only the materials' text (kind 2) goes through withoutBr; the recipes' text is shown as it
    // came.
    food->detailLabel()->setText(kind_ == 1 ? record.GX : DietReply::withoutBr(record.GX));
    // Rows alternate from white: row 0 is white, row 1 is kOddRow, row 2 is white again.
    food->contentView()->setBackgroundColor(path.row % 2 ? FootSelectView::kOddRow : pf::Color::whiteColor());
    return cell;
}

// A row beyond the records now held is ignored, so a tap never reads past the vectors.
void FootKindPage::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (&table == left.get()) {
        if (row < categories.size()) owner_.pickCategory(*this, categories[row]);
    } else if (row < foods.size()) {
        owner_.pickFood(*this, foods[row]);
    }
}

// The tables report their own scrolling here too. The owner ignores which view is passed and reads
// the paging view's offset, so a vertical scroll of a list merely paints the current tab again.
void FootKindPage::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    owner_.scrollViewDidEndDecelerating(scrollView);
}

// ---- the page ----

FootSelectView::FootSelectView() {
    initSubView();
    supportingData();
}

// The tables and the paging view are shared objects that hold pointers to this view or its pages.
// Clearing them keeps a table that outlives the view from calling a destroyed page.
FootSelectView::~FootSelectView() {
    for (FootKindPage* p : {&recipes_, &materials_}) {
        p->left->setDataSource(nullptr);
        p->left->setDelegate(nullptr);
        p->right->setDataSource(nullptr);
        p->right->setDelegate(nullptr);
    }
    mainScrollView_->setDelegate(nullptr);
}

void FootSelectView::initSubView() {
    setBackgroundColor(pf::Color::whiteColor());
    imageView_ = std::make_shared<pf::ImageView>();
    imageView_->setContentMode(pf::ContentMode::AspectFill);
    imageView_->setClipsToBounds(true);
    addSubview(imageView_);
    leftLabel_ = tab("食谱");
    rightLabel_ = tab("食材");
    for (auto* label : {leftLabel_.get(), rightLabel_.get()}) {
        // One handler serves both tabs and finds out from the recognizer's view which one was
        // tapped.
        label->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
            [this](pf::GestureRecognizer& g) { labelClick(static_cast<pf::Label&>(*g.view())); }));
        addSubview(std::static_pointer_cast<pf::View>(label == leftLabel_.get() ? leftLabel_ : rightLabel_));
    }
    // The left tab starts selected, which matches the paging view's start on the recipes page.
    leftLabel_->setTextColor(kTabSelectedText);
    leftLabel_->setBackgroundColor(kTabSelectedBackground);
    rightLabel_->setTextColor(pf::Color::black());
    rightLabel_->setBackgroundColor(pf::Color::whiteColor());
    decoration_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("zslike"));
    addSubview(decoration_);
    lineView_ = std::make_shared<pf::View>();
    lineView_->setBackgroundColor(pf::Color::lightGray());
    addSubview(lineView_);
    addMainScrollView();
}

void FootSelectView::addMainScrollView() {
    mainScrollView_ = std::make_shared<pf::ScrollView>();
    mainScrollView_->setBackgroundColor(pf::Color::clear());
    mainScrollView_->setPagingEnabled(true);
    mainScrollView_->setShowsHorizontalScrollIndicator(false);
    mainScrollView_->setDelegate(this);
    addSubview(mainScrollView_);
    content_ = std::make_shared<pf::View>();
    mainScrollView_->addSubview(content_);
    for (FootKindPage* p : {&recipes_, &materials_}) {
        const bool recipes = p == &recipes_;
        p->left = list(*p, recipes ? "SPLEFT_CELL" : "SCLEFT_CELL", false);
        p->right = list(*p, recipes ? "SPRIGHT_CELL" : "SCRIGHT_CELL", true);
        // The block keeps a pointer to the page, which is a member of this view and so lives
        // exactly as long as it does.
        p->footer = pf::RefreshFooter::footerWithRefreshingBlock([this, p] { getSWXXListWithTableView(*p); });
        p->footer->setTitle("上拉可以刷新了...", pf::RefreshState::Idle);
        p->footer->setTitle("松开刷新...", pf::RefreshState::Pulling);
        p->footer->setTitle(kRefreshing, pf::RefreshState::Refreshing);
        p->right->setRefreshFooter(p->footer);
        content_->addSubview(p->left);
        content_->addSubview(p->right);
    }
}

// Stacks everything from the banner down. With a width and screen of 375 the banner is 150 high,
// the tabs run from 150 to 190, the line ends at 190.3 and the paging area takes the rest. The
// recipes' foods start at x 60 and are 315 wide; the materials page starts at 375, its foods at
// 435.
void FootSelectView::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width();
    const double screen = pf::Screen::main().size().width;
    const double banner = kBannerRatio * w;
    imageView_->setFrame(pf::Rect(0, 0, w, banner));
    // Half of the decoration hangs below the banner: with a banner 150 high it covers 137.5 to
    // 162.5.
    decoration_->setFrame(pf::Rect(kDecorationLeft, banner - kDecoration / 2, kDecoration, kDecoration));
    leftLabel_->setFrame(pf::Rect(0, banner, w / 2, kTabHeight));
    rightLabel_->setFrame(pf::Rect(w / 2, banner, w / 2, kTabHeight));
    lineView_->setFrame(pf::Rect(0, banner + kTabHeight, w, kFootSelectLine));
    const double top = banner + kTabHeight + kFootSelectLine;
    // Before the view has a size, top is already 40.3, so without the lower bound the height would
    // be negative.
    const double h = std::max(0.0, bounds().height() - top);
    mainScrollView_->setFrame(pf::Rect(0, top, w, h));
    // The page step is the screen width here, in labelClick and in scrollViewDidEndDecelerating;
    // all three must use the same one.
    mainScrollView_->setContentSize(pf::Size{2 * screen, h});
    content_->setFrame(pf::Rect(0, 0, 2 * screen, h));
    for (FootKindPage* p : {&recipes_, &materials_}) {
        const double x = p == &recipes_ ? 0 : screen;
        p->left->setFrame(pf::Rect(x, 0, kCategoryWidth, h));
        p->right->setFrame(pf::Rect(x + kCategoryWidth, 0, screen - kCategoryWidth, h));
    }
    // The decoration overlaps the tabs, so it is raised above its siblings after each layout.
    bringSubviewToFront(decoration_.get());
}

// ---- loading ----

void FootSelectView::supportingData() {
    loadCategories(1);
    loadCategories(2);
}

// A failure of one kind repeats the request for both. Each of the two kinds can trigger this twice
// in a process, so at most four repeats add eight requests to the two a new view starts with.
void FootSelectView::loadCategories(int kind) {
    diet::calls::categories(
        std::to_string(kind),
        handles_.bind([this, kind](ServiceResult<std::vector<diet::FoodCategory>> result) {
            if (result.transportError()) {
                // Told every time; a kind's first two failures load both kinds again.
                diet::toastOnScreen(*this, kAlertMessage);
                if (++counts().categoryFailures[static_cast<std::size_t>(kind)] <= 2) supportingData();
                return;
            }
            if (!result) return unreadable(result);
            showCategories(page(kind), std::move(*result.value()));
        }));
}

// Puts a fresh set of categories on show and goes on to the first one's foods. As a retry loads
// both kinds, this can also run for a kind already filled, and then its selection returns to the
// first category.
void FootSelectView::showCategories(FootKindPage& p, std::vector<diet::FoodCategory> records) {
    if (records.empty()) return;
    p.categories = std::move(records);
    p.left->reloadData();
    p.FLBH = p.categories.front().FLBH;
    // Both kinds share one banner, so only the recipes may set it here; otherwise the later of the
    // two replies would win.
    if (p.kind() == 1) showBanner(p.categories.front(), true);
    getSWXXListWithFLDH(p.kind(), *p.FLBH);
}

void FootSelectView::showBanner(const diet::FoodCategory& record, bool withPlaceholder) {
    pf::ImageDownloader::setImage(*imageView_, record.TPLJ,
                                  withPlaceholder ? pf::Image::imageNamed("title_default.png") : nullptr);
}

// Starts a category from its first page. The generation is raised and the page number put back to
// 1 before the request leaves, so the next pull asks for page 2 and replies still under way for
// the previous category no longer match.
void FootSelectView::getSWXXListWithFLDH(int kind, const std::string& FLBH) {
    FootKindPage& p = page(kind);
    const std::uint64_t generation = ++p.generation;
    counts().pageNumber[static_cast<std::size_t>(kind)] = 1;
    const std::string params =
        pf::Json::write(pf::Value(pf::Dict{{"FLDH", pf::Value(p.kindText())}, {"FLBH", pf::Value(FLBH)}}));
    diet::calls::foods(
        params, false,
        handles_.bind([this, kind, FLBH, generation](ServiceResult<std::vector<diet::Food>> result) {
            FootKindPage& p = page(kind);
            // If category A is loaded as generation 1 and B is then picked as generation 2, A's
            // reply arrives carrying 1 and is dropped. This comes before the failure branch, so an
            // outdated failure is neither counted nor retried.
            if (p.generation != generation) return;
            if (!result.transportError()) {
                if (!result) return unreadable(result);
                if (result.value()->empty()) return;
                p.foods = std::move(*result.value());
                return p.right->reloadData();
            }
            // Failures 1 and 2 send the request again; failure 3 and later ones stop and ask for
            // the alert. A retry goes through this method again and so takes a new generation.
            const bool again = ++counts().firstPageFailures <= 2;
            diet::tellLoadFailure(*this, !again, counts().firstPageAlertShown);
            if (again) getSWXXListWithFLDH(kind, FLBH);
        }));
}

// Asks for the page after the last one that brought records. It reads the generation without
// raising it, so the reply counts as part of the load that filled the list, and a new pick makes
// it outdated.
void FootSelectView::getSWXXListWithTableView(FootKindPage& p) {
    const int kind = p.kind();
    const int next = counts().pageNumber[static_cast<std::size_t>(kind)] + 1;
    const std::uint64_t generation = p.generation;
    const std::string params = pf::Json::write(pf::Value(pf::Dict{{"FLDH", pf::Value(p.kindText())},
                                                                  {"FLBH", pf::Value(p.FLBH.value_or(kFootSelectMissing))},
                                                                  {"PageSize", pf::Value(kPageSize)},
                                                                  {"PageIndex", pf::Value(std::to_string(next))}}));
    diet::calls::foods(
        params, false,
        handles_.bind([this, kind, next, generation](ServiceResult<std::vector<diet::Food>> result) {
            // Failures are handled before the generation is compared, since the footer has to stop
            // even if the category has changed meanwhile.
            if (result.transportError()) return furtherPageFailed();
            FootKindPage& p = page(kind);
            if (p.generation != generation) return p.footer->endRefreshing();
            if (!result) {
                p.footer->endRefreshing();
                return unreadable(result);
            }
            std::vector<diet::Food>& records = *result.value();
            if (records.empty()) {
                // The text is set for the Refreshing state, the one the footer is in during a
                // pull. The delayed block puts the usual text back for the next pull.
                p.footer->setTitle(kNoMore, pf::RefreshState::Refreshing);
                p.footer->endRefreshing();
                pf::dispatchAfter(1, handles_.bind([this, kind] {
                    FootKindPage& again = page(kind);
                    again.footer->setTitle(kRefreshing, pf::RefreshState::Refreshing);
                    again.footer->endRefreshing();
                }));
                return;
            }
            // The number is stored only now, so an empty or failed page leaves it alone and the
            // next pull computes the same page again.
            counts().pageNumber[static_cast<std::size_t>(kind)] = next;
            // The page's foods go in below those shown, which stay as they are.
            std::vector<pf::IndexPath> added;
            added.reserve(records.size());
            for (auto& r : records) {
                // The index is taken before the record is appended: with 10 foods shown, 10 new
                // ones get rows 10 to 19.
                added.push_back(pf::IndexPath{0, static_cast<int>(p.foods.size())});
                p.foods.push_back(std::move(r));
            }
            // The records must already be in foods, because numberOfRows has to agree with the
            // inserted rows.
            p.right->insertRowsAtIndexPaths(added, pf::TableViewRowAnimation::None);
            p.footer->endRefreshing();
        }));
}

// Does not know which kind failed, so it ends the refreshing of both footers.
void FootSelectView::furtherPageFailed() {
    diet::tellLoadFailure(*this, true, counts().furtherPageAlertShown);
    recipes_.footer->endRefreshing();
    materials_.footer->endRefreshing();
}

// ---- picks and tabs ----

void FootSelectView::pickCategory(FootKindPage& p, const diet::FoodCategory& record) {
    p.FLBH = record.FLBH;
    // A category without a picture (the food materials') leaves the banner as it is.
    if (!record.TPLJ.empty()) showBanner(record, false);
    getSWXXListWithFLDH(p.kind(), *p.FLBH);
}

void FootSelectView::pickFood(FootKindPage& p, const diet::Food& record) {
    if (auto* d = delegate()) d->footDidselectedWithidentfier(record.SWBH, record.MC, p.kindText());
}

// Colours both tabs itself and jumps without animation, rather than leaving the tabs to the scroll
// callback.
void FootSelectView::labelClick(pf::Label& tapped) {
    const bool recipes = &tapped == leftLabel_.get();
    pf::Label& other = recipes ? *rightLabel_ : *leftLabel_;
    tapped.setTextColor(kTabSelectedText);
    tapped.setBackgroundColor(kTabSelectedBackground);
    other.setTextColor(pf::Color::black());
    other.setBackgroundColor(pf::Color::whiteColor());
    mainScrollView_->setContentOffset(pf::Point{recipes ? 0 : pf::Screen::main().size().width, 0}, false);
}

// Follows a swipe. Only the two resting places count: with a screen of 375, an offset of 200
// leaves the tabs as they are.
void FootSelectView::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    (void)scrollView;
    const double x = mainScrollView_->contentOffset().x;
    const double screen = pf::Screen::main().size().width;
    if (x <= 0) {
        leftLabel_->setBackgroundColor(kTabSelectedBackground);
        rightLabel_->setBackgroundColor(pf::Color::whiteColor());
    } else if (x >= screen) {
        leftLabel_->setBackgroundColor(pf::Color::whiteColor());
        rightLabel_->setBackgroundColor(kTabSelectedBackground);
    }
}
