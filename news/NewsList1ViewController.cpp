/*
 * Runs the news tab: a strip of category buttons over a sideways pager with one paged list per
 * category. The categories are fetched first, and refreshView builds a button and a list at the
 * same index in buttons_ and lists_. A tap or a swipe selects a button and loads its list only if
 * that has no rows. Pages pass through getDataWithButton, which keeps the first page in the
 * offline store and falls back on it, then through mergePage, which places the banner. loads_
 * guards the network answers and is invalidated at sign-out; handles_ guards the longer-lived
 * callbacks.
 */
#include "news/NewsList1ViewController.h"

#include <map>

#include "doors/AccountDoors.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/QRBTools.h"
#include "news/BannersTableViewCell.h"
#include "news/ContentTableViewCell.h"
#include "news/NewsCalls.h"
#include "news/NewsCateViewController.h"
#include "news/NewsContentDetailViewController.h"
#include "news/NewsDataBase.h"
#include "records/NewsRecord.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableRows.h"
#include "platform/ui/components/RefreshFooter.h"
#include "platform/ui/components/RefreshHeader.h"
#include "screens/NewsRowLooks.h"
#include "screens/ShellTabBars.h"
#include "screens/Theme.h"

namespace {

// Five buttons share the width left of the subscribe button: on a screen 320 wide each gets (320 -
// 40) / 5 = 56.
constexpr double kStripHeight = 40, kSubscribeSide = 40, kVisibleButtons = 5;
const pf::Color kLine = pf::Color::rgb(221, 221, 221);
const pf::Color kEvenRow = pf::Color::rgb(247, 247, 247);

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

double screenWidth(const pf::View& root) { return root.bounds().width(); }

// Overwrites each shown copy of the record, matched by ID, in banners and articles alike. The
// number and order of rows don't change, which keepChangedRecord relies on when it writes them
// back by index. A banner row's own news is an empty record and is skipped.
void replaceByID(std::vector<NewsListRow>& rows, const NewsRecord& news) {
    const auto replace = [id = news.idText(), &news](NewsRecord& record) {
        if (record.idText() == id) record = news;
    };
    for (NewsListRow& row : rows) {
        for (NewsRecord& record : row.banner) replace(record);
        if (!row.isBanner()) replace(row.news);
    }
}

// The news records of a page, as the list's rows before they are sorted.
std::vector<NewsListRow> articleRows(std::vector<NewsRecord> records) {
    // Each record is wrapped as a plain article row, pictures included. The merge set in makeList
    // unwraps them again and decides by Style which one becomes the banner.
    std::vector<NewsListRow> rows;
    rows.reserve(records.size());
    for (NewsRecord& record : records) rows.push_back(NewsListRow{.banner = {}, .news = std::move(record)});
    return rows;
}

}  // namespace

NewsList1ViewController::NewsList1ViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .back = false, .tabRoot = true}) {
    setTitle(std::string(kTitle));
    // The tab is made at the start; its rows' stand-in is ready by its first sight.
    news_rows::decodeStandInAway();
}

