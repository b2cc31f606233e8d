/*
 * Shows the community tab as two side-by-side pages, the circles with a banner on top and the
 * topics as a paged list. The circles page is filled by a chain of calls in which each reply
 * starts the next: sign-in for a member, banner, my circles, recommended circles. Those replies
 * are bound to chain_, which is invalidated when the member changes or a new load starts, so late
 * replies are dropped. The topics are bound to handles_ instead and are untouched by that. Topic
 * rows start at an estimated height and are corrected one by one as their pictures arrive.
 */
#include "community/circles/CommunityRootViewController.h"

#include <algorithm>
#include <atomic>

#include "doors/AccountDoors.h"
#include "community/circles/CommnutiyCirleTableViewCell.h"
#include "community/circles/CommunityArticleViewController.h"
#include "community/circles/CommunityCalls.h"
#include "community/circles/CommunityListOptions.h"
#include "community/circles/CommunityCircleViewController.h"
#include "community/circles/CommunitySignIn.h"
#include "community/circles/CommunityTopicTableViewCell.h"
#include "community/circles/QDAddCircleViewController.h"
#include "community/circles/ShareData.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/QRBTools.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TableRows.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {

constexpr double kSliderHeight = 40;
constexpr double kSectionHeaderHeight = 40;
constexpr double kAddCircleWidth = 100;
constexpr double kPageDotsWidth = 100;
constexpr double kPageDotsHeight = 20;
constexpr double kPictureMargin = 10;
// A row's height above and below its picture, as the cell lays it out.
constexpr double kRowAroundPicture = 150;
// The size of the hidden view that downLoadImageArr uses to fetch a picture just for its
// dimensions.
constexpr double kMeasureViewSize = 0.5;
constexpr const char* kTopicPageSize = "20";
constexpr const char* kCirclePageSize = "10";
const pf::Color kSliderLine = pf::Color::rgb(36, 157, 216);
const pf::Color kHeaderGrey = pf::Color::rgb(238, 239, 243);
const pf::Color kHeaderText = pf::Color::rgb(101, 101, 101);
const pf::Color kDot = pf::Color::rgb(101, 101, 101);
const pf::Color kCurrentDot = pf::Color::rgb(38, 173, 223);
const pf::Color kListGrey = pf::Color::rgb(238, 239, 243);

// The values are the table's section indexes, so they must stay in step with the two sections
// numberOfSections reports.
enum Section { kMine = 0, kRecommended = 1 };

CommunityCirclModel placeholder(int section) {
    CommunityCirclModel c;
    c.setCircleName(section == kMine ? "您还没有加入任何圈子" : "暂无推荐圈子");
    c.setCircleTitle(section == kMine ? "赶快加入圈子,参与讨论吧" : "敬请期待");
    return c;
}

// The user id is read at the moment of the call, so for a member the sign-in step has to be
// finished before this is built. Both circle lists ask for page 1 with 10 entries.
pf::Dict circleQuery() {
    return pf::Dict{{"userId", pf::Value(ShareData::sharedData().userIdText())},
                    {"pageNo", pf::Value("1")},
                    {"pageSize", pf::Value(kCirclePageSize)}};
}

}  // namespace

CommunityRootViewController::CommunityRootViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .back = false, .tabRoot = true}) {
    setTitle(std::string(kTitle));
}

