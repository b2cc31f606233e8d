/*
 * Shows one topic: a header built from the topic, its replies as floors loaded page by page, and a
 * bar for replying. fetchPage asks for a page under the chosen filter, keeps the reply's head in
 * head_ and turns the records into floors with their heights; pageShown then builds the header on
 * page 1 and measures the new floors' pictures. Pictures may arrive later than the rows, so
 * fitFloorPicture and sortUI correct the heights afterwards. Replying and reporting check the
 * sign-in first, and a published reply comes back through pulishPostSuccess.
 */
#include "community/circles/CommunityArticleViewController.h"

#include <algorithm>
#include <utility>

#include "screens/CollectButton.h"
#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunitySignIn.h"
#include "community/circles/ExpressChanged.h"
#include "community/circles/ShareData.h"
#include "community/members/QDOtherPersonHomeViewController.h"
#include "community/members/QDPesonnalCommunityVC.h"
#include "foundation/ui/QRBTools.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableRows.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {

// The page size as the request takes it. pulishPostSuccess counts with kPageSize, so both must
// stand for the same number, or it would reload the wrong page.
constexpr const char* kPageSizeText = "10";
constexpr const char* kNoMoreReplies = "没有更多回帖了";
constexpr const char* kNoReplies = "还没有回帖，快抢个沙发吧";
// The side of the hidden view through which measurePicture loads a floor's picture.
constexpr double kMeasureViewSize = 0.5;
// The header: title, owner line, text, picture room and foot.
constexpr double kHeadSide = 5;
constexpr double kHeadTitleHeight = 40;
constexpr double kHeadAvatar = 50;
constexpr double kHeadLine = 30;
constexpr double kHeadCountHeight = 20;
constexpr double kHeadTextSide = 10;
constexpr double kHeadAboveText = 100;
// Counted for the picture until its size is known. sortUI takes the same amount off again, so both
// places must use this constant.
constexpr double kHeadPictureRoom = 150;
constexpr double kHeadPictureView = 144;
constexpr double kHeadFoot = 40;
constexpr double kHeadTimeWidth = 100;
// The time's width of 100 and the side of 5. At a width of 320 the name runs from x 60 to 215,
// just where the time begins.
constexpr double kHeadNameShort = 105;
// At a width of 320 the report button takes x 206 to 250 and the reply button x 265 to 315.
constexpr double kReportRight = 70, kReportWidth = 44, kFootButtonHeight = 30;
constexpr double kReplyWidth = 50;
constexpr double kArrowSide = 16, kArrowRightOfCentre = 40, kArrowTop = 15;
constexpr double kBottomLabelInsetX = 10, kBottomLabelInsetY = 5;
constexpr double kSectionIcon = 25, kSectionIconLeft = 8;
// How far the list's top inset narrows as the list is read further down.
constexpr double kScrollAway = 40;
const pf::Color kGrey = pf::Color::rgb(101, 101, 101);
const pf::Color kLight = pf::Color::rgb(179, 179, 179);
const pf::Color kBarGrey = pf::Color::rgb(238, 239, 243);
// Indexed by the filter's code less one, so the order here must follow the codes 1 to 4 that
// choosePostWay receives.
const char* const kFilterTitles[] = {"全部", "只看楼主", "最新回复", "只看图片"};

std::shared_ptr<pf::Label> headLabel(double size, pf::Color colour) {
    auto label = std::make_shared<pf::Label>();
    label->setFont(pf::Font::systemFont(size));
    label->setTextColor(colour);
    return label;
}

}  // namespace

// The floors: the list with its section header ("全部评论"), which scrolls away with it.
class CommunityArticleViewController::FloorList : public PagedList<Floor> {
public:
    using PagedList<Floor>::PagedList;

