#pragma once
// 圈子详情: a circle's profile, read once when the screen is loaded. Under the bar only,
// until the reply has come; then a head panel (picture, name, description), a member panel
// (圈主 and 管理员 as avatar-and-name buttons, 类型, 对话次数) and the rules (版规, only the
// first rule). A member without a name (no owner in the reply, an empty administrator)
// leaves his caption alone. A member button opens one's own community centre for one's own
// id and that member's home page for anyone else. No reply, or one that cannot be read or
// holds no profile: "网络不给力", nothing built.
#include <memory>
#include <string>

#include "records/CommunityCirclModel.h"
#include "community/members/RQM_PCUserInfoModel.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDCircleDetailViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "圈子详情";
    static constexpr int kOwnerTag = 1054;
    static constexpr int kAdministratorTag = 1055;

    QDCircleDetailViewController();
    std::string className() const override { return "QDCircleDetailViewController"; }

    const std::string& circleID() const { return circleID_; }
    void setCircleID(std::string v) { circleID_ = std::move(v); }
    const CommunityCirclModel& circleModel() const { return circleModel_; }
    const RQM_PCUserInfoModel& quanzhuModel() const { return quanzhuModel_; }
    const RQM_PCUserInfoModel& guanliyuanModel() const { return guanliyuanModel_; }

private:
    void buildViews() override;
    void supportData();
    void createUI();
    void createTopView();
    void createMiddleView();
    void createBottomView();
    std::shared_ptr<pf::Button> createPersonButtonWithTag(int tag);
    void personDetail(int tag);

    std::string circleID_;
    CommunityCirclModel circleModel_;
    RQM_PCUserInfoModel quanzhuModel_, guanliyuanModel_;
    pf::WeakHandles handles_{this};
};
