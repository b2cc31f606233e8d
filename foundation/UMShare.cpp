#include "foundation/UMShare.h"

#include "platform/sdk/ShareKit.h"

void UMShare::shareWithTitle(const std::string& title, const std::string& webUrl) {
    namespace target = pf::share_target;
    constexpr int kWechatWebPage = 4;
    constexpr int kQQNews = 0;
    pf::ShareContent& data = pf::ShareKit::shared()->defaultContent();

    for (const char* wechat : {target::WechatSession, target::WechatTimeline, target::WechatFavorite}) {
        data.wechatMessageType = kWechatWebPage;
        data.title = title;
        data.targets[wechat].url = webUrl;
    }
    data.qqMessageType = kQQNews;
    data.title = title;
    data.targets[target::QQ].url = webUrl;
    data.title = title;
    data.targets[target::Qzone].url = webUrl;
    data.title = title;
    data.targets[target::Renren].appName = title;
    data.targets[target::Renren].url = webUrl;
}
