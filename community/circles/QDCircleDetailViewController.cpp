/*
 * Loads one circle's profile and shows it as three white panels, one below the other. buildViews
 * only sends the request; the reply stores the circle and its two members, and then createUI
 * builds the panels. That order matters because the panels read the models once, while they are
 * made, and do not follow later changes. The panels' vertical places are summed from the same
 * height and gap constants. Each member's button carries a tag from which personDetail finds the
 * member again and picks the page to open.
 */
#include "community/circles/QDCircleDetailViewController.h"

#include <algorithm>

#include "screens/CommunityImages.h"
#include "community/circles/CommunityCalls.h"
#include "community/circles/ShareData.h"
#include "community/members/QDOtherPersonHomeViewController.h"
#include "community/members/QDPesonnalCommunityVC.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {

constexpr double kHeadHeight = 70;
constexpr double kPanelGap = 6;
constexpr double kMemberPanelHeight = 160;
constexpr double kRulesGap = 5;
constexpr double kRulesPadding = 10, kCaptionLine = 20;
constexpr double kCircleDetailSide = 5;
constexpr double kPicture = 50;
constexpr double kCaptionWidth = 80;
constexpr double kValueLeft = 100;
constexpr double kMemberWidth = 176, kMemberHeight = 48;
constexpr double kCircleDetailAvatar = 45;
const pf::Color kCircleDetailBlue = theme::kAccent;
const pf::Color kCircleDetailGrey = theme::kScreenBackground;
const pf::Color kTextGrey = theme::kBodyText;

std::shared_ptr<pf::Label> label(pf::Rect frame, double size, pf::Color colour) {
    auto l = std::make_shared<pf::Label>(frame);
    l->setFont(pf::Font::systemFont(size));
    l->setTextColor(colour);
    return l;
}

std::shared_ptr<pf::View> panel(pf::Rect frame) {
    auto v = std::make_shared<pf::View>(frame);
    v->setBackgroundColor(pf::Color::whiteColor());
    return v;
}

}  // namespace

QDCircleDetailViewController::QDCircleDetailViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

void QDCircleDetailViewController::buildViews() { supportData(); }

void QDCircleDetailViewController::supportData() {
    // circleID_ is read here, as the views are built, so it has to be set before that.
    community_calls::circleProfile(circleID_, handles_.bind([this](ServiceResult<community_calls::CircleProfile> result) {
        // A reply that cannot be read, or holds no profile, failed like no reply: an empty
        // profile would show the failure as a circle without anything.
        if (!result.value()) return toast(result.failureText());
        circleModel_ = result.value()->circle;
        quanzhuModel_ = result.value()->owner;
        guanliyuanModel_ = result.value()->administrator;
        createUI();
    }));
}

// Each run adds three new panels and removes none, so a second run would lay them over the first.
void QDCircleDetailViewController::createUI() {
    createTopView();
    createMiddleView();
    createBottomView();
}

void QDCircleDetailViewController::createTopView() {
    const double w = contentView()->bounds().width();
    auto head = panel(pf::Rect(0, 0, w, kHeadHeight));
    auto picture = std::make_shared<pf::ImageView>(pf::Rect(kCircleDetailSide, (kHeadHeight - kPicture) / 2, kPicture, kPicture));
    picture->setContentMode(pf::ContentMode::AspectFill);
    picture->layer().setMasksToBounds(true);
    pf::ImageDownloader::setImage(*picture, circleModel_.imageURL(), CommunityImages::named("def_02"));
    head->addSubview(picture);
    // The picture ends at 5 + 50 = 55, so the texts start at 65; at a width of 375 they get 300,
    // which leaves 10 free on the right.
    const double textX = picture->frame().maxX() + 10, textWidth = std::max(0.0, w - textX - 10);
    auto name = label(pf::Rect(textX, 0, textWidth, 40), 15, pf::Color::darkGray());
    name->setNumberOfLines(0);
    name->setText(circleModel_.circleName());
    head->addSubview(name);
    auto description = label(pf::Rect(textX, 40, textWidth, kHeadHeight - 40), 12, pf::Color::darkGray());
    description->setText(circleModel_.circleTitle());
    head->addSubview(description);
    contentView()->addSubview(head);
}

void QDCircleDetailViewController::createMiddleView() {
    const double w = contentView()->bounds().width();
    auto members = panel(pf::Rect(0, kHeadHeight + kPanelGap, w, kMemberPanelHeight));
    struct Row {
        const char* caption;
        double top, height;
    };
    // The rows follow without gaps and their heights add up to 160, the value of
    // kMemberPanelHeight. The buttons and value labels further down repeat these tops as plain
    // numbers, so a changed row has to be changed there too.
    const Row rows[] = {{"圈主", 0, 50}, {"管理员", 50, 50}, {"类型", 100, 30}, {"对话次数", 130, 30}};
    for (const Row& row : rows) {
        auto caption = label(pf::Rect(0, row.top, kCaptionWidth, row.height), 14, kCircleDetailBlue);
        caption->setTextAlignment(pf::TextAlignment::Right);
        caption->setText(row.caption);
        members->addSubview(caption);
        // Lies on the last unit of its row, for 管理员 at 50 + 50 − 1 = 99. The member buttons are 48
        // high in rows of 50, and the values 29 in rows of 30, so neither covers it.
        auto line = std::make_shared<pf::View>(pf::Rect(kCaptionWidth, row.top + row.height - 1, w - kCaptionWidth, 1));
        line->setBackgroundColor(kCircleDetailGrey);
        members->addSubview(line);
    }
    // A member the reply did not name has no button.
    if (!quanzhuModel_.userName().empty()) members->addSubview(createPersonButtonWithTag(0));
    if (!guanliyuanModel_.userName().empty()) {
        auto administrator = createPersonButtonWithTag(1);
        // createPersonButtonWithTag puts its button in the first row whichever tag it gets, so the
        // administrator's is moved down to the second.
        administrator->setFrame(pf::Rect(kValueLeft, 50, kMemberWidth, kMemberHeight));
        members->addSubview(administrator);
    }
    auto type = label(pf::Rect(kValueLeft, 100, std::max(0.0, w - kValueLeft), 29), 14, kTextGrey);
    type->setText(circleModel_.isCommend());
    members->addSubview(type);
    auto talks = label(pf::Rect(kValueLeft, 130, std::max(0.0, w - kValueLeft), 29), 14, kTextGrey);
    talks->setText(circleModel_.postsCount());
    members->addSubview(talks);
    contentView()->addSubview(members);
}

