/*
 * Builds one scrolling page from measured text. addTitleAndContentTextView measures the two text
 * blocks, stores three heights and three tops in heights_ and tops_, and places the blocks;
 * createConnectUI then reads the third entries for the contact box, and the footer is placed from
 * the sum of the heights. scroll_ has to exist before any of these steps, since they take their
 * width from it and add their views to it. The contact values come from the configuration, apart
 * from the version, which the bundle gives.
 */
#include "personal/aboutUsVC.h"

#include <limits>

#include "foundation/Configuration.h"
#include "foundation/ui/UILabel_KLable_expend.h"
#include "screens/OBAboutUsView.h"
#include "personal/ServiceHotline.h"
#include "platform/core/DataDetector.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {
constexpr const char* kIntroduction =
    "悠衡家园致力于为您提供简单、极致的健康体验.\n"
    "您可以使用手机号码或账号密码快速查看体检报告,\n"
    "可以点击疾病关键字查看详细解读.\n"
    "如有任何疑问,\n"
    "还支持您向专家电话咨询.\n"
    "我们拥有本地、以至全国资历深厚的医生\n"
    "他们会在电话中给出专业建议.\n"
    "接下来，我们还将为您提供更多健康服务,\n"
    "我们的目标是:\n"
    "做您称职的健康管家";
constexpr const char* kAdvice =
    "◆为了保证服务的延续性，建议您优先咨询本地专家\n"
    "◆为了提高咨询质量，请您尽量在8:00—21:00内咨询医生";
// The two %@ places are filled in order, the group number first and the key second.
constexpr const char* kGroupCard =
    "mqqapi://card/show_pslcard?src_type=internal&version=1&uin=%@&key=%@&card_type=group&source=external";

// The .0 keeps this a floating-point division; 239 / 255 in integers would be 0.
const pf::Color kPageGrey = pf::Color::white(239 / 255.0);
const pf::Color kBorder = pf::Color::rgb(216, 216, 216);
const pf::Color kValueGrey = pf::Color::rgb(101, 101, 101);
const pf::Color kLinkBlue = pf::Color::rgb(38, 173, 223);
constexpr double kAboutUsSide = 10;
constexpr double kBlockExtra = 60;
constexpr double kFirstContentHeight = 810;
constexpr double kAboutUsRowHeight = 30, kLabelLeft = 3, kLabelWidth = 80, kValueGap = 5;
constexpr double kFooterHeight = 61, kFooterLine = 30, kFooterBelow = 70;

std::string configured(const char* key) { return Configuration::shared().string(key); }
}  // namespace

std::string aboutUsVC::groupCardAddress(const std::string& group, const std::string& key) {
    return pf::format(kGroupCard, group, key);
}

bool aboutUsVC::joinGroup(const std::string& group, const std::string& key) {
    (void)group, (void)key;
    // Goes straight to openURL and hands back its answer, where QQqun asks canOpenURL first and
    // reports nothing.
    return pf::Application::shared().openURL(
        groupCardAddress(configured(ConfigKey::kQQGroupNumber), configured(ConfigKey::kQQGroupKey)));
}

void aboutUsVC::QQqun() {
    const std::string link =
        groupCardAddress(configured(ConfigKey::kQQGroupNumber), configured(ConfigKey::kQQGroupKey));
    auto& app = pf::Application::shared();
    // Asked first, so a tap does nothing when no application can take the address.
    if (app.canOpenURL(link)) app.openURL(link);
}

void aboutUsVC::callPhone() { ServiceHotline::dial(); }

void aboutUsVC::buildViews() {
    const pf::Rect area = contentView()->bounds();
    scroll_ = std::make_shared<pf::ScrollView>(area);
    scroll_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    scroll_->setBackgroundColor(kPageGrey);
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setPagingEnabled(false);
    // A first height only; addTheLastLabelViewWithY replaces it once the footer's place is known.
    scroll_->setContentSize(pf::Size{area.width(), kFirstContentHeight});
    contentView()->addSubview(scroll_);
    addTitleAndContentTextView();
}

void aboutUsVC::addTitleAndContentTextView() {
    const double w = scroll_->bounds().width();
    const pf::Font font = pf::Font::systemFont(15);
    auto blockHeight = [&](const char* text) {
        // The height is left unlimited so that only the width limits the text: on a page 320 wide
        // it wraps at 300, the width of the block's frame.
        const pf::Size fitted = pf::TextMeasure::boundingRect(
            text, font, pf::Size{w - 2 * kAboutUsSide, std::numeric_limits<double>::max()}, pf::LineBreakMode::WordWrap,
            true, true);
        return fitted.height + kBlockExtra;
    };
    const double h0 = blockHeight(kIntroduction), h1 = blockHeight(kAdvice);
    // The casts cut fractions, but only after the sums in tops_ are made: with h0 = 250.6 and h1 =
    // 100.6 the heights are 250 and 100, while the third top is int(391.2) = 391.
    heights_ = {int(h0), int(h1), int(kContactHeight)};
    // The second block starts 10 points below the end of the first (10 + h0 + 10). The third top
    // lies 20 below the end of the second, and createConnectUI draws its title 10 points higher
    // than that.
    tops_ = {int(kAboutUsSide), int(h0 + 20), int(h0 + 40 + h1)};
    const char* titles[] = {"悠衡家园", "建议"};
    const char* texts[] = {kIntroduction, kAdvice};
    for (int i = 0; i < 2; ++i) {
        auto block = std::make_shared<OBAboutUsView>(pf::Rect(kAboutUsSide, tops_[std::size_t(i)], w - 2 * kAboutUsSide,
                                                              heights_[std::size_t(i)]),
                                                     titles[i], texts[i]);
        if (i == 1) block->OBTextViewContent()->setDataDetectorTypes(pf::DataDetectorTypes::Address);
        scroll_->addSubview(block);
    }
    createConnectUI();
    // The contact box ends at about h0 + h1 + 220 and the footer starts at about h0 + h1 + 240,
    // which leaves some 20 points between them.
    addTheLastLabelViewWithY(heights_[0] + heights_[1] + heights_[2] + 30);
}

