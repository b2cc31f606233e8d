#pragma once
// The page of one symptom: its name as the title, the openable sections 概述, 病因, 预防 and 诊断
// (ZZBKDetailVIew), and the collect-and-share bar at the foot. The opener sets the symptom's
// number and name (and, for a list of collected entries, itself as the collect delegate)
// and pushes the page.
//
// Loading shows "正在努力加载" and asks for the symptom's record with the member's number, so
// the record tells whether the member has collected it. A failed request, or a reply
// without the record, shows "网络不给力" and leaves the page empty under its title.
//
// 收藏: signed out, the sign-in screen opens (nothing is sent). Signed in, the collect call
// asks the server to switch the entry (SFSC the current flag); the button ignores taps while
// the call is out. On the server's success the flag flips, the icon follows and "收藏成功" or
// "取消收藏成功" shows; any reply tells the collect delegate; a failed call shows "网络不给力".
// 分享: asks for a share link (the button is off until the answer); with a link the share kit is
// prepared with the symptom's name and the link and its sheet opens; otherwise "网络不给力".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "encyclopedia/detail/EncyShareView.h"
#include "foundation/QDCollectDelegate.h"
#include "encyclopedia/detail/ZZBKDetailVIew.h"
#include "platform/core/WeakHandles.h"
#include "screens/BasesViewController.h"

class ZZBKDetailViewController : public BasesViewController, public EncyShareDelegate {
public:
    // The collect and share kinds of a symptom.
    static constexpr const char* kCollectType = "3";
    static constexpr const char* kShareType = "5";

    ZZBKDetailViewController();
    std::string className() const override { return "ZZBKDetailViewController"; }

    const std::optional<std::string>& ZZBH() const { return ZZBH_; }
    void setZZBH(std::optional<std::string> v) { ZZBH_ = std::move(v); }
    const std::optional<std::string>& ZZMC() const { return ZZMC_; }
    void setZZMC(std::optional<std::string> v) { ZZMC_ = std::move(v); }
    void setDelegate(std::weak_ptr<QDCollectDelegate> d) { delegate_ = std::move(d); }

    std::int64_t isCollect() const { return isCollect_; }
    ZZBKDetailVIew* detailView() const { return detailView_.get(); }
    EncyShareView* shareView() const { return shareView_.get(); }

    void encyClickCollectButton() override;
    void encyClickShareButton() override;

private:
    void buildViews() override;
    void render() override;
    void showRecord(const pf::Value& record);

    std::optional<std::string> ZZBH_, ZZMC_;
    std::weak_ptr<QDCollectDelegate> delegate_;
    std::int64_t isCollect_ = 0;
    std::string shareTitle_;
    bool collecting_ = false, sharing_ = false;
    std::shared_ptr<ZZBKDetailVIew> detailView_;
    std::shared_ptr<EncyShareView> shareView_;
    pf::WeakHandles handles_{this};
};