// Lays out the fixed frame only. Both containers start with zero width, because their size depends
// on the number of categories; refreshView sets it once these are known.
void NewsList1ViewController::buildViews() {
    auto root = contentView();
    const double w = screenWidth(*view());
    root->setBackgroundColor(pf::Color::whiteColor());
    categoryScrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, w - kSubscribeSide, kStripHeight));
    categoryScrollView_->setBounces(false);
    categoryScrollView_->setShowsHorizontalScrollIndicator(false);
    categoryContainerView_ = std::make_shared<pf::View>(pf::Rect(0, 0, 0, kStripHeight));
    categoryScrollView_->addSubview(categoryContainerView_);
    root->addSubview(categoryScrollView_);

    subscribeButton_ = std::make_shared<pf::Button>(pf::Rect(w - kSubscribeSide, 0, kSubscribeSide, kSubscribeSide));
    subscribeButton_->setImage(pf::Image::imageNamed("joinToCategoryChoose"), pf::ControlState::Normal);
    subscribeButton_->setImage(pf::Image::imageNamed("joinToCategoryChooseClick"), pf::ControlState::Highlighted);
    subscribeButton_->addTarget(this, [this](pf::Control&) { clickRightButton(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(subscribeButton_);

    for (double y : {0.0, kStripHeight - 1}) {
        auto line = std::make_shared<pf::View>(pf::Rect(0, y, w, 1));
        line->setBackgroundColor(kLine);
        root->addSubview(line);
    }

    const double pagerHeight = root->bounds().height() - kStripHeight;
    allScrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, kStripHeight, w, pagerHeight));
    allScrollView_->setPagingEnabled(true);
    allScrollView_->setBounces(false);
    allScrollView_->setShowsHorizontalScrollIndicator(false);
    allScrollView_->setAutoresizingMask(pf::Autoresizing::FlexibleHeight);
    // The delegate calls drive selection and loading on a swipe; both handlers compare the sender
    // with this pager and ignore other scroll views.
    allScrollView_->setDelegate(this);
    allContainView_ = std::make_shared<pf::View>(pf::Rect(0, 0, 0, pagerHeight));
    allScrollView_->addSubview(allContainView_);
    root->addSubview(allScrollView_);
    // The categories include the member's subscriptions: a sign-out forgets them at once.
    pf::NotificationCenter::defaultCenter().addObserver(
        weak_from_this(), AccountDoors::kDidSignOutNotification,
        handles_.bind([this](const pf::Notification&) { memberSignedOut(); }));
}

void NewsList1ViewController::memberSignedOut() {
    loads_.invalidate();  // the categories and pages still out were asked for the member
    // The answer that would have taken the busy indicator down is now dropped, so it has to be
    // hidden here.
    hideBusy(view().get());
    categoryArray_.clear();
    // With the array empty this removes every button and list and resets oldButton_. The empty
    // array is also what makes viewWillAppear ask again at the next showing.
    refreshView();
    // In front, the tab is never left blank: the categories are asked again as a guest sees
    // them (a failure said, the saved ones shown); behind, its next showing asks.
    if (!view()->window()) return;
    // A guest is represented by no member number, so the next viewWillAppear compares against that
    // and doesn't take the guest for a change of member.
    oldUserID_.reset();
    isFirst_ = true;
    getCategoryData();
}

void NewsList1ViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    // A pushed article takes precedence: its page is opened and the method returns before the
    // reload checks, which then run at a later showing of the tab.
    const std::string pushed = pushedArticle_ ? pushedArticle_() : std::string();
    if (!pushed.empty()) {
        ShellTabBars::hideTabBars();
        auto page = std::make_shared<PushNewsViewController>();
        page->setModel(NewsRecord::withID(pushed));
        if (auto* nav = navigationController()) nav->pushViewController(page, true);
        return;
    }
    const std::optional<std::string> member = defaults().stringForKey(SignedInAccount::kMemberNumberKey);
    bool reload = false;
    // Decides whether the categories must be fetched. No categories: fetch. Same member: only when
    // the subscription flag is 1. Different member, including guest to member or back: fetch after
    // clearing. Guest both times: only while isFirst_ is still false.
    if (categoryArray_.empty()) {
        reload = true;
        isFirst_ = true;
    } else if (member || oldUserID_) {
        if (member == oldUserID_) {
            if (defaults().integerForKey(kFromSubscriptionKey) == 1) {
                // The flag is put back to 0 as it is consumed, so one change of subscriptions
                // causes one reload and not one at each showing.
                defaults().setObject(pf::Value("0"), kFromSubscriptionKey);
                reload = true;
            }
        } else {
            // Another member: what was loaded for the one before is not his, and the lists
            // stop showing it at once.
            for (auto& list : lists_) list->clear();
            // and he starts on the first category.
            if (oldButton_) oldButton_->setSelected(false);
            // With no old button, refreshView finds no category to return to and selects the first
            // one. Its list was cleared just above, so it does a fresh load there.
            oldButton_ = nullptr;
            reload = true;
        }
    } else if (!isFirst_) {
        isFirst_ = true;
        reload = true;
    }
    if (!reload) return;
    // Recorded before the answer arrives, so a failed fetch isn't repeated for the same member at
    // every showing. If the failure left no categories at all, the empty array still triggers a
    // new attempt.
    oldUserID_ = member;
    getCategoryData();
}

