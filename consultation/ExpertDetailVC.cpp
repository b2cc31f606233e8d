/*
 * Shows one doctor with his card, a two-page pager (speciality and reviews) and the button that
 * books and dials a call. An appearance loads the detail, then 0.2 seconds later the work time and
 * the first review page, and only then rebuilds the card and the pager. expertdictionary_ holds
 * the doctor as handed in, detail_ the fresh answer, and lastLoadOk_ the outcome of the detail and
 * review loads, which openReview checks. Evaluating, following and consulting go through askSignIn
 * first and stop when it opens the sign-in screen. Evaluation and unfollowing are reported to the
 * opener through the weak delegate_.
 */
#include "consultation/ExpertDetailVC.h"

#include <algorithm>
#include <array>

#include "doors/AccountDoors.h"
#include "records/ConsultedDoctor.h"
#include "consultation/ConsultedDoctorCalls.h"
#include "consultation/DoctorBooking.h"
#include "consultation/DoctorPageCalls.h"
#include "consultation/DoctorShare.h"
#include "consultation/ExpertDetailView.h"
#include "foundation/SignedInMember.h"
#include "doors/PersonalDoors.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr const char* kReturnKey = "LoginAccount_Success_Back";
constexpr const char* kConfirmedMobileKey = "Save_First_MobileNumber";
constexpr double kWorkTimeDelay = 0.2, kRechargeDelay = 3;
constexpr double kCardTop = 10, kCardHeight = 150, kSegmentHeight = 40, kPageTop = 40;
const pf::Color kReviewerBlue = pf::Color::rgb(33, 93, 165);
const pf::Color kReviewTimeGrey = pf::Color::rgb(97, 112, 122);
// Position links the two arrays: a code's icon is the entry with the same index below, and
// ExpertReviewCell::show also draws the icons in this order.
const std::array<const char*, 4> kTagCodes = {"001", "002", "003", "004"};
// The icon of each tag code, in the same order.
const std::array<const char*, 4> kTagIcons = {"userStar_1.png", "userStar_2.png", "userStar_3.png", "userStar_4.png"};
const std::array<const char*, 2> kSelectedPictures = {"ShanchangS.png", "PingjiaS.png"};
const std::array<const char*, 2> kPlainPictures = {"ShanchangN.png", "PingjiaN.png"};

void setReturnToRoot() {
    // openReview and askSignIn store this value before they check the sign-in, so it is set for a
    // signed-in member too.
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(pf::Value("2"), kReturnKey);
    defaults.synchronize();
}

// A review row: the reviewer, the time, the text (at most four lines) and the tag icons.
class ExpertReviewCell : public pf::TableViewCell {
public:
    static constexpr const char* kIdentifier = "contentCell";
    ExpertReviewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
        : pf::TableViewCell(style, std::move(reuseIdentifier)) {
        setBackgroundColor(pf::Color::clear());
        contentView()->setBackgroundColor(pf::Color::clear());
        name_ = label(pf::Rect(10, 5, 120, 31), pf::Font::fontWithName("Helvetica-Bold", 15), kReviewerBlue);
        time_ = label(pf::Rect(106, 0, 180, 19), pf::Font::systemFont(12), kReviewTimeGrey);
        time_->setTextAlignment(pf::TextAlignment::Right);
        text_ = label(pf::Rect(10, 25, 0, 0), pf::Font::systemFont(13), pf::Color::black());
        text_->setNumberOfLines(4);
        for (auto& icon : icons_) {
            icon = std::make_shared<pf::ImageView>(pf::Rect(0, 12, 14, 14));
            contentView()->addSubview(icon);
        }
    }
    std::string className() const override { return "ExpertReviewCell"; }