void aboutUsVC::createConnectUI() {
    const double w = scroll_->bounds().width();
    const double y = tops_[2];
    auto title = std::make_shared<pf::Label>(pf::Rect(kAboutUsSide, y - 10, w - 2 * kAboutUsSide, 30));
    title->setBackgroundColor(pf::Color::clear());
    title->setFont(pf::Font::boldSystemFont(20));
    title->setTextColor(OBAboutUsView::titleColor());
    title->setText("联系方式");
    scroll_->addSubview(title);

    // The height is 210 - 60 = 150, exactly five rows of 30. Another row needs kContactHeight
    // raised by 30, as well as a new entry in rows and a higher loop bound.
    box_ = std::make_shared<pf::View>(pf::Rect(kAboutUsSide, y + 30, w - 2 * kAboutUsSide, heights_[2] - 60));
    box_->setBackgroundColor(pf::Color::whiteColor());
    box_->layer().setCornerRadius(5);
    box_->layer().setBorderWidth(1);
    box_->layer().setBorderColor(kBorder);
    scroll_->addSubview(box_);

    const std::string rows[][2] = {
        {"QQ交流群:", configured(ConfigKey::kQQGroupNumber)},
        {"客服QQ:", configured(ConfigKey::kServiceQQ)},
        {"客服电话:", ServiceHotline::number()},
        {"电子邮箱:", configured(ConfigKey::kServiceEmail)},
        {"当前版本:", pf::Bundle::shortVersion()},
    };
    // 3 + 80 + 5 = 88; the value then takes the rest of the box's width.
    const double valueLeft = kLabelLeft + kLabelWidth + kValueGap;
    for (std::size_t i = 0; i < 5; ++i) {
        const double top = kAboutUsRowHeight * double(i);
        auto label = std::make_shared<pf::Label>(pf::Rect(kLabelLeft, top, kLabelWidth, kAboutUsRowHeight));
        label->setText(rows[i][0]);
        label->setTextColor(kValueGrey);
        label->setFont(pf::Font::systemFont(13));
        box_->addSubview(label);
        auto value = std::make_shared<pf::Button>(pf::Rect(valueLeft, top, box_->bounds().width() - valueLeft, kAboutUsRowHeight));
        value->setTitle(rows[i][1], pf::ControlState::Normal);
        value->titleLabel()->setFont(pf::Font::systemFont(13));
        value->setContentHorizontalAlignment(pf::ContentHorizontalAlignment::Left);
        // Rows are known by their index here and in the two handlers below: 0 is the group number,
        // 2 the hotline. Reordering rows means changing all of these.
        const bool live = i == 0 || i == 2;
        value->setTitleColor(live ? kLinkBlue : kValueGrey, pf::ControlState::Normal);
        // The other values are buttons too, but with interaction off they act as plain grey text.
        value->setUserInteractionEnabled(live);
        // QQqun and callPhone are static, so the handlers capture nothing of this page.
        if (i == 0) value->addTarget(this, [](pf::Control&) { QQqun(); }, pf::ControlEvents::TouchUpInside);
        if (i == 2) value->addTarget(this, [](pf::Control&) { callPhone(); }, pf::ControlEvents::TouchUpInside);
        box_->addSubview(value);
    }
}

void aboutUsVC::addTheLastLabelViewWithY(double y) {
    const double w = scroll_->bounds().width();
    footer_ = std::make_shared<pf::View>(pf::Rect(0, y, w, kFooterHeight));
    footer_->setBackgroundColor(pf::Color::whiteColor());
    auto line = std::make_shared<pf::View>(pf::Rect(0, 0, w, 1));
    line->setBackgroundColor(pf::Color::lightGray());
    line->setAlpha(0.7);
    footer_->addSubview(line);
    const char* keys[] = {ConfigKey::kCopyrightYears, ConfigKey::kCopyrightHolder};
    for (int i = 0; i < 2; ++i) {
        // The labels start at 1 and 31, below the one-point line, and together with it fill the
        // footer's 61 points.
        auto label = UILabel_KLable_expend::getLableInitFrame(pf::Rect(0, 1 + kFooterLine * i, w, kFooterLine),
                                                              configured(keys[i]), 15, pf::Color::black(),
                                                              pf::Color::clear());
        label->setTextAlignment(pf::TextAlignment::Center);
        footer_->addSubview(label);
    }
    scroll_->addSubview(footer_);
    // The content ends 70 points below the footer's top, so 9 points stay free under it.
    scroll_->setContentSize(pf::Size{w, y + kFooterBelow});
}