void NewsList1ViewController::getCategoryData() {
    showBusy(BusyText::LoadingPleaseWait, view().get());
    news_calls::categories(loads_.bind([this](ServiceResult<std::vector<news_calls::NewsCategory>> result) {
        hideBusy(view().get());
        if (!result) {
            // No answer, a refusal or a reply with no categories: said, and the saved
            // categories shown where there are some.
            toast(result.failureText(kNetworkFailureMild));
            // The saved array holds default categories only, so this fallback can't show one
            // member's subscriptions to another. With nothing saved the array stays empty and the
            // next showing fetches again.
            categoryArray_ =
                news_calls::NewsCategory::readList(defaults().arrayForKey(kSavedCategoriesKey).value_or(pf::Array{}));
            if (!categoryArray_.empty()) refreshView();
            return;
        }
        std::vector<news_calls::NewsCategory> shown;
        pf::Array saved;
        // Defaults are both shown and saved; a subscribed category that isn't "other" is shown but
        // not saved. For example, default A, subscribed B and unsubscribed C give A and B on
        // screen and only A in the saved list.
        for (const news_calls::NewsCategory& category : *result.value()) {
            if (category.isDefault()) {
                shown.push_back(category);
                saved.push_back(category.stored());
            } else if (!category.isOther() && category.subscribed()) {
                shown.push_back(category);
            }
        }
        defaults().setObject(pf::Value(std::move(saved)), kSavedCategoriesKey);
        categoryArray_ = std::move(shown);
        refreshView();
    }));
}

// Rebuilds the strip and the pager from categoryArray_. What must survive is collected first: the
// kept lists by category ID, and the ID being read as a copied string, since clearing buttons_ can
// destroy the button oldButton_ points to.
void NewsList1ViewController::refreshView() {
    const double w = screenWidth(*view());
    const double buttonWidth = (w - kSubscribeSide) / kVisibleButtons;
    // A category shown before keeps its list, rows and paging alike: selecting it again shows
    // what was read instead of asking for it anew. The lists of the categories gone go.
    std::map<std::string, std::shared_ptr<News>> shownBefore;
    // The category the member was reading stays in front when it is still shown.
    const std::string readingID = oldButton_ ? oldButton_->categoryID() : std::string();
    for (std::size_t i = 0; i < buttons_.size() && i < lists_.size(); ++i)
        shownBefore.emplace(buttons_[i]->categoryID(), lists_[i]);
    for (auto& b : buttons_) b->removeFromSuperview();
    for (auto& l : lists_) l->removeFromSuperview();
    buttons_.clear();
    lists_.clear();
    // This is a raw pointer into buttons_, which has just been emptied; left set, select() would
    // touch a destroyed button.
    oldButton_ = nullptr;

    const double pagerHeight = allScrollView_->bounds().height();
    // The tables end above the tab bar, although the pager itself extends beneath it.
    const double tableHeight = pagerHeight - theme::kTabBarHeight;
    for (std::size_t i = 0; i < categoryArray_.size(); ++i) {
        const news_calls::NewsCategory& category = categoryArray_[i];
        const double x = static_cast<double>(i);
        auto button = std::make_shared<NewsCategoryButton>(pf::Rect(x * buttonWidth, 0, buttonWidth, kStripHeight));
        button->createButtonWithTitle(category.name());
        button->setCategoryID(category.idText());
        // The tag carries the index: listOf(button) and changeCategory subtract kButtonTag to get
        // back to the list and the page position. It must therefore match the position in buttons_
        // and lists_.
        button->setTag(kButtonTag + static_cast<int>(i));
        button->addTarget(this, [this](pf::Control& c) { changeCategory(static_cast<NewsCategoryButton&>(c)); },
                          pf::ControlEvents::TouchUpInside);
        categoryContainerView_->addSubview(button);
        buttons_.push_back(button);

        const pf::Rect frame(x * w, 0, w, tableHeight);
        std::shared_ptr<News> list;
        // A kept list may now stand at another index, so its frame is set again here and its
        // table's tag below. Its callbacks go by category ID and need no change.
        if (auto kept = shownBefore.find(button->categoryID()); kept != shownBefore.end()) {
            list = kept->second;
            list->setFrame(frame);
        } else {
            list = makeList(button->categoryID(), frame);
        }
        list->table().setTag(kTableTag + static_cast<int>(i));
        allContainView_->addSubview(list);
        lists_.push_back(list);
    }
    // With 7 categories on a screen 320 wide, the strip's content is 7 * 56 = 392 in a window of
    // 280, and the pager's is 7 * 320 = 2240.
    const double count = static_cast<double>(categoryArray_.size());
    categoryContainerView_->setFrame(pf::Rect(0, 0, count * buttonWidth, kStripHeight));
    categoryScrollView_->setContentSize(pf::Size{count * buttonWidth, kStripHeight});
    categoryScrollView_->setContentOffset(pf::Point{0, 0});
    allContainView_->setFrame(pf::Rect(0, 0, count * w, pagerHeight));
    allScrollView_->setContentSize(pf::Size{count * w, pagerHeight});
    allScrollView_->setContentOffset(pf::Point{0, 0});

    // The size of buttons_ stands for "not found": nothing was being read, or that category is no
    // longer shown.
    std::size_t reading = buttons_.size();
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (!readingID.empty() && buttons_[i]->categoryID() == readingID) reading = i;
    if (reading < buttons_.size()) {
        // Back where he was: that category in front, with the rows it kept.
        allScrollView_->setContentOffset(pf::Point{static_cast<double>(reading) * w, 0});
        select(*buttons_[reading]);
        // A category returned to is fetched only if it kept no rows, unlike the first-category
        // branch below, which asks for page 1 either way.
        loadIfEmpty(*buttons_[reading]);
    } else if (!buttons_.empty()) {
        select(*buttons_.front());
        // The first category's first page at once (again, over the rows it kept).
        if (lists_.front()->rows().empty()) lists_.front()->load();
        else lists_.front()->reload();
    }
    IntroduceView::showOnce(*view(), view()->bounds(), IntroduceView::Overlay::NewsList, IntroduceView::kNewsListKey,
                            this);
}

