#pragma once
// The chat's input bar: a text view, a button for the picture panel (album, camera), one
// for the face panel and the send button. It sends nothing itself: its owner gets the text
// (faces as codes), the panels' opening and closing and the picture item tapped. Also the
// picture panel, and IMUpdateImgTool, picture helpers nothing of the chat calls.
#include <functional>
#include <memory>
#include <string>

#include "chat/IMEmojiChooseView.h"
#include "platform/ui/TextView.h"

namespace pf {
class Button;
class Image;
class Label;
class ViewController;
}  // namespace pf

class IMPictureChooseView;

class IMPictureChooseViewDelegate {
public:
    virtual ~IMPictureChooseViewDelegate() = default;
    virtual void IMPictureChooseViewClicked(IMPictureChooseView& view, int viewTag) { (void)view, (void)viewTag; }
};

class IMPictureChooseView : public pf::View {
public:
    static constexpr int kAlbumTag = 12347873;
    static constexpr int kCameraTag = 12347874;

    explicit IMPictureChooseView(pf::Rect frame);
    std::string className() const override { return "IMPictureChooseView"; }
    IMPictureChooseViewDelegate* delegate() const { return delegate_; }
    void setDelegate(IMPictureChooseViewDelegate* d) { delegate_ = d; }

private:
    void configChildView();
    IMPictureChooseViewDelegate* delegate_ = nullptr;
};

class IMInputFunctionView;

class IMInputFunctionViewDelegate {
public:
    virtual ~IMInputFunctionViewDelegate() = default;
    virtual void sendMessage(IMInputFunctionView& bar, const std::string& text) = 0;
    virtual void shouldShowPictures(IMInputFunctionView& bar, IMPictureChooseView& panel, bool show) = 0;
    virtual void shouldShowEmoji(IMInputFunctionView& bar, IMEmojiChooseView& panel, bool show) = 0;
    virtual void viewTag(IMInputFunctionView& bar, int tag) { (void)bar, (void)tag; }
};

class IMInputFunctionView : public pf::View,
                            public pf::TextViewDelegate,
                            public IMPictureChooseViewDelegate,
                            public IMEmojiChooseViewDelegate {
public:
    static constexpr double kPanelTop = 249;
    static constexpr double kPanelHeight = 199;
    static constexpr double kPanelRise = 195;
    static constexpr double kAnimation = 0.3;

    explicit IMInputFunctionView(pf::Rect frame);
    ~IMInputFunctionView() override;
    std::string className() const override { return "IMInputFunctionView"; }

    pf::TextView* TextViewInput() const { return text_.get(); }
    pf::Button* btnAddPic() const { return addPic_.get(); }
    pf::Button* btnSendEmoji() const { return emoji_.get(); }
    pf::Button* btnSendMessage() const { return send_.get(); }
    pf::Label* placeholder() const { return placeholder_.get(); }
    IMPictureChooseView* picChooseView() const { return pictures_.get(); }
    IMEmojiChooseView* emojiChooseView() const { return faces_.get(); }
    IMInputFunctionViewDelegate* delegate() const { return delegate_; }
    void setDelegate(IMInputFunctionViewDelegate* d) { delegate_ = d; }
    // The screen the bar sits on, held weakly: the screen's view holds the bar.
    std::shared_ptr<pf::ViewController> superVC() const { return superVC_.lock(); }
    void setSuperVC(const std::shared_ptr<pf::ViewController>& vc) { superVC_ = vc; }
    bool picturesShown() const { return picturesShown_; }
    bool facesShown() const { return facesShown_; }

    void changeSendBtnState(bool enabled);
    // Empties the field once its text went: the placeholder shows again, the send button is off.
    void clearText();

    // Text view, panels.
    void textViewDidBeginEditing(pf::TextView&) override { updatePlaceholder(); }
    void textViewDidEndEditing(pf::TextView&) override { updatePlaceholder(); }
    void textViewDidChange(pf::TextView&) override;
    void IMPictureChooseViewClicked(IMPictureChooseView& view, int viewTag) override;
    void IMEmojiChooseViewClicked(IMEmojiChooseView& view, const std::string& emojiString) override;
    void deleteSelectedEmojiString(const std::string* none) override;

private:
    void updatePlaceholder();
    // The field's text, with the placeholder and the send button following it.
    void showText(std::string text);
    void choosePictures();
    void chooseEmoji();
    // Both panels down to their resting place; tell runs inside the animation.
    void closePanels(std::function<void()> tell, std::function<void()> closed);
    // The panel up from its resting place in front of the other; opened runs at the end.
    void openPanel(pf::View& panel, pf::View& other, std::function<void()> opened);
    void sendMessage();
    void makePanels();

    IMInputFunctionViewDelegate* delegate_ = nullptr;
    std::weak_ptr<pf::ViewController> superVC_;
    std::shared_ptr<pf::TextView> text_;
    std::shared_ptr<pf::Button> addPic_, emoji_, send_;
    std::shared_ptr<pf::Label> placeholder_;
    std::shared_ptr<IMPictureChooseView> pictures_;
    std::shared_ptr<IMEmojiChooseView> faces_;
    bool picturesShown_ = false, facesShown_ = false;
};

// Picture helpers of the chat (nothing calls them).
class IMUpdateImgTool {
public:
    // Redrawn to the width, the height scaled alike (the size's height is not used).
    static std::shared_ptr<pf::Image> imageWithImageSimple(const std::shared_ptr<pf::Image>& image, pf::Size size);
    // Written as PNG (JPEG when that fails) into the caches folder under the safe form of the
    // name; the full path, or empty when nothing could be written.
    static std::string saveImage(const std::shared_ptr<pf::Image>& image, const std::string& name);
    // "<milliseconds since 1970>.jpg".
    static std::string generateNameString();
};
