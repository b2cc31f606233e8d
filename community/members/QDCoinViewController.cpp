#include "community/members/QDCoinViewController.h"

#include <array>

#include "community/circles/CommunityNetWork.h"
#include "community/circles/ShareData.h"
#include "community/members/RQM_Get_Login.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"

namespace {
constexpr double kSide = 40, kTitleHeight = 40, kHeaderHeight = 35, kRowHeight = 25, kAreaHeight = 125;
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
    auto area = std::make_shared<pf::View>(pf::Rect(0, top, width, kAreaHeight));
    area->setBackgroundColor(pf::Color::lightGray());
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
    auto* over = totalBkgView().get();
    showBusy(BusyText::LoadingPleaseWait, over);
    CommunityNetWork::shareCommunityNetWork().myPointWithUserID(
        ShareData::sharedData().userIdText(),
        handles_.bind([this, over](ServiceResult<pf::Value> result) {
            hideBusy(over);
            // A reply that cannot be read, or holds neither list, failed like no reply.
            if (!result.value() || !createUI(*result.value())) toast(kNetworkFailure);
        }));
}

bool QDCoinViewController::createUI(const pf::Value& reply) {
    const pf::Value* info = reply.get("userInfo");
    if (!info || !info->isDict()) return false;
    const pf::Value* scores = info->get("scores");
    const pf::Value* rules = info->get("integrals");
    const bool hasScores = scores && scores->isArray(), hasRules = rules && rules->isArray();
    if (hasScores) createMyCoin(*info);
    if (hasRules) createRule(*rules->array());
    return hasScores || hasRules;
}

void QDCoinViewController::createMyCoin(const pf::Value& userInfo) {
    const double w = totalBkgView()->bounds().width() - 2 * kSide;
    auto box = std::make_shared<pf::View>(pf::Rect(kSide, kHistoryTop, w, kHistoryHeight));
    box->addSubview(titleStrip(w, "积分明细"));
    const char* headers[] = {"  加分项目", "日期", "分值"};
    for (int c = 0; c < 3; ++c) {
        auto h = label(pf::Rect(c * w / 3, kTitleHeight, w / 3, kHeaderHeight), headers[c], 15, kGrey,
                       c == 0 ? pf::TextAlignment::Left : pf::TextAlignment::Center);
        h->setBackgroundColor(kHeaderColour);
        box->addSubview(h);
    }
    std::vector<std::array<std::string, 3>> rows;
    for (const pf::Value& record : *userInfo.get("scores")->array()) {
        if (rows.size() == kMaxRows) break;
        const std::string date = RQM_Get_Login::text(record, "date");
        rows.push_back({"  " + RQM_Get_Login::text(record, "integralrule"), date.substr(0, date.find(' ')),
                        RQM_Get_Login::text(record, "score")});
    }
    box->addSubview(rowsArea(kTitleHeight + kHeaderHeight, w, rows));
    auto total = label(pf::Rect(0, kHistoryHeight - kTitleHeight, w, kTitleHeight),
                       "当前积分:" + RQM_Get_Login::text(userInfo, "totalScore"), 15, kGrey, pf::TextAlignment::Left);
    total->setBackgroundColor(kHeaderColour);
    box->addSubview(total);
    totalBkgView()->addSubview(box);
}

void QDCoinViewController::createRule(const pf::Array& rules) {
    const double w = totalBkgView()->bounds().width() - 2 * kSide;
    auto box = std::make_shared<pf::View>(pf::Rect(kSide, kRulesTop, w, kRulesHeight));
    box->addSubview(titleStrip(w, "积分规则"));
    std::vector<std::array<std::string, 3>> rows;
    for (const pf::Value& rule : rules) {
        if (rows.size() == kMaxRows) break;
        rows.push_back({"  " + RQM_Get_Login::text(rule, "integralrule"), RQM_Get_Login::text(rule, "count"),
                        RQM_Get_Login::text(rule, "score")});
    }
    box->addSubview(rowsArea(kTitleHeight, w, rows));
    totalBkgView()->addSubview(box);
}
