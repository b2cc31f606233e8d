/*
 * Builds and drives a scrolling page for one day: a calendar, a header bar with the share button,
 * and four meal rows. Choosing a day runs calendar(), which stores the date and, signed in, asks
 * for the meals; the reply goes through updateEatmealRecord and tileFor into the strips. The
 * calendar reports its height through didChangeHeight, and layoutSubviews stacks everything below
 * from that stored value. Loading and sharing have separate handles, so a new load drops the
 * pending meal reply but not a share in progress. Their failure counts are static and shared by
 * every instance of the page.
 */
#include "diet/FootRecordView.h"

#include "doors/AccountDoors.h"
#include "diet/DietBar.h"
#include "diet/DietCalls.h"
#include "diet/LoadFailureNotice.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/TestResets.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/BasesViewController.h"

namespace {

constexpr double kHeaderGap = 10, kHeaderLabelLeft = 10, kFootRecordShareRight = 15, kFootRecordShareWidth = 40;
constexpr double kLine = 0.3, kBottomSpace = 40;

struct Meal {
    const char* title;
    const char* image;
    long long CB;
};
// The rows from the top: the extra meal stands above supper.
constexpr std::array<Meal, 4> kMeals{{{"早餐", "zc", 1}, {"午餐", "wcc", 2}, {"加餐", "jc", 4}, {"晚餐", "wc", 3}}};

// Neither count goes back to zero after a success; only resetForTesting clears them.
struct RecordCounts {
    int loadFailures = 0;
    bool loadAlertShown = false;
    int shareFailures = 0;
};

// The static is built on the first call, so no start-up order between source files can reach it
// too early.
RecordCounts& recordCounts() {
    static RecordCounts c;
    return c;
}

// The constant exists only so that the reset gets registered during static initialisation.
[[maybe_unused]] const bool kRecordReset = pf::TestResets::add([] { FootRecordView::resetForTesting(); });

// The row of a meal code (1 to 4) from the top; none for another code.
std::optional<std::size_t> rowOf(long long CB) {
    // A search, because the code does not give the row: code 4 sits at index 2 and code 3 at index
    // 3, so CB - 1 would swap the last two rows.
    for (std::size_t i = 0; i < kMeals.size(); ++i)
        if (kMeals[i].CB == CB) return i;
    return std::nullopt;
}

// Without a member number the requests carry an empty text.
std::string memberNumber() { return SignedInAccount::memberNumber().value_or(""); }

}  // namespace

const pf::Color FootRecordView::kBackground = pf::Color::rgb(240, 240, 240);
const pf::Color FootRecordView::kHeaderText = pf::Color::rgb(226, 93, 51);

void FootRecordView::resetForTesting() { recordCounts() = RecordCounts{}; }

FootRecordView::FootRecordView() {
    setBackgroundColor(kBackground);
    scroll_ = std::make_shared<pf::ScrollView>();
    scroll_->setShowsVerticalScrollIndicator(false);
    addSubview(scroll_);
    // The frame is provisional: layoutSubviews fits the width and updateHeight sets the height
    // once the calendar reports it.
    calendarView_ = std::make_shared<pf::CalendarView>(pf::Rect(0, 0, 320, 0), true);
    calendarView_->setDateCellBorderColor(pf::Color::whiteColor());
    calendarView_->setInnerBorderColor(pf::Color::whiteColor());
    calendarView_->setDayOfWeekTopColor(pf::Color::rgb(228, 243, 252));
    calendarView_->setDayOfWeekBottomColor(pf::Color::rgb(228, 243, 252));
    calendarView_->setBackgroundColor(pf::Color::rgb(202, 233, 250));
    scroll_->addSubview(calendarView_);

    header_ = std::make_shared<pf::View>();
    header_->setBackgroundColor(pf::Color::whiteColor());
    headerLabel_ = std::make_shared<pf::Label>();
    headerLabel_->setText("您一天的饮食记录");
    headerLabel_->setFont(pf::Font::systemFont(14));
    headerLabel_->setTextColor(kHeaderText);
    header_->addSubview(headerLabel_);
    shareButton_ = std::make_shared<pf::Button>(pf::ButtonType::Custom);
    shareButton_->setTitle("分享", pf::ControlState::Normal);
    shareButton_->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
    shareButton_->titleLabel()->setFont(pf::Font::systemFont(14));
    shareButton_->addTarget(this, [this](pf::Control&) { shareButtonClick(); }, pf::ControlEvents::TouchUpInside);
    header_->addSubview(shareButton_);
    scroll_->addSubview(header_);
    headerLine_ = std::make_shared<pf::View>();
    headerLine_->setBackgroundColor(pf::Color::lightGray());
    scroll_->addSubview(headerLine_);

    // Badges, strips and kMeals share one index, which rowOf relies on. Both arrays have a fixed
    // size of 4 in the class, so a fifth meal needs them enlarged as well.
    for (std::size_t i = 0; i < kMeals.size(); ++i) {
        badges_[i] = std::make_shared<MealView>();
        badges_[i]->setText(kMeals[i].title);
        badges_[i]->setImage(pf::Image::imageNamed(kMeals[i].image));
        scroll_->addSubview(badges_[i]);
        // 264 is 320 less the badge width of 56; the next layout replaces it with the real width.
        strips_[i] = std::make_shared<FootScrollView>(pf::Rect(0, 0, 264, kRowHeight));
        scroll_->addSubview(strips_[i]);
    }
    // A refresh before any day was tapped therefore loads today.
    endDate_ = pf::Date::now();
    // Connected last, when the views that the callbacks work on exist.
    calendarView_->setDelegate(static_cast<pf::CalendarViewDelegate*>(this));
}

