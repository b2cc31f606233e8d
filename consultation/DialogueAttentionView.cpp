/*
 * Builds a dimmed shade and a panel of labels and buttons once, in the constructor, and leaves
 * their places to layoutSubviews. The owner then calls loadViewWithTitle, which fills the texts
 * and stores the block, and may do so again to reuse the dialog for another service. A tap goes
 * through cancelClick or canfirmClick to answer(), the one place that calls the block.
 */
#include "consultation/DialogueAttentionView.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Window.h"
#include "screens/Theme.h"

namespace {
// A call the doctor does not answer costs nothing.
constexpr const char* kUnansweredCallRule = "医生未接听，不扣衡豆";
// In a view as high as the screen the panel is 255 - 15 = 240 high. The title, two captions and
// two details take 40 + 2 * 25 + 2 * 45 = 180 and the buttons 40, which leaves 20 free above the
// buttons. A change to one height has to fit this sum.
constexpr double kMargin = 15, kPanelTopFromFoot = 255, kTitleHeight = 40, kCaptionHeight = 25,
                 kDetailHeight = 45, kButtonHeight = 40;
const pf::Color kCaption = theme::hex(0x404040);
const pf::Color kDetail = theme::hex(0x737373);
const pf::Color kButtonTitle = theme::hex(0x4D4D4D);
const pf::Color kLightGrey = theme::hex(0xAAAAAA);

std::shared_ptr<pf::Label> label(pf::Color colour, double size, int lines) {
    auto l = std::make_shared<pf::Label>();
    l->setTextColor(colour);
    l->setFont(pf::Font::systemFont(size));
    l->setNumberOfLines(lines);
    return l;
}

std::shared_ptr<pf::Button> button(const std::string& title) {
    auto b = pf::Button::buttonWithType(pf::ButtonType::System);
    b->setTitle(title, pf::ControlState::Normal);
    b->setTitleColor(kButtonTitle, pf::ControlState::Normal);
    return b;
}
}  // namespace

DialogueAttentionView::DialogueAttentionView() : pf::View(pf::Window::screenBounds()) {
    shade_ = std::make_shared<pf::Button>(pf::Window::screenBounds());
    shade_->setBackgroundColor(theme::hex(0x555555));
    // The panel is the shade's sibling, not its child, so this transparency does not reach it;
    // being added later, it also lies above the shade.
    shade_->setAlpha(0.7);
    shade_->addTarget(this, [this](pf::Control&) { cancelClick(); }, pf::ControlEvents::TouchUpInside);
    addSubview(shade_);
    panel_ = std::make_shared<pf::View>();
    panel_->setBackgroundColor(theme::hex(0xDCE1E4));
    panel_->layer().setCornerRadius(8);
    // The buttons fill the panel's lower corners with square ones; clipping cuts them to the
    // rounded outline.
    panel_->setClipsToBounds(true);
    addSubview(panel_);
    titleLabel_ = label(theme::hex(0x0D0D0D), 15, 1);
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(kLightGrey);
    FWSJLabel_ = label(kCaption, 13, 1);
    FWSJLabel_->setText("[服务时间]");
    FWSJDetailLabel_ = label(kDetail, 12, 2);
    SFSMLabel_ = label(kCaption, 13, 1);
    SFSMLabel_->setText("[收费标准]");
    SFSMDetailLabel_ = label(kDetail, 12, 2);
    cancelButton_ = button("取消");
    cancelButton_->layer().setBorderWidth(0.5);
    cancelButton_->layer().setBorderColor(kLightGrey);
    cancelButton_->addTarget(this, [this](pf::Control&) { cancelClick(); }, pf::ControlEvents::TouchUpInside);
    confirmButton_ = button("确定");
    confirmButton_->setBackgroundColor(theme::hex(0xF19149));
    confirmButton_->addTarget(this, [this](pf::Control&) { canfirmClick(); }, pf::ControlEvents::TouchUpInside);
    // The element type is spelled out because labels, buttons and plain views give no common type
    // to deduce.
    for (const std::shared_ptr<pf::View>& v :
         std::initializer_list<std::shared_ptr<pf::View>>{titleLabel_, line_, FWSJLabel_, FWSJDetailLabel_, SFSMLabel_,
                                                          SFSMDetailLabel_, cancelButton_, confirmButton_})
        panel_->addSubview(v);
}

void DialogueAttentionView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    shade_->setFrame(b);
    // Measured from the foot of the screen, not of this view: a screen 568 high puts the top at
    // 313, and a view of the same size, 320 wide, gets a panel of 290 by 240. The max below keeps
    // the height from going negative in a very short view, such as one not yet sized.
    const double top = pf::Window::screenBounds().height() - kPanelTopFromFoot;
    const double W = b.width() - 2 * kMargin, H = std::max(0.0, b.height() - kMargin - top);
    panel_->setFrame(pf::Rect(kMargin, top, W, H));
    titleLabel_->setFrame(pf::Rect(kMargin, 0, 120, kTitleHeight));
    // Half a point high and ending at 40, exactly at the foot of the title row.
    line_->setFrame(pf::Rect(0, 39.5, W, 0.5));
    double y = kTitleHeight;
    // Stacks the four labels without gaps: they start at 40, 65, 110 and 135, and the last one
    // ends at 180. The order of this list is the order on the panel.
    for (auto* l : {&FWSJLabel_, &FWSJDetailLabel_, &SFSMLabel_, &SFSMDetailLabel_}) {
        const double h = (*l == FWSJLabel_ || *l == SFSMLabel_) ? kCaptionHeight : kDetailHeight;
        (*l)->setFrame(pf::Rect(kMargin, y, W - 2 * kMargin, h));
        y += h;
    }
    cancelButton_->setFrame(pf::Rect(0, H - kButtonHeight, W / 2, kButtonHeight));
    confirmButton_->setFrame(pf::Rect(W / 2, H - kButtonHeight, W / 2, kButtonHeight));
}

// The title decides how the fee is shown, and only by an exact match. For 电话咨询 a price of "5"
// gives "1、5" with the second rule on the next line, while a price of blanks counts as no fee;
// under other titles the price appears just as it was passed.
void DialogueAttentionView::loadViewWithTitle(const std::string& title, const std::string& workTime,
                                              const std::string& price, Block block) {
    titleLabel_->setText(title);
    FWSJDetailLabel_->setText(workTime);
    // The phone's two numbered rules, the fee first; a doctor without a fee has the one rule
    // left, unnumbered (a bare "1、" would number nothing).
    if (title != "电话咨询") SFSMDetailLabel_->setText(price);
    else if (pf::Text::trim(price).empty()) SFSMDetailLabel_->setText(kUnansweredCallRule);
    else SFSMDetailLabel_->setText("1、" + price + "\n2、" + kUnansweredCallRule);
    block_ = std::move(block);
}

// The copy keeps the running function alive: loadViewWithTitle called from inside the block
// assigns block_, which would otherwise destroy the function and its captures in mid-call. The
// block stays set afterwards, so a second tap before dismiss() calls it again.
void DialogueAttentionView::answer(bool confirmed) {
    if (!block_) return;
    auto block = block_;  // the block may load the dialog again
    block(confirmed);
}
