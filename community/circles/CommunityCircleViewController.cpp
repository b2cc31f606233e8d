/*
 * Runs one circle's screen: a header, a slider and three paged topic lists in a horizontal pager.
 * A tap on the slider or a finished swipe sets sortNum_, then getMoreData() loads the list now in
 * front if it is empty. Each request goes through supportData() and its reply through
 * pageArrived(), which also refreshes the membership and today's count before handing the topics
 * to the list. Joining, publishing and replying change the same shared records, and render()
 * copies the circle's state into the header. List i always belongs to sort code i + 1.
 */
#include "community/circles/CommunityCircleViewController.h"

#include <algorithm>

#include "community/circles/CommunityCircleTableViewCell.h"
#include "community/circles/CommunityListOptions.h"
#include "screens/CommunityImages.h"
#include "community/circles/CommunitySignIn.h"
#include "community/circles/QDCircleDetailViewController.h"
#include "community/circles/ShareData.h"
#include "foundation/ui/UILabel_Attribute.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {

constexpr double kPostWidth = 80, kPostY = 21, kPostHeight = 40;
// The picture ends at 15 + 40 = 55, so the header's texts start at 65.
constexpr double kImageLeft = 15, kImageSide = 40, kCommunityCircleTextGap = 10;
// The name and the two counts share the header's width less 160.
constexpr double kTextAllowance = 160;
constexpr double kNameHeight = 40;
constexpr double kFollowWidth = 60, kFollowHeight = 23, kFollowRight = 20;
const pf::Color kCommunityCircleGrey = theme::kScreenBackground;
const pf::Color kCountGrey = theme::kBodyText;
const pf::Color kCommunityCircleBlue = theme::kAccent;
const pf::Color kSliderLine = theme::kBrand;

std::shared_ptr<pf::Label> countLabel() {
    auto label = std::make_shared<pf::Label>();
    label->setFont(pf::Font::systemFont(13));
    label->setTextColor(kCountGrey);
    return label;
}

// The number in blue after its caption.
void showCount(pf::Label& label, const std::string& caption, long number) {
    const std::string digits = std::to_string(number);
    UILabel_Attribute::setAttribute(label, caption + " " + digits, digits, kCommunityCircleBlue);
}

}  // namespace