void CommunityRootViewController::buildViews() {
    const double width = contentView()->bounds().width();
    slideView_ = std::make_shared<QRBSliderView>(pf::Rect(0, 0, width, kSliderHeight));
    slideView_->setBackgroundColor(pf::Color::whiteColor());
    slideView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    slideView_->sliderTextArr({"圈子", "话题"}, kSliderLine);
    slideView_->setDelegate(this);
    contentView()->addSubview(slideView_);

    // The pages end where the custom tab bar begins: a point further and the lists' last
    // rows end under it.
    const double pagesHeight = std::max(0.0, contentView()->bounds().height() - kSliderHeight - theme::kTabBarHeight);
    totalScrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, kSliderHeight, width, pagesHeight));
    totalScrollView_->setPagingEnabled(true);
    totalScrollView_->setShowsHorizontalScrollIndicator(false);
    totalScrollView_->setDelegate(this);
    totalScrollView_->setContentSize(pf::Size{width * 2, pagesHeight});
    // One container two pages wide holds both lists: circles at x = 0 and topics at x = width. The
    // content size must be equally wide for paging to reach the second page.
    totalContainView_ = std::make_shared<pf::View>(pf::Rect(0, 0, width * 2, pagesHeight));
    totalScrollView_->addSubview(totalContainView_);
    contentView()->addSubview(totalScrollView_);

    tableView_ = std::make_shared<pf::TableView>(pf::Rect(0, 0, width, pagesHeight));
    tableView_->registerClass<CommnutiyCirleTableViewCell>(CommnutiyCirleTableViewCell::kReuseIdentifier);
    // The banner scrolls inside the table's header, so it moves away with the rows. No delegate is
    // set on it here, because its page dots need no updating.
    headScrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, width, kBannerHeight));
    headScrollView_->setPagingEnabled(true);
    headScrollView_->setShowsHorizontalScrollIndicator(false);
    tableView_->setTableHeaderView(headScrollView_);

    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    QRBTools::setSeparatorWithTableView(*tableView_);
    totalContainView_->addSubview(tableView_);
    // Comes after the container is made, since makeTopicList adds its view to it.
    makeTopicList(pf::Rect(width, 0, width, pagesHeight));
    // The circle lists are the member's: a sign-out forgets them at once, whatever tab is in
    // front, and the tab shows the guest's view in their place (never lists without rows or a
    // word until the tab is left).
    pf::NotificationCenter::defaultCenter().addObserver(
        weak_from_this(), AccountDoors::kDidSignOutNotification,
        handles_.bind([this](const pf::Notification&) { showGuestView(); }));
}

// The tables exist only once buildViews has run, hence the two checks.
void CommunityRootViewController::render() {
    if (tableView_) tableView_->reloadData();
    if (rightTableView_) rightTableView_->reloadData();
}

// Decides whether coming back to the tab needs a reload. Nothing held, or a failed list, runs the
// whole chain again; a guest who is still a guest keeps what is there once isFirst_ is set; a
// changed member starts from empty lists. The same member with loaded lists falls through all the
// cases and nothing is asked for.
void CommunityRootViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    const std::optional<std::string> member = SignedInAccount::memberNumber();
    if ((myCircleArr_.empty() && recommandArr_.empty()) || myCircleState_ == ListState::Failed ||
        recommandState_ == ListState::Failed) {
        // On a retry for the same member, a list that did load stays visible while the chain runs;
        // only another member's lists are cleared.
        if (member != oldUserID_) forgetCircles();
        judgeIsLogin();
        isFirst_ = true;
        oldUserID_ = member;
        return;
    }
    if (!member && !oldUserID_) {
        if (!isFirst_) judgeIsLogin();
        isFirst_ = true;
        return;
    }
    // With no member at this point, oldUserID_ must hold one, since the case of two guests has
    // already returned.
    if (!member || member != oldUserID_) {
        // Another member (or none): what was loaded for the one before goes before the reload.
        forgetCircles();
        judgeIsLogin();
        oldUserID_ = member;
    }
}

// Returns the circles page to its state before the first load. With both states Unloaded and both
// lists empty, numberOfRows gives 0, so neither a placeholder nor a failure row appears. The
// banner is left alone, as it does not belong to a member.
void CommunityRootViewController::forgetCircles() {
    chain_.invalidate();  // a reply still out was asked for the member who left
    // The dropped replies can no longer hide the busy sign, so it has to be done here.
    hideBusy();
    myCircleArr_.clear();
    recommandArr_.clear();
    myCircleState_ = recommandState_ = ListState::Unloaded;
    if (tableView_) tableView_->reloadData();
}

void CommunityRootViewController::showGuestView() {
    forgetCircles();
    // Recorded before the reload so that the next viewWillAppear does not take the same sign-out
    // for a fresh change and load again.
    oldUserID_ = SignedInAccount::memberNumber();
    isFirst_ = true;
    judgeIsLogin();
}

// The circles page's chain: sign-in, banner, my circles, recommended circles.