// The calendar is held by shared pointers and may outlive this page, so it must not keep it as its
// delegate.
FootRecordView::~FootRecordView() { calendarView_->setDelegate(static_cast<pf::CalendarViewDelegate*>(nullptr)); }

// Stacks the parts from the top. With a calendar height of 300 the header starts at 310, its line
// at 345 and the rows at 345.3, 415.3, 485.3 and 555.3; the content ends at 625.3 + 40 = 665.3.
void FootRecordView::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width();
    scroll_->setFrame(bounds());
    pf::Rect c = calendarView_->frame();
    // Only a changed width touches the calendar, and it keeps its height, which belongs to
    // updateHeight.
    if (c.width() != w) calendarView_->setFrame(pf::Rect(0, 0, w, c.height()));
    const double calendar = ckHeight_;
    const double headerTop = calendar + kHeaderGap;
    header_->setFrame(pf::Rect(0, headerTop, w, kHeaderBar));
    headerLabel_->setFrame(pf::Rect(kHeaderLabelLeft, 0, w / 2, kHeaderBar));
    shareButton_->setFrame(pf::Rect(w - kFootRecordShareRight - kFootRecordShareWidth, 0, kFootRecordShareWidth, kHeaderBar));
    headerLine_->setFrame(pf::Rect(0, headerTop + kHeaderBar, w, kLine));
    double y = headerTop + kHeaderBar + kLine;
    for (std::size_t i = 0; i < kMeals.size(); ++i, y += kRowHeight) {
        badges_[i]->setFrame(pf::Rect(0, y, kBadgeWidth, kRowHeight));
        strips_[i]->setFrame(pf::Rect(kBadgeWidth, y, w - kBadgeWidth, kRowHeight));
    }
    // After the loop y is the bottom edge of the last row.
    scroll_->setContentSize(pf::Size{w, y + kBottomSpace});
}

// The pointer is borrowed; strips_ keeps the ownership.
FootScrollView* FootRecordView::strip(long long CB) const {
    const std::optional<std::size_t> row = rowOf(CB);
    return row ? strips_[*row].get() : nullptr;
}

// Drops the time of day, so two moments of one day give the same text. The comparison of shownDay_
// with dateString_ depends on that.
std::string FootRecordView::stringFromDate(const pf::Date& date) { return pf::DateFormatter("yyyy-MM-dd").stringFromDate(date); }

// ---- the calendar ----

void FootRecordView::didSelectDate(pf::CalendarView& calendar, const pf::Date& day) { this->calendar(&calendar, day); }

void FootRecordView::didChangeHeight(pf::CalendarView&, double height) { updateHeight(height); }

// Keeps the height for layoutSubviews as well, since the header and the rows have to move along
// with the calendar.
void FootRecordView::updateHeight(double height) {
    ckHeight_ = height;
    pf::Rect c = calendarView_->frame();
    calendarView_->setFrame(pf::Rect(c.x(), c.y(), c.width(), height));
    setNeedsLayout();
}

// ---- loading a day ----

void FootRecordView::refreshFootRecord() { calendar(nullptr, endDate_); }

// The calendar pointer is only passed on to a re-send and never read, so refreshFootRecord may
// give null. The date is stored before the sign-in check, so a day chosen while signed out is the
// one a later refresh loads.
void FootRecordView::calendar(pf::CalendarView* calendar, const pf::Date& date) {
    dateString_ = stringFromDate(date);
    endDate_ = date;
    if (!AccountDoors::installed().isSignedIn()) return;
    loads_.invalidate();  // the reply of an earlier day is stale now
    const std::string day = dateString_;
    // The reply can take dateString_ for its own day, because starting another load invalidates
    // the handlers bound before it.
    diet::calls::meals(
        day, memberNumber(),
        loads_.bind([this, calendar, date](ServiceResult<std::vector<diet::Meal>> result) {
            if (result) {
                eatmealRecordArray_ = std::move(*result.value());
                shownDay_ = dateString_;
                return updateEatmealRecord(eatmealRecordArray_);
            }
            // Another day's meals never stay under this day's date; the day's own stay.
            if (shownDay_ != dateString_) {
                // The list, its day mark and the strips are emptied together, so that they keep
                // describing the same day.
                eatmealRecordArray_.clear();
                shownDay_.clear();
                updateEatmealRecord(eatmealRecordArray_);
            }
            // A reply that does not read is no empty day: it is told, and not sent again.
            if (!result.transportError()) return diet::toastOnScreen(*this, result.failureText(diet::kLoadFailure));
            RecordCounts& counts = recordCounts();
            // This failure is counted first: counts 1 and 2 send again, 3 and above do not. The
            // count spans all days, so failures on one day use up the re-sends of another.
            const bool again = ++counts.loadFailures <= 2;
            diet::tellLoadFailure(*this, !again, counts.loadAlertShown);
            // The captured pointer hides the method of the same name, hence the explicit this. The
            // call is a complete new load, with its own sign-in check and handler.
            if (again) this->calendar(calendar, date);
        }));
}

