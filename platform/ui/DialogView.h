#pragma once
// A modal dialog of the caller's own content: the container view the caller fills, above
// a row of buttons, in a white rounded box over the dimmed key window. A tap on a button
// tells the delegate (and the callback) its index; the dialog stays until close() unless
// it closes on taps. Button indexes count from 0, left to right.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/ui/ModalRegistry.h"
#include "platform/ui/View.h"

namespace pf {

class DialogView;

class DialogViewDelegate {
public:
    virtual ~DialogViewDelegate() = default;
    virtual void dialogButtonTouchUpInside(DialogView&, int buttonIndex) { (void)buttonIndex; }
};

class DialogView : public View, public ModalDialog {
public:
    DialogView();
    static std::shared_ptr<DialogView> create() { return std::make_shared<DialogView>(); }
    std::string className() const override { return "DialogView"; }

    // The caller's content; its size is the content's size in the box.
    std::shared_ptr<View> containerView() const { return container_; }
    void setContainerView(std::shared_ptr<View> v) { container_ = std::move(v); }
    const std::vector<std::string>& buttonTitles() const { return buttons_; }
    void setButtonTitles(std::vector<std::string> titles) { buttons_ = std::move(titles); }
    DialogViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DialogViewDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<DialogViewDelegate> d) { delegate_.set(std::move(d)); }
    void setOnButtonTouchUpInside(std::function<void(DialogView&, int)> f) { onButton_ = std::move(f); }
    // The box tilts a little with the device where the platform offers it; kept as a setting.
    bool useMotionEffects() const { return motionEffects_; }
    void setUseMotionEffects(bool m) { motionEffects_ = m; }
    bool closesOnTouchUpInside() const { return closesOnTap_; }
    void setClosesOnTouchUpInside(bool c) { closesOnTap_ = c; }

    bool isVisible() const { return visible_; }
    // Lays the dialog over the key window and lists it as showing.
    void show();
    void close();
    // The white box (after show), in the dialog's coordinates.
    Rect boxFrame() const { return box_ ? box_->frame() : Rect(); }

    static constexpr double kButtonHeight = 50;

    // ModalDialog: the texts of the content's labels make the message.
    std::string dialogKind() const override { return "DialogView"; }
    std::optional<std::string> dialogTitle() const override { return std::nullopt; }
    std::optional<std::string> dialogMessage() const override;
    std::vector<std::string> dialogButtonTitles() const override { return buttons_; }
    bool tapDialogButton(int index) override;

private:
    void build();
    std::shared_ptr<View> container_;
    std::shared_ptr<View> box_;
    std::vector<std::string> buttons_{"关闭"};
    DelegateRef<DialogViewDelegate> delegate_;
    std::function<void(DialogView&, int)> onButton_;
    bool motionEffects_ = true;
    bool closesOnTap_ = false;
    bool visible_ = false;
};

}  // namespace pf
