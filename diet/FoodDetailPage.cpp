/*
 * Builds the frame shared by the food detail pages and runs their meal, collect and share
 * requests. buildViews lays out the bar and scroll view, then hands over to the subclass through
 * getDictionary. The meal sheet slides by frame changes, and its button callbacks land here.
 * Replies come back through handlers bound to handles_; collecting_ and the share button's
 * interaction flag hold off a second collect or share while one is out.
 */
#include "diet/FoodDetailPage.h"

#include "doors/AccountDoors.h"
#include "diet/DietBar.h"
#include "diet/DietCalls.h"
#include "diet/MaterialDetailViewController.h"
#include "diet/RecipesDetailViewController.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/UserDefaults.h"

namespace {
constexpr double kShareRight = 20, kShareBottom = 5, kShareWidth = 44, kShareHeight = 32;
const pf::Color kChosenMeal = pf::Color::rgb(239, 239, 239);
}  // namespace

const pf::Color FoodDetailPage::kBody = pf::Color::rgb(239, 239, 239);

FoodDetailPage::FoodDetailPage(std::string title)
    : QRBCustomNavigationViewController(ScreenBar{.title = std::move(title),
                                                  .rightImage = "icon_zixun_fenxiang",
                                                  .stackBar = ScreenBar::StackBar::Hidden}) {}

FoodDetailPage::~FoodDetailPage() {
    // The scroll view is shared and can outlive the page, so its delegate is cleared to keep it
    // from calling a destroyed object. The pointer is still null when buildViews never ran.
    if (backgroundScrollView_) backgroundScrollView_->setDelegate(nullptr);
}

void FoodDetailPage::buildViews() {
    const double w = view()->bounds().width();
    const double bar = navigationView()->frame().height();
    diet::styleBar(*this);
    auto& share = *rightBarButton();
    // Placed from the bar's right and bottom edges: on a 320-point view with a 64-point bar, x is
    // 320 - 20 - 44 = 256 and y is 64 - 5 - 32 = 27.
    share.setFrame(pf::Rect(w - kShareRight - kShareWidth, bar - kShareBottom - kShareHeight, kShareWidth, kShareHeight));
    share.setHidden(false);

    const pf::Rect all = view()->bounds();
    // On a 568-point view the height is 568 - 20 - 40 = 508, so the body ends at 528, just where
    // the lowered sheet's strip begins.
    backgroundScrollView_ =
        std::make_shared<pf::ScrollView>(pf::Rect(0, kStatusBand, all.width(), all.height() - kStatusBand - kStrip));
    backgroundScrollView_->setBackgroundColor(kBody);
    // The body runs under the bar from the status band down, so the content view stays unused.
    contentView()->setHidden(true);
    // Index 0 puts the body behind the views already there; added on top, it would cover the bar.
    view()->insertSubview(backgroundScrollView_, 0);
    view()->setBackgroundColor(pf::Color::whiteColor());
    // Comes last so that the scroll view exists by the time the subclass handles the reply.
    getDictionary();
}

std::shared_ptr<FoodDetailPage> FoodDetailPage::forRecord(const diet::Food& record) {
    std::shared_ptr<FoodDetailPage> page;
    const long long kind = record.kind();
    if (kind == 1)
        page = std::make_shared<RecipesDetailViewController>();
    else if (kind == 2)
        page = std::make_shared<MaterialDetailViewController>();
    if (!page) return nullptr;
    page->setIdentifier(record.SWBH);
    page->setNameStr(record.MC);
    return page;
}

std::optional<std::string> FoodDetailPage::memberNumber() { return SignedInAccount::memberNumber(); }

std::string FoodDetailPage::memberNumberText() { return memberNumber().value_or("(null)"); }

bool FoodDetailPage::signedInOrAsk() {
    // Answers at once and does not wait for the sign-in to finish, so callers drop their action on
    // false.
    if (AccountDoors::installed().isSignedIn()) return true;
    AccountDoors::installed().openSignIn(*this, "2");
    return false;
}

// ---- the meal sheet ----

