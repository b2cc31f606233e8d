/*
 * Provides the common part of a post editor: a text field, one optional picture, and a bottom bar
 * with a face panel. The bar and a tap on the picture both lead to bottomClick(), and facePanelUp_
 * alone decides where placeBar() puts the bar and panel. The publish button calls publish();
 * checkedContent() supplies the text to send, pictureBody() the upload part, and
 * readPublishReply() turns the answer into a toast, a nickname prompt or a return to the screen
 * before. Setting a nickname or signing in does not send the post again.
 */
#include "community/circles/CommunityEditorViewController.h"

#include <algorithm>
#include <cmath>

#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunitySignIn.h"
#include "community/circles/ExpressChanged.h"
#include "community/circles/ShareData.h"
#include "foundation/ui/QRBImageAvatarBrowser.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/components/KeyboardManager.h"

namespace {
constexpr double kContentSide = 10;
constexpr double kContentHeight = 100;
constexpr double kPictureLeft = 20, kPictureGap = 30, kPictureSide = 100, kPictureGapAboveBar = 4;
constexpr double kIconWidth = 24, kIconHeight = 20, kIconTop = 2;
constexpr double kCaptionWidth = 100, kCaptionHeight = 15;
constexpr double kPublishWidth = 80, kPublishY = 21, kPublishHeight = 40;
constexpr double kJpegQuality = 0.05;
const pf::Color kText = pf::Color::rgb(101, 101, 101);

// Blanks (spaces, tabs, line breaks, the ideographic space) count only for the emptiness check.
bool blanksOnly(const std::string& text) {
    for (char c : pf::Text::replaceAll(text, "\u3000", ""))
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}
}  // namespace

CommunityEditorViewController::CommunityEditorViewController(std::string title)
    : CommunityEditorViewController(std::move(title), Layout{}) {}

// The layout is stored before any view exists; buildViews() and bottomClick() both read it, so the
// tags they use agree.
CommunityEditorViewController::CommunityEditorViewController(std::string title, Layout layout)
    : QRBCustomNavigationViewController(ScreenBar{.title = std::move(title), .rightTitle = "发布",
                                                  .stackBar = ScreenBar::StackBar::Hidden}),
      layout_(layout) {}

void CommunityEditorViewController::buildViews() {
    const double w = contentView()->bounds().width(), h = contentView()->bounds().height();
    auto& publishButton = *rightBarButton();
    publishButton.setFrame(pf::Rect(view()->bounds().width() - kPublishWidth, kPublishY, kPublishWidth, kPublishHeight));
    publishButton.titleLabel()->setFont(pf::Font::boldSystemFont(17));

    textView_ = std::make_shared<pf::TextView>();
    const double contentTop = layout_.contentTop;
    textView_->setFrame(pf::Rect(kContentSide, contentTop, w - 2 * kContentSide, kContentHeight));
    textView_->setFont(pf::Font::systemFont(14));
    textView_->setTextColor(kText);
    textView_->setBackgroundColor(pf::Color::whiteColor());
    textView_->layer().setCornerRadius(5);
    // This limit covers typing; selectedFacialView() asks the same limit itself before it adds a
    // face.
    textView_->setTextLimit(typed_limits::kPostText);
    contentView()->addSubview(textView_);

    // 30 below the content, or higher on a short screen: the picture stays whole above the bar
    // while the face panel is up.
    const double pictureTop = std::min(contentTop + kContentHeight + kPictureGap,
                                       h - kFacePanelHeight - kBarHeight - kPictureGapAboveBar - kPictureSide);
    addImageView_ = std::make_shared<pf::ImageView>(pf::Rect(kPictureLeft, pictureTop, kPictureSide, kPictureSide));
    addImageView_->setContentMode(pf::ContentMode::AspectFit);
    addImageView_->setImage(pf::Image::imageNamed("AddGroupMemberBtn"));
    addImageView_->setUserInteractionEnabled(true);
    // One tap has two meanings, chosen in showBigImage(): pick a picture, or view the one picked.
    addImageView_->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
        [this](pf::GestureRecognizer&) { showBigImage(); }));
    contentView()->addSubview(addImageView_);

    bottomView_ = std::make_shared<pf::View>(pf::Rect(0, h - kBarHeight, w, kBarHeight));
    bottomView_->setBackgroundColor(pf::Color::whiteColor());
    struct BarItem {
        int tag;
        const char *image, *title;
    };
    const int faceTag = layout_.faceTag;
    // The tags are consecutive and bottomClick() tells the buttons apart by the same offsets: with
    // a faceTag of 100, the album is 101 and the camera 102. The order here and the offsets there
    // must change together.
    const BarItem items[] = {{faceTag, "community_naviColor_face", "表情"},
                             {faceTag + 1, "select_image_from_album", "图片"},
                             {faceTag + 2, "select_image_from_camera", "拍照"}};
    int i = 0;
    for (const BarItem& item : items) {
        // Each button takes a third of the bar: at a width of 375 they start at 0, 125 and 250.
        auto button = std::make_shared<pf::Button>(pf::Rect(w / 3 * i++, 0, w / 3, kBarHeight));
        button->setTag(item.tag);
        createButton(*button, item.image, item.title);
        button->addTarget(this, [this](pf::Control& c) { bottomClick(c.tag()); }, pf::ControlEvents::TouchUpInside);
        bottomView_->addSubview(button);
        // Kept so that placeBar() can show the button as selected while the panel is up.
        if (item.tag == faceTag) faceButton_ = button;
    }
    contentView()->addSubview(bottomView_);

    // Starts just below the content's bottom edge, out of view, until placeBar() lifts it.
    faceView_ = std::make_shared<FacialView>(pf::Rect(0, h, w, kFacePanelHeight));
    faceView_->setBackgroundColor(pf::Color::whiteColor());
    faceView_->setDelegate(pf::weakAs<facialViewDelegate>(this));
    contentView()->addSubview(faceView_);
}