    void show(const ExpertDetailVC::Review& review, double textHeight, double width) {
        name_->setText(review.HYXM);
        time_->setText(pf::Text::utf16SubstringTo(review.ZXSJ, 16));
        // With a text height of 40 the time runs from 70 to 89, just inside the row height of 40 +
        // 50 = 90 that makeReviews gives.
        time_->setFrame(pf::Rect(106, textHeight + 30, 180, 19));
        text_->setText(review.ZXPJ);
        text_->setFrame(pf::Rect(10, 25, width - 35, textHeight + 10));
        const std::vector<std::string> codes = pf::Text::split(review.PJXM, ",");
        std::size_t shown = 0;
        // Going through the known codes rather than the review's own keeps shown at four at most:
        // unknown codes are ignored and repeated ones count once. "003,001" shows userStar_1 at x
        // 229 and userStar_3 at x 243.
        for (std::size_t i = 0; i < kTagCodes.size(); ++i) {
            if (std::find(codes.begin(), codes.end(), kTagCodes[i]) == codes.end()) continue;
            auto& icon = icons_[shown++];
            icon->setImage(pf::Image::imageNamed(kTagIcons[i]));
            icon->setFrame(pf::Rect(215 + 14.0 * double(shown), 12, 14, 14));
        }
        // A reused cell may still show icons of its earlier review, so those not needed now are
        // hidden.
        for (std::size_t i = 0; i < icons_.size(); ++i) icons_[i]->setHidden(i >= shown);
    }

private:
    std::shared_ptr<pf::Label> label(pf::Rect frame, const pf::Font& font, pf::Color colour) {
        auto l = std::make_shared<pf::Label>(frame);
        l->setFont(font);
        l->setTextColor(colour);
        l->setBackgroundColor(pf::Color::clear());
        contentView()->addSubview(l);
        return l;
    }
    std::shared_ptr<pf::Label> name_, time_, text_;
    std::array<std::shared_ptr<pf::ImageView>, 4> icons_;
};

}  // namespace

ExpertDetailVC::ExpertDetailVC() : MyViewController(ScreenBar{.title = kTitle}) {}

ExpertDetailVC::~ExpertDetailVC() {
    // The pager was given this screen as a plain pointer and may outlive it if something else
    // still holds it, so the pointer is taken back first.
    if (pager_) pager_->setDelegate(nullptr);
}

void ExpertDetailVC::setDicss(ConsultedDoctor doctor, std::shared_ptr<pf::Image> photo) {
    dicss_ = std::move(doctor);
    photo_ = std::move(photo);
}

void ExpertDetailVC::buildViews() {
    member_ = consulted_doctor::memberOrGuest(SignedInMember::stored().memberNumber);
    // Later changes, such as the count in evaluationSuccess, go into this copy. setDicss writes
    // only dicss_, so it has to be called before the views are built.
    expertdictionary_ = dicss_;
}

void ExpertDetailVC::viewWillAppear(bool animated) {
    MyViewController::viewWillAppear(animated);
    shareButton_ = std::make_shared<pf::Button>(pf::Rect(0, 0, 44, 40));
    shareButton_->setTag(kShareTag);
    shareButton_->setImage(pf::Image::imageNamed("icon_zixun_fenxiang"), pf::ControlState::Normal);
    shareButton_->addTarget(this, handles_.bind([this](pf::Control&) { didSelectShare2(); }),
                            pf::ControlEvents::TouchUpInside);
    auto space = pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::FixedSpace);
    space->setWidth(-5);
    navigationItem().setRightBarButtonItems({space, pf::BarButtonItem::withCustomView(shareButton_)});

    member_ = consulted_doctor::memberOrGuest(SignedInMember::stored().memberNumber);
    // The delayed step bound during an earlier appearance is dropped here, so that it does not
    // rebuild the page alongside the one started next.
    loads_.invalidate();
    loadDetail();
}

void ExpertDetailVC::viewWillDisappear(bool animated) {
    MyViewController::viewWillDisappear(animated);
    navigationItem().setRightBarButtonItems({});
    shareButton_.reset();
}

// ---- loading ----

void ExpertDetailVC::loadDetail() {
    const auto result = consulted_doctor_calls::detail(expertdictionary_.YSBH.value_or(""), member_);
    if (const auto* detail = result.value()) {
        lastLoadOk_ = true;
        detail_ = *detail;
        // Only the exact text "N" means not followed; a missing value counts as followed.
        followed_ = detail_.SFGZ.value_or("") != "N";
        pf::dispatchAfter(kWorkTimeDelay, loads_.bind([this] { loadWorkTime(); }));
    } else {
        // Without a detail the work time step is not scheduled, so the card and pager of an
        // earlier appearance stay, less the review table.
        toldFailure(result);
        lastLoadOk_ = false;
        removeReviewTable();
    }
}

