#pragma once
// 我的积分 (titled 个人社区): one request when loaded; then a box "积分明细" with at most five
// point records (item, the date without its time, points) and "当前积分:n", and below it a
// box "积分规则" with at most five rules (action, count, points). A box is drawn only when
// its list is a list in the reply; a failed request, or a reply that cannot be read or holds
// neither list, shows "网络不给力" and leaves the page empty. Missing or null values show as "".
#include <memory>

#include "community/members/MemberCalls.h"
#include "platform/core/WeakHandles.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDCoinViewController : public QRBCustomNavigationViewController {
public:
    static constexpr int kMaxRows = 5;
    QDCoinViewController();
    std::string className() const override { return "QDCoinViewController"; }
    const std::shared_ptr<pf::View>& totalBkgView() const { return contentView(); }

private:
    void buildViews() override;
    void supporData();
    // Draws the boxes the reply holds; false when it holds neither list.
    void createUI(const member_calls::MemberPoints& points);
    void createMyCoin(const std::vector<member_calls::PointsRow>& scores, const std::string& totalScore);
    void createRule(const std::vector<member_calls::PointsRow>& rules);

    pf::WeakHandles handles_{this};
};
