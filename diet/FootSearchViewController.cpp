/*
 * Runs a search page with a bar for typed text, a grid of common keywords and a list of past
 * searches, all of which end in openResults. supportingData requests the keywords, and its reply
 * calls addSearchKeyWordView, which builds the scroll view and the grid and then has
 * refreshBottomView add the history below. That order matters, because the history panel is placed
 * by the grid's frame. GJZHeight_ and historyHeght_ carry the two panel heights between these
 * steps. The history lives in the user defaults, oldest first, and only a typed search adds to it.
 */
#include "diet/FootSearchViewController.h"

#include "diet/DietCalls.h"
#include "diet/DietWidgets.h"
#include "diet/RecipesSearchResultViewController.h"
#include "foundation/ui/NewsCategoryButton.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

namespace {
// The search bar's left edge, clear of the back button.
constexpr double kSearchBarLeft = 50;
constexpr double kBarBottom = 5, kBarRight = 20, kSearchBarHeight = 35;
constexpr double kFieldLeft = 10, kFieldHeight = 20, kFieldFont = 12, kCorner = 5;
constexpr double kPanelTop = 6, kPanelSide = 10, kPanelCorner = 8, kPanelGap = 10, kContentFoot = 20;
constexpr double kFootSearchTitleTop = 10, kFootSearchTitleLeft = 25, kFootSearchTitleHeight = 20, kTitleFont = 14;
// kHistoryFoot is the clearing row of 40 plus 10 of free space below it.
constexpr double kRow = 40, kGridTop = 40, kLineLeft = 5, kFootSearchLine = 0.3, kHistoryFoot = 50;
constexpr int kFootSearchPerRow = 4;
// A keyword with this name shows as a blank cell.
constexpr const char* kMissing = "(null)";
}  // namespace

// ---- the search bar ----

FootSearchBar::FootSearchBar() {
    setBackgroundColor(pf::Color::whiteColor());
    layer().setCornerRadius(kCorner);
    textField_ = std::make_shared<pf::TextField>();
    textField_->setFont(pf::Font::systemFont(kFieldFont));
    textField_->setClearButtonMode(pf::TextFieldViewMode::Always);
    textField_->setReturnKeyType(pf::ReturnKeyType::Search);
    // The field reports its return key here; the destructor takes the delegate back, as the field
    // is shared and could outlive the bar.
    textField_->setDelegate(this);
    textField_->setTextLimit(typed_limits::kSearch);
    addSubview(textField_);
    searchButton_ = std::make_shared<pf::Button>(pf::ButtonType::Custom);
    searchButton_->setImage(pf::Image::imageNamed("ssan"), pf::ControlState::Normal);
    searchButton_->setImage(pf::Image::imageNamed("ssan_selected"), pf::ControlState::Highlighted);
    searchButton_->addTarget(this, [this](pf::Control&) { searchButtonClick(); }, pf::ControlEvents::TouchUpInside);
    addSubview(searchButton_);
}

FootSearchBar::~FootSearchBar() { textField_->setDelegate(nullptr); }

void FootSearchBar::setPlaceholder(std::string v) {
    placeholder_ = std::move(v);
    textField_->setPlaceholder(placeholder_);
}

void FootSearchBar::setText(std::string v) {
    text_ = std::move(v);
    textField_->setText(text_);
}

void FootSearchBar::setFont(const pf::Font& font) { textField_->setFont(font); }

// The button is a square as high as the bar. A bar of 250 x 35 puts it at x = 215 and gives the
// field y = 7.5 and a width of 250 - 35 - 10 = 205. The lower limit of 0 keeps a bar narrower than
// 45 from producing a negative width.
void FootSearchBar::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    const double side = b.height();
    searchButton_->setFrame(pf::Rect(b.width() - side, 0, side, side));
    textField_->setFrame(
        pf::Rect(kFieldLeft, (side - kFieldHeight) / 2, std::max(0.0, b.width() - side - kFieldLeft), kFieldHeight));
}

// The return key and the search button hand over the same thing, the field's current text; without
// a delegate both do nothing.
bool FootSearchBar::textFieldShouldReturn(pf::TextField& field) {
    if (auto* d = delegate()) d->footSearchBarWithSearchParam(field.text());
    return true;
}