    double heightForHeader(pf::TableView&, int) override { return kSectionHeaderHeight; }
    // Built anew each time the table asks, from the table's width at that moment. The label starts
    // at x 38: 8 to the icon, 25 for it and a gap of 5.
    std::shared_ptr<pf::View> viewForHeader(pf::TableView& table, int) override {
        const double w = table.bounds().width();
        auto header = std::make_shared<pf::View>(pf::Rect(0, 0, w, kSectionHeaderHeight));
        header->setBackgroundColor(pf::Color::whiteColor());
        auto icon = std::make_shared<pf::ImageView>(
            pf::Rect(kSectionIconLeft, (kSectionHeaderHeight - kSectionIcon) / 2, kSectionIcon, kSectionIcon));
        icon->setImage(pf::Image::imageNamed("community_post_all"));
        header->addSubview(icon);
        const double labelX = kSectionIconLeft + kSectionIcon + 5;
        auto label = headLabel(14, kGrey);
        label->setFrame(pf::Rect(labelX, 0, w - labelX, kSectionHeaderHeight));
        label->setText("全部评论");
        header->addSubview(label);
        return header;
    }
    void scrollViewDidScroll(pf::ScrollView& scrollView) override {
        // The section header scrolls away with the list. The bottom inset stays the pull-up's.
        // A quick stroke back may leap past the list's top in one move: the inset then opens
        // wholly, or the topic's title would stay hidden above the narrowed list.
        const double y = std::max(0.0, scrollView.contentOffset().y);
        // An offset of 25 gives a top inset of -25, an offset of 300 stays at -40, and a list
        // pulled down to -60 counts as 0 and gets no inset. The other three sides are copied from
        // the present inset.
        pf::EdgeInsets inset = scrollView.contentInset();
        inset.top = y <= kScrollAway ? -y : -kScrollAway;
        // Beyond an offset of 40 the inset no longer changes, so further scrolling sets nothing.
        if (inset.top != scrollView.contentInset().top) scrollView.setContentInset(inset);
    }
};

CommunityArticleViewController::CommunityArticleViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

double CommunityArticleViewController::screenWidth() { return view()->bounds().width(); }

