#pragma once
// The notice laid over the doctor page before a consultation starts: a grey shade over the
// owner's view and, at the bottom, a panel with the service's name, its hours ([服务时间]),
// its fee ([收费标准]) and the buttons 取消 and 确定. For "电话咨询" the fee reads as two
// numbered lines, the second saying an unanswered call costs nothing. The shade and 取消
// answer the block with false, 确定 with true; the dialog never hides itself (dismiss()
// does), and a tap while no block is set does nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class DialogueAttentionView : public pf::View {
public:
    using Block = std::function<void(bool confirmed)>;
    DialogueAttentionView();
    std::string className() const override { return "DialogueAttentionView"; }
    void layoutSubviews() override;

    void loadViewWithTitle(const std::string& title, const std::string& workTime, const std::string& price,
                           Block block);
    void dismiss() { removeFromSuperview(); }
    void cancelClick() { answer(false); }
    void canfirmClick() { answer(true); }

    pf::Label* titleLabel() const { return titleLabel_.get(); }
    pf::Label* FWSJDetailLabel() const { return FWSJDetailLabel_.get(); }
    pf::Label* SFSMDetailLabel() const { return SFSMDetailLabel_.get(); }
    pf::Button* cancelButton() const { return cancelButton_.get(); }
    pf::Button* confirmButton() const { return confirmButton_.get(); }
    pf::Button* shade() const { return shade_.get(); }
    pf::View* panel() const { return panel_.get(); }

private:
    void answer(bool confirmed);
    std::shared_ptr<pf::Button> shade_, cancelButton_, confirmButton_;
    std::shared_ptr<pf::View> panel_, line_;
    std::shared_ptr<pf::Label> titleLabel_, FWSJLabel_, FWSJDetailLabel_, SFSMLabel_, SFSMDetailLabel_;
    Block block_;
};