void CommunityEditorViewController::createButton(pf::Button& button, const std::string& imageName,
                                                 const std::string& title) {
    const double w = button.bounds().width(), h = button.bounds().height();
    auto icon = std::make_shared<pf::ImageView>(pf::Rect((w - kIconWidth) / 2, kIconTop, kIconWidth, kIconHeight));
    icon->setContentMode(pf::ContentMode::AspectFit);
    icon->setImage(pf::Image::imageNamed(imageName));
    // The icon and the caption let touches through, so that a tap on either one reaches the button
    // beneath.
    icon->setUserInteractionEnabled(false);
    button.addSubview(icon);
    // The caption sits on the button's bottom edge, which is the screen's foot: it is as tall
    // as its line needs, so that no part of the line passes the edge.
    const pf::Font font = pf::Font::systemFont(11);
    // A line height of 13.1 keeps the usual 15, while 15.4 is rounded up to 16; the caption's top
    // then moves up by 1 and its bottom stays on the edge.
    const double captionHeight = std::max(kCaptionHeight, std::ceil(font.lineHeight()));
    auto caption = std::make_shared<pf::Label>(pf::Rect((w - kCaptionWidth) / 2, h - captionHeight, kCaptionWidth,
                                                        captionHeight));
    caption->setFont(font);
    caption->setTextColor(pf::Color::gray());
    caption->setTextAlignment(pf::TextAlignment::Center);
    caption->setText(title);
    caption->setUserInteractionEnabled(false);
    button.addSubview(caption);
}

void CommunityEditorViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    // The keyboard manager is shared by all screens, so it is switched on only while this one
    // shows and off again in viewWillDisappear().
    pf::KeyboardManager::shared().setEnable(true);
    pf::KeyboardManager::shared().setEnableAutoToolbar(true);
}

void CommunityEditorViewController::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    pf::KeyboardManager::shared().setEnable(false);
    pf::KeyboardManager::shared().setEnableAutoToolbar(false);
}

// The face panel and the bar.

void CommunityEditorViewController::placeBar() {
    const double w = contentView()->bounds().width(), h = contentView()->bounds().height();
    const double lift = facePanelUp_ ? kFacePanelHeight : 0;
    faceView_->setFrame(pf::Rect(0, h - lift, w, kFacePanelHeight));
    bottomView_->setFrame(pf::Rect(0, h - lift - kBarHeight, w, kBarHeight));
    faceButton_->setSelected(facePanelUp_);
}