// Builds the title's tap, the list and the reply bar, and only then loads the first page. The list
// is made with callbacks into fetchPage and pageShown, which use the members set here.
void CommunityArticleViewController::buildViews() {
    auto& title = *titleLbl();
    // The title is a label, and must be opened to touches before the tap that opens the filter can
    // reach it.
    title.setUserInteractionEnabled(true);
    title.addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { xiala(); }));
    auto arrow = std::make_shared<pf::ImageView>(pf::Rect(title.bounds().width() / 2 + kArrowRightOfCentre, kArrowTop,
                                                          kArrowSide, kArrowSide));
    arrow->setImage(pf::Image::imageNamed("community_post_xiala"));
    title.addSubview(arrow);

    const double w = contentView()->bounds().width(), h = contentView()->bounds().height();
    paged_list::Options options;
    options.emptyShows = paged_list::EmptyShows::Toast;
    options.emptyText = kNoReplies;
    options.noMoreText = kNoMoreReplies;
    options.busyIndicator = true;
    options.busyDetails = kPleaseWait;
    options.pullsEndBeforeRows = true;
    options.failureText = kNetworkFailure;
    options.toastOver = [this] { return view().get(); };
    list_ = std::make_shared<FloorList>(
        pf::Rect(0, 0, w, std::max(0.0, h - kBottomBarHeight)), options,
        handles_.bind([this](int page, ServiceCallback<FloorList::Page> answer) { fetchPage(page, std::move(answer)); }),
        FloorList::RowMaker{
            .cell =
                [this](pf::TableView& table, const pf::IndexPath& path, const Floor& floor) {
                    // A row taken from the reuse queue was built for another floor. The heights
                    // given to the constructor are therefore not enough: loadDataWithModel gets
                    // the floor, its path and both heights for new and reused rows alike.
                    auto cell = table.dequeueReusableCellWithIdentifier(CommunityPostTableViewCell::kReuseIdentifier);
                    if (!cell) {
                        cell = std::make_shared<CommunityPostTableViewCell>(pf::TableViewCellStyle::Default,
                                                                            CommunityPostTableViewCell::kReuseIdentifier,
                                                                            floor.height, floor.content);
                        QRBTools::setSeparatorWithTableViewCell(*cell);
                        cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
                    }
                    auto* floorRow = static_cast<CommunityPostTableViewCell*>(cell.get());
                    // The controller owns the list and through it the rows, so they are given only
                    // a weak way back to it; a strong one would keep both alive.
                    floorRow->setPersonalDelegate(pf::weakAs<QDPersonalCenterDelegate>(this));
                    floorRow->loadDataWithModel(floor.post, path, floor.height, floor.content);
                    return cell;
                },
            .height = [](const Floor& floor, int) { return floor.height; },
            .tap = {}});
    list_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    // The rows already include the new page here, so taking off what was added gives the first new
    // row: 17 rows after a page of 7 give row 10.
    list_->setPageShownHandler(handles_.bind([this](int page, std::size_t added) {
        pageShown(page, list_->rows().size() - added);
    }));
    // The list's own table, held a second time for the header, the reloads and the busy sign; it
    // is not another view.
    tableView_ = std::static_pointer_cast<pf::TableView>(list_->table().shared_from_this());
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    QRBTools::setSeparatorWithTableView(*tableView_);
    contentView()->addSubview(list_);

    bottomView_ = std::make_shared<pf::View>(pf::Rect(0, h - kBottomBarHeight, w, kBottomBarHeight));
    bottomView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleTopMargin);
    bottomView_->setBackgroundColor(kBarGrey);
    auto label = std::make_shared<pf::Label>(pf::Rect(kBottomLabelInsetX, kBottomLabelInsetY,
                                                      w - 2 * kBottomLabelInsetX,
                                                      kBottomBarHeight - 2 * kBottomLabelInsetY));
    label->setBackgroundColor(pf::Color::whiteColor());
    label->layer().setCornerRadius(5);
    label->setClipsToBounds(true);
    label->setText("  回复楼主");
    label->setTextColor(kGrey);
    label->setFont(pf::Font::systemFont(18));
    // This label does the work of a button, so it too must be opened to touches.
    label->setUserInteractionEnabled(true);
    label->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { reply(); }));
    bottomView_->addSubview(label);
    contentView()->addSubview(bottomView_);

    // Last, because pageShown needs tableView_ and the views above, should the first page be
    // answered at once.
    list_->load();
}

// The filter.

void CommunityArticleViewController::xiala() {
    // isCreate marks a choice that is open: a second tap on the title dismisses it instead of
    // laying another over it. Otherwise a new one is built, never the former one shown again.
    if (postView_ && postView_->isCreate()) return postView_->dismiss();
    postView_ = std::make_shared<QDChoosePostView>();
    postView_->setIsCreate(true);
    postView_->setChooseDelegate(pf::weakAs<QDChoosePostDelegate>(this));
    postView_->setBackgroundColor(pf::Color::whiteColor());
    postView_->setFrame(pf::Rect(0, kBarHeight, view()->bounds().width(), kFilterHeight));
    view()->addSubview(postView_);
}

void CommunityArticleViewController::choosePostWay(int code) {
    // Code 2 shows "只看楼主". A code outside 1 to 4 leaves the title as it is, which also keeps the
    // index within the table, but is still stored and loaded below.
    if (code >= 1 && code <= 4) setBarTitle(kFilterTitles[code - 1]);
    // Set before the reload, because fetchPage reads it when it makes the request.
    sortNum_ = code;
    // A page of the former filter is stale now.
    list_->reload();
}

// Pages.

std::vector<double> CommunityArticleViewController::contentArray() const {
    std::vector<double> out;
    if (list_) for (const Floor& f : list_->rows()) out.push_back(f.content);
    return out;
}

