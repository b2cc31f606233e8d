/*
 * Restyles the standard navigation bar for the diet screens and opens their share sheet. styleBar
 * works on a bar that already exists and measures it, so the screen's views must be built and
 * sized before the call.
 */
#include "diet/DietBar.h"

#include "platform/gfx/Font.h"
#include "foundation/ui/UMShare.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/ShareKit.h"
#include "screens/QRBCustomNavigationViewController.h"

namespace diet {

namespace {
constexpr double kTitleInset = 100, kTitleHeight = 44, kTitleFont = 20;
}  // namespace

void openShareSheet(const void* presenter, const ShareLink& link, const std::string& text,
                    std::shared_ptr<pf::Image> picture) {
    // The link goes in ahead of the sheet, since the sheet call itself carries only the text and
    // the picture.
    UMShare::shareWithTitle(link.BT, link.url);
    using namespace pf::share_target;
    pf::ShareKit::shared()->presentShareSheet(
        presenter, "", text, std::move(picture),
        {WechatSession, WechatTimeline, WechatFavorite, Qzone, Sina, QQ, TencentWeibo, Renren, Email, Sms}, {});
}

void styleBar(QRBCustomNavigationViewController& screen) {
    const double w = screen.view()->bounds().width();
    const double bar = screen.navigationView()->frame().height();
    auto& back = *screen.leftBarButton();
    back.setImage(pf::Image::imageNamed("new_back_image"), pf::ControlState::Normal);
    back.setImage(pf::Image::imageNamed("new_back_image_click"), pf::ControlState::Highlighted);
    QRBCustomNavigationViewController::placeBackButton(back);
    screen.titleLbl()->setFont(pf::Font::boldSystemFont(kTitleFont));
    // Half the inset on each side centres the title: a screen 320 wide and a bar 64 high give x
    // 50, y 20, width 220, height 44.
    screen.titleLbl()->setFrame(pf::Rect(kTitleInset / 2, bar - kTitleHeight, w - kTitleInset, kTitleHeight));
}

}  // namespace diet