// The fixed title set here stands until render() meets a circle with a name.
CommunityCircleViewController::CommunityCircleViewController()
    : QRBCustomNavigationViewController(
          ScreenBar{.title = kTitle, .rightTitle = "发帖", .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

void CommunityCircleViewController::setModel(std::shared_ptr<CommunityCirclModel> m) {
    // A null record is replaced by an empty one, so the rest of the class can use model_ without a
    // check. Before the view is loaded there is nothing to draw; afterwards render() refreshes the
    // title, texts and button, but neither the picture nor the lists.
    model_ = m ? std::move(m) : std::make_shared<CommunityCirclModel>();
    if (isViewLoaded()) render();
}

void CommunityCircleViewController::buildViews() {
    auto& post = *rightBarButton();
    post.setFrame(pf::Rect(view()->bounds().width() - kPostWidth, kPostY, kPostWidth, kPostHeight));
    post.titleLabel()->setFont(pf::Font::boldSystemFont(17));
    // The lists must exist before the first load, because supportData() lays its busy sign over
    // the pager. Only 全部 is loaded here; getMoreData() loads the other two when they come to the
    // front.
    buildLists();
    lists_[0].paged->load();
    buildHeader();
}

void CommunityCircleViewController::buildHeader() {
    const double w = contentView()->bounds().width();
    headView_ = std::make_shared<pf::View>(pf::Rect(0, 0, w, kHeaderHeight));
    headView_->setBackgroundColor(pf::Color::whiteColor());
    headView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    headImageView_ = std::make_shared<pf::ImageView>(
        pf::Rect(kImageLeft, (kHeaderHeight - kImageSide) / 2, kImageSide, kImageSide));
    headImageView_->setContentMode(pf::ContentMode::AspectFill);
    headImageView_->layer().setMasksToBounds(true);
    pf::ImageDownloader::setImage(*headImageView_, model_->imageURL(), CommunityImages::named("def_02"));
    // On a 375 wide screen the name runs from 65 to 280. Each count gets half of that 215: members
    // from 65 to 172.5, today from 182.5 to 290, which is 5 short of the button at 295.
    const double textX = headImageView_->frame().maxX() + kCommunityCircleTextGap;
    const double textWidth = std::max(0.0, w - kTextAllowance);
    nameLabel_ = std::make_shared<pf::Label>(pf::Rect(textX, 0, textWidth, kNameHeight));
    nameLabel_->setFont(pf::Font::systemFont(17));
    nameLabel_->setTextColor(pf::Color::darkGray());
    memberLabel_ = countLabel();
    memberLabel_->setFrame(pf::Rect(textX, kNameHeight, textWidth / 2, kHeaderHeight - kNameHeight));
    todayLabel_ = countLabel();
    todayLabel_->setFrame(
        pf::Rect(memberLabel_->frame().maxX() + kCommunityCircleTextGap, kNameHeight, textWidth / 2, kHeaderHeight - kNameHeight));
    followButton_ = std::make_shared<pf::Button>(pf::Rect(w - kFollowRight - kFollowWidth,
                                                          (kHeaderHeight - kFollowHeight) / 2, kFollowWidth,
                                                          kFollowHeight));
    followButton_->setBackgroundImage(CommunityImages::named("question03"), pf::ControlState::Normal);
    followButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    followButton_->titleLabel()->setFont(pf::Font::systemFont(14));
    // The button answers its own tap with join or quit, while the recognizer on the whole header
    // opens the profile.
    followButton_->addTarget(this, [this](pf::Control&) { addOrQuitCircle(); }, pf::ControlEvents::TouchUpInside);
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{headImageView_, nameLabel_, memberLabel_,
                                                                          todayLabel_, followButton_})
        headView_->addSubview(v);
    headView_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { circleDetail(); }));
    contentView()->addSubview(headView_);
}

void CommunityCircleViewController::buildLists() {
    const double w = contentView()->bounds().width();
    // The slider sits directly below the header and the pager takes the rest of the height, so
    // both tops follow from kHeaderHeight and kSliderHeight.
    sliderView_ = std::make_shared<QRBSliderView>(pf::Rect(0, kHeaderHeight, w, kSliderHeight));
    sliderView_->setBackgroundColor(pf::Color::whiteColor());
    sliderView_->sliderTextArr({"全部", "最热", "新鲜"}, kSliderLine);
    sliderView_->setDelegate(this);
    contentView()->addSubview(sliderView_);

    const double top = kHeaderHeight + kSliderHeight;
    const double h = std::max(0.0, contentView()->bounds().height() - top);
    totalScrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, top, w, h));
    totalScrollView_->setPagingEnabled(true);
    totalScrollView_->setShowsHorizontalScrollIndicator(false);
    totalScrollView_->setBounces(false);
    totalScrollView_->setDelegate(this);
    // The content is three screens wide and as high as the pager, so it pages sideways only; the
    // vertical scrolling belongs to the tables inside.
    totalScrollView_->setContentSize(pf::Size{w * 3, h});
    totalContainView_ = std::make_shared<pf::View>(pf::Rect(0, 0, w * 3, h));
    totalScrollView_->addSubview(totalContainView_);
    contentView()->addSubview(totalScrollView_);

    paged_list::Options options = community_lists::topicListOptions(*this);
    // Any page without topics says so, the first one too.
    options.emptyShows = paged_list::EmptyShows::Toast;
    options.emptyText = kNoMoreTopics;
    options.noMoreText = kNoMoreTopics;
    for (int i = 0; i < 3; ++i) {
        TopicList& list = lists_[std::size_t(i)];
        // The sort code is captured by value for this list's loader, so a reply is tied to its
        // list even if another one is in front by then.
        const int sort = i + 1;
        Topics::RowMaker rows{
            .cell = [](pf::TableView& table, const pf::IndexPath&, const std::shared_ptr<CommunityArticleModel>& topic) {
                auto cell = table.dequeueReusableCellWithIdentifier(CommunityCircleTableViewCell::kReuseIdentifier);
                // The cast relies on the registration below: this identifier is registered with
                // this cell class alone. Registering another class under it would break the cast
                // without a compile error.
                static_cast<CommunityCircleTableViewCell*>(cell.get())->loadDataWithModel(*topic);
                return cell;
            },
            .height = [](const std::shared_ptr<CommunityArticleModel>&, int) { return kRowHeight; },
            .tap = handles_.bind([this](pf::TableView&, const pf::IndexPath&,
                                        const std::shared_ptr<CommunityArticleModel>& topic) { openTopic(topic); }),
        };
        // Each list fills one page of the pager: at a width of 375 they start at 0, 375 and 750.
        list.paged = std::make_shared<Topics>(
            pf::Rect(w * i, 0, w, h), options,
            handles_.bind([this, sort](int page, ServiceCallback<Topics::Page> answer) {
                supportData(sort, page, std::move(answer));
            }),
            std::move(rows));
        // These three are plain pointers into the paged list, so they are valid only while
        // list.paged holds that same object. Replacing paged means setting them again.
        list.table = &list.paged->table();
        list.header = list.paged->header();
        list.footer = list.paged->footer();
        list.table->setBackgroundColor(kCommunityCircleGrey);
        list.table->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
        list.table->registerClass<CommunityCircleTableViewCell>(CommunityCircleTableViewCell::kReuseIdentifier);
        totalContainView_->addSubview(list.paged);
    }
}