// A category's list: page 1 again on a pull-down (even while a page is out: that page's
// answer is dropped), the next page on every pull-up.
std::shared_ptr<NewsList1ViewController::News> NewsList1ViewController::makeList(const std::string& categoryID,
                                                                                 pf::Rect frame) {
    // Builds a list whose callbacks capture the category ID rather than a button or an index,
    // because refreshView replaces the buttons and may move the list to another position.
    paged_list::Options options;
    options.pullDown = true;
    options.pullDownWhileLoading = true;
    options.emptyShows = paged_list::EmptyShows::Nothing;
    options.emptyPageSaysNoMore = false;
    options.toastOver = [this] { return view().get(); };
    auto list = std::make_shared<News>(
        frame, std::move(options),
        handles_.bind([this, categoryID](int page, ServiceCallback<News::Page> answer) {
            // The list is looked up at the time of the request. Once its category has gone from
            // the strip the lookup gives null and no request is sent.
            if (News* list = listOf(categoryID)) getDataWithButton(categoryID, list->table(), page, std::move(answer));
        }),
        News::RowMaker{.cell = [this, categoryID](pf::TableView& table, const pf::IndexPath& path,
                                                  const NewsListRow& element) {
                           return cellOf(table, path, element, categoryID);
                       },
                       .height = [](const NewsListRow& element, int) {
                           return element.isBanner() ? BannersTableViewCell::kHeight : ContentTableViewCell::kHeight;
                       },
                       .tap = {}});
    list->setMerge([](Rows& shown, Rows page) {
        // The page arrives as article rows from articleRows; the records are taken back out so
        // that appendSorted can place them. The result is true when a banner was put above rows
        // already shown, which shifts all of them.
        std::vector<NewsRecord> records;
        records.reserve(page.size());
        for (NewsListRow& row : page) records.push_back(std::move(row.news));
        return mergePage(shown, records);
    });
    auto& table = list->table();
    table.registerClass<BannersTableViewCell>(BannersTableViewCell::kReuseIdentifier);
    table.registerClass<ContentTableViewCell>(ContentTableViewCell::kReuseIdentifier);
    QRBTools::setSeparatorWithTableView(table);
    table.setTableFooterView(std::make_shared<pf::View>());
    return list;
}