// Reads the field rather than text_, which only knows what setText last stored.
void FootSearchBar::searchButtonClick() {
    if (auto* d = delegate()) d->footSearchBarWithSearchParam(textField_->text());
}

// ---- the screen ----

const pf::Color FootSearchViewController::kBar = theme::kAccent;

// The navigation stack's bar is hidden because the page fills a bar of its own in
// addHomeNavigationBar.
FootSearchViewController::FootSearchViewController()
    : QRBCustomNavigationViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Hidden}) {}

// The list is cleared before supportingData, which tells the request whether any keywords are held
// at that moment. The panels are not built here but when the reply comes.
void FootSearchViewController::buildViews() {
    GJZHeight_ = 0;
    historyHeght_ = 0;
    dataArray_.clear();
    view()->setBackgroundColor(theme::kScreenBackground);
    supportingData();
    addHomeNavigationBar();
}

void FootSearchViewController::addHomeNavigationBar() {
    const double w = view()->bounds().width();
    const double bar = navigationView()->frame().height();
    navigationView()->setBackgroundColor(kBar);
    // The search bar takes the room of the title and the right button.
    titleLbl()->setHidden(true);
    rightBarButton()->setHidden(true);
    auto& back = *leftBarButton();
    back.setImage(pf::Image::imageNamed("new_back_image"), pf::ControlState::Normal);
    back.setImage(pf::Image::imageNamed("new_back_image_click"), pf::ControlState::Highlighted);
    placeBackButton(back);

    searchBar_ = std::make_shared<FootSearchBar>();
    const double x = kSearchBarLeft;
    // Measured from the bottom of the bar: with a height of 64 the search bar starts at 64 - 5 -
    // 35 = 24, and on a width of 320 it is 320 - 50 - 20 = 250 wide.
    searchBar_->setFrame(pf::Rect(x, bar - kBarBottom - kSearchBarHeight, w - x - kBarRight, kSearchBarHeight));
    searchBar_->setPlaceholder(kPlaceholder);
    searchBar_->setDelegate(this);
    navigationView()->addSubview(searchBar_);
}

void FootSearchViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    auto& defaults = pf::UserDefaults::standard();
    // Without the mark the page appears as it was left, with no new request.
    if (!defaults.boolForKey(kFromResultsKey)) return;
    if (bottomScrollView_) bottomScrollView_->removeFromSuperview();
    // Until the reply arrives there is no scroll view; addSearchKeyWordView checks for that before
    // it removes the old one.
    bottomScrollView_.reset();
    supportingData();
    historyHeght_ = 0;
    // The mark is used up here, otherwise each later appearance would rebuild the page too.
    defaults.setBool(false, kFromResultsKey);
    defaults.synchronize();
}

void FootSearchViewController::supportingData() {
    // No answer, or one that does not read: the kept keywords show (handed over in its
    // place), else the member is told. A reply without keywords leaves those shown as they
    // are, and they stay kept.
    diet::calls::searchKeywords(
        kKeywordsKey, dataArray_.empty(), handles_.bind([this](ServiceResult<std::vector<diet::Keyword>> reply) {
            // A failure returns before any building, so it neither creates panels nor changes
            // those on show.
            if (!reply) return toast(reply.failureText(kNetworkFailure));
            // Only a list with entries replaces the present one; the panels are rebuilt in either
            // case, which also brings the history up to date.
            if (!reply.value()->empty()) dataArray_ = std::move(*reply.value());
            addSearchKeyWordView();
        }));
}

