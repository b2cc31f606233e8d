/*
 * Runs the collect and share flows of an entry page. addShareBar stores the flag and title, builds
 * the bar and makes this controller its delegate, so taps arrive at the two click methods. Each
 * sets its own in-flight flag, starts a call through ency_calls and clears the flag when the
 * answer arrives. render copies this state to the bar, so it has to follow each change of it.
 */
#include "encyclopedia/detail/EncyDetailViewController.h"

#include "doors/AccountDoors.h"
#include "encyclopedia/detail/EncyCollectCalls.h"
#include "foundation/ui/UMShare.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/ShareKit.h"
#include "screens/ShellTabBars.h"

std::int64_t EncyDetailViewController::flagOf(const std::string& text) {
    try {
        // stoll reads the leading number and ignores what follows, so "1.0" gives 1. It throws for
        // "" or "abc" and for a number too large for its type; all of these end as 0.
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

bool EncyDetailViewController::isEmptyField(const std::string& text) {
    return text.empty() || text == "(null)" || text == "<null>";
}

void EncyDetailViewController::addShareBar(std::int64_t isCollect, std::string shareTitle) {
    isCollect_ = isCollect;
    shareTitle_ = std::move(shareTitle);
    const pf::Rect area = contentView()->bounds();
    shareView_ = std::make_shared<EncyShareView>(isCollect_);
    // In a content view 480 high the bar's top is at 436; the flexible top margin and width keep
    // it at the foot when the view is resized.
    shareView_->setFrame(pf::Rect(0, area.height() - EncyShareView::kHeight, area.width(), EncyShareView::kHeight));
    shareView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleTopMargin);
    shareView_->setDelegate(pf::weakAs<EncyShareDelegate>(this));
    contentView()->addSubview(shareView_);
    render();
}

void EncyDetailViewController::render() {
    // A render before addShareBar has nothing to update; addShareBar renders once itself when the
    // bar is in place.
    if (!shareView_) return;
    shareView_->changeCollectImage(isCollect_);
    shareView_->collectButton()->setUserInteractionEnabled(!collecting_);
    shareView_->shareButton()->setUserInteractionEnabled(!sharing_);
}

void EncyDetailViewController::encyClickCollectButton() {
    // The sign-in check stands before collecting_ is set, since no answer would come to clear it
    // after this return.
    if (!AccountDoors::installed().isSignedIn()) return AccountDoors::installed().openSignIn(*this, "2");
    if (collecting_) return;
    collecting_ = true;
    render();
    const auto done = [this] {
        collecting_ = false;
        render();
    };
    ency_calls::switchCollected(
        entryNumber(), kinds_.collect, isCollect_, frameHandles_.bind([this, done](ServiceResult<Accepted> result) {
            // The button is freed before the result is looked at, so the early return below cannot
            // leave it disabled.
            done();
            const auto say = [this](const std::string& text) { toast(text); };
            // These two outcomes return before the delegate is told, unlike an ordinary refusal,
            // which goes on to the notice at the end.
            if (result.transportError() || ency_failure::signInLost(result))
                return ency_failure::tell(result, kNetworkFailure, say);
            if (result) {
                // The flag sent was the state before the tap: 0 goes out, and success makes it 1.
                // Any other value flagOf may have read, such as 2, becomes 0.
                isCollect_ = isCollect_ == 0 ? 1 : 0;
                render();
                toast(isCollect_ == 1 ? "收藏成功" : "取消收藏成功");
            } else {
                // The server kept the entry as it was: the flag stays, and the member is told.
                ency_failure::tell(result, kNetworkFailure, say);
            }
            // Every reply, taken or refused, may have changed the member's collection list.
            if (auto delegate = delegate_.lock()) delegate->changeCollectStateWithModel("");
        }));
}

void EncyDetailViewController::encyClickShareButton() {
    if (sharing_) return;
    sharing_ = true;
    render();
    ency_calls::shareLink(
        entryNumber(), kinds_.share, frameHandles_.bind([this](ServiceResult<std::string> result) {
            sharing_ = false;
            render();
            if (!result)
                return ency_failure::tell(result, kNetworkFailure, [this](const std::string& text) { toast(text); });
            const std::string link = *result.value();
            UMShare::shareWithTitle(shareTitle_, link);
            auto picture = pf::Image::imageNamed("120x120");
            using namespace pf::share_target;
            // sharing_ is already false here: the button is held only while the link is fetched,
            // not while the sheet is open.
            pf::ShareKit::shared()->presentShareSheet(
                this, "", "," + link, picture,
                {WechatSession, WechatTimeline, WechatFavorite, QQ, Qzone, Sina, TencentWeibo, Renren, Email, Sms},
                {.onResult = {}, .onClose = frameHandles_.bind([] { ShellTabBars::hideTabBars(); })});
        }));
}