// Drawn afresh from the rows, as in contentArray and dataSource, so the same index means the same
// floor in all three. Before buildViews has made the list they are empty.
std::vector<double> CommunityArticleViewController::heightArray() const {
    std::vector<double> out;
    if (list_) for (const Floor& f : list_->rows()) out.push_back(f.height);
    return out;
}

std::vector<std::shared_ptr<CommunityPostModel>> CommunityArticleViewController::dataSource() const {
    std::vector<std::shared_ptr<CommunityPostModel>> out;
    if (list_) for (const Floor& f : list_->rows()) out.push_back(f.post);
    return out;
}

// The list keeps the page count; before there is a list it is 0.
long CommunityArticleViewController::pageNum() const { return list_ ? list_->counted() : 0; }

// Asks for one page of the topic and answers the list with finished floors. The heights are worked
// out here once per floor, so the list's height callback only has to read them.
void CommunityArticleViewController::fetchPage(int page, ServiceCallback<FloorList::Page> answer) {
    community_calls::topicPage(
        model_->articleID(), sortNum_, page, kPageSizeText,
        handles_.bind([this, answer = std::move(answer)](ServiceResult<community_calls::TopicPage> result) {
            community_calls::TopicPage* read = result.value();
            // The failure is passed on in the list's own result type, and head_ keeps the head of
            // the last page that could be read.
            if (!read) return answer(result.failureAs<FloorList::Page>());
            // Stored before the list is answered, because pageShown builds the header from it.
            // Later pages replace it too, but do not rebuild the header.
            head_ = std::move(read->head);
            FloorList::Page floors;
            for (CommunityPostModel& record : read->floors) floors.rows.push_back(floorOf(std::move(record), screenWidth()));
            answer(std::move(floors));
        }));
}

// Runs once a page's rows are in the list; from is the first row that page added.
void CommunityArticleViewController::pageShown(int page, std::size_t from) {
    if (page == 1) {
        headView_ = createTableViewHeaderViewWithDictionary(head_);
        tableView_->setTableHeaderView(headView_);
        // What was noted here belonged to the former rows. Page 1 brings new records, so those
        // floors no longer stand in the list.
        unmeasured_.clear();
    }
    measurePictures(from);
}

// The record moves into a shared object whose address then serves as the floor's identity in
// standsAt. The text height is worked out first because the row height is built on it, and it is
// kept because the cell needs it as well.
CommunityArticleViewController::Floor CommunityArticleViewController::floorOf(CommunityPostModel record, double screenWidth) {
    auto post = std::make_shared<CommunityPostModel>(std::move(record));
    const double text = CommunityFloor::replyTextHeight(*post, screenWidth);
    const double height = CommunityFloor::rowHeight(*post, screenWidth, text);
    return Floor{.post = std::move(post), .height = height, .content = text};
}

// Appends to three parallel lists, which must stay equally long and in the same order. Each record
// is copied into its floor, so replies stays untouched, and the number appended is returned.
std::size_t CommunityArticleViewController::appendFloors(const std::vector<CommunityPostModel>& replies, double screenWidth,
                                                         std::vector<std::shared_ptr<CommunityPostModel>>& floors,
                                                         std::vector<double>& heights, std::vector<double>& contents) {
    // The lists grow by the vector's own steps: room made for exactly one more page would move
    // every floor kept so far with each page.
    for (const CommunityPostModel& record : replies) {
        Floor floor = floorOf(record, screenWidth);
        contents.push_back(floor.content);
        heights.push_back(floor.height);
        floors.push_back(std::move(floor.post));
    }
    return replies.size();
}

double CommunityArticleViewController::countLabelHeightWithCommentStr(const std::string& text, double width) {
    return CommunityFloor::textHeight(text, width);
}

// Reply pictures: each floor's picture is measured when its page has come in, so that a page
// costs what its own floors cost; the floors of earlier pages keep what was measured for them.
// A picture that could not be had is asked for again with each later page, for as long as its
// record stands at its row. Its height counts only while its record stands at its row.