void ExpertDetailVC::loadWorkTime() {
    const auto result = consulted_doctor_calls::workTime(expertdictionary_.YSBH.value_or(""));
    if (result.value()) {
        // Page 1 once per appearance, into a new list.
        auto reviews = viewReadReviewsss(1);
        // The answer is handed over last because buttomLayOut puts a new list into reviews_; an
        // earlier hand-over would go to the old list, or to none on the first appearance.
        centLayOut();
        buttomLayOut();
        reviews_->takeAnswer(1, std::move(reviews));
    } else {
        toldFailure(result);
    }
}

ServiceResult<ExpertDetailVC::Reviews::Page> ExpertDetailVC::viewReadReviewsss(int page) {
    auto result = consulted_doctor_calls::reviews(member_, expertdictionary_.YSBH.value_or(""), page, kReviewPageSize);
    std::vector<Review>* reviews = result.value();
    // The failure is passed on in the page's result type; telling the member and clearing
    // lastLoadOk_ is left to reviewsFailed, the list's failure handler.
    if (!reviews) return result.failureAs<Reviews::Page>();
    lastLoadOk_ = true;
    // The total stays empty, so whether more pages follow is judged from the row count in
    // makeReviews.
    return Reviews::Page{.rows = std::move(*reviews), .total = {}};
}

// A failed review load takes the list off the pager until a later appearance builds it again.
void ExpertDetailVC::reviewsFailed(const ServiceResult<Reviews::Page>& result) {
    toldFailure(result);
    lastLoadOk_ = false;
    removeReviewTable();
}

// The row height and the frames in ExpertReviewCell::show both come from this measure; measuring
// differently in one of them would let the time line leave its row.
double ExpertDetailVC::reviewTextHeight(const Review& review) {
    static const pf::Font font = pf::Font::systemFont(16);
    return pf::TextMeasure::boundingRect(review.ZXPJ, font, pf::Size{305, 200},
                                         pf::LineBreakMode::CharWrap)
        .height;
}

// ---- the card and the pager ----

void ExpertDetailVC::centLayOut() {
    if (card_) card_->removeFromSuperview();
    ConsultedDoctor shown = expertdictionary_;
    // The follow state comes from the fresh detail and goes only into the copy shown;
    // expertdictionary_ keeps the value handed in.
    shown.SFGZ = detail_.SFGZ.value_or("");
    const double w = contentView()->bounds().width();
    card_ = std::make_shared<ExpertDetailView>(pf::Rect(10, kCardTop, w - 20, kCardHeight), shown, photo_);
    card_->setDelegate(pf::weakAs<OBViewDelegate>(this));
    contentView()->addSubview(card_);
}

