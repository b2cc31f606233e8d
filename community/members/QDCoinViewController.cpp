/*
 * Fetches a member's points once and draws them as two fixed boxes on the content view. buildViews
 * starts the request, and its reply goes through createUI, which passes each list that is present
 * to its own builder. Both builders turn at most kMaxRows records into three-string rows and share
 * titleStrip and rowsArea for the drawing. Widths are taken from the content view's bounds when
 * the reply is drawn and are not recomputed later.
 */
#include "community/members/QDCoinViewController.h"

#include <array>

#include "community/circles/ShareData.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"

namespace {
// kAreaHeight is kMaxRows × kRowHeight, 5 × 25 = 125, so raising the row limit means raising this
// and both box heights too.
constexpr double kSide = 40, kTitleHeight = 40, kHeaderHeight = 35, kRowHeight = 25, kAreaHeight = 125;
// The history box spans 16 to 251 and the rules box starts at 260, leaving a gap of 9.
// kRulesHeight is exactly the title strip plus the rows area, 40 + 125 = 165.
constexpr double kHistoryTop = 16, kHistoryHeight = 235, kRulesTop = 260, kRulesHeight = 165;
const pf::Color kTitleColour = pf::Color::rgb(33, 200, 134);
const pf::Color kHeaderColour = pf::Color::rgb(236, 228, 202);
const pf::Color kGrey = theme::kBodyText;

std::shared_ptr<pf::Label> label(pf::Rect frame, const std::string& text, double size, pf::Color colour,
                                 pf::TextAlignment alignment) {
    auto l = std::make_shared<pf::Label>(frame);
    l->setText(text);
    l->setFont(pf::Font::systemFont(size));
    l->setTextColor(colour);
    l->setTextAlignment(alignment);
    return l;
}

std::shared_ptr<pf::Label> titleStrip(double width, const char* text) {
    auto l = label(pf::Rect(0, 0, width, kTitleHeight), text, 17, pf::Color::whiteColor(), pf::TextAlignment::Center);
    l->setBackgroundColor(kTitleColour);
    return l;
}

// Rows of three columns in a light-grey area.
std::shared_ptr<pf::View> rowsArea(double top, double width, const std::vector<std::array<std::string, 3>>& rows) {
    // The area keeps its full height however few rows there are, so an empty list still shows a
    // grey block. Callers must cap the rows, because nothing is cut off here.
    auto area = std::make_shared<pf::View>(pf::Rect(0, top, width, kAreaHeight));
    area->setBackgroundColor(pf::Color::lightGray());
    // On a 320-point view the box is 320 - 2 × 40 = 240 wide, which gives columns of 80.
    const double column = width / 3;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 3; ++c)
            area->addSubview(label(pf::Rect(c * column, kRowHeight * double(i), column, kRowHeight), rows[i][std::size_t(c)],
                                   13, kGrey, c == 0 ? pf::TextAlignment::Left : pf::TextAlignment::Center));
    return area;
}
}  // namespace

QDCoinViewController::QDCoinViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = "个人社区", .stackBar = ScreenBar::StackBar::Hidden}) {}

void QDCoinViewController::buildViews() { supporData(); }

void QDCoinViewController::supporData() {
    // The same view is handed to showBusy and hideBusy, so the indicator is taken off the view it
    // was put on.
    auto* over = totalBkgView().get();
    showBusy(BusyText::LoadingPleaseWait, over);
    member_calls::points(handles_.bind([this, over](ServiceResult<member_calls::MemberPoints> result) {
        // Hidden before the result is examined, so the failure path and the drawing path both
        // clear the indicator.
        hideBusy(over);
        // A reply that cannot be read, or holds neither list, failed like no reply.
        if (!result.value()) return toast(result.failureText());
        createUI(*result.value());
    }));
}

void QDCoinViewController::createUI(const member_calls::MemberPoints& points) {
    // Each list is optional by itself. A missing one only leaves its box out; the other box stays
    // at its fixed top and does not move up.
    if (points.scores) createMyCoin(*points.scores, points.totalScore);
    if (points.rules) createRule(*points.rules);
}

void QDCoinViewController::createMyCoin(const std::vector<member_calls::PointsRow>& scores,
                                        const std::string& totalScore) {
    const double w = totalBkgView()->bounds().width() - 2 * kSide;
    auto box = std::make_shared<pf::View>(pf::Rect(kSide, kHistoryTop, w, kHistoryHeight));
    box->addSubview(titleStrip(w, "积分明细"));
    // The two leading spaces stand in for a left margin, since the first column is left-aligned at
    // the box edge. The row texts below carry the same two spaces to line up with this header.
    const char* headers[] = {"  加分项目", "日期", "分值"};
    for (int c = 0; c < 3; ++c) {
        auto h = label(pf::Rect(c * w / 3, kTitleHeight, w / 3, kHeaderHeight), headers[c], 15, kGrey,
                       c == 0 ? pf::TextAlignment::Left : pf::TextAlignment::Center);
        h->setBackgroundColor(kHeaderColour);
        box->addSubview(h);
    }
    std::vector<std::array<std::string, 3>> rows;
    for (const member_calls::PointsRow& record : scores) {
        if (rows.size() == kMaxRows) break;
        // Cuts the date at its first space: "2020-01-02 10:30:00" becomes "2020-01-02". Without a
        // space, find returns npos and substr keeps the whole text, so an empty date stays empty.
        rows.push_back({"  " + record.integralrule, record.date.substr(0, record.date.find(' ')), record.score});
    }
    box->addSubview(rowsArea(kTitleHeight + kHeaderHeight, w, rows));
    // Anchored to the foot of the box, at 235 - 40 = 195, not below the last row, so it stays put
    // when there are fewer records. It is added after the rows area and therefore lies above it.
    auto total = label(pf::Rect(0, kHistoryHeight - kTitleHeight, w, kTitleHeight),
                       "当前积分:" + totalScore, 15, kGrey, pf::TextAlignment::Left);
    total->setBackgroundColor(kHeaderColour);
    box->addSubview(total);
    totalBkgView()->addSubview(box);
}

void QDCoinViewController::createRule(const std::vector<member_calls::PointsRow>& rules) {
    const double w = totalBkgView()->bounds().width() - 2 * kSide;
    auto box = std::make_shared<pf::View>(pf::Rect(kSide, kRulesTop, w, kRulesHeight));
    box->addSubview(titleStrip(w, "积分规则"));
    std::vector<std::array<std::string, 3>> rows;
    for (const member_calls::PointsRow& rule : rules) {
        if (rows.size() == kMaxRows) break;
        // The middle column holds the rule's count here, where the history box has the date. This
        // box has no header row, so its rows start right under the title strip.
        rows.push_back({"  " + rule.integralrule, rule.count, rule.score});
    }
    box->addSubview(rowsArea(kTitleHeight, w, rows));
    totalBkgView()->addSubview(box);
}