void NewsList1ViewController::tapNewsListViewIntroduceView(IntroduceView& overlay) { overlay.removeFromSuperview(); }

std::shared_ptr<NewsCategoryButton> NewsList1ViewController::buttonAt(std::size_t index) const {
    return index < buttons_.size() ? buttons_[index] : nullptr;
}

NewsList1ViewController::News* NewsList1ViewController::listOf(const NewsCategoryButton& button) const {
    const std::size_t index = static_cast<std::size_t>(button.tag() - kButtonTag);
    // A tag below kButtonTag gives a negative difference, which becomes a huge unsigned index and
    // so fails the range check and yields null.
    return index < lists_.size() ? lists_[index].get() : nullptr;
}

NewsList1ViewController::News* NewsList1ViewController::listOf(const std::string& categoryID) const {
    // Both sizes bound the loop because refreshView adds a button before its list, so buttons_ is
    // briefly one longer.
    for (std::size_t i = 0; i < buttons_.size() && i < lists_.size(); ++i)
        if (buttons_[i]->categoryID() == categoryID) return lists_[i].get();
    return nullptr;
}

// A page of the category; the first shows the busy indicator over its list. A first page
// that arrives with records replaces the category's offline copy; one that cannot be fetched
// shows that copy, where there is one. A page without records, or failed, is said.
void NewsList1ViewController::getDataWithButton(const std::string& categoryID, pf::TableView& table, int page,
                                                ServiceCallback<News::Page> answer) {
    if (page == 1) showBusy(BusyText::LoadingPleaseWait, &table);
    // Held weakly so that a request under way doesn't keep a removed table alive; the answer
    // checks it before touching anything.
    std::weak_ptr<pf::View> weakTable = table.shared_from_this();
    news_calls::categoryPage(
        categoryID, kPageSize, page,
        loads_.bind([this, weakTable, categoryID, page,
                     answer = std::move(answer)](ServiceResult<std::vector<NewsRecord>> result) {
            // A list rebuilt since (the categories were loaded again) takes no late page.
            auto table = weakTable.lock();
            if (!table) return;
            hideBusy(table.get());
            if (!result) {
                // No answer, a refusal or a reply without a list: a failed page, never the
                // end of the news.
                const std::string failure = result.failureText(kNetworkFailureMild);
                // Only page 1 has an offline copy. A failed later page is reported as failed, so
                // stored rows are never appended below those already shown.
                std::vector<NewsRecord> cached =
                    page == 1 ? selectDataFromDataBaseWithButton(categoryID) : std::vector<NewsRecord>{};
                if (cached.empty()) return answer(paged_list::saying(failure));
                // The stored rows are answered as a successful page, which carries no failure
                // text, so the message has to be shown separately here.
                toast(failure);
                return answer(News::Page{.rows = articleRows(std::move(cached)), .total = {}});
            }
            std::vector<NewsRecord> items = std::move(*result.value());
            if (items.empty()) return answer(paged_list::saying(kEmptyPage));
            // Must come before the answer, which moves the records out of items.
            if (page == 1) saveData(items);
            answer(News::Page{.rows = articleRows(std::move(items)), .total = {}});
        }));
}

void NewsList1ViewController::showPage(pf::TableView& table, Rows& shown, const std::vector<NewsRecord>& records) {
    const std::size_t before = shown.size();
    // A banner that arrives with a later page goes in on top, moving every row: the list
    // is shown again. Otherwise the page's rows go in below those shown, which stay.
    if (mergePage(shown, records)) {
        table.reloadData();
        return;
    }
    // Only the new indexes are inserted: with 10 rows shown and 8 added, these are 10 to 17.
    // Nothing is inserted when the page held no record of a known style.
    if (shown.size() > before)
        table.insertRowsAtIndexPaths(pf::rowsOfSection(0, before, shown.size()), pf::TableViewRowAnimation::None);
}