void ExpertDetailVC::buttomLayOut() {
    for (pf::View* old : {static_cast<pf::View*>(segmentBar_.get()), static_cast<pf::View*>(pager_.get()),
                          static_cast<pf::View*>(consultButton_.get())})
        if (old) old->removeFromSuperview();
    const double w = contentView()->bounds().width();
    const double h = contentView()->bounds().height();
    const double screenHeight = pf::Screen::main().size().height;
    // The button is 50 points high, so 15 points stay free below it on screens higher than 500
    // points and 25 on the others.
    const double consultTop = h - (screenHeight > 500 ? 65 : 75);
    const double segmentTop = kCardTop + kCardHeight + 5;
    const double pagerTop = segmentTop + 3;
    const double pageWidth = w - 20;
    // The pager starts at 10 + 150 + 5 + 3 = 168. With a content height of 504 on a tall screen
    // the button is at 439 and the pager gets 439 - 8 - 168 = 263. The lower limit of 80 leaves
    // each page at least 40 points.
    const double pagerHeight = std::max(kPageTop + 40, consultTop - 8 - pagerTop);

    pager_ = std::make_shared<pf::ScrollView>(pf::Rect(10, pagerTop, pageWidth, pagerHeight));
    pager_->setTag(kPagerTag);
    pager_->setBackgroundColor(pf::Color::whiteColor());
    pager_->layer().setCornerRadius(6);
    pager_->setClipsToBounds(true);
    pager_->setPagingEnabled(true);
    pager_->setShowsHorizontalScrollIndicator(false);
    pager_->setContentSize(pf::Size{pageWidth * 2, pagerHeight});
    pager_->setDelegate(static_cast<pf::ScrollViewDelegate*>(this));
    contentView()->addSubview(pager_);

    specialityView_ = std::make_shared<pf::TextView>();
    specialityView_->setFrame(pf::Rect(0, kPageTop, pageWidth, pagerHeight - kPageTop));
    specialityView_->setTag(kPageTag);
    specialityView_->setEditable(false);
    specialityView_->setFont(pf::Font::systemFont(14));
    const std::string speciality = expertdictionary_.SC.value_or("");
    // Without a speciality the introduction in JJ is left out too, and kNoSpeciality stands alone.
    specialityView_->setText(speciality.empty() ? std::string(kNoSpeciality)
                                                : "  擅长\r\n" + speciality + "\r\n\r\n  简介\r\n" +
                                                      detail_.JJ.value_or(""));
    pager_->addSubview(specialityView_);

    // makeReviews sets reviews_, so it must run before the next line; the frame starts one page
    // width to the right, where the second page lies.
    makeReviews(pf::Rect(pageWidth, kPageTop, pageWidth, pagerHeight - kPageTop));
    pager_->addSubview(reviews_);

    segmentBar_ = std::make_shared<pf::View>(pf::Rect(10, segmentTop, pageWidth, kSegmentHeight));
    for (int i = 0; i < 2; ++i) {
        const pf::Rect half(pageWidth / 2 * i, 0, pageWidth / 2, kSegmentHeight);
        segmentPictures_[i] = std::make_shared<pf::ImageView>(half);
        segmentBar_->addSubview(segmentPictures_[i]);
        segmentButtons_[i] = std::make_shared<pf::Button>(half);
        segmentButtons_[i]->setTag(i == 0 ? kSpecialityTag : kReviewsTag);
        segmentButtons_[i]->addTarget(this, handles_.bind([this, i](pf::Control&) { selectPage(i, true); }),
                                      pf::ControlEvents::TouchUpInside);
        segmentBar_->addSubview(segmentButtons_[i]);
    }
    // Added after the pager because it lies over the pager's upper edge: the bar covers 165 to
    // 205, and the pages start at 168 + 40 = 208.
    contentView()->addSubview(segmentBar_);

    auto& defaults = pf::UserDefaults::standard();
    // The stored flag works once: with 1 the reviews page is opened and the key removed, so the
    // next rebuild starts at the speciality again. This must follow the making of the pager and
    // the segment pictures, which selectPage changes.
    const auto back = defaults.objectForKey(UserStarViewController::kReturnToReviewsKey);
    if (back && back->intValue() == 1) {
        selectPage(1, true);
        defaults.removeObjectForKey(UserStarViewController::kReturnToReviewsKey);
        defaults.synchronize();
    } else {
        selectPage(0, false);
    }

    consultButton_ = std::make_shared<pf::Button>(pf::Rect(10, consultTop, pageWidth, 50));
    consultButton_->setImage(pf::Image::imageNamed("newZixunButton.png"), pf::ControlState::Normal);
    consultButton_->addTarget(this, handles_.bind([this](pf::Control&) { zixun(); }), pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(consultButton_);
}

void ExpertDetailVC::selectPage(int page, bool animated) {
    // A page other than 0 counts as the second one, which keeps the index into the picture arrays
    // valid.
    selectedPage_ = page == 0 ? 0 : 1;
    for (int i = 0; i < 2; ++i)
        if (segmentPictures_[i])
            segmentPictures_[i]->setImage(
                pf::Image::imageNamed(i == selectedPage_ ? kSelectedPictures[i] : kPlainPictures[i]));
    if (pager_) pager_->setContentOffset(pf::Point{pager_->bounds().width() * selectedPage_, 0}, animated);
}

void ExpertDetailVC::scrollViewDidEndDecelerating(pf::ScrollView& scrollView) {
    if (&scrollView != pager_.get()) return;
    const double width = pager_->bounds().width();
    if (width <= 0) return;
    // Paging comes to rest on whole pages, so at a width of 300 an offset of 300 gives 1. The
    // pager is already in place, so only the pictures have to follow.
    const int page = static_cast<int>(pager_->contentOffset().x / width);
    selectedPage_ = page == 0 ? 0 : 1;
    for (int i = 0; i < 2; ++i)
        segmentPictures_[i]->setImage(
            pf::Image::imageNamed(i == selectedPage_ ? kSelectedPictures[i] : kPlainPictures[i]));
}

void ExpertDetailVC::removeReviewTable() {
    // Only the table leaves the page; reviews_ stays, and PJArrays goes on reading from it until
    // buttomLayOut makes a new list.
    if (reviews_) reviews_->table().removeFromSuperview();
}

// ---- the reviews ----

const std::vector<ExpertDetailVC::Review>& ExpertDetailVC::PJArrays() const {
    // The empty list is static because the method returns a reference, which must stay valid after
    // the call when there is no reviews_ yet.
    static const std::vector<Review> none;
    return reviews_ ? reviews_->rows() : none;
}

// The reviews: page 1 again on a pull-down, the next page on a pull-up while the last one
// answered was full. A pull's load runs on the next turn of the main loop, after the control
// that reported the pull is done with it.
void ExpertDetailVC::makeReviews(pf::Rect frame) {
    paged_list::Options options;
    options.pullDown = true;
    options.pullDownTitles = options.pullUpTitles = {};
    options.pullUpNeedsRows = true;
    options.clearOnReload = paged_list::Clear::WhenSent;
    options.pageCounts = paged_list::PageCounts::WhenAnswered;
    // There must be at least one full page, and the pages counted so far must all be full: with a
    // page size of 10, 20 rows after 2 pages allow a third, 15 rows do not.
    options.moreWhile = [](const paged_list::PagingState& s) {
        const auto rows = static_cast<int>(s.rows);
        return rows > kReviewPageSize - 1 && rows >= s.counted * kReviewPageSize;
    };
    options.noMoreText = kNoMoreReviews;
    options.emptyPageSaysNoMore = false;
    options.emptyShows = paged_list::EmptyShows::Nothing;
    options.toastOver = [this] { return view().get(); };
    reviews_ = std::make_shared<Reviews>(
        frame, std::move(options),
        handles_.bind([this](int page, ServiceCallback<Reviews::Page> answer) {
            pf::dispatchMainAsync(
                handles_.bind([this, page, answer = std::move(answer)] { answer(viewReadReviewsss(page)); }));
        }),
        Reviews::RowMaker{
            .cell = [](pf::TableView& table, const pf::IndexPath& path, const Review& review) {
                auto cell = table.dequeueReusableCellWithIdentifier(ExpertReviewCell::kIdentifier, path);
                // The cast holds because kIdentifier is registered below with ExpertReviewCell;
                // registering another class under it would break it.
                static_cast<ExpertReviewCell&>(*cell).show(review, reviewTextHeight(review), table.bounds().width());
                return cell;
            },
            .height = [](const Review& review, int) { return reviewTextHeight(review) + 50; },
            .tap = handles_.bind(
                [this](pf::TableView&, const pf::IndexPath&, const Review& review) { openReview(review); })});
    reviews_->setFailureHandler(
        handles_.bind([this](const ServiceResult<Reviews::Page>& result) { reviewsFailed(result); }));
    auto& table = reviews_->table();
    table.setTag(kPageTag);
    table.setBackgroundColor(pf::Color::clear());
    table.registerClass<ExpertReviewCell>(ExpertReviewCell::kIdentifier);
}

// The member's own review opens for editing.
void ExpertDetailVC::openReview(const Review& review) {
    setReturnToRoot();
    const auto member = consulted_doctor::memberNumber(SignedInMember::stored().memberNumber);
    // The row opens only for a signed-in member whose number equals the review's HYBH, and only
    // while the last load succeeded; otherwise the tap goes no further.
    if (!AccountDoors::installed().isSignedIn() || !member || !lastLoadOk_ || review.HYBH != *member) return;
    auto screen = std::make_shared<UserStarViewController>();
    screen->setStr1(review.YSBH);
    screen->setStr2(review.ZXBH);
    screen->setStr3(review.ZXPJ);
    screen->setMyPJXM(review.PJXM);
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- the member's actions ----

bool ExpertDetailVC::askSignIn() {
    setReturnToRoot();
    if (AccountDoors::installed().isSignedIn() && consulted_doctor::memberNumber(SignedInMember::stored().memberNumber))
        return false;
    AccountDoors::installed().openSignIn(*this, "2");
    return true;
}

void ExpertDetailVC::OBView_index_model(OBView&, int index, const std::any&) {
    if (index == ExpertDetailView::kRecommendTag) hand();
    else if (index == ExpertDetailView::kCollectTag) changeDoDudozi();
}

void ExpertDetailVC::hand() {
    if (askSignIn()) return;
    auto screen = std::make_shared<UserStarViewController>();
    screen->setStr1(expertdictionary_.YSBH.value_or(""));
    screen->setMyPJXM(expertdictionary_.PJXM.value_or(""));
    screen->setDelegate(pf::weakAs<EvaluationSuccessDelegate>(this));
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void ExpertDetailVC::evaluationSuccess() {
    // A count of "7" becomes "8" in expertdictionary_, and the next centLayOut passes it to the
    // new card.
    expertdictionary_.PJCS = std::to_string(pf::Text::integerValue(expertdictionary_.PJCS.value_or("")) + 1);
    if (auto delegate = delegate_.lock()) delegate->changeCollectStateWithModel("");
}

void ExpertDetailVC::changeDoDudozi() {
    if (askSignIn()) return;
    const bool unfollow = followed_;
    const auto result = consulted_doctor_calls::follow(expertdictionary_.YSBH.value_or(""), member_, unfollow ? "0" : "1");
    if (!result) {
        toldFailure(result);
        return;
    }
    if (unfollow)
        if (auto delegate = delegate_.lock()) delegate->changeCollectStateWithModel("");
    std::optional<std::string> message;
    // The call can succeed and still answer false: then followed_, the button title and detail_
    // stay as they are and the alert has no message.
    if (*result.value()) {
        followed_ = !unfollow;
        if (card_ && card_->markBtn())
            card_->markBtn()->setTitle(followed_ ? "已收藏" : "收藏", pf::ControlState::Normal);
        detail_.SFGZ = followed_ ? "Y" : "N";
        message = followed_ ? "已加入我的收藏" : "已取消收藏";
    }
    pf::AlertView::create(" ", message, nullptr, "确定")->show();
}

void ExpertDetailVC::zixun() {
    // Counted before the sign-in check, so taps by guests are recorded too.
    if (auto analytics = pf::Analytics::shared()) analytics->event("CallPhone3", expertdictionary_.ZXFWFS.value_or(""));
    if (askSignIn()) return;
    if (AccountDoors::installed().judgePhone()) {
        const std::string answer = MemberConsulte();
        // One text carries three outcomes: empty shows the kNotOffered toast, "0" ends here
        // without a message from this method, and anything else is dialled.
        if (answer.empty()) return toast(kNotOffered);
        if (answer == "0") return;
        return phoneToDoctor(answer);
    }
    // Booking waits for the member's choice: changing the login number books nothing here, while
    // confirming this telephone stores the number and books.
    auto sheet = pf::ActionSheet::create("登录手机号码与本手机号码可能不一致", nullptr, std::nullopt, std::nullopt);
    sheet->addButton("修改登录手机号码", handles_.bind([this] { AccountDoors::installed().openMobileChange(*this); }));
    sheet->addButton("本机号码就是我的登录号码", handles_.bind([this] { consultAfterConfirmingThisPhone(); }));
    sheet->addCancelButton("取消");
    sheet->showInView(view().get());
}

void ExpertDetailVC::consultAfterConfirmingThisPhone() {
    // Stored before MemberConsulte runs, because that reads the number to book with from this key.
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(pf::Value(SignedInMember::stored().mobile.value_or("")), kConfirmedMobileKey);
    defaults.synchronize();
    const std::string answer = MemberConsulte();
    if (!answer.empty() && answer != "0") phoneToDoctor(answer);
}

std::string ExpertDetailVC::MemberConsulte() {
    // The number booked for is the one confirmed as this telephone's, the number the
    // confirmation sheet showed.
    const auto confirmed = pf::UserDefaults::standard().stringForKey(kConfirmedMobileKey);
    const auto booking = doctor_page_calls::book(expertdictionary_.YSBH.value_or(""), member_, confirmed.value_or(""),
                                                 expertdictionary_.YSLX.value_or(""));
    // The recharge step is handed over as a callback. It waits 3 seconds and looks up the
    // navigation controller only then, as this screen may have left it meanwhile.
    return doctor_booking::numberToDial(*this, booking, [this] {
        pf::dispatchAfter(kRechargeDelay, handles_.bind([this] {
            if (auto* nav = navigationController()) personal_doors::installed().openRecharge(*nav);
        }));
    });
}

void ExpertDetailVC::phoneToDoctor(const std::string& number) {
    pf::Application::shared().openURL("tel://" + number);
}

void ExpertDetailVC::didSelectShare2() {
    // KSMC takes the place before the doctor's name in the shared text; a missing value is passed
    // as an empty text.
    doctor_share::shareDoctor(*this, expertdictionary_.KSMC.value_or(""), expertdictionary_.XM.value_or(""));
}