void CommunityCircleViewController::render() {
    // A circle without a name leaves the bar's present title alone instead of blanking it.
    if (!model_->circleName().empty()) setBarTitle(model_->circleName());
    // The bar title can be set before the header is built, but the labels below do not exist until
    // buildHeader() has run.
    if (!headView_) return;
    nameLabel_->setText(model_->circleName());
    showCount(*memberLabel_, "成员:", long(pf::Text::integerValue(model_->personCount())));
    // Until a reply or a published topic has supplied a count, the caption stands alone, so an
    // unknown count is not shown as 0.
    if (todayKnown_) showCount(*todayLabel_, "今日帖数:", todayCount_);
    else todayLabel_->setText("今日帖数:");
    // The button names the action a tap will take, not the present state: a member sees 退出.
    followButton_->setTitle(model_->joined() ? "退出" : "加入", pf::ControlState::Normal);
}

// Pages.

pf::WeakHandles& CommunityCircleViewController::loadsOf(int sort) {
    return sort == 1 ? allLoads_ : sort == 2 ? hotLoads_ : freshLoads_;
}

void CommunityCircleViewController::supportData(int sort, int page, ServiceCallback<Topics::Page> answer) {
    // The list that asks becomes the current one, the same state seletIndex() and a swipe set.
    sortNum_ = sort;
    showBusy(BusyText::LoadingPleaseWait, totalScrollView_.get());
    pf::WeakHandles& loads = loadsOf(sort);
    loads.invalidate();  // the list asks one page at a time: an earlier one still out is stale
    community_calls::circlePage(
        model_->circleID(), std::to_string(sort), page, std::to_string(kPageSize),
        loads.bind([this, answer = std::move(answer)](ServiceResult<community_calls::CirclePage> result) {
            answer(pageArrived(result));
        }));
}