void CommunityArticleViewController::measurePictures(std::size_t from) {
    // The list is emptied before the loop starts. measurePicture may note a floor in it again,
    // even during the call if the answer comes at once, and that must not change the list being
    // walked.
    for (auto& [floor, row] : std::exchange(unmeasured_, {})) {
        if (standsAt(floor, row)) measurePicture(floor, row);
    }
    for (std::size_t row = from; row < list_->rows().size(); ++row) measurePicture(list_->rows()[row].post, row);
}

void CommunityArticleViewController::measurePicture(const std::shared_ptr<CommunityPostModel>& floor,
                                                    std::size_t row) {
    // contentImage means the picture's height is already in the row, so only floors with a picture
    // not yet counted go on.
    if (!floor->hasPicture() || floor->contentImage()) return;
    // The loader needs a view to work on, so a tiny hidden one is used. The callback holds it
    // until the answer has come, and then takes it off the screen.
    auto probe = std::make_shared<pf::ImageView>(pf::Rect(0, 0, kMeasureViewSize, kMeasureViewSize));
    probe->setHidden(true);
    view()->addSubview(probe);
    QRBTools::imgheight(*probe, floor->oneImageUrl(),
                        handles_.bind([this, floor, row, probe](std::shared_ptr<pf::Image> image, const auto&,
                                                                pf::ImageCacheType, const std::string&) {
                            probe->removeFromSuperview();
                            if (image) {
                                // Both outcomes ask whether the floor still stands at its row:
                                // fitFloorPicture does so itself, and a failed picture is noted
                                // for the next page only if it does.
                                fitFloorPicture(floor, row, image->size());
                            } else if (standsAt(floor, row)) {
                                unmeasured_.emplace_back(floor, row);
                            }
                        }));
}

// Compares the objects, not their contents: a reload makes new objects even for the same replies,
// so a late answer for an old one finds no match. The bound comes first because the list may have
// become shorter meanwhile.
bool CommunityArticleViewController::standsAt(const std::shared_ptr<CommunityPostModel>& floor, std::size_t row) const {
    return row < list_->rows().size() && list_->rows()[row].post == floor;
}

void CommunityArticleViewController::fitFloorPicture(const std::shared_ptr<CommunityPostModel>& record,
                                                     std::size_t row, pf::Size picture) {
    // Without the second test a picture answered twice would be added twice: a row of 120 with a
    // picture of 90 must end at 210, not 300.
    if (!standsAt(record, row) || record->contentImage()) return;
    // The height is changed before reloadData, which has the table ask for the heights again.
    list_->rowAt(row)->height += CommunityFloor::pictureHeight(picture, screenWidth());
    record->setContentImage(true);
    tableView_->reloadData();
}

// After a reply was published: the last page again, or the next one after a full last page.

void CommunityArticleViewController::pulishPostSuccess() {
    const std::size_t rows = list_->rows().size();
    // With pages of ten, 13 rows on 2 pages load page 2 again, where the new reply joins the last
    // three. With 20 rows page 2 is full, so the reply has to be on page 3.
    const int page = rows % kPageSize == 0 ? list_->counted() + 1 : list_->counted();
    // The delegate hears of the change only once the page is in, and only if there still is one.
    list_->reloadPage(page, handles_.bind([this](std::size_t from) {
        measurePictures(from);
        if (auto* d = articleDelegate()) d->changeArticleState(model_);
    }));
}

// The header.

