#pragma once
// The root of the 我的 tab: the member header over a grid of twelve entries in three
// columns, in a scroll view whose range ends with the grid.
//
// The entries, tagged 867 + index: 我的财务, 成员管理, 设备管理, 个人社区, 我的饮食 and 我的收藏 need
// a signed-in member (signed out they store "2" under "LoginAccount_Success_Back" and open
// the sign-in screen, which comes back to this root); 我的自测 (the member's last result),
// 健康习惯, 建议反馈 and 设置 open their screens for anybody; 在线客服 asks whether to call the
// hotline over a dimming view, and 应用分享 opens the share sheet with the download link.
// 个人社区 and 健康习惯 come in without animation, the other screens with it.
//
// The feedback dot: a custom push whose extras carry "YS" "F" stores "1" under "ispushValue"
// and lights the dot (tag 532) of 建议反馈 at once; opening 建议反馈 stores "0" and hides
// that dot and the one on the shell's 我的 tab button before the feedback screen comes in.
//
// The header (tap on the photo: personal information, or sign-in signed out) is reloaded
// on every appearance after the first, and shows the signed-out state at once on a sign-out.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "screens/BasesViewController.h"
#include "screens/OBView.h"

class PersonHeaderView;

class PersonalCenterVC : public BasesViewController, public OBViewDelegate {
public:
    static constexpr const char* kTabTitle = "我的";
    static constexpr const char* kBarTitle = "个人中心";
    static constexpr int kFirstEntryTag = 867;
    static constexpr int kDotTag = 532;
    static constexpr int kFeedbackTag = 876;
    static constexpr int kCallAlertTag = 2523;
    // The share text before the download link, and the share's title.
    static constexpr const char* kShareText =
        "我正在使用一款手机app，能找专业医生进行咨询，可以直接给他们打电话，你也试一下吧：";
    static constexpr const char* kShareTitle = "可以看医生的APP";

    PersonalCenterVC();
    ~PersonalCenterVC() override;
    std::string className() const override { return "PersonalCenterVC"; }
    static std::string tabTitle() { return kTabTitle; }
    static std::string tabImageName() { return "wode_1"; }

    void viewWillAppear(bool animated) override;

    const std::shared_ptr<pf::ScrollView>& scrollView() const { return scroll_; }
    const std::shared_ptr<PersonHeaderView>& personHeaderView() const { return header_; }
    const std::vector<std::shared_ptr<pf::View>>& itemViewArray() const { return items_; }
    // The dimming view of the hotline question while it is on screen.
    const std::shared_ptr<pf::View>& alertBackView() const { return alertBack_; }

    // Sets the entry dots (and hides the tab button's dot) from "ispushValue".
    void hideOrShowPointView();

    // OBViewDelegate: the header's photo was tapped.
    void OBView_index_model(OBView& view, int index, const std::any& model) override;

private:
    void buildViews() override;
    void addEntry(std::size_t index, double top);
    void personalItemViewTap(int tag);
    void openEntry(int tag);
    void networkDidReceiveMessage(const pf::Notification& notification);
    void AddOnlineServer();
    void ClickCloseOnlineServer();
    void didSelectShare1();

    bool showHeaderStatus_ = false;
    std::vector<std::string> titles_, images_;
    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::View> container_;
    std::shared_ptr<PersonHeaderView> header_;
    std::vector<std::shared_ptr<pf::View>> items_;
    std::shared_ptr<pf::View> alertBack_;
    pf::WeakHandles handles_{this};
};
