#pragma once
// The input bar at the foot of the picture-text consultation: a text view with the
// placeholder "请输入你要咨询的内容" and one right-hand button, the picture button while
// the text is empty and 发送 otherwise. The picture button opens a panel (the bar grows to
// 230 points) with 图片 and 拍照; a picture picked there goes to the owner at once. 发送
// hands the text with every run of three spaces taken out; the owner clears the text.
// When the keyboard goes down the bar returns to the foot of the screen by itself.
#include <memory>
#include <string>

#include "platform/core/DelegateRef.h"
#include "platform/core/WeakHandles.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace pf {
class ViewController;
}

class QRBInputFunctionView;

class QRBInputFunctionViewDelegate {
public:
    virtual ~QRBInputFunctionViewDelegate() = default;
    virtual void sendMessage(QRBInputFunctionView& bar, const std::string& text) = 0;
    virtual void sendPicture(QRBInputFunctionView& bar, std::shared_ptr<pf::Image> picture) = 0;
    virtual void ChangeFrame(QRBInputFunctionView& bar, double changeTime) = 0;
};

class QRBInputFunctionView : public pf::View,
                             public pf::TextViewDelegate,
                             public pf::ImagePickerControllerDelegate {
public:
    static constexpr double kHeight = 45, kPanelHeight = 230;
    static constexpr int kAlbumTag = 999, kCameraTag = 1000, kSeparatorTag = 1009;
    static constexpr const char* kPlaceholder = "请输入你要咨询的内容";

    explicit QRBInputFunctionView(pf::ViewController& superVC);
    ~QRBInputFunctionView() override;
    std::string className() const override { return "QRBInputFunctionView"; }

    void setDelegate(QRBInputFunctionViewDelegate* d) { delegate_.set(d); }
    const std::shared_ptr<pf::TextView>& TextViewInput() const { return textView_; }
    const std::shared_ptr<pf::Button>& btnSendMessage() const { return sendButton_; }
    bool isAbleToSendTextMessage() const { return ableToSend_; }
    bool keyboardIsShowing() const { return keyboardIsShowing_; }
    void setKeyboardIsShowing(bool showing) { keyboardIsShowing_ = showing; }

    // True: the picture look (empty title, 35 wide); false: the send look (发送, 43 wide).
    void changeSendBtnWithPhoto(bool photo);
    // Empties the field once its text went: the placeholder shows again and the button is
    // the picture button.
    void clearText();
    // Puts a text that did not go back in the field, unless the member has typed since.
    void restoreText(const std::string& text);
    // The text as 发送 hands it on: every run of three spaces taken out, left to right.
    static std::string withoutTripleSpaces(const std::string& text);

    void textViewDidBeginEditing(pf::TextView& textView) override;
    void textViewDidChange(pf::TextView& textView) override;
    void textViewDidEndEditing(pf::TextView& textView) override;
    void imagePickerDidFinishPicking(pf::ImagePickerController& picker, const pf::PickedMedia& media) override;
    void imagePickerDidCancel(pf::ImagePickerController& picker) override;

private:
    void sendMessageTapped();
    void openPanel();
    void closePanel();
    void buttonClick(int tag);
    void showPlaceholder();
    void backToFoot();

    pf::ViewController* superVC_;
    pf::DelegateRef<QRBInputFunctionViewDelegate> delegate_;
    std::shared_ptr<pf::TextView> textView_;
    std::shared_ptr<pf::Label> placeholder_;
    std::shared_ptr<pf::Button> sendButton_;
    bool ableToSend_ = false;
    bool keyboardIsShowing_ = false;
    pf::WeakHandles handles_{this};
};
