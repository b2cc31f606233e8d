/*
 * Builds an empty panel of badge, explanation and action button, then fills it for one of three
 * types. The switch only gathers the image name and texts, and the views are set together after
 * it, so a type needs nothing beyond its own case. Frames depend on the panel's bounds alone and
 * are worked out anew in each layout pass.
 */
#include "reports/archive/AddReporyWayView.h"

#include "foundation/SignedInAccount.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "screens/Theme.h"

AddReporyWayView::AddReporyWayView() {
    setBackgroundColor(theme::kScreenBackground);
    topButton_ = std::make_shared<pf::Button>();
    topButton_->setTitleColor(theme::kBodyText, pf::ControlState::Normal);
    topButton_->titleLabel()->setFont(pf::Font::systemFont(14));
    contentLabel_ = std::make_shared<pf::Label>();
    contentLabel_->setTextColor(theme::kBodyText);
    contentLabel_->setFont(pf::Font::systemFont(14));
    contentLabel_->setNumberOfLines(0);
    // Broken between words: a mobile number in the explanation stays on one line.
    contentLabel_->setLineBreakMode(pf::LineBreakMode::WordWrap);
    downButton_ = std::make_shared<pf::Button>();
    downButton_->setBackgroundImage(pf::Image::imageNamed("addreport_style"), pf::ControlState::Normal);
    downButton_->titleLabel()->setFont(pf::Font::systemFont(13));
    addSubview(topButton_);
    addSubview(contentLabel_);
    addSubview(downButton_);
}

void AddReporyWayView::loadDataToViewWithType(int type) {
    std::string badge, badgeTitle, text, action;
    switch (type) {
        case 1: {
            // No stored number shows as nothing rather than a placeholder word.
            const std::string mobile = SignedInAccount::mobile().value_or("");
            badge = "five";
            badgeTitle = "方式一";
            text = pf::format("如果您在体检中心/医院预留了手机号码是%s, 请点击: ", mobile);
            action = "姓名查询";
            break;
        }
        case 2:
            badge = "three";
            badgeTitle = "方式二";
            text = "如果您有体检中心/医院提供的账号密码, 请点击: ";
            action = "账号密码查询";
            break;
        case 3:
            badge = "four";
            badgeTitle = "体验";
            text = "如果还没参加体检，可以添加示范报告体验一下 ";
            action = "查看示范报告";
            break;
        default:
            // Leaves before any view is touched: a new panel stays empty, and one loaded earlier
            // keeps what it showed.
            return;
    }
    topButton_->setBackgroundImage(pf::Image::imageNamed(badge), pf::ControlState::Normal);
    topButton_->setTitle(badgeTitle, pf::ControlState::Normal);
    contentLabel_->setText(text);
    downButton_->setTitle(action, pf::ControlState::Normal);
}

void AddReporyWayView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    topButton_->setFrame(pf::Rect(0, 0, 85, 30));
    contentLabel_->setFrame(pf::Rect(10, 32, b.width() - 20, 46));  // two lines of 14 points
    // Held to the bottom right corner, 10 points from the side and 5 from the bottom. The
    // explanation ends at 78 and the button starts at height minus 35, so a panel needs a height
    // of at least 113 to keep them apart; at 120 the button spans 85 to 115.
    downButton_->setFrame(pf::Rect(b.width() - 10 - 85, b.height() - 5 - 30, 85, 30));
}
