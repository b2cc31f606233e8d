/*
 * Fetches the member's code, then builds the page around it, and shares it on a tap. The code is
 * kept in shareCodeMessage_, which the code row reads once when it is made and shareText reads
 * again each time a message is composed. Sharing first fills the shared kit's default content and
 * then presents the sheet; where there is no kit, the tap does nothing.
 */
#include "personal/ShareViewController.h"

#include "foundation/Configuration.h"
#include "foundation/SignedInMember.h"
#include "personal/ShareCodeCalls.h"
#include "personal/ShareCodeView.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/Theme.h"

namespace {
constexpr double kSide = 15;
const pf::Color kRulesText = pf::Color::rgb(101, 101, 101);
constexpr const char* kRules =
    "1.成功推荐好友,好友注册后您可以获取价值5元的咨询费用。\n2.推荐多少获取多少,次数不限。\n"
    "3.好友注册成功后,在个人中心输入优惠码,即可到账。";

// Insets the label by kSide on both sides, so a page 320 wide gives a label 290 wide; the height
// is fixed at 25.
std::shared_ptr<pf::Label> sectionLabel(const char* text, double y, double width, double fontSize) {
    auto label = std::make_shared<pf::Label>(pf::Rect(kSide, y, width - 2 * kSide, 25));
    label->setText(text);
    label->setFont(pf::Font::systemFont(fontSize));
    label->setTextColor(theme::kAccent);
    label->setBackgroundColor(pf::Color::clear());
    return label;
}
}  // namespace

// The fetch blocks, so shareCodeMessage_ is settled before the views are made. In the other order
// the code row would be built from an empty string and stay empty.
void ShareViewController::buildViews() {
    getUserShareMessage();
    AddCommendGetKBButton();
}

void ShareViewController::getUserShareMessage() {
    // With no stored member number the call still goes out, with an empty one.
    const std::string member = SignedInMember::stored().memberNumber.value_or("");
    const ServiceResult<std::string> result = share_code_calls::memberCode(member);
    if (const std::string* code = result.value()) {
        shareCodeMessage_ = *code;
    } else if (result.transportError()) {
        toast(kNetworkFailureMild);
    } else {
        // Any refusal is told, with the server's words where it gave some.
        toast(result.failureText(kNetworkFailureMild));
    }
}

// Stacks the page from the top, each block placed from the maxY of the one above: code title 10 to
// 35, code row 50 to 117, rules title 127 to 152, rules 162 to 272, button 302 to 347. Changing
// one height therefore moves everything below it.
void ShareViewController::AddCommendGetKBButton() {
    const double width = contentView()->bounds().width();
    auto codeTitle = sectionLabel("优惠码", 10, width, 14);
    contentView()->addSubview(codeTitle);
    auto codeView = std::make_shared<ShareCodeView>(
        pf::Rect(kSide, codeTitle->frame().maxY() + 15, width - 2 * kSide, 67), shareCodeMessage_);
    contentView()->addSubview(codeView);
    auto rulesTitle = sectionLabel("推荐说明", codeView->frame().maxY() + 10, width, 11);
    contentView()->addSubview(rulesTitle);

    auto rules = std::make_shared<pf::TextView>(pf::Rect(12, rulesTitle->frame().maxY() + 10, width - 14, 110));
    rules->setEditable(false);
    rules->setBackgroundColor(pf::Color::clear());
    pf::TextAttributes look;
    look.font = pf::Font::systemFont(11);
    look.foregroundColor = kRulesText;
    // The style must hold a value before lineSpacing can be set through it.
    look.paragraphStyle = pf::ParagraphStyle{};
    look.paragraphStyle->lineSpacing = 5;
    rules->setAttributedText(pf::AttributedString(kRules, look));
    contentView()->addSubview(rules);

    auto recommend = std::make_shared<pf::Button>(pf::Rect(kSide, rules->frame().maxY() + 30, width - 2 * kSide, 45));
    recommend->setBackgroundImage(pf::Image::imageNamed("UserFreeCode"), pf::ControlState::Normal);
    recommend->setTitle(std::string("推荐"), pf::ControlState::Normal);
    recommend->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    recommend->addTarget(this, [this](pf::Control&) { didSelectShare(); }, pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(recommend);
}

// Composed anew on each call from the configured link and the code held at that moment; after a
// failed fetch the place of the code is empty.
std::string ShareViewController::shareText() const {
    return "我刚刚使用了一款手机咨询软件，可以随时给医生打电话，医生态度很好，回答也专业，可以解决不少小问题，"
           "还可以看体检报告，你也试试吧，" +
           Configuration::shared().string(ConfigKey::kDoctorShareTextLink) + "，我的邀请码是 " + shareCodeMessage_ +
           " ，注册后帮我填一下哦";
}

void ShareViewController::shareWithTitleCode(const std::string& title, const std::string& webUrl) {
    auto kit = pf::ShareKit::shared();
    if (!kit) return;
    // A reference into the shared kit, so what is set here stays there for the sheet that is
    // presented next.
    pf::ShareContent& data = kit->defaultContent();
    data.title = title;
    data.wechatMessageType = 4;
    data.qqMessageType = 0;
    // These six targets get the link as a field of their own. The sheet also offers Sina,
    // TencentWeibo, Email and Sms, which get none here and have the link only within the message
    // text.
    for (const char* target : {pf::share_target::WechatSession, pf::share_target::WechatTimeline,
                               pf::share_target::WechatFavorite, pf::share_target::QQ, pf::share_target::Qzone,
                               pf::share_target::Renren})
        data.targets[target].url = webUrl;
    data.targets[pf::share_target::Renren].appName = title;
}

void ShareViewController::didSelectShare() {
    const std::string link = Configuration::shared().string(ConfigKey::kDoctorShareTextLink);
    // Must come before the sheet is presented. It returns silently when there is no kit, hence the
    // second check below.
    shareWithTitleCode("分享邀请码", link);
    auto kit = pf::ShareKit::shared();
    if (!kit) return;
    kit->presentShareSheet(this, "", shareText(), nullptr,
                           {pf::share_target::WechatSession, pf::share_target::WechatTimeline,
                            pf::share_target::WechatFavorite, pf::share_target::QQ, pf::share_target::Qzone,
                            pf::share_target::Sina, pf::share_target::TencentWeibo, pf::share_target::Renren,
                            pf::share_target::Email, pf::share_target::Sms},
                           {});
}
