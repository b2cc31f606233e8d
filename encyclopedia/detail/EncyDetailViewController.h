#pragma once
// What every encyclopedia entry page shares: the entry's number and name as its opener
// hands them over, the collected flag from the reply, and the collect-and-share bar at the
// foot with its two flows.
//
// 收藏: signed out, the sign-in screen opens (nothing is sent). Signed in, the collect call
// asks the server to switch the entry (SFSC the current flag); the button ignores taps while
// the call is out. On the server's success the flag flips, the icon follows and "收藏成功" or
// "取消收藏成功" shows; any reply tells the collect delegate; a failed call shows "网络不给力" and
// keeps the flag, and so does a refusal (any reply that is not an explicit success), told
// with the server's words where it gives them. A lost sign-in is told alone and signs the
// member out (EncyFailure.h).
// 分享: asks for a share link (the button is off until the answer); with a link the share kit is
// prepared with the entry's name and the link and its sheet opens; otherwise "网络不给力".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "encyclopedia/EncyFailure.h"
#include "encyclopedia/detail/EncyShareView.h"
#include "foundation/QDCollectDelegate.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "screens/BasesViewController.h"

class EncyDetailViewController : public BasesViewController, public EncyShareDelegate {
public:
    // The entry's kind in the collect call (XXLB) and in the share-link call (FXLB).
    struct Kinds {
        const char* collect;
        const char* share;
    };

    void setDelegate(std::weak_ptr<QDCollectDelegate> d) { delegate_ = std::move(d); }
    const std::weak_ptr<QDCollectDelegate>& delegate() const { return delegate_; }
    std::int64_t isCollect() const { return isCollect_; }
    EncyShareView* shareView() const { return shareView_.get(); }

    void encyClickCollectButton() override;
    void encyClickShareButton() override;

    // A flag field read as a whole number (its leading number, as the reply writes it): empty
    // or not a number read as 0.
    static std::int64_t flagOf(const std::string& text);
    // Whether a reply field has nothing to show: empty, "(null)" or "<null>".
    static bool isEmptyField(const std::string& text);

protected:
    EncyDetailViewController(ScreenBar bar, Kinds kinds) : BasesViewController(std::move(bar)), kinds_(kinds) {}

    // The number sent with the collect and share calls.
    virtual std::optional<std::string> entryNumber() const = 0;
    // The bar along the foot of the content view, showing `isCollect`; `shareTitle` names
    // the entry in a share.
    void addShareBar(std::int64_t isCollect, std::string shareTitle);
    void render() override;
    // A load of the entry that failed: the busy indicator goes and the failure is told (a
    // lost sign-in signs the member out).
    template <class T>
    void showLoadFailure(const ServiceResult<T>& result) {
        hideBusy();
        ency_failure::tell(result, kNetworkFailure, [this](const std::string& text) { toast(text); });
    }

private:
    Kinds kinds_;
    std::weak_ptr<QDCollectDelegate> delegate_;
    std::int64_t isCollect_ = 0;
    std::string shareTitle_;
    bool collecting_ = false, sharing_ = false;
    std::shared_ptr<EncyShareView> shareView_;
    pf::WeakHandles frameHandles_{this};
};
