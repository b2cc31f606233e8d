/*
 * Puts a doctor's title and link into the share kit and opens the share sheet. The kit's default
 * content is shared state: shareWithTitleDoctor writes the entries of the single targets there,
 * and shareDoctor then presents the sheet with the text.
 */
#include "consultation/DoctorShare.h"

#include "foundation/Configuration.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/ViewController.h"

namespace doctor_share {

void shareWithTitleDoctor(const std::string& title, const std::string& webUrl) {
    auto kit = pf::ShareKit::shared();
    if (!kit) return;
    pf::ShareContent& data = kit->defaultContent();
    data.wechatMessageType = 4;
    for (const char* target : {pf::share_target::WechatSession, pf::share_target::WechatTimeline,
                               pf::share_target::WechatFavorite, pf::share_target::QQ, pf::share_target::Qzone}) {
        data.targets[target].title = title;
        data.targets[target].url = webUrl;
    }
    data.qqMessageType = 0;
    // Renren stays out of the loop because it takes the title as its appName.
    data.targets[pf::share_target::Renren].appName = title;
    data.targets[pf::share_target::Renren].url = webUrl;
}

void shareDoctor(pf::ViewController& from, const std::string& first, const std::string& name) {
    const auto& config = Configuration::shared();
    // With first "A" and name "B" the text begins "A B 医生在这个软件中" and ends with the configured
    // link.
    const std::string text = first + " " + name +
                             " 医生在这个软件中提供电话咨询，水平高，医德好，随时咨询，还可以看体检报告，你也试一下吧：" +
                             config.string(ConfigKey::kDoctorShareTextLink);
    // This comes before the sheet is presented, so the targets' titles and links are in place when
    // the member picks one.
    shareWithTitleDoctor("分享专家", config.string(ConfigKey::kDoctorSharePageLink));
    auto kit = pf::ShareKit::shared();
    // shareWithTitleDoctor returns silently without a kit, so its absence has to be tested here
    // again.
    if (!kit) return;
    kit->presentShareSheet(&from, "", text, nullptr,
                           {pf::share_target::WechatSession, pf::share_target::WechatTimeline,
                            pf::share_target::WechatFavorite, pf::share_target::QQ, pf::share_target::Qzone,
                            pf::share_target::Sina, pf::share_target::TencentWeibo, pf::share_target::Renren,
                            pf::share_target::Email, pf::share_target::Sms},
                           {});
}

}  // namespace doctor_share
