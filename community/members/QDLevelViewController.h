#pragma once
// 等级规则 (titled 个人社区): one request when loaded; then every level of the reply's
// "Levels" in a grid of four to a row (W/4 × 80 cells from 10 below the bar): its badge
// (25 square, loaded from its address), "LV.n" and "n积分". An empty list leaves the page
// empty; a failed request, or a reply that cannot be read or holds no list, shows "网络不给力".
#include <memory>

#include "community/members/MemberCalls.h"
#include "platform/core/WeakHandles.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDLevelViewController : public QRBCustomNavigationViewController {
public:
    QDLevelViewController();
    std::string className() const override { return "QDLevelViewController"; }
    const std::shared_ptr<pf::View>& totalBkgView() const { return contentView(); }
    // The grid's cells, in level order.
    const std::vector<std::shared_ptr<pf::View>>& cells() const { return cells_; }

private:
    void buildViews() override;
    void supporData();
    void createUI(const std::vector<member_calls::Level>& levels);

    std::vector<std::shared_ptr<pf::View>> cells_;
    pf::WeakHandles handles_{this};
};
