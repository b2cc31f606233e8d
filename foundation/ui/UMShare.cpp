/*
 * Fills in the share kit's shared default content in place, so the values stay there after the
 * call until something overwrites them.
 */
#include "foundation/ui/UMShare.h"

#include "platform/sdk/ShareKit.h"

void UMShare::shareWithTitle(const std::string& title, const std::string& webUrl) {
    namespace target = pf::share_target;
    constexpr int kWechatWebPage = 4;
    constexpr int kQQNews = 0;
    pf::ShareContent& data = pf::ShareKit::shared()->defaultContent();

    data.title = title;
    data.wechatMessageType = kWechatWebPage;
    data.qqMessageType = kQQNews;
    for (const char* each : {target::WechatSession, target::WechatTimeline, target::WechatFavorite, target::QQ,
                             target::Qzone, target::Renren})
        data.targets[each].url = webUrl;
    // Renren is the one target here that also takes the title as its app name.
    data.targets[target::Renren].appName = title;
}