void CommunityRootViewController::judgeIsLogin() {
    chain_.invalidate();  // what an earlier chain still brings is stale now
    showBusy();
    // A member goes through sign-in first. A guest skips it, but ShareData is reset beforehand
    // because circleQuery and getMyCircle read the user id from it.
    if (AccountDoors::installed().isSignedIn()) return getUUid();
    ShareData::sharedData().reset();
    supportData();
}

// Ends the chain at whichever step failed; the steps after it are not run. If my circles loaded
// and the recommended ones failed, the first section keeps its rows and the second shows one
// failure row. When both were loaded before, only the toast tells of the failure.
void CommunityRootViewController::chainFailed(const std::string& message) {
    hideBusy();
    // A list keeps what it showed; one that shows nothing of its own says why.
    for (ListState* state : {&myCircleState_, &recommandState_})
        if (*state != ListState::Loaded) *state = ListState::Failed;
    // Kept for cellForRow, which puts it in the failure row.
    failureText_ = message;
    if (tableView_) tableView_->reloadData();
    toast(message);
}

void CommunityRootViewController::getUUid() {
    CommunitySignIn::start(chain_.bind([this](CommunitySignIn::Outcome outcome) {
        if (outcome == CommunitySignIn::Outcome::Failed) return chainFailed();
        // A stale outcome is not reported as a failure: the list states stay as they are and no
        // message is shown.
        if (outcome == CommunitySignIn::Outcome::Stale) return hideBusy();
        supportData();
    }));
}

// Runs for guests and members alike. The circle lists are asked for only after the banner reply
// has succeeded.
void CommunityRootViewController::supportData() {
    community_calls::banners(chain_.bind([this](ServiceResult<community_calls::Topics> result) {
        // A reply without its pictures failed: the banner keeps what it showed.
        if (!result.value()) return chainFailed(result.failureText());
        topImageArr_ = std::move(*result.value());
        addAdvisePic();
        getMyCircle();
    }));
}

void CommunityRootViewController::getMyCircle() {
    community_calls::myCircles(circleQuery(), chain_.bind([this](ServiceResult<community_calls::Circles> result) {
        if (!result.value()) return chainFailed(result.failureText());
        myCircleArr_.clear();
        // A user id of "0" leaves the list empty whatever the server sent. The state still becomes
        // Loaded, so the section shows its placeholder instead of staying blank.
        if (ShareData::sharedData().userIdText() != "0") myCircleArr_ = std::move(*result.value());
        myCircleState_ = ListState::Loaded;
        getRecommanCircle();
    }));
}

// The last step of the chain, and so the place where the busy sign goes away on success. Its
// reload shows both sections, since getMyCircle fills its list without redrawing.
void CommunityRootViewController::getRecommanCircle() {
    community_calls::recommendedCircles(
        circleQuery(), chain_.bind([this](ServiceResult<community_calls::Circles> result) {
            if (!result.value()) return chainFailed(result.failureText());
            hideBusy();
            recommandArr_ = std::move(*result.value());
            recommandState_ = ListState::Loaded;
            tableView_->reloadData();
        }));
}

// Enters the chain at my circles, because joining or leaving a circle changes neither the sign-in
// nor the banner. An earlier chain is dropped first, so its older lists cannot overwrite the new
// ones.
void CommunityRootViewController::addOrQuitCirceSuccess() {
    chain_.invalidate();
    showBusy();
    getMyCircle();
}

void CommunityRootViewController::addOrQuitSuccess() { addOrQuitCirceSuccess(); }

// The banner.