void FoodDetailPage::createRecordDietView() {
    // One sheet per page. The name is read only on the first call, so setNameStr has to come
    // before it.
    if (recordDietView_) return;
    recordDietView_ = std::make_shared<RecordDietView>();
    recordDietView_->setBackgroundColor(pf::Color::whiteColor());
    recordDietView_->setDelegate(this);
    view()->addSubview(recordDietView_);
    placeSheet(kStrip);
    recordDietView_->createViewWithName(nameStr_);
}

void FoodDetailPage::placeSheet(double visible) {
    const pf::Rect all = view()->bounds();
    // The sheet keeps its full height and only its top moves: with 40 visible on a 568-point view
    // it starts at 528 and the rest hangs below the edge. Needs createRecordDietView to have run.
    recordDietView_->setFrame(pf::Rect(0, all.height() - visible, all.width(), RecordDietView::kHeight));
}

void FoodDetailPage::clickTheMeal(pf::Button& button) {
    // Whitening the old button before greying the new one matters when the same button is tapped
    // twice: it ends grey.
    if (oldButton_) oldButton_->setBackgroundColor(pf::Color::whiteColor());
    button.setBackgroundColor(kChosenMeal);
    oldButton_ = &button;
    // Meal buttons are tagged from 200 up, so tag 202 records meal 2.
    recondWhichMeal_ = button.tag() - 200;
    placeSheet(RecordDietView::kHeight);
}

void FoodDetailPage::cancelRecordTheMeal() { placeSheet(kStrip); }

void FoodDetailPage::saveTheMealWithDate(const std::string& date) {
    if (oldButton_) oldButton_->setBackgroundColor(pf::Color::whiteColor());
    // Lowered before the sign-in check, so the sheet is down whether or not a request follows.
    placeSheet(kStrip);
    if (!signedInOrAsk()) return;
    diet::calls::recordMeal(
        kind(), memberNumber(), identifier_, std::to_string(recondWhichMeal_), date,
        handles_.bind([this](ServiceResult<diet::Accepted> result) { toast(result ? std::string("保存成功") : result.failureText(kNetworkFailure)); }));
}

// ---- collecting ----

void FoodDetailPage::sendCollect(bool collected, std::function<void()> changed) {
    if (collecting_) return;
    if (!signedInOrAsk()) return;
    // Set only after the sign-in check has passed. Set earlier, a signed-out tap would block
    // collecting for good, since no reply would come to clear it.
    collecting_ = true;
    diet::calls::collect(
        kind(), memberNumber(), identifier_, collected ? "true" : "false",
        handles_.bind([this, collected, changed](ServiceResult<diet::Accepted> result) {
            // Cleared before the result is looked at, so a failed request can be tried again.
            collecting_ = false;
            // A failed exchange and a refusal alike leave the food as it was, and say so.
            if (!result) return toast(result.failureText(kNetworkFailure));
            // The captured flag is the state before the request: true means this reply confirms an
            // uncollect.
            toast(collected ? "取消收藏成功" : "收藏成功");
            // The page updates itself before the outside delegate hears of the change. The
            // delegate is optional.
            changed();
            if (auto* d = collectDelegate()) d->changeCollectStateWithModel("");
        }));
}

// ---- sharing ----

void FoodDetailPage::shareToFriends() {
    auto* share = shareButton();
    // The flag is tested here as well because shareToFriends can be called directly, without a tap
    // on the button.
    if (!share->isUserInteractionEnabled()) return;
    share->setUserInteractionEnabled(false);
    diet::calls::shareLink(
        "", identifier_, memberNumber(), shareType(),
        handles_.bind([this](ServiceResult<diet::ShareLink> reply) {
            // Comes before the early returns below, so that each outcome leaves the button usable
            // again.
            shareButton()->setUserInteractionEnabled(true);
            // A refusal says so in the server's words; a reply without a link, or one that says
            // nothing, is no share either and says the failure text.
            if (!reply) return toast(reply.failureText(kNetworkFailure));
            const diet::ShareLink* link = reply.value();
            if (link->url.empty()) return toast(kNetworkFailure);
            diet::openShareSheet(this, *link, link->NR + "," + link->url, sharePicture());
        }));
}