void QDCircleDetailViewController::createBottomView() {
    const double w = contentView()->bounds().width();
    // Comes to 70 + 6 + 160 + 5 = 241. A content view 600 high leaves 359 for the rules, and one
    // shorter than 241 gives a height of 0 instead of a negative one.
    const double top = kHeadHeight + kPanelGap + kMemberPanelHeight + kRulesGap;
    const double h = std::max(0.0, contentView()->bounds().height() - top);
    auto rules = panel(pf::Rect(0, top, w, h));
    rules->setAutoresizingMask(pf::Autoresizing::FlexibleHeight);
    // Caption and rules read from the panel's top, the caption level with the first line.
    auto caption = label(pf::Rect(0, kRulesPadding, kCaptionWidth, kCaptionLine), 14, kCircleDetailBlue);
    caption->setTextAlignment(pf::TextAlignment::Center);
    caption->setText("版规");
    rules->addSubview(caption);
    const double textWidth = std::max(0.0, w - kCaptionWidth - 2 * kCircleDetailSide);
    const double room = std::max(0.0, h - 2 * kRulesPadding);
    auto text = label(pf::Rect(kCaptionWidth + kCircleDetailSide, kRulesPadding, textWidth, room), 12, kTextGrey);
    text->setNumberOfLines(0);
    text->setText(circleModel_.remark());
    const double fitted = text->sizeThatFits(pf::Size{textWidth, room}).height;
    text->setFrame(pf::Rect(kCaptionWidth + kCircleDetailSide, kRulesPadding + std::max(0.0, (kCaptionLine - fitted) / 2), textWidth,
                            std::min(room, std::max(fitted, 0.0))));
    rules->addSubview(text);
    contentView()->addSubview(rules);
}

// Tag 0 stands for quanzhuModel_ and any other value for guanliyuanModel_. The caller checks that
// the member has a name and adds the button to a view.
std::shared_ptr<pf::Button> QDCircleDetailViewController::createPersonButtonWithTag(int tag) {
    const RQM_PCUserInfoModel& member = tag == 0 ? quanzhuModel_ : guanliyuanModel_;
    auto button = std::make_shared<pf::Button>(pf::Rect(kValueLeft, 0, kMemberWidth, kMemberHeight));
    // personDetail receives this sum, not the bare 0 or 1, and compares it with kOwnerTag; the two
    // places must change together.
    button->setTag(kOwnerTag + tag);
    auto avatar = std::make_shared<pf::ImageView>(pf::Rect(0, (kMemberHeight - kCircleDetailAvatar) / 2, kCircleDetailAvatar, kCircleDetailAvatar));
    // Half the side, 22.5 of 45, makes the square picture a circle.
    avatar->layer().setCornerRadius(kCircleDetailAvatar / 2);
    avatar->layer().setMasksToBounds(true);
    // Picture and name take no touches themselves, so that a tap on either goes to the button.
    avatar->setUserInteractionEnabled(false);
    pf::ImageDownloader::setImage(*avatar, member.logoUrl(), CommunityImages::named("memListDefault"));
    button->addSubview(avatar);
    auto name = label(pf::Rect(kCircleDetailAvatar + kCircleDetailSide, 0, kMemberWidth - kCircleDetailAvatar - kCircleDetailSide, kMemberHeight), 13, kTextGrey);
    name->setText(member.userName());
    name->setUserInteractionEnabled(false);
    button->addSubview(name);
    button->addTarget(this, [this](pf::Control& c) { personDetail(c.tag()); }, pf::ControlEvents::TouchUpInside);
    return button;
}

void QDCircleDetailViewController::personDetail(int tag) {
    const RQM_PCUserInfoModel& member = tag == kOwnerTag ? quanzhuModel_ : guanliyuanModel_;
    auto* nav = navigationController();
    if (!nav) return;
    // The signed-in user's own entry opens their own community page, which needs no id from here;
    // another member's page is given the id before it is pushed.
    if (member.userID() == ShareData::sharedData().userIdText()) {
        nav->pushViewController(std::make_shared<QDPesonnalCommunityVC>(), true);
        return;
    }
    auto home = std::make_shared<QDOtherPersonHomeViewController>();
    home->setUserID(member.userID());
    nav->pushViewController(home, true);
}
