#pragma once
// The day meal record "饮食记录", the diet home's third page: what the signed-in member
// recorded for one day. On (240, 240, 240), in a vertical scroll: a month calendar
// (Monday first) at the top; 10 below it a white 35-point bar with "您一天的饮食记录"
// and the button "分享"; then four meal rows of 70 points, 早餐 (CB 1), 午餐 (2), 加餐 (4)
// and 晚餐 (3), each a badge and a strip of the meal's food tiles.
//
// A tap on a day in the calendar loads that day (GetSYJLList with the day and the
// member's number); refreshFootRecord loads the chosen day again (the home calls it each
// time it comes into view). Signed out, loading does nothing. A reply is shown only while
// its day is still the chosen one. Every failure is told in the middle of the screen,
// whichever page of the home is in view (LoadFailureNotice.h). The first two failed
// exchanges of the process re-send at once; the third shows the alert "提示" / "网络异常" /
// "确定", once in the life of the process; every failed exchange without that alert toasts
// "网络异常". A reply that does not read is no empty day: it toasts "网络异常" and is not
// sent again. A result is the day whatever status it carries: without meals an empty day.
// After any failure the strips keep the chosen day's meals when they show that day, and
// show none otherwise.
//
// "分享" signed out stores "2" under "LoginAccount_Success_Back" and opens the sign-in;
// signed in it asks for the day's share link (Share, "JLShare", no food number) with the
// button off until the answer. A link (ReturnSuccess 0 and a url) sets the share kit's
// web-page data (title BT, link url), fetches the picture TPLJ in full (without holding up
// the page; the button stays off meanwhile) and opens the share sheet with the text NR
// (without a picture when none arrives); an answer without a link shows the toast
// "网络不给力". A picture that arrives after the page has gone opens nothing.
// Failed requests: the first two of the process re-send at once, every later one shows
// the alert "网络异常".
//
// A tap on a tile hands its SWBH, MC and FLDH to the delegate.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diet/DietRecords.h"
#include "diet/DietTiles.h"
#include "diet/FootSelectViewDelegate.h"
#include "platform/core/Date.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/components/CalendarView.h"

class FootRecordView : public pf::View, public pf::CalendarViewDelegate {
public:
    static const pf::Color kBackground, kHeaderText;
    static constexpr double kHeaderBar = 35, kRowHeight = 70, kBadgeWidth = 56;
    static constexpr const char* kShareType = "JLShare";

    FootRecordView();
    ~FootRecordView() override;
    std::string className() const override { return "FootRecordView"; }

    FootSelectViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(FootSelectViewDelegate* d) { delegate_.set(d); }
    // The screen whose stack takes the sign-in and which presents the share sheet.
    void setHost(std::weak_ptr<pf::ViewController> host) { host_ = std::move(host); }

    void refreshFootRecord();
    void calendar(pf::CalendarView* calendar, const pf::Date& date);
    void updateHeight(double height);
    void shareButtonClick();
    void updateEatmealRecord(const std::vector<diet::Meal>& records);
    void addFootViewWithArray(const std::vector<diet::Food>& foods, long long CB);
    static std::string stringFromDate(const pf::Date& date);

    pf::CalendarView* calendarView() const { return calendarView_.get(); }
    pf::Button* shareButton() const { return shareButton_.get(); }
    // The strip of a meal code (1 to 4); null for another code.
    FootScrollView* strip(long long CB) const;
    const std::string& dateString() const { return dateString_; }
    const std::vector<diet::Meal>& eatmealRecordArray() const { return eatmealRecordArray_; }
    double ckHeight() const { return ckHeight_; }

    void didSelectDate(pf::CalendarView& calendar, const pf::Date& day) override;
    void didChangeHeight(pf::CalendarView& calendar, double height) override;
    void layoutSubviews() override;

    // The process-wide failure counts and the once-only mark.
    static void resetForTesting();

private:
    // A food's tile: its name, picture and the tap that opens it.
    std::shared_ptr<FootView> tileFor(const diet::Food& food);
    void footViewClick(FootView& tile);
    void fetchSharePicture(const diet::ShareLink& link);
    void openShareSheet(const diet::ShareLink& link, std::shared_ptr<pf::Image> picture);

    pf::DelegateRef<FootSelectViewDelegate> delegate_;
    std::weak_ptr<pf::ViewController> host_;
    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::CalendarView> calendarView_;
    std::shared_ptr<pf::View> header_, headerLine_;
    std::shared_ptr<pf::Label> headerLabel_;
    std::shared_ptr<pf::Button> shareButton_;
    // By row from the top: breakfast, lunch, extra meal, supper.
    std::array<std::shared_ptr<MealView>, 4> badges_;
    std::array<std::shared_ptr<FootScrollView>, 4> strips_;
    double ckHeight_ = 0;
    std::vector<diet::Meal> eatmealRecordArray_;
    std::string dateString_;
    std::string shownDay_;  // the day whose meals the strips hold ("" before any came)
    pf::Date endDate_;
    pf::WeakHandles loads_{this};
    pf::WeakHandles handles_{this};
};