// Replaces what the strips show; they are cleared first, so an empty list leaves four empty rows.
void FootRecordView::updateEatmealRecord(const std::vector<diet::Meal>& records) {
    for (const auto& s : strips_) s->removeAllFootView();
    // Each meal's tiles in the records' order, put into its strip at once.
    std::array<std::vector<std::shared_ptr<FootView>>, kMeals.size()> tiles;
    // Several records may share a meal. Codes 3, 1, 3 put the foods of the first and third record
    // into row 3, in that order, and those of the second into row 0. A record with an unknown code
    // is skipped.
    for (const diet::Meal& record : records) {
        const std::optional<std::size_t> row = rowOf(record.code());
        if (!row) continue;
        for (const diet::Food& food : record.SWXXList.rows) tiles[*row].push_back(tileFor(food));
    }
    for (std::size_t i = 0; i < kMeals.size(); ++i)
        if (!tiles[i].empty()) strips_[i]->addFootViews(tiles[i]);
}

// Unlike updateEatmealRecord this does not clear the strip first, and it leaves
// eatmealRecordArray_ and shownDay_ as they are. An unknown code does nothing.
void FootRecordView::addFootViewWithArray(const std::vector<diet::Food>& foods, long long CB) {
    FootScrollView* chosen = strip(CB);
    if (!chosen) return;
    std::vector<std::shared_ptr<FootView>> tiles;
    tiles.reserve(foods.size());
    for (const diet::Food& food : foods) tiles.push_back(tileFor(food));
    chosen->addFootViews(tiles);
}

// The tile carries the food's identifiers itself, so a tap needs no look-up in the records, which
// may have been replaced by then.
std::shared_ptr<FootView> FootRecordView::tileFor(const diet::Food& food) {
    auto tile = std::make_shared<FootView>();
    tile->setText(food.MC);
    tile->setMC(food.MC);
    tile->setSWBH(food.SWBH);
    tile->setFLDH(food.FLDH);
    pf::ImageDownloader::setImage(*tile->imageView(), food.TBLJ);
    // The recognizer sits on a FootView made here, which is what makes the cast of its view valid.
    tile->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
        [this](pf::GestureRecognizer& g) { footViewClick(static_cast<FootView&>(*g.view())); }));
    return tile;
}

void FootRecordView::footViewClick(FootView& tile) {
    if (auto* d = delegate()) d->footDidselectedWithidentfier(tile.SWBH(), tile.MC(), tile.FLDH());
}

// ---- sharing the day ----

void FootRecordView::shareButtonClick() {
    // The host is held weakly and may be gone; a signed-out tap then does nothing.
    auto host = host_.lock();
    if (!AccountDoors::installed().isSignedIn()) {
        if (host) AccountDoors::installed().openSignIn(*host, "2");
        return;
    }
    // Off before the request, so a second tap cannot start a parallel share. Every way out has to
    // switch it on again: the failure branch below does, and openShareSheet does after a link.
    shareButton_->setUserInteractionEnabled(false);
    diet::calls::shareLink(
        dateString_, std::nullopt, memberNumber(), kShareType,
        handles_.bind([this](ServiceResult<diet::ShareLink> result) {
            if (result && !result.value()->url.empty()) return fetchSharePicture(*result.value());
            shareButton_->setUserInteractionEnabled(true);
            if (!result.transportError()) return diet::toastOnScreen(*this, BaseScreen::kNetworkFailure);
            // The re-send runs the whole click again, so it checks the sign-in anew and shares the
            // day chosen by then. Counts 1 and 2 re-send, the third failure brings the alert.
            if (++recordCounts().shareFailures <= 2) return shareButtonClick();
            diet::showLoadFailureAlert();
        }));
}

void FootRecordView::fetchSharePicture(const diet::ShareLink& link) {
    // The sheet waits for the picture; the page does not (the button stays off meanwhile).
    if (link.TPLJ.empty()) return openShareSheet(link, nullptr);
    // The handler takes its own copy of the link, since the reference belongs to a reply that may
    // be gone when the picture arrives.
    pf::ImageDownloader::shared().downloadImage(
        link.TPLJ, handles_.bind([this, link](std::shared_ptr<pf::Image> picture) {
            openShareSheet(link, std::move(picture));
        }));
}

void FootRecordView::openShareSheet(const diet::ShareLink& link, std::shared_ptr<pf::Image> picture) {
    // Comes first, so the button works again whether or not there is still a host.
    shareButton_->setUserInteractionEnabled(true);
    auto host = host_.lock();
    diet::openShareSheet(host.get(), link, link.NR, std::move(picture));
}