// The state before the merge is read first, since appendSorted changes it. The result is true only
// if rows were there without a banner and now have one on top; a first page into an empty list
// gives false, even with a banner.
bool NewsList1ViewController::mergePage(Rows& shown, const std::vector<NewsRecord>& records) {
    const bool hadRows = !shown.empty();
    const bool hadBanner = hadRows && shown.front().isBanner();
    appendSorted(shown, records);
    return hadRows && !hadBanner && shown.front().isBanner();
}

NewsList1ViewController::Rows NewsList1ViewController::sortArr(const std::vector<NewsRecord>& records) {
    Rows rows;
    appendSorted(rows, records);
    return rows;
}

// The first IMG record becomes the banner in row 0 if there is none yet; later IMG records and all
// TXT ones are appended in order. Records a (IMG), b (TXT), c (IMG) give banner a, then b and c as
// articles. A record with another style or none is left out, so a page can add fewer rows than it
// had records.
void NewsList1ViewController::appendSorted(Rows& shown, const std::vector<NewsRecord>& records) {
    bool haveBanner = !shown.empty() && shown.front().isBanner();
    for (const NewsRecord& record : records) {
        const std::string kind = record.Style.value_or("");
        if (kind == "IMG" && !haveBanner) {
            haveBanner = true;
            shown.insert(shown.begin(), NewsListRow{.banner = {record}, .news = {}});
        } else if (kind == "IMG" || kind == "TXT") {
            shown.push_back(NewsListRow{.banner = {}, .news = record});
        }
    }
}

std::shared_ptr<pf::TableViewCell> NewsList1ViewController::cellOf(pf::TableView& table, const pf::IndexPath& path,
                                                                   const NewsListRow& element,
                                                                   const std::string& categoryID) {
    // Cells are reused, so the callback is assigned at every fill; otherwise a cell would go on
    // reporting changes to the record it showed earlier.
    auto keep = handles_.bind([this, categoryID](const NewsRecord& news) { keepChangedRecord(categoryID, news); });
    std::shared_ptr<pf::TableViewCell> cell;
    if (element.isBanner()) {
        auto row = std::static_pointer_cast<BannersTableViewCell>(
            table.dequeueReusableCellWithIdentifier(BannersTableViewCell::kReuseIdentifier));
        row->loadViewWithData(element.banner);
        row->onRecordChanged = keep;
        cell = row;
    } else {
        auto row = std::static_pointer_cast<ContentTableViewCell>(
            table.dequeueReusableCellWithIdentifier(ContentTableViewCell::kReuseIdentifier));
        row->loadViewWithDictionary(element.news);
        row->onRecordChanged = keep;
        // Set on each fill because a reused cell may bring the other shade. The parity is that of
        // the table row, so with a banner in row 0 the first article is in row 1 and white.
        row->setBackgroundColor(path.row % 2 == 1 ? pf::Color::whiteColor() : kEvenRow);
        cell = row;
    }
    QRBTools::setSeparatorWithTableViewCell(*cell);
    return cell;
}

void NewsList1ViewController::keepChangedRecord(const std::string& categoryID, const NewsRecord& news) {
    News* list = listOf(categoryID);
    if (!list) return;
    // Works on a copy of the rows and writes each back at its own index. This changes the list's
    // data without reloading the table; the new record shows when a cell is next filled from it.
    Rows rows = list->rows();
    replaceByID(rows, news);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (NewsListRow* row = list->rowAt(i)) *row = std::move(rows[i]);
}

// Moves the selection and remembers the button in oldButton_, which refreshView later uses to find
// the category being read. Selecting the current button again skips the deselection. It loads
// nothing; callers follow it with loadIfEmpty or a load where needed.
void NewsList1ViewController::select(NewsCategoryButton& button) {
    if (oldButton_ && oldButton_ != &button) {
        oldButton_->setSelected(false);
        oldButton_->changeColor();
    }
    button.setSelected(true);
    button.changeColor();
    oldButton_ = &button;
}

void NewsList1ViewController::loadIfEmpty(NewsCategoryButton& button) {
    News* list = listOf(button);
    if (!list) return;
    // Rows already read are only drawn again, which also brings in records changed by
    // keepChangedRecord.
    if (!list->rows().empty()) return list->table().reloadData();
    list->load();
}