std::shared_ptr<pf::View> CommunityArticleViewController::createTableViewHeaderViewWithDictionary(
    const community_calls::TopicHead& data) {
    // While this is 0, sortUI only corrects the height and leaves the placing to the end of this
    // method.
    isSuccess_ = 0;
    // Kept for the tap on the avatar, which comes long after data is gone.
    louzhuId_ = data.louzhuId;
    const double w = screenWidth();
    auto head = std::make_shared<pf::View>(pf::Rect(0, 0, w, kHeadAboveText));
    head->setBackgroundColor(pf::Color::whiteColor());
    // Set here and not only by the caller, because placeHeaderFoot works on headView_ before this
    // method returns.
    headView_ = head;

    auto title = std::make_shared<pf::Label>(pf::Rect(kHeadSide, 0, w - 2 * kHeadSide, kHeadTitleHeight));
    title->setFont(pf::Font::boldSystemFont(16));
    title->setTextColor(pf::Color::darkGray());
    // The title comes from the topic the screen was opened with, the rest of the header from the
    // server's reply.
    title->setText(model_->articleName());
    head->addSubview(title);

    auto avatar = std::make_shared<pf::ImageView>(pf::Rect(kHeadSide, kHeadTitleHeight + kHeadSide, kHeadAvatar,
                                                           kHeadAvatar));
    avatar->layer().setCornerRadius(kHeadAvatar / 2);
    avatar->setClipsToBounds(true);
    avatar->setUserInteractionEnabled(true);
    avatar->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { louzhuPersonalCenter(); }));
    const std::string& avatarAddress = data.imageUrl;
    pf::ImageDownloader::setImage(*avatar, avatarAddress, pf::Image::imageNamed("memListDefault"));
    head->addSubview(avatar);

    const double lineX = kHeadSide + kHeadAvatar + kHeadSide, lineY = kHeadTitleHeight + kHeadSide;
    auto name = headLabel(14, kGrey);
    // The lower bound keeps a very narrow screen from giving a negative width.
    name->setFrame(pf::Rect(lineX, lineY, std::max(0.0, w - kHeadNameShort - lineX), kHeadLine));
    name->setText(data.name);
    head->addSubview(name);

    auto time = headLabel(12, kLight);
    time->setTextAlignment(pf::TextAlignment::Right);
    time->setFrame(pf::Rect(w - kHeadSide - kHeadTimeWidth, lineY, kHeadTimeWidth, kHeadLine));
    time->setText(communityTimeAgo(data.date));
    head->addSubview(time);

    auto count = headLabel(12, kGrey);
    const double countY = lineY + kHeadLine + kHeadSide;
    count->setFrame(pf::Rect(lineX, countY, std::max(0.0, w - kHeadSide - lineX), kHeadCountHeight));
    count->setText("回复数: " + data.number);
    head->addSubview(count);

    const std::string& content = data.content;
    const double textHeight = CommunityFloor::textHeight(content, w - 2 * kHeadTextSide);
    auto text = headLabel(14, kGrey);
    text->setNumberOfLines(0);
    text->setFrame(pf::Rect(kHeadTextSide, countY + kHeadCountHeight + kHeadSide, w - 2 * kHeadTextSide, textHeight));
    text->setText(ExpressChanged::changeFacesStr(content));
    head->addSubview(text);
    // From here on headHeight_ is the running height. A text of 60 gives 160, a picture still to
    // come makes it 310, and the foot 350.
    headHeight_ = kHeadAboveText + textHeight;

    // A topic without a picture must not keep the former header's view, and a picture still
    // loading for that view is then told apart by the comparison below.
    contentImageView_.reset();
    const std::string& picture = data.contentImageUrl;
    if (!picture.empty()) {
        contentImageView_ = std::make_shared<pf::ImageView>(
            pf::Rect(kHeadTextSide, headHeight_, w - 2 * kHeadTextSide, kHeadPictureView));
        contentImageView_->setContentMode(pf::ContentMode::AspectFit);
        head->addSubview(contentImageView_);
        // Added before the download is started: a picture from the cache is answered within that
        // call, and sortUI then takes this room off again.
        headHeight_ += kHeadPictureRoom;
        // The callback remembers the view it was started for, so that it can tell whether that
        // view still belongs to the present header.
        auto forView = contentImageView_;
        pf::ImageDownloader::setImage(
            *contentImageView_, picture, pf::Image::imageNamed("def_02"),
            handles_.bind([this, forView](std::shared_ptr<pf::Image> image, const auto&, pf::ImageCacheType,
                                          const std::string&) {
                // The picture of a header that was rebuilt since belongs to nobody.
                if (forView != contentImageView_) return;
                // A picture that could not be had counts as 0 by 0, which closes the room kept for
                // it.
                sortUI(image ? image->size() : pf::Size{0, 0});
            }));
    }

    // Its place is only provisional here, as the header's height is not final yet; placeHeaderFoot
    // moves it to the bottom.
    headFoot_ = std::make_shared<pf::View>(pf::Rect(0, 0, w, kHeadFoot));
    auto owner = headLabel(12, kLight);
    owner->setFrame(pf::Rect(kHeadSide, kHeadFoot - kHeadSide - kFootButtonHeight, 100, kFootButtonHeight));
    owner->setText("楼主");
    headFoot_->addSubview(owner);
    auto report = std::make_shared<pf::Button>(pf::ButtonType::System);
    report->setFrame(pf::Rect(w - kReportRight - kReportWidth, kHeadFoot - kHeadSide - kFootButtonHeight, kReportWidth,
                              kFootButtonHeight));
    report->setTitle("举报", pf::ControlState::Normal);
    report->setTitleColor(kGrey, pf::ControlState::Normal);
    report->addTarget(this, [this](pf::Control&) { accusationPost(); }, pf::ControlEvents::TouchUpInside);
    headFoot_->addSubview(report);
    auto replyButton = std::make_shared<CollectButton>(pf::Rect(w - kHeadSide - kReplyWidth,
                                                                kHeadFoot - kHeadSide - kFootButtonHeight, kReplyWidth,
                                                                kFootButtonHeight));
    replyButton->createCommunityButton("回复", "community_post_all");
    replyButton->addTarget(this, [this](pf::Control&) { reply(); }, pf::ControlEvents::TouchUpInside);
    headFoot_->addSubview(replyButton);
    auto separator = std::make_shared<pf::View>(pf::Rect(0, kHeadFoot - 0.5, w, 0.5));
    separator->setBackgroundColor(pf::Color::lightGray());
    headFoot_->addSubview(separator);
    head->addSubview(headFoot_);

    // The order counts: the foot must be in the height before anything is placed, and isSuccess_
    // turns 1 only now, so that a picture arriving from here on places the header itself.
    headHeight_ += kHeadFoot;
    isSuccess_ = 1;
    placeHeaderFoot();
    return head;
}