// Starts from a new scroll view each time, so it can run repeatedly without stacking panels on top
// of each other.
void FootSearchViewController::addSearchKeyWordView() {
    if (bottomScrollView_) bottomScrollView_->removeFromSuperview();
    const pf::Rect area = contentView()->bounds();
    const double w = area.width();
    bottomScrollView_ = std::make_shared<pf::ScrollView>(area);
    bottomScrollView_->setAlwaysBounceVertical(true);
    // A tap on the page's background puts the keyboard away.
    bottomScrollView_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>(handles_.bind([this](pf::GestureRecognizer&) { closeKeyBoard(); })));
    contentView()->addSubview(bottomScrollView_);
    // The height stays 0 until the grid and the history are measured.
    cotainView_ = std::make_shared<pf::View>(pf::Rect(0, 0, w, 0));
    bottomScrollView_->addSubview(cotainView_);

    const std::size_t n = dataArray_.size();
    // Rounds up to whole rows: 9 keywords give (9 + 3) / 4 = 3 rows and a panel height of 40 + 3 *
    // 40 = 160, while none give 0 rows and just the title's 40.
    const std::size_t rows = (n + kFootSearchPerRow - 1) / kFootSearchPerRow;
    GJZHeight_ = kGridTop + kRow * static_cast<double>(rows);
    searchGjzView_ = std::make_shared<pf::View>(pf::Rect(kPanelSide, kPanelTop, w - 2 * kPanelSide, GJZHeight_));
    searchGjzView_->setBackgroundColor(pf::Color::whiteColor());
    searchGjzView_->layer().setCornerRadius(kPanelCorner);
    cotainView_->addSubview(searchGjzView_);
    auto title = std::make_shared<pf::Label>(pf::Rect(kFootSearchTitleLeft, kFootSearchTitleTop, w - 2 * kFootSearchTitleLeft, kFootSearchTitleHeight));
    title->setText("常用关键字搜索");
    title->setFont(pf::Font::systemFont(kTitleFont));
    title->setTextColor(pf::Color::red());
    searchGjzView_->addSubview(title);

    const double cell = (w - 2 * kPanelSide) / kFootSearchPerRow;
    for (std::size_t i = 0; i < n; ++i) {
        // With a width of 320 a cell is 300 / 4 = 75 wide. Keyword 6 falls in row 1, column 2, so
        // it stands at x = 150, y = 80.
        const auto row = static_cast<double>(i / kFootSearchPerRow);
        const std::size_t column = i % kFootSearchPerRow;
        const double y = kGridTop + kRow * row;
        // One line per row, drawn with its first cell. The panel is w - 20 wide, so w - 30 leaves
        // 5 free at both ends.
        if (column == 0) {
            auto line = std::make_shared<pf::View>(pf::Rect(kLineLeft, y, w - 30, kFootSearchLine));
            line->setBackgroundColor(pf::Color::lightGray());
            searchGjzView_->addSubview(line);
        }
        auto gjz = std::make_shared<GjzView>(column != kFootSearchPerRow - 1);
        const std::string& text = dataArray_[i].GJZMC;
        gjz->setText(text == kMissing ? "" : text);
        gjz->setFrame(pf::Rect(static_cast<double>(column) * cell, y, cell, kRow));
        gjz->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
            [this](pf::GestureRecognizer& g) { searchWithKeyWord(static_cast<GjzView&>(*g.view())); }));
        searchGjzView_->addSubview(gjz);
    }
    // refreshBottomView reads the width from this frame and sets the final height itself.
    cotainView_->setFrame(pf::Rect(0, 0, w, GJZHeight_));
    refreshBottomView();
}