void NewsList1ViewController::changeCategory(NewsCategoryButton& button) {
    pf::Analytics::shared()->event("HealthInformation",
                                   pf::Dict{{"ClassifyViewCountMore", pf::Value(button.label()->text())}});
    select(button);
    // The page starts at its index times the screen width: the third button, index 2, gives 2 *
    // 320 = 640.
    allScrollView_->setContentOffset(pf::Point{(button.tag() - kButtonTag) * screenWidth(*view()), 0}, false);
    loadIfEmpty(button);
}

void NewsList1ViewController::scrollViewDidScroll(pf::ScrollView& scrollView) {
    if (&scrollView != allScrollView_.get()) return;
    const double w = screenWidth(*view());
    const int count = static_cast<int>(buttons_.size());
    // The division truncates, so the selection changes when a page's left edge is reached: at
    // width 320 an offset of 500 is still page 1, and 640 is page 2.
    const int c = w > 0 ? static_cast<int>(scrollView.contentOffset().x / w) : 0;
    auto button = buttonAt(static_cast<std::size_t>(c));
    if (!button) return;
    select(*button);
    const double buttonWidth = (w - kSubscribeSide) / kVisibleButtons;
    // Keeps the selected button in the middle of the five visible ones. With 7 categories and
    // buttons of 56, page 3 puts the strip at 56 and page 4 at 112, its furthest position. For the
    // last two pages the strip stays where it is.
    if (c >= 2 && c < count - 2) {
        categoryScrollView_->setContentOffset(pf::Point{(c - 2) * buttonWidth, 0});
    } else if (c < 2) {
        categoryScrollView_->setContentOffset(pf::Point{0, 0});
    }
}

// Loading waits for the swipe to come to rest, so pages merely passed over aren't requested. By
// then scrollViewDidScroll has moved oldButton_ to the page in front, and its title is the one
// counted.
void NewsList1ViewController::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    if (&scrollView != allScrollView_.get()) return;
    if (oldButton_)
        pf::Analytics::shared()->event("HealthInformation",
                                       pf::Dict{{"ClassifyViewCountMore", pf::Value(oldButton_->label()->text())}});
    const double w = screenWidth(*view());
    auto button = buttonAt(static_cast<std::size_t>(w > 0 ? scrollView.contentOffset().x / w : 0));
    if (button) loadIfEmpty(*button);
}

// Choosing categories needs a signed-in member; a guest is sent to sign in, with the marker
// written to user defaults before that screen opens.
void NewsList1ViewController::clickRightButton() {
    ShellTabBars::hideTabBars();
    if (AccountDoors::installed().isSignedIn()) {
        if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<NewsCateViewController>(), true);
        return;
    }
    defaults().setObject(pf::Value("2"), "LoginAccount_Success_Back");
    defaults().synchronize();
    AccountDoors::installed().openSignIn(*this);
}

void NewsList1ViewController::saveData(const std::vector<NewsRecord>& records) {
    if (records.empty()) return;
    // The first record decides which category's stored rows are replaced: the text "12" becomes
    // 12, and a missing one 0. The outcome of the write isn't checked, since the page is shown
    // from memory whether or not it was stored.
    const NewsRecord::Text& category = records.front().CategoryID;
    std::vector<NewsInfomation> rows;
    rows.reserve(records.size());
    for (const NewsRecord& record : records) rows.push_back(NewsDataBase::rowOf(record));
    NewsDataBase::shareNewsDataBase().replaceCategory(category ? pf::Value(*category).intValue() : 0, rows);
}

// Reads the whole store and filters by category text. Rows come by ascending paperID, so an
// offline page can be ordered differently from the one the server sent. An empty result makes the
// caller report the failure instead.
std::vector<NewsRecord> NewsList1ViewController::selectDataFromDataBaseWithButton(const std::string& categoryID) {
    std::vector<NewsRecord> records;
    for (const NewsInfomation& info : NewsDataBase::shareNewsDataBase().allInformations())
        if (info.pagecategory.value_or("") == categoryID) records.push_back(NewsDataBase::recordOf(info));
    return records;
}