// Fits the header to headHeight_ and keeps the foot at its lower edge: at a height of 350 the foot
// starts at 310. It needs both views and a height that already includes the foot.
void CommunityArticleViewController::placeHeaderFoot() {
    headView_->setFrame(pf::Rect(0, 0, screenWidth(), headHeight_));
    headFoot_->setFrame(pf::Rect(0, headHeight_ - kHeadFoot, screenWidth(), kHeadFoot));
}

// Puts the picture's real height in place of the room kept for it. It may run only once per
// header, since each run takes the room off again.
void CommunityArticleViewController::sortUI(pf::Size picture) {
    if (!contentImageView_) return;
    const double w = screenWidth();
    headHeight_ -= kHeadPictureRoom;
    // At a width of 320 a picture of 200 by 120 is within the 300 available and keeps its height,
    // so a header of 350 becomes 320. The width test also keeps an empty picture from dividing by
    // zero.
    const double shown = picture.width > w - 2 * kHeadTextSide ? picture.height * w / picture.width : picture.height;
    headHeight_ += shown;
    pf::Rect frame = contentImageView_->frame();
    contentImageView_->setFrame(pf::Rect(frame.x(), frame.y(), frame.width(), shown));
    // A picture from the cache arrives while the header is being built: the build then adds the foot.
    if (isSuccess_ != 1) return;
    placeHeaderFoot();
    // The table is handed the header again because its height has changed since it was set.
    tableView_->setTableHeaderView(headView_);
}