void CommunityRootViewController::addAdvisePic() {
    // The banner is rebuilt from nothing at each load, so old pictures and their tap handlers go
    // before the new ones are placed. With a width of 320 and 3 pictures, the content is 960 wide
    // and the last picture starts at 640.
    headScrollView_->removeAllSubviews();
    const double width = headScrollView_->bounds().width();
    const int count = int(topImageArr_.size());
    headScrollView_->setContentSize(pf::Size{width * count, kBannerHeight});
    headScrollView_->setContentOffset(pf::Point{0, 0});
    for (int i = 0; i < count; ++i) {
        auto picture = std::make_shared<pf::ImageView>(pf::Rect(width * i, 0, width, kBannerHeight));
        // The tag carries the picture's position; tapAdvise subtracts kBannerTag to get the index
        // back.
        picture->setTag(kBannerTag + i);
        picture->setUserInteractionEnabled(true);
        pf::ImageDownloader::setImage(*picture, topImageArr_[std::size_t(i)]->contentImageUrl(),
                                      pf::Image::imageNamed("def_02"));
        picture->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
            [this, tag = kBannerTag + i](pf::GestureRecognizer&) { tapAdvise(tag); }));
        // Every picture carries its own dots with its own page already marked, so the dots scroll
        // along with it and no scroll event has to update them.
        auto dots = std::make_shared<pf::PageControl>(
            pf::Rect((width - kPageDotsWidth) / 2, kBannerHeight - kPageDotsHeight, kPageDotsWidth, kPageDotsHeight));
        dots->setNumberOfPages(count);
        dots->setCurrentPage(i);
        dots->setPageIndicatorTintColor(kDot);
        dots->setCurrentPageIndicatorTintColor(kCurrentDot);
        picture->addSubview(dots);
        headScrollView_->addSubview(picture);
    }
}

void CommunityRootViewController::tapAdvise(int tag) {
    const int index = tag - kBannerTag;
    // An index outside the current banner is ignored rather than used to read the list.
    if (index < 0 || std::size_t(index) >= topImageArr_.size()) return;
    openTopic(topImageArr_[std::size_t(index)]);
}

// Shared by the banner and the topic list. Without a navigation controller there is nowhere to
// push, and the tap does nothing.
void CommunityRootViewController::openTopic(const std::shared_ptr<CommunityArticleModel>& topic) {
    auto* nav = navigationController();
    if (!nav) return;
    auto screen = std::make_shared<CommunityArticleViewController>();
    screen->setModel(topic);
    nav->pushViewController(screen, true);
}

// Joining needs an account, so a guest is sent to sign-in instead of the circle picker. The picker
// gets this screen as a weak delegate and can report a change back.
void CommunityRootViewController::addCircle() {
    if (!AccountDoors::installed().isSignedIn()) return AccountDoors::installed().openSignIn(*this);
    auto* nav = navigationController();
    if (!nav) return;
    auto screen = std::make_shared<QDAddCircleViewController>();
    screen->setSuccessDelegate(pf::weakAs<QDQuitSuccessDelegate>(this));
    nav->pushViewController(screen, true);
}

// Pages.

void CommunityRootViewController::seletIndex(long index) {
    slideView_->selectBtn(index);
    // The tap moves the page by animation, and showPage is called directly so that loading the
    // topics does not depend on a scroll event.
    totalScrollView_->setContentOffset(pf::Point{double(index) * totalScrollView_->bounds().width(), 0}, true);
    showPage(index);
}

void CommunityRootViewController::showPage(long index) {
    // Topics are loaded on the first visit to their page, not with the screen. The test is on
    // rows, so a list that stayed empty is asked for again at the next visit.
    if (index == 1 && topics_->rows().empty()) topics_->load();
}

void CommunityRootViewController::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    // This object is also the delegate of the circles table, so scrolling that does not come from
    // the pager is filtered out.
    if (&scrollView != totalScrollView_.get()) return;
    const double width = scrollView.bounds().width();
    if (width <= 0) return;
    // Adding 0.5 before cutting off the fraction rounds to the nearest page: with a width of 320,
    // an offset of 318 gives 1.49 and so page 1. The width test above keeps the division valid.
    const long page = long(scrollView.contentOffset().x / width + 0.5);
    slideView_->selectBtn(page);
    showPage(page);
}

// Pulls the table's top inset up along with the scrolling, so the section headers leave with their
// rows instead of sticking to the top edge. An offset of 25 gives an inset of -25; from 40 on it
// stays at -40, one header's height. A negative offset, as in a pull down, leaves the inset
// unchanged.
void CommunityRootViewController::scrollViewDidScroll(pf::ScrollView& scrollView) {
    if (&scrollView != tableView_.get()) return;
    const double y = scrollView.contentOffset().y;
    pf::EdgeInsets inset = scrollView.contentInset();
    if (y >= 0 && y <= kSectionHeaderHeight) inset.top = -y;
    else if (y > kSectionHeaderHeight) inset.top = -kSectionHeaderHeight;
    else return;
    // Written only on a real change, so that scrolling far down does not set the same inset again
    // at every event.
    if (inset.top != scrollView.contentInset().top) scrollView.setContentInset(inset);
}