void CommunityEditorViewController::closeFacePanel() {
    facePanelUp_ = false;
    placeBar();
}

void CommunityEditorViewController::bottomClick(int tag) {
    if (tag == layout_.faceTag) {
        // The face button is a toggle: a second tap takes the panel down again.
        facePanelUp_ = !facePanelUp_;
        return placeBar();
    }
    // Every other button closes the panel first, whether or not a picker then opens.
    closeFacePanel();
    if (tag == layout_.faceTag + 1) {
        // Without a photo library the tap does nothing more, whereas a device without a camera
        // gets an alert below. Album pictures are taken as they are; camera shots can be edited
        // first.
        if (pf::ImagePickerController::isSourceTypeAvailable(pf::ImagePickerSourceType::PhotoLibrary))
            presentPicker(pf::ImagePickerSourceType::PhotoLibrary, false);
        return;
    }
    if (tag != layout_.faceTag + 2) return;
    if (pf::ImagePickerController::isSourceTypeAvailable(pf::ImagePickerSourceType::Camera))
        return presentPicker(pf::ImagePickerSourceType::Camera, true);
    pf::AlertView::create("温馨提示", "您的设备没有相机", nullptr, "确定")->show();
}

void CommunityEditorViewController::selectedFacialView(const std::string& face) {
    // The face's name is added at the end of the text, wherever the cursor stands.
    std::string next = textView_->text() + ExpressChanged::nameOfFace(face);
    // A face goes in whole, or not at all once the content would pass its limit.
    if (const auto& limit = textView_->textLimit(); limit && !limit->admits(next)) return;
    textView_->setText(std::move(next));
}

std::string CommunityEditorViewController::changeStr(const std::string& escapedFace) {
    return ExpressChanged::changeStr(escapedFace);
}

// The picture.

