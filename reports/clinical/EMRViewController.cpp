/*
 * Draws a scrolling timeline of medical records and opens a record's detail on a tap. buildViews
 * makes the scroll view and its container, then supportingData picks the source: a cached partner
 * record, or the service, whose failures other than a lost sign-in fall back on the stored list.
 * Records from either source go into groups_, and initSubView rebuilds the container from it. A
 * reply with records is also stored under YYBH_, CXZH_ and HYBH_, the same keys showCached reads,
 * so these have to be set before the views are built.
 */
#include "reports/clinical/EMRViewController.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"
#include "doors/AccountDoors.h"
#include "doors/ArchiveDoors.h"
#include "records/ClinicalRows.h"
#include "reports/clinical/EMRDetailViewController.h"
#include "reports/clinical/EMRItemView.h"
#include "records/HReportSql3.h"
#include "reports/clinical/ClinicalCalls.h"
#include "reports/clinical/ClinicalLabels.h"

namespace {

// The timeline's measures, in points.
constexpr double kScrollTop = 3;  // the scroll view starts 67 points below the screen's top
constexpr double kStripTop = 5, kStripHeight = 33;
constexpr double kLineX = 34, kLineWidth = 1;
constexpr double kYearSize = 32, kYearGap = 12;
constexpr double kFirstCardGap = 12, kCardGap = 8;
constexpr double kDotSize = 12, kDotCentreBelowCardTop = 21;
constexpr double kDateLeft = 5, kDateHeight = 30;
constexpr double kBottomRoom = 80;
constexpr double kBackToRootDelay = 2;
// Every card carries a link text, so each shows its separator.
constexpr const char* kCardLink = "gdf";

const pf::Color kStripGreen = pf::Color::rgb(91, 211, 130);
const pf::Color kClockGreen = pf::Color::rgb(110, 224, 149);
const pf::Color kLineGreen = pf::Color::rgb(91, 211, 130);

using clinical_ui::label;

}  // namespace

void EMRViewController::buildViews() {
    scroll_ = std::make_shared<pf::ScrollView>();
    scroll_->setBounces(true);
    scroll_->setBackgroundColor(theme::kScreenBackground);
    const pf::Rect content = contentView()->bounds();
    scroll_->setFrame(pf::Rect(0, kScrollTop, content.width(), std::max(0.0, content.height() - kScrollTop)));
    scroll_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(scroll_);
    container_ = std::make_shared<pf::View>();
    scroll_->addSubview(container_);
    // Comes last because a cached partner record is drawn within this call, and initSubView needs
    // container_ and the width of scroll_.
    supportingData();
}

void EMRViewController::supportingData() {
    if (qin_ == kPartner) {
        partner_ = true;
        const auto cached = HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(YYBH_, CXZH_, HYBH_);
        // The partner entry is one record, not a list, so it is wrapped in an array of one. If it
        // is missing or not an object, groups_ is left alone, and with no groups just the strip
        // and the line are drawn.
        if (auto record = cached ? pf::Json::parse(*cached) : std::nullopt; record && record->isDict()) {
            groups_ = EMRTimeline::groups(pf::Array{*record}, true);
        }
        initSubView();
        return;
    }
    showBusy();
    clinical_calls::medicalRecords(
        HYBH_, CXZH_, CXMM_, YYBH_, handles_.bind([this](ServiceResult<clinical_calls::MedicalRecords> result) {
            hideBusy();
            if (const clinical_calls::MedicalRecords* found = result.value()) return showReply(*found);
            // A lost sign-in ends the session, told, and shows nothing of the member's.
            if (result.refusedAs(ServiceRefusal::Kind::SignInLost)) {
                longToast(result.failureTextSigningOut(kNetworkFailure));
                return AccountDoors::installed().signOut();
            }
            // Only an answer that says it found nothing says so. Any other failure (no answer;
            // an empty, null or cut-off reply; a refusal, with its words or without) keeps the
            // stored timeline and tells what failed.
            showCached(result.failureText(kNetworkFailure));
        }));
}