ServiceResult<CommunityCircleViewController::Topics::Page> CommunityCircleViewController::pageArrived(
    const ServiceResult<community_calls::CirclePage>& result) {
    // Comes before the check for a page, so that a failed load also takes the busy sign away.
    hideBusy(totalScrollView_.get());
    const community_calls::CirclePage* page = result.value();
    // A reply without its posts failed: the lists keep what they showed.
    if (!page) return result.failureAs<Topics::Page>();
    // The server's number replaces the local count, including whatever PulishNewArticleSuccess()
    // added to it.
    todayCount_ = long(pf::Text::integerValue(page->number));
    todayKnown_ = true;
    if (!page->imageUrl.empty()) pf::ImageDownloader::setImage(*headImageView_, page->imageUrl, CommunityImages::named("def_02"));
    // The server's isAdd says "in the circle" when it is not 0; the record keeps the
    // opposite sense, so that the next tap sends the action the button names.
    if (page->isAdd) model_->setIsAdd(pf::Text::integerValue(*page->isAdd) != 0 ? "0" : "1");
    // Must follow the changes above, since it reads the count and the membership from the members
    // just set.
    render();
    return Topics::Page{page->topics, std::nullopt};
}

void CommunityCircleViewController::getMoreData() {
    // Only an empty list is loaded, which is why going back to a filled one keeps its rows. A list
    // whose load failed or brought no topics asks again the next time it is shown.
    TopicList& list = front();
    if (list.records().empty()) list.paged->load();
}

// Switching lists.

void CommunityCircleViewController::seletIndex(long index) {
    // The index becomes a position in lists_ through front(), so anything outside 0 to 2 must stop
    // here.
    if (index < 0 || index > 2) return;
    // Moves the pager without animation: index 2 at a width of 375 goes to offset 750.
    totalScrollView_->setContentOffset(pf::Point{double(index) * totalScrollView_->bounds().width(), 0}, false);
    sliderView_->selectBtn(index);
    // Has to be set before getMoreData(), which picks its list through sortNum_.
    sortNum_ = int(index) + 1;
    getMoreData();
}

void CommunityCircleViewController::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    // Only the pager's own movement may change the list; any other scroll view reporting here is
    // ignored.
    if (&scrollView != totalScrollView_.get()) return;
    const double width = scrollView.bounds().width();
    // The offset is divided by this width, so a pager that has no size yet is left alone.
    if (width <= 0) return;
    // An offset of 750 at a width of 375 gives index 2. The clamp keeps the result a valid list
    // whatever the offset.
    const long index = std::clamp(long(scrollView.contentOffset().x / width), 0L, 2L);
    sortNum_ = int(index) + 1;
    sliderView_->selectBtn(index);
    getMoreData();
}

// Tables.

void CommunityCircleViewController::openTopic(const std::shared_ptr<CommunityArticleModel>& topic) {
    auto* nav = navigationController();
    if (!nav) return;
    auto screen = std::make_shared<CommunityArticleViewController>();
    // The topic screen gets the very record the row shows, and this screen as a weak delegate, so
    // that changeArticleState() can find the row again.
    screen->setArticleDelegate(pf::weakAs<ChangeArticleStateDelegate>(this));
    screen->setModel(topic);
    nav->pushViewController(screen, true);
}