// The topics page.

void CommunityRootViewController::makeTopicList(pf::Rect frame) {
    // Starts from the shared topic list settings and changes just what differs on this tab.
    paged_list::Options options = community_lists::topicListOptions(*this);
    // An empty page says nothing.
    options.emptyShows = paged_list::EmptyShows::Nothing;
    options.noMoreText = "";
    // The list lives in the screen's view: its rows are made while the screen is there.
    topics_ = std::make_shared<TopicList>(
        frame, std::move(options),
        handles_.bind([this](int page, ServiceCallback<TopicList::Page> answer) { getRightData(page, std::move(answer)); }),
        topicRows(handles_.bind([this](pf::TableView&, const pf::IndexPath&, const std::shared_ptr<Topic>& topic) {
            openTopic(topic->record);
        })));
    // The table belongs to topics_; this is a second shared reference to it, used for styling here
    // and for reloading in render. The view added to the page is topics_ itself.
    rightTableView_ = std::static_pointer_cast<pf::TableView>(topics_->table().shared_from_this());
    rightTableView_->setBackgroundColor(kListGrey);
    rightTableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    rightTableView_->registerClass<CommunityTopicTableViewCell>(CommunityTopicTableViewCell::kReuseIdentifier);
    rightTableView_->setTableFooterView(std::make_shared<pf::View>());
    QRBTools::setSeparatorWithTableView(*rightTableView_);
    totalContainView_->addSubview(topics_);
}

// Builds the row callbacks of a topic list; what a tap does is left to the caller. The cell and
// the height callback both read topic->height, so once fitPicture changes it, reloading the row is
// enough for the two to agree.
CommunityRootViewController::TopicList::RowMaker CommunityRootViewController::topicRows(
    std::function<void(pf::TableView&, const pf::IndexPath&, const std::shared_ptr<Topic>&)> open) {
    return TopicList::RowMaker{
        .cell = [](pf::TableView& table, const pf::IndexPath& path, const std::shared_ptr<Topic>& topic) {
            auto cell = table.dequeueReusableCellWithIdentifier(CommunityTopicTableViewCell::kReuseIdentifier);
            // The cast relies on the table having CommunityTopicTableViewCell registered under
            // this identifier, as makeTopicList does.
            auto* row = static_cast<CommunityTopicTableViewCell*>(cell.get());
            row->setBackgroundColor(kListGrey);
            row->contentView()->setBackgroundColor(kListGrey);
            row->loadDataWithModel(*topic->record, path, topic->height);
            return cell;
        },
        .height = [](const std::shared_ptr<Topic>& topic, int) { return topic->height; },
        .tap = std::move(open),
    };
}

// Gives a fresh copy in row order, so entry i here belongs to entry i of rightHeightArr. Before
// the list is made the result is empty.
std::vector<std::shared_ptr<CommunityArticleModel>> CommunityRootViewController::rightDataSource() const {
    std::vector<std::shared_ptr<CommunityArticleModel>> records;
    if (topics_)
        for (const auto& topic : topics_->rows()) records.push_back(topic->record);
    return records;
}

std::vector<double> CommunityRootViewController::rightHeightArr() const {
    std::vector<double> heights;
    if (topics_)
        for (const auto& topic : topics_->rows()) heights.push_back(topic->height);
    return heights;
}

// Fetches one page for the topic list and hands it over through answer, on success and on failure
// alike.
void CommunityRootViewController::getRightData(int page, ServiceCallback<TopicList::Page> answer) {
    community_calls::topics(
        kTopicPageSize, page,
        handles_.bind([this, answer = std::move(answer)](ServiceResult<community_calls::Topics> result) {
            // A reply without its list failed: the list keeps what it showed.
            if (!result.value()) return answer(result.failureAs<TopicList::Page>());
            std::vector<std::shared_ptr<CommunityArticleModel>> records;
            std::vector<double> heights;
            appendTopics(*result.value(), records, heights);
            TopicList::Page arrived;
            for (std::size_t i = 0; i < records.size(); ++i)
                arrived.rows.push_back(std::make_shared<Topic>(Topic{records[i], heights[i]}));
            // A copy of the row pointers is taken before the page is moved into the answer. The
            // answer must come before the picture downloads, because downLoadImageArr looks for
            // these topics at the end of the list.
            const std::vector<std::shared_ptr<Topic>> fresh = arrived.rows;
            answer(std::move(arrived));
            downLoadImageArr(fresh);
        }));
}