void EMRViewController::showReply(const clinical_calls::MedicalRecords& found) {
    // Leaves before anything is stored, so an empty answer does not overwrite the list cached
    // earlier.
    if (found.records.empty()) return showNothingFound();
    groups_ = EMRTimeline::groups(found.records, false);
    initSubView();
    std::vector<HRInfo> rows = found.rows;
    // The rows are copied because found is const and each one has to carry HYBH_ before it is
    // saved.
    for (HRInfo& row : rows) row.setHYBH(HYBH_);
    HandleHRSQL::HRSQLUpateWithHRInfos(rows);
    // showCached later parses this text and unwraps it with recordsOfList, so the whole list
    // object is written, not its single records.
    HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(pf::Json::write(found.list), YYBH_, CXZH_, HYBH_);
}

void EMRViewController::showCached(const std::string& failure) {
    const auto cached = HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(YYBH_, CXZH_, HYBH_);
    // A list that is missing, does not parse or holds no records leaves the screen as it is; the
    // failure text is shown in each case.
    if (auto list = cached ? pf::Json::parse(*cached) : std::nullopt; list && list->isDict()) {
        const pf::Array records = EMRTimeline::recordsOfList(*list);
        if (!records.empty()) {
            groups_ = EMRTimeline::groups(records, false);
            initSubView();
        }
    }
    longToast(failure);
}

void EMRViewController::showNothingFound() {
    longToast(CXZH_ == kDemoAccount ? kDemoGone : kNotFound);
    // The pause gives time to read the text. The call is bound to this screen, so leaving within
    // the 2 seconds drops it and no other screen is popped.
    pf::dispatchAfter(kBackToRootDelay, handles_.bind([this] { goToRoot(); }));
}