void CommunityCircleViewController::changeArticleState(const std::shared_ptr<CommunityArticleModel>& model) {
    for (TopicList& list : lists_) {
        const auto& records = list.records();
        // Compares pointers, not contents: a row is found only if its list holds this same record
        // object. A list without it is skipped and the search goes on in the others.
        const auto at = std::find(records.begin(), records.end(), model);
        if (at == records.end()) continue;
        CommunityArticleModel& topic = **at;
        topic.setNickName(ShareData::sharedData().isSetName().value_or(""));
        // The ".0" gives the time a fraction like the one the cell cuts off at the dot, so
        // "09:30:00.0" is read there as "09:30:00".
        topic.setTime(pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd HH:mm:ss") + ".0");
        // The count is kept as text, so "7" is parsed, raised and stored as "8".
        topic.setBackNumber(std::to_string(pf::Text::integerValue(topic.backNumber()) + 1));
        // A row's number is its record's position in the list, all in section 0, so the iterator's
        // distance from the start names the row to redraw.
        list.table->reloadRowsAtIndexPaths({pf::IndexPath{0, int(at - records.begin())}},
                                           pf::TableViewRowAnimation::Automatic);
    }
}

void CommunityCircleViewController::PulishNewArticleSuccess() {
    // Counts the new topic at once, without waiting for the server. If no count had arrived yet,
    // it starts from 0 and shows 1.
    ++todayCount_;
    todayKnown_ = true;
    // 全部 starts over from page 1 (its rows stay until it comes); the others empty until shown.
    for (int sort = 2; sort <= 3; ++sort) {
        // Invalidated before the list is emptied, so that a page still on its way cannot fill it
        // again with topics from before the post.
        loadsOf(sort).invalidate();
        lists_[std::size_t(sort - 1)].paged->clear();
    }
    lists_[0].paged->reload();
    seletIndex(0);
    // Shows the raised count straight away; the page reply draws it again with the server's
    // number.
    render();
}

// Joining, 发帖 and the profile.

void CommunityCircleViewController::rightBarButtonClick(pf::Button&) {
    // Signed out, addOrQuitCircle() only opens the sign-in screen, so this does not join anything.
    if (!AccountDoors::installed().isSignedIn()) return addOrQuitCircle();
    if (!model_->joined()) {
        auto alert = pf::AlertView::create(std::string(), std::string(kNotInCircle), nullptr, std::string("取消"));
        // Joining from the alert takes the same path as the header's button, including its guard
        // against a second request.
        alert->addButton("加入", handles_.bind([this] { addOrQuitCircle(); }));
        alert->show();
        return;
    }
    auto* nav = navigationController();
    if (!nav) return;
    auto editor = std::make_shared<CommunityNewViewController>();
    // The editor shares this screen's record rather than getting a copy.
    editor->setModel(model_);
    editor->setPulishSuccessDelegate(pf::weakAs<PulishNewArticleSuccessDelegate>(this));
    nav->pushViewController(editor, true);
}

void CommunityCircleViewController::addOrQuitCircle() {
    if (!AccountDoors::installed().isSignedIn()) return openSignIn();
    if (joining_) return;
    // Set before the call goes out, so the flag is already up whenever the reply arrives to clear
    // it.
    joining_ = true;
    community_calls::joinOrQuit(model_->circleID(), model_->isAdd(),
                                handles_.bind(this, &CommunityCircleViewController::joinOrQuitArrived));
}

void CommunityCircleViewController::joinOrQuitArrived(ServiceResult<community_calls::Answer> result) {
    // Cleared before the outcome is looked at, so that a failed request can be tried again.
    joining_ = false;
    if (!result.value()) return toast(result.failureText());
    // The new state is the opposite of the record's, since the request sent asked for exactly that
    // change. It is worked out once, before the record changes, and used for the record and the
    // toast alike.
    const bool joined = !model_->joined();
    model_->setIsAdd(joined ? "0" : "1");
    render();
    toast(joined ? "加入成功" : "退出成功");
    if (auto* d = successDelegate()) d->addOrQuitCirceSuccess();
}

void CommunityCircleViewController::circleDetail() {
    auto* nav = navigationController();
    if (!nav) return;
    auto screen = std::make_shared<QDCircleDetailViewController>();
    // The profile gets only the circle's id, not the shared record.
    screen->setCircleID(model_->circleID());
    nav->pushViewController(screen, true);
}

// The screen is handed over as a weak delegate, and loginSuccess() carries on from there.
void CommunityCircleViewController::openSignIn() {
    AccountDoors::installed().openSignIn(*this, pf::weakAs<LoginSuccessDelegate>(this));
}

void CommunityCircleViewController::loginSuccess(const std::any&) {
    showBusy(BusyText::LoadingPleaseWait, totalScrollView_.get());
    CommunitySignIn::start(handles_.bind([this](CommunitySignIn::Outcome outcome) {
        hideBusy(totalScrollView_.get());
        // Only a failure is reported; any other outcome just removes the busy sign, and a join or
        // post begun before signing in has to be tapped again.
        if (outcome == CommunitySignIn::Outcome::Failed) toast(kNetworkFailure);
    }));
}
