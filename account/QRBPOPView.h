#pragma once
// A modal name prompt: a dimmed backdrop over the whole frame it is given, and on it a
// white card with a title, one text field (placeholder "请输入用户名") and two buttons
// side by side. The first button carries tag 100, the second tag 101; a tap on either
// is reported to the delegate's QRBPOPViewBtnClick with the button. The caller adds the
// prompt to its view and removes it with dismisView.
#include <memory>
#include <string>

#include "platform/core/DelegateRef.h"
#include "platform/ui/View.h"

namespace pf {
class Button;
class Label;
class TextField;
}  // namespace pf

class QRBPOPViewDelegate {
public:
    virtual ~QRBPOPViewDelegate() = default;
    virtual void QRBPOPViewBtnClick(pf::Button& button) { (void)button; }
};

class QRBPOPView : public pf::View {
public:
    static constexpr int kFirstButtonTag = 100;
    static constexpr int kSecondButtonTag = 101;

    explicit QRBPOPView(pf::Rect frame);
    std::string className() const override { return "QRBPOPView"; }

    QRBPOPViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(QRBPOPViewDelegate* d) { delegate_.set(d); }

    // Fills the title, the field's text and the two button titles, and shows the prompt.
    void showView(const std::string& title, const std::string& userName, const std::string& firstBtn,
                  const std::string& secondBtn);
    pf::TextField& updataUserNameTextField() { return *field_; }
    // Ends the field's editing and takes the prompt off its superview.
    void dismisView();

    void layoutSubviews() override;

private:
    pf::DelegateRef<QRBPOPViewDelegate> delegate_;
    std::shared_ptr<pf::View> card_;
    std::shared_ptr<pf::Label> title_;
    std::shared_ptr<pf::TextField> field_;
    std::shared_ptr<pf::Button> first_, second_;
};