// Fills two parallel lists, which must grow together so that a record and its height share an
// index. The height is a first estimate that depends on whether there is a picture address.
std::size_t CommunityRootViewController::appendTopics(const std::vector<std::shared_ptr<CommunityArticleModel>>& page,
                                                      std::vector<std::shared_ptr<CommunityArticleModel>>& records,
                                                      std::vector<double>& heights) {
    for (const auto& topic : page) {
        heights.push_back(topic->contentImageUrl().empty() ? kTopicRowWithoutPicture : kTopicRowWithPicture);
        records.push_back(topic);
    }
    return page.size();
}

void CommunityRootViewController::downLoadImageArr(const std::vector<std::shared_ptr<Topic>>& page) {
    // The page's topics stand at the end of the list, where it has just put them.
    const auto& rows = topics_->rows();
    // With 40 rows in the list and a page of 20, the page starts at row 20. A list shorter than
    // the page gives 0 instead of wrapping below zero.
    const std::size_t start = rows.size() >= page.size() ? rows.size() - page.size() : 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::shared_ptr<Topic>& topic = page[i];
        const std::shared_ptr<CommunityArticleModel>& record = topic->record;
        // A record already marked by fitPicture has its final height and is not measured twice.
        if (record->contentImage() || record->contentImageUrl().find("http://") == std::string::npos) continue;
        auto probe = std::make_shared<pf::ImageView>(pf::Rect(0, 0, kMeasureViewSize, kMeasureViewSize));
        probe->setHidden(true);
        view()->addSubview(probe);
        // Row and serial travel together: the row finds the topic quickly, and the serial proves
        // later that it is still the same one.
        const TopicRow at{std::uint32_t(start + i), topic->serial};
        QRBTools::imgheight(*probe, record->contentImageUrl(),
                            handles_.bind([this, at, probe](std::shared_ptr<pf::Image> image, const auto&,
                                                            pf::ImageCacheType, const std::string&) {
                                // Removed before the image is looked at, so a failed download does
                                // not leave its hidden view behind. The callback holds the view
                                // until then.
                                probe->removeFromSuperview();
                                if (image) fitPicture(*topics_, at, image->size());
                            }));
    }
}

// One counter serves all lists, starting at 1, so a topic that replaces another in the same row
// gets a different number.
std::uint32_t CommunityRootViewController::nextTopicSerial() {
    static std::atomic<std::uint32_t> last{0};
    return ++last;
}

void CommunityRootViewController::fitPicture(TopicList& list, TopicRow at, pf::Size picture) {
    // The topic must still stand in the list: a refresh while pictures load replaces it.
    const auto& rows = list.rows();
    const std::size_t row = at.row;
    // A picture without width is refused too, which also protects the division below.
    if (row >= rows.size() || rows[row]->serial != at.serial || picture.width <= 0) return;
    Topic* topic = rows[row].get();
    const double room = list.table().bounds().width() - kPictureMargin;
    // A picture wider than the room is scaled down in proportion, a narrower one keeps its height.
    // In a table 320 wide the room is 310, so a picture of 620 by 400 becomes 200 high, and one of
    // 200 by 120 stays at 120.
    const double h = picture.width <= room ? picture.height : room * picture.height / picture.width;
    // The fitted height takes the place of 150 points of the present height: a row at 300 with a
    // picture 200 high becomes 350. Doing this twice would take off another 150, which the mark on
    // the record prevents.
    topic->height = h + (topic->height - kRowAroundPicture);
    topic->record->setContentImage(true);
    // The row alone is measured again; the rows below move by what it grew.
    list.table().reloadRowsAtIndexPaths({pf::IndexPath::forRow(int(row), 0)}, pf::TableViewRowAnimation::None);
}