void EMRViewController::initSubView() {
    // Starting empty lets this run again for new groups without doubling the views; cards_ is
    // cleared along with the views it refers to.
    container_->removeAllSubviews();
    cards_.clear();
    const double width = scroll_->bounds().width();

    // The strip " 就诊时间" with its clock.
    auto strip = std::make_shared<pf::View>();
    strip->setFrame(pf::Rect(0, kStripTop, width, kStripHeight));
    auto clockBox = std::make_shared<pf::View>();
    clockBox->setBackgroundColor(kClockGreen);
    clockBox->setFrame(pf::Rect(0, 0, kStripHeight, kStripHeight));
    auto clock = std::make_shared<pf::ImageView>(pf::Image::imageNamed("sj"));
    clock->setFrame(pf::Rect(4, 4, kStripHeight - 7, kStripHeight - 7));
    clockBox->addSubview(clock);
    strip->addSubview(clockBox);
    auto stripTitle = label(" 就诊时间", pf::Font::boldSystemFont(16), pf::Color::whiteColor(), pf::TextAlignment::Left);
    stripTitle->setBackgroundColor(kStripGreen);
    stripTitle->setFrame(pf::Rect(kStripHeight, 0, width - kStripHeight, kStripHeight));
    strip->addSubview(stripTitle);
    container_->addSubview(strip);

    // Added ahead of the year badges and dots so that they lie over it. Its frame waits until the
    // total height is known.
    auto line = std::make_shared<pf::View>();
    line->setBackgroundColor(kLineGreen);
    container_->addSubview(line);

    // The lower edge of the last thing placed, 38 at first. The first year badge then covers 50 to
    // 82, its first card starts at 94 and a second one at 94 + 67 + 8 = 169.
    double bottom = kStripTop + kStripHeight;
    const double cardLeft = kLineX + kLineWidth;
    for (const EMRYearGroup& group : groups_) {
        auto year = std::make_shared<pf::ImageView>(pf::Image::imageNamed("nian"));
        year->setFrame(pf::Rect(kLineX + kLineWidth / 2 - kYearSize / 2, bottom + kYearGap, kYearSize, kYearSize));
        auto yearText = label(group.year, pf::Font::boldSystemFont(10), pf::Color::whiteColor(), pf::TextAlignment::Center);
        yearText->setFrame(pf::Rect(0, 0, kYearSize, kYearSize));
        year->addSubview(yearText);
        container_->addSubview(year);
        bottom = year->frame().maxY();
        bool first = true;
        for (const EMRCard& c : group.cards) {
            auto card = std::make_shared<EMRItemView>();
            const double top = bottom + (first ? kFirstCardGap : kCardGap);
            first = false;
            // Placed with the plain height first; setRecipeStrURL below keeps the origin and width
            // and raises the height to 67.
            card->setFrame(pf::Rect(cardLeft, top, width - cardLeft, EMRItemView::kHeight));
            card->HYBH = HYBH_;
            card->JZBH = c.JZBH;
            card->CXMM = c.CXMM;
            card->BGBH = c.BGBH;
            card->name = c.name;
            card->gender = c.gender;
            card->age = c.age;
            card->setMedicalRecordType(c.medicalRecordType);
            card->setMainSuit(c.mainSuit);
            card->setRecipeStrURL(kCardLink);
            card->onTap = [this](EMRItemView& tapped) { itemViewOnClick(tapped); };
            container_->addSubview(card);
            cards_.push_back(card);

            const double dotCentre = top + kDotCentreBelowCardTop;
            // The dot is centred on the line, from 28.5 to 40.5, and so reaches over the card's
            // left edge at 35; it is added after the card to stay visible. For a card at 94 its
            // centre is at 115.
            auto dot = std::make_shared<pf::ImageView>(pf::Image::imageNamed("yue"));
            dot->setFrame(pf::Rect(kLineX + kLineWidth / 2 - kDotSize / 2, dotCentre - kDotSize / 2, kDotSize, kDotSize));
            container_->addSubview(dot);
            auto date = label(c.monthDay, pf::Font::systemFont(10), pf::Color::black(), pf::TextAlignment::Center);
            date->setNumberOfLines(2);
            // The date fills the room left of the dot, from 5 to 28.5, and shares the dot's
            // centre.
            date->setFrame(pf::Rect(kDateLeft, dotCentre - kDateHeight / 2, dot->frame().x() - kDateLeft, kDateHeight));
            container_->addSubview(date);
            // Read back from the frame rather than worked out from kHeight, because the link text
            // has made the card taller.
            bottom = card->frame().maxY();
        }
    }
    // At least the scroll view's own height, so that the line runs to the bottom even under a
    // short list.
    const double height = std::max(bottom + kBottomRoom, scroll_->bounds().height());
    container_->setFrame(pf::Rect(0, 0, width, height));
    line->setFrame(pf::Rect(kLineX, kStripTop + kStripHeight, kLineWidth, height - kStripTop - kStripHeight));
    scroll_->setContentSize(pf::Size{width, height});
}

void EMRViewController::itemViewOnClick(const EMRItemView& card) {
    auto detail = std::make_shared<EMRDetailViewController>();
    detail->setHYBH(card.HYBH);
    detail->setJZBH(card.JZBH);
    detail->setCXMM(card.CXMM);
    detail->setBGBH(card.BGBH);
    detail->setName(card.name);
    detail->setGender(card.gender);
    detail->setAge(card.age);
    // These three come from the screen, as cards do not hold them; qin and CXZH also decide how
    // the detail finds its record. All fields are set before the push, since the detail loads its
    // record while building its views.
    detail->setYYBH(YYBH_);
    detail->setQin(qin_);
    detail->setCXZH(CXZH_);
    if (auto* nav = navigationController()) nav->pushViewController(detail, true);
}

void EMRViewController::longToast(const std::string& text) {
    pf::Toast::makeToast(*view(), text, kLongToastSeconds, pf::ToastPosition::Center);
}

void EMRViewController::goToRoot() {
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}