// Actions.

void CommunityArticleViewController::reply() {
    if (!AccountDoors::installed().isSignedIn()) return openSignIn();
    // An empty id means a reply to the topic itself; openEditor then sets none on the editor.
    openEditor("");
}

// Answers one floor, named to the editor by its oneReplyID. A missing floor is ignored before any
// sign-in is asked for.
void CommunityArticleViewController::replyThisPost(const std::shared_ptr<CommunityPostModel>& floor) {
    if (!floor) return;
    if (!CommunitySignIn::canAct()) return openSignIn();
    openEditor(floor->oneReplyID());
}

// Both ways of replying end here. Without a navigation controller nothing opens; otherwise the
// editor gets the topic and this screen as its delegate, through which pulishPostSuccess is
// called.
void CommunityArticleViewController::openEditor(const std::string& replyID) {
    auto* nav = navigationController();
    if (!nav) return;
    auto editor = std::make_shared<QDPublishNewPostViewController>();
    editor->setModel(model_);
    editor->setPulishSuccessDelegate(pf::weakAs<PulishPostSuccessDelegate>(this));
    if (!replyID.empty()) editor->setReplyID(replyID);
    nav->pushViewController(editor, true);
}

// The screen is passed as the delegate, so a sign-in comes back to loginSuccess. What the user was
// about to do is not remembered and has to be tapped again.
void CommunityArticleViewController::openSignIn() {
    AccountDoors::installed().openSignIn(*this, pf::weakAs<LoginSuccessDelegate>(this));
}

void CommunityArticleViewController::accusationPost() {
    if (!CommunitySignIn::canAct()) return openSignIn();
    // Shown over the table, so the callback must hide it from the same table.
    showBusy(BusyText::LoadingPleaseWait, tableView_.get());
    CommunityNetWork::shareCommunityNetWork().accusationPostWithUserID(
        ShareData::sharedData().userIdText(), model_->articleID(),
        community_calls::answering(handles_.bind([this](ServiceResult<community_calls::Answer> result) {
            hideBusy(tableView_.get());
            // The server's text is shown as it stands, never read as a format; a reply that
            // cannot be read, or comes without a word, failed.
            const community_calls::Answer* reply = result.value();
            toast(reply && !reply->message.empty() ? reply->message : result.failureText());
        })));
}

// The account is signed in at this point, and the community session is started on top of it. Only
// the outcome Failed is told to the user; any other just ends the busy sign.
void CommunityArticleViewController::loginSuccess(const std::any&) {
    showBusy();
    CommunitySignIn::start(handles_.bind([this](CommunitySignIn::Outcome outcome) {
        hideBusy();
        if (outcome == CommunitySignIn::Outcome::Failed) toast(kNetworkFailure);
    }));
}

// Reached from a floor's row, which has this screen as its delegate; a missing floor opens
// nothing.
void CommunityArticleViewController::personCenter(const std::shared_ptr<CommunityPostModel>& floor) {
    if (floor) openMemberHome(floor->oneUserID());
}

void CommunityArticleViewController::louzhuPersonalCenter() {
    // The id was stored when the header was built, and the avatar that leads here is part of that
    // header.
    openMemberHome(louzhuId_);
}

void CommunityArticleViewController::openMemberHome(const std::string& userId) {
    auto* nav = navigationController();
    if (!nav) return;
    // The signed-in user's own id leads to their own page, which needs no id; any other id opens
    // the other member's page, which must be given it before the push.
    if (ShareData::sharedData().userIdText() == userId) {
        nav->pushViewController(std::make_shared<QDPesonnalCommunityVC>(), true);
        return;
    }
    auto home = std::make_shared<QDOtherPersonHomeViewController>();
    home->setUserID(userId);
    nav->pushViewController(home, true);
}