void CommunityEditorViewController::presentPicker(pf::ImagePickerSourceType source, bool editing) {
    auto picker = std::make_shared<pf::ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(editing);
    // The picker reports back to this object, which dismisses it in both the finished and the
    // cancelled case.
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void CommunityEditorViewController::imagePickerDidFinishPicking(pf::ImagePickerController&,
                                                                const pf::PickedMedia& media) {
    // An edited picture wins over the original. Album picks are presented without editing, so they
    // normally arrive as the original.
    auto picture = media.editedImage ? media.editedImage : media.originalImage;
    // The picture is held by the callback and put in place once the picker has gone. If the picker
    // delivered none, the earlier choice stays.
    dismissViewControllerAnimated(true, handles_.bind([this, picture] {
        if (!picture) return;
        editImage_ = picture;
        addImageView_->setImage(editImage_);
    }));
}

void CommunityEditorViewController::imagePickerDidCancel(pf::ImagePickerController&) {
    dismissViewControllerAnimated(true);
}

void CommunityEditorViewController::showBigImage() {
    // editImage_ tells whether a picture was chosen; the view itself cannot, because it shows the
    // add image from the start. Without a choice the tap acts like 图片 in the bar, which also
    // closes the face panel.
    if (editImage_) return QRBImageAvatarBrowser::showImage(addImageView_);
    bottomClick(layout_.faceTag + 1);
}

std::function<void(CommunityFormData&)> CommunityEditorViewController::pictureBody() const {
    // An empty function means there is no picture to send, so a caller has to test the result
    // before calling it. A picture that cannot be encoded as JPEG gives the same empty result.
    if (!editImage_) return {};
    std::optional<pf::Bytes> jpeg = editImage_->jpegData(kJpegQuality);
    if (!jpeg) return {};
    // The encoded bytes move into the function, so it stays usable after the chosen picture
    // changes or this screen has gone.
    return [bytes = std::move(*jpeg)](CommunityFormData& form) {
        form.appendPartWithFileData(bytes, "uploadFile", "uploadImage.png", "image/jpeg");
    };
}

// Sending.

void CommunityEditorViewController::rightBarButtonClick(pf::Button&) { publish(); }

std::optional<std::string> CommunityEditorViewController::checkedContent() {
    // Ends typing first, so the keyboard is out of the way of the toast or the sending that
    // follows.
    view()->endEditing(true);
    const std::string& content = textView_->text();
    if (blanksOnly(content)) {
        toast(kEmptyContent);
        return std::nullopt;
    }
    // The text goes back untrimmed: blanks around real words are part of the post.
    return content;
}

void CommunityEditorViewController::showNicknamePrompt() {
    // A prompt still open from an earlier reply is dismissed first, so that two are not stacked.
    // The new one is kept in popView_, where QRBPOPViewBtnClick() finds it.
    if (popView_) popView_->dismisView();
    popView_ = std::make_shared<QRBPOPView>(view()->bounds());
    popView_->setDelegate(pf::weakAs<QRBPOPViewDelegate>(this));
    popView_->showView("请设置社区用户名", "", "取消", "确定");
    view()->addSubview(popView_);
}

// The caller names the two result texts it expects, and anything else counts as a refusal. The
// nickname case is tested first, so it would win if both were the same. The told function must not
// be empty, because it is called without a check once the post is published.
void CommunityEditorViewController::readPublishReply(const ServiceResult<community_calls::Answer>& result,
                                                     const std::string& publishedResult,
                                                     const std::string& nicknameResult,
                                                     const std::function<void()>& told) {
    // A reply that cannot be read failed like no reply.
    if (!result.value()) return showFailure(result);
    hideBusy();
    const std::string& messageText = result.value()->message;
    const std::string& resultText = result.value()->result;
    if (resultText == nicknameResult) return showNicknamePrompt();
    // A refusal without a message is never an empty toast.
    if (resultText != publishedResult) return toast(messageText.empty() ? result.failureText() : messageText);
    // Runs before the toast and the delayed return, so the caller's own follow-up is done while
    // this screen is still up.
    told();
    toast(messageText);
    // Leaves the toast its time on screen before going back. If the user has already left, or
    // another screen is on top by then, nothing happens, since going back would close the wrong
    // screen.
    pf::dispatchAfter(kToastSeconds, handles_.bind([this] {
        auto* nav = navigationController();
        if (!nav || nav->topViewController().get() != this) return;
        leftBarButtonClick(*leftBarButton());
    }));
}

void CommunityEditorViewController::QRBPOPViewBtnClick(pf::Button& button) {
    // A local copy keeps this prompt alive through the request. The reply then dismisses the
    // prompt that asked, even if popView_ holds a newer one by that time.
    auto prompt = popView_;
    if (!prompt) return;
    prompt->updataUserNameTextField().resignFirstResponder();
    // The first button is 取消: the prompt closes and nothing is sent.
    if (button.tag() == QRBPOPView::kFirstButtonTag) {
        prompt->dismisView();
        return;
    }
    // Without a usable community sign-in the name is not sent; the prompt closes and the sign-in
    // screen opens instead.
    if (!CommunitySignIn::canAct()) {
        prompt->dismisView();
        return openSignIn();
    }
    const std::string name = prompt->updataUserNameTextField().text();
    CommunityNetWork::shareCommunityNetWork().postPesonalPointsModifiedUserId(
        ShareData::sharedData().userIdText(), "", "", "", "1", name, std::nullopt,
        community_calls::answering(handles_.bind([this, prompt](ServiceResult<community_calls::Answer> result) {
            // A transport failure is handled apart from a reply, as there are no server words to
            // show. Each way through this callback dismisses the prompt, so another try starts
            // with 发布.
            if (result.transportError()) {
                prompt->dismisView();
                return toast(result.failureText());
            }
            // A reply that cannot be read, or comes without a result, failed.
            const std::string said = result.value() ? result.value()->result : std::string();
            toast(said.empty() ? result.failureText() : said);
            prompt->dismisView();
        })));
}

// Hands this screen over as a weak delegate; loginSuccess() is where a completed sign-in
// continues.
void CommunityEditorViewController::openSignIn() { AccountDoors::installed().openSignIn(*this, pf::weakAs<LoginSuccessDelegate>(this)); }

void CommunityEditorViewController::loginSuccess(const std::any&) {
    showBusy();
    CommunitySignIn::start(handles_.bind([this](CommunitySignIn::Outcome outcome) {
        // The busy sign goes before the outcome is checked, so it is removed on success and
        // failure alike. The typed text and the picture are not touched here.
        hideBusy();
        if (outcome == CommunitySignIn::Outcome::Failed) toast(kNetworkFailure);
    }));
}
