/*
 * Turns a report or one of its pictures into a link by asking the service, then opens the share
 * sheet over the presenter from the callback.
 */
#include "reports/entry/PhotoReportShare.h"

#include "foundation/ui/UMShare.h"
#include "platform/sdk/ShareKit.h"
#include "screens/BasesViewController.h"
#include "reports/entry/EntryCalls.h"

void PhotoReportShare::share(const std::shared_ptr<pf::View>& presenter, const std::string& reportNumber,
                             const std::string& pictureMD5, int kind) {
    const pf::Value params(pf::Dict{{"SBBH", ""}, {"ZXBH", reportNumber}, {"ZXLB", pictureMD5}, {"FXLB", kind}});
    // A weak pointer, so that a waiting request does not keep the view alive; the lock holds it
    // only while the callback runs.
    std::weak_ptr<pf::View> weak = presenter;
    entry_calls::shareLink(params, [weak](ServiceResult<std::string> result) {
            auto view = weak.lock();
            if (!view) return;
            if (!result) {
                BasesViewController::toastOver(*view, result.failureText());
                return;
            }
            const std::string link = *result.value();
            UMShare::shareWithTitle(kTitle, link);
            std::string text = kTextFormat;
            // kTextFormat must contain "%@": without it find returns npos and replace throws
            // std::out_of_range.
            text.replace(text.find("%@"), 2, link);
            pf::ShareKit::shared()->presentShareSheet(
                view.get(), "", text, nullptr,
                {pf::share_target::WechatSession, pf::share_target::WechatTimeline, pf::share_target::WechatFavorite,
                 pf::share_target::Qzone, pf::share_target::Sina, pf::share_target::QQ,
                 pf::share_target::TencentWeibo, pf::share_target::Renren, pf::share_target::Email,
                 pf::share_target::Sms},
                {});
        });
}
