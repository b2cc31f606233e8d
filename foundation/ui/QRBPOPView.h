#pragma once
// A modal name prompt laid over a whole screen: a dimmed backdrop (a tap on it closes the
// prompt without telling the delegate) and on it a grey box with a title, one text field
// for a user name (placeholder "请输入用户名", clear button always shown) and two bordered
// buttons side by side along its bottom. The box stands 15 in from each side, 70 below the
// top on a 480-point-high screen and 110 on any other. The field takes the keyboard at
// once. The first button carries tag 100, the second tag 101; a tap on either is reported
// to the delegate's QRBPOPViewBtnClick with the button, and the prompt stays until the
// host calls dismisView. The prompt checks nothing: hosts read the field as typed.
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
    static constexpr double kBoxHeight = 150;
    static constexpr double kBoxSide = 15;

    // Hosts pass their own view's bounds, so that the prompt covers the screen.
    explicit QRBPOPView(pf::Rect frame);
    std::string className() const override { return "QRBPOPView"; }

    QRBPOPViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(QRBPOPViewDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<QRBPOPViewDelegate> d) { delegate_.set(std::move(d)); }

    // Fills the title (left blank when empty), the field's text and the two button titles.
    // The host adds the prompt over its view; the field becomes first responder then.
    void showView(const std::string& title, const std::string& userName, const std::string& firstBtn,
                  const std::string& secondBtn);
    pf::TextField& updataUserNameTextField() { return *field_; }
    // Takes the prompt off its superview and ends the field's editing.
    void dismisView();

    const std::shared_ptr<pf::View>& backdrop() const { return backdrop_; }
    const std::shared_ptr<pf::View>& box() const { return box_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<pf::Button>& firstButton() const { return first_; }
    const std::shared_ptr<pf::Button>& secondButton() const { return second_; }

    void layoutSubviews() override;
    void didMoveToWindow() override;

private:
    void btnClick(pf::Button& button);

    pf::DelegateRef<QRBPOPViewDelegate> delegate_;
    std::shared_ptr<pf::View> backdrop_, box_;
    std::shared_ptr<pf::Label> title_;
    std::shared_ptr<pf::TextField> field_;
    std::shared_ptr<pf::Button> first_, second_;
    bool shown_ = false;
};