// Tables.

int CommunityRootViewController::numberOfSections(pf::TableView& table) { return &table == tableView_.get() ? 2 : 1; }

// An empty list that is Loaded or Failed still counts one row, which cellForRow fills with the
// placeholder or the failure text.
int CommunityRootViewController::numberOfRows(pf::TableView&, int section) {
    const auto& list = section == kMine ? myCircleArr_ : recommandArr_;
    if (!list.empty()) return int(list.size());
    // An empty list shows its placeholder only once the server said so.
    return (section == kMine ? myCircleState_ : recommandState_) == ListState::Unloaded ? 0 : 1;
}

std::shared_ptr<pf::TableViewCell> CommunityRootViewController::cellForRow(pf::TableView& table,
                                                                           const pf::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(CommnutiyCirleTableViewCell::kReuseIdentifier);
    auto* row = static_cast<CommnutiyCirleTableViewCell*>(cell.get());
    QRBTools::setSeparatorWithTableViewCell(*row);
    const auto& list = path.section == kMine ? myCircleArr_ : recommandArr_;
    const ListState state = path.section == kMine ? myCircleState_ : recommandState_;
    // The order matters: path.row indexes the list only when it has entries, while the single row
    // of an empty list is a message. The state then tells a failure from a list that is really
    // empty.
    if (!list.empty()) row->loadDataWithModel(*list[std::size_t(path.row)]);
    else if (state == ListState::Failed) row->loadFailure(failureText_);
    else row->loadNoData(placeholder(path.section));
    return cell;
}

double CommunityRootViewController::heightForRow(pf::TableView&, const pf::IndexPath&) { return kCircleRowHeight; }

// Must match the height viewForHeader builds; scrollViewDidScroll uses the same constant as its
// limit.
double CommunityRootViewController::heightForHeader(pf::TableView& table, int) {
    return &table == tableView_.get() ? kSectionHeaderHeight : 0;
}

std::shared_ptr<pf::View> CommunityRootViewController::viewForHeader(pf::TableView& table, int section) {
    if (&table != tableView_.get()) return nullptr;
    const double width = table.bounds().width();
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, width, kSectionHeaderHeight));
    header->setBackgroundColor(kHeaderGrey);
    // The label stops 100 points short of the right edge, the space the add button takes in the
    // recommended section.
    auto label = std::make_shared<pf::Label>(pf::Rect(0, 0, width - kAddCircleWidth, kSectionHeaderHeight));
    label->setBackgroundColor(kHeaderGrey);
    label->setTextColor(kHeaderText);
    label->setText(section == kMine ? "  我的圈子" : "  推荐圈子");
    header->addSubview(label);
    if (section == kRecommended) {
        auto add = std::make_shared<pf::Button>(
            pf::Rect(width - kAddCircleWidth, 0, kAddCircleWidth, kSectionHeaderHeight));
        add->setTitle("添加圈子", pf::ControlState::Normal);
        add->setTitleColor(kHeaderText, pf::ControlState::Normal);
        add->addTarget(this, [this](pf::Control&) { addCircle(); }, pf::ControlEvents::TouchUpInside);
        header->addSubview(add);
    }
    return header;
}

// What a tap does follows what the row shows: a failure row runs the whole chain again, a
// placeholder leads to adding a circle, and a real row opens its circle. The opened screen gets
// this one as a weak delegate for joining or leaving.
void CommunityRootViewController::didSelectRow(pf::TableView&, const pf::IndexPath& path) {
    const auto& list = path.section == kMine ? myCircleArr_ : recommandArr_;
    if (list.empty() && (path.section == kMine ? myCircleState_ : recommandState_) == ListState::Failed)
        return judgeIsLogin();
    if (list.empty()) return addCircle();
    auto* nav = navigationController();
    // The row is checked against the current list before it is used as an index.
    if (!nav || std::size_t(path.row) >= list.size()) return;
    auto screen = std::make_shared<CommunityCircleViewController>();
    screen->setModel(list[std::size_t(path.row)]);
    screen->setSuccessDelegate(pf::weakAs<AddOrQuitCircleDelegate>(this));
    nav->pushViewController(screen, true);
}