// Needs cotainView_, searchGjzView_ and bottomScrollView_ in place. The old history panel is
// dropped and built anew from the stored list.
void FootSearchViewController::refreshBottomView() {
    const double w = cotainView_->bounds().width();
    if (historyView_) historyView_->removeFromSuperview();
    // A grid 160 high ends at 6 + 160 = 166, so the history starts at 176. Its height stays 0 when
    // there is no history, and no panel is seen.
    historyView_ = std::make_shared<pf::View>(
        pf::Rect(kPanelSide, searchGjzView_->frame().maxY() + kPanelGap, w - 2 * kPanelSide, 0));
    historyView_->setBackgroundColor(pf::Color::whiteColor());
    historyView_->layer().setCornerRadius(kPanelCorner);
    historyView_->setClipsToBounds(true);
    cotainView_->addSubview(historyView_);
    historyHeght_ = 0;

    // A list that was never stored counts as empty.
    const pf::Array history = pf::UserDefaults::standard().arrayForKey(kHistoryKey).value_or(pf::Array{});
    if (!history.empty()) {
        const double width = historyView_->bounds().width();
        double y = 0;
        // Each call places a row at y and moves y on, so the order of the calls is the order on
        // the screen. The action is copied into the button, because it runs long after this method
        // has ended.
        auto addRow = [&](const std::string& title, std::function<void()> action) {
            auto row = std::make_shared<NewsCategoryButton>(pf::ButtonType::Custom);
            row->setFrame(pf::Rect(0, y, width, kRow));
            row->createFoodSearchButtonWithTitle(title);
            row->addTarget(this, [action](pf::Control&) { action(); }, pf::ControlEvents::TouchUpInside);
            historyView_->addSubview(row);
            y += kRow;
        };
        // New entries are appended at the end, so walking backwards puts the latest on top.
        for (auto it = history.rbegin(); it != history.rend(); ++it) {
            // An entry that is not text still gets a blank row, which keeps the number of rows in
            // step with history.size() in the height below.
            const std::string text = it->string() ? *it->string() : "";
            addRow(text, [this, text] { gotoSearchFood(text); });
        }
        addRow(kClearTitle, [this] { deleteHistory(); });
        // Three entries give 3 * 40 + 50 = 170: four rows with the clearing one, and 10 free.
        historyHeght_ = kRow * static_cast<double>(history.size()) + kHistoryFoot;
        pf::Rect f = historyView_->frame();
        historyView_->setFrame(pf::Rect(f.x(), f.y(), f.width(), historyHeght_));
    }
    // The foot of 20 also covers the 6 above the grid and the gap of 10 between the panels. With
    // heights of 160 and 170 the content is 350, and the history ends at 346.
    const double h = GJZHeight_ + historyHeght_ + kContentFoot;
    cotainView_->setFrame(pf::Rect(0, 0, w, h));
    bottomScrollView_->setContentSize(pf::Size{w, h});
}

// Trims only for the test; the caller's text stays unchanged, so spaces around a word are searched
// and stored with it.
bool FootSearchViewController::judgeParamIsNull(const std::optional<std::string>& text) {
    return !text || pf::Text::trim(*text).empty();
}

void FootSearchViewController::footSearchBarWithSearchParam(const std::string& text) {
    closeKeyBoard();
    if (judgeParamIsNull(text)) {
        toast(kEmptyText);
        return;
    }
    auto& defaults = pf::UserDefaults::standard();
    pf::Array history = defaults.arrayForKey(kHistoryKey).value_or(pf::Array{});
    // Compares the exact text, so a different case or an extra space makes a new entry. A known
    // text keeps its old place instead of moving to the top, and stored values that are not text
    // are passed over.
    const bool known = std::any_of(history.begin(), history.end(),
                                   [&](const pf::Value& v) { return v.string() && *v.string() == text; });
    if (!known) history.emplace_back(text);
    defaults.setObject(pf::Value(std::move(history)), kHistoryKey);
    defaults.synchronize();
    // The history panel is not redrawn here; a new entry shows the next time refreshBottomView
    // runs.
    openResults(text);
}

void FootSearchViewController::searchWithKeyWord(GjzView& cell) { openResults(cell.text()); }

// The text comes from the history itself, so there is nothing to store.
void FootSearchViewController::gotoSearchFood(const std::string& text) {
    closeKeyBoard();
    openResults(text);
}

void FootSearchViewController::deleteHistory() {
    auto& defaults = pf::UserDefaults::standard();
    // Stores an empty list instead of removing the key; refreshBottomView treats both alike.
    defaults.setObject(pf::Value(pf::Array{}), kHistoryKey);
    defaults.synchronize();
    // Taken off the screen but still held by historyView_, so the clearing row whose tap is
    // running here is not destroyed under its own action.
    if (historyView_) historyView_->removeFromSuperview();
    const double w = cotainView_->bounds().width();
    cotainView_->setFrame(pf::Rect(0, 0, w, GJZHeight_));
    bottomScrollView_->setContentSize(pf::Size{w, GJZHeight_});
}

void FootSearchViewController::closeKeyBoard() { view()->endEditing(true); }

// The results screen gets its keyword before it is pushed. Without a navigation controller it is
// simply released and nothing opens.
void FootSearchViewController::openResults(const std::string& keyword) {
    auto results = std::make_shared<RecipesSearchResultViewController>();
    results->setSearchString(keyword);
    results->setKeyWordORNot(true);
    if (auto* nav = navigationController()) nav->pushViewController(results, true);
}
