/*
 * Builds the question form and runs its send in up to two steps: the text goes out first, and the
 * previewed picture follows once the reply has put a consultation number in ZXBH_. ZXBH_,
 * picImageView_ and editImage_ together decide what a tap on 发送 does, since with all three set
 * only the picture is sent. Each request turns 发送 off and its answer handler turns it on again
 * only on failure. Both ways through end in openConversation, which swaps this screen for the
 * conversation in the navigation stack.
 */
#include "consultation/UVPictureTextConsultVC.h"

#include "doors/AccountDoors.h"
#include "consultation/DoctorCalls.h"
#include "consultation/PictureButtons.h"
#include "consultation/QRBConsultDoctorViewController.h"
#include "consultation/QRBMessageObject.h"
#include "foundation/NSDate_Utils.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/QRBImageAvatarBrowser.h"
#include "foundation/ui/TypedTextLimits.h"
#include "foundation/ui/UILabel_Attribute.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Font.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ProgressHUD.h"

namespace {
constexpr double kPictureButton = 50;
}  // namespace

UVPictureTextConsultVC::UVPictureTextConsultVC()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .rightTitle = "发送"}) {
    setTitle(std::string(kTitle));
}

void UVPictureTextConsultVC::buildViews() {
    auto root = view();
    const double W = root->bounds().width(), H = root->bounds().height(), N = kBarHeight;
    textView_ = std::make_shared<pf::TextView>(pf::Rect(0, N + 5, W, H / 4));
    textView_->setFont(pf::Font::systemFont(16));
    textView_->setTextLimit(typed_limits::kQuestion);
    textView_->setDelegate(static_cast<pf::TextViewDelegate*>(this));
    root->addSubview(textView_);

    placeLabel_ = std::make_shared<pf::Label>(pf::Rect(10, 5, W - 20, 60));
    placeLabel_->setNumberOfLines(0);
    placeLabel_->setFont(pf::Font::systemFont(16));
    placeLabel_->setTextColor(pf::Color::gray());
    UILabel_Attribute::setAttribute(*placeLabel_, std::string(kPlaceholderFirst) + "\n" + kPlaceholderSecond,
                                    kPlaceholderSecond, pf::Color::lightGray(), pf::Font::systemFont(16));
    // Needs the text and font set above: the 60-point height is only a starting frame, and the
    // label shrinks to the wrapped lines.
    placeLabel_->sizeToFit();
    textView_->addSubview(placeLabel_);

    bottomBackView_ = std::make_shared<pf::View>();
    bottomBackView_->setFrame(pf::Rect(0, H - N, W, N));
    bottomBackView_->setBackgroundColor(pf::Color::whiteColor());
    root->addSubview(bottomBackView_);
    // One gap left of, between and right of the two buttons. At W = 320, g = (320 - 100) / 3 =
    // 73.3, so the buttons start at 73.3 and 196.7 and the last ends at 246.7, again 73.3 from the
    // edge.
    const double g = (W - 2 * kPictureButton) / 3;
    const std::pair<const char*, const char*> kinds[] = {{"图片", "img_select"}, {"拍照", "camera_img"}};
    for (int i = 0; i < 2; ++i) {
        const int tag = i == 0 ? kAlbumTag : kCameraTag;
        auto button = picture_buttons::make(pf::Rect(g + i * (g + kPictureButton), 8, kPictureButton, kPictureButton),
                                            kinds[i].first, kinds[i].second, pf::Rect(12, 4, 25, 25), 25);
        button->setTag(tag);
        button->addTarget(this, handles_.bind([this, tag](pf::Control&) { photoButtonClick(tag); }),
                          pf::ControlEvents::TouchUpInside);
        bottomBackView_->addSubview(button);
    }
    // A touch outside the question closes the keyboard.
    auto tap = std::make_shared<pf::TapGestureRecognizer>(handles_.bind([this](pf::GestureRecognizer&) {
        view()->endEditing(true);
    }));
    // The recognizer sits on the root view and so also sees touches on the buttons; without this
    // it would cancel them there once it recognizes a tap.
    tap->setCancelsTouchesInView(false);
    root->addGestureRecognizer(tap);
}

void UVPictureTextConsultVC::hideOrShowPlacehoder() { placeLabel_->setHidden(!textView_->text().empty()); }

void UVPictureTextConsultVC::textViewDidChange(pf::TextView&) { hideOrShowPlacehoder(); }

void UVPictureTextConsultVC::photoButtonClick(int tag) {
    const auto source = tag == kAlbumTag ? pf::ImagePickerSourceType::PhotoLibrary : pf::ImagePickerSourceType::Camera;
    // A missing source ends here, with an alert for the camera and silently for the album.
    if (!pf::ImagePickerController::isSourceTypeAvailable(source)) {
        if (tag == kCameraTag) pf::AlertView::create("温馨提示", "您的设备没有相机", nullptr, "确定")->show();
        return;
    }
    auto picker = std::make_shared<pf::ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void UVPictureTextConsultVC::imagePickerDidFinishPicking(pf::ImagePickerController&, const pf::PickedMedia& media) {
    // Must be read before the next line, which makes editImage_ non-null and would let the first
    // picture pass for a second one. The flag then travels into the dismissal's completion, so the
    // preview or toast appears only after the picker has gone. A later pick never replaces
    // editImage_.
    const bool second = editImage_ != nullptr;
    if (!second) editImage_ = media.editedImage ? media.editedImage : media.originalImage;
    dismissViewControllerAnimated(true, handles_.bind([this, second] { showPreview(second); }));
}

void UVPictureTextConsultVC::imagePickerDidCancel(pf::ImagePickerController&) { dismissViewControllerAnimated(true); }

void UVPictureTextConsultVC::showPreview(bool secondPicture) {
    // A second pick only toasts, over the picture already shown; picImageView_ is tested again
    // because the flag alone can bring control here without a preview.
    if (picImageView_ || secondPicture) {
        if (picImageView_) BaseScreen::toastOver(*picImageView_, "您已选择图片");
        return;
    }
    if (!editImage_) return;
    const double W = view()->bounds().width();
    picImageView_ = std::make_shared<pf::ImageView>(editImage_);
    // The left edge uses the same gap as the 图片 button, so the two line up: at W = 320 the preview
    // starts at 73.3 and is 160 points square, 15 below the text view.
    picImageView_->setFrame(pf::Rect((W - 2 * kPictureButton) / 3, textView_->frame().maxY() + 15, W / 2, W / 2));
    picImageView_->setUserInteractionEnabled(true);
    picImageView_->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
        handles_.bind([this](pf::GestureRecognizer&) { QRBImageAvatarBrowser::showImage(picImageView_); })));
    view()->addSubview(picImageView_);
}

// The order of the checks matters. The resend case comes first because the question's text is
// still in the view and would otherwise be asked again under a new consultation. An empty question
// is refused before the sign-in is looked at, so a visitor is sent to the sign-in screen only with
// something to send.
void UVPictureTextConsultVC::rightBarButtonClick(pf::Button&) {
    view()->endEditing(true);
    if (!ZXBH_.empty() && picImageView_ && editImage_) return sendPicture();  // the question is in already
    if (textView_->text().empty()) return toast("请输入您的问题描述");
    const auto member = doctor_calls::signedInMember();
    if (!member) return AccountDoors::installed().openSignIn(*this);
    // Off until the answer is in, so a second tap cannot open a second consultation. The success
    // path leaves it off, because the picture or the conversation follows.
    if (auto send = rightBarButton()) send->setEnabled(false);
    showBusy(BusyText::None)->setDetailsLabelText("正在发送留言...");
    const SignedInMember account = SignedInMember::stored();
    // Name and portrait fall back to empty strings when the stored account lacks them; the time is
    // this device's local one.
    QRBMessageObject message;
    message.setWithDict(pf::Value(pf::Dict{{"strContent", pf::Value(textView_->text())},
                                           {"type", pf::Value(0)},
                                           {"from", pf::Value(0)},
                                           {"strTime", pf::Value(NSDate_Utils::stringLoacalDate())},
                                           {"strName", pf::Value(account.name.value_or(""))},
                                           {"strIcon", pf::Value(account.portrait.value_or(""))}}));
    doctor_calls::askQuestion(*member, 1, message.outgoing(),
                              handles_.bind([this](ServiceResult<doctor_calls::OpenedConsultation> r) { firstMessageAnswered(r); }));
}

// The busy sign goes first, on every path. No consultation in the result means the question can be
// sent again from this screen, so 发送 comes back before the reason is told.
void UVPictureTextConsultVC::firstMessageAnswered(const ServiceResult<doctor_calls::OpenedConsultation>& result) {
    hideBusy();
    const doctor_calls::OpenedConsultation* opened = result.value();
    if (!opened) {
        if (auto send = rightBarButton()) send->setEnabled(true);
        // Accepted without a consultation: the server's word on it; refused: the question failed.
        if (doctor_calls::endedSession(result)) return;
        // A lost exchange also shows its own failure text; only the remaining refusals get the
        // fixed 留言失败.
        const bool told = result.transportError() || doctor_calls::openedNone(result);
        return toast(told ? result.failureText() : "留言失败");
    }
    // Set before sendPicture, which addresses the picture with it. From here on it also marks the
    // question as asked for the next tap on 发送.
    ZXBH_ = opened->ZXBH;
    // Written before the picture goes out, so a picture that fails still leaves the open
    // consultation recorded.
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(pf::Value("0"), "isConsulting");
    defaults.setObject(pf::Value(ZXBH_), "Doctor_ZXBH");
    // The number is the signed-in member's: the conversation asks for it on his behalf.
    defaults.setObject(pf::Value(SignedInAccount::memberNumber().value_or("")), "local_HYBH");
    defaults.synchronize();
    if (!picImageView_ || !editImage_) return openConversation();
    sendPicture();
}

// Needs a consultation number, a preview and an image: the progress sign is laid over
// *picImageView_. Both callers check the preview and the image, and ZXBH_ is either tested or
// freshly set by then.
void UVPictureTextConsultVC::sendPicture() {
    if (auto send = rightBarButton()) send->setEnabled(false);
    auto hud = pf::ProgressHUD::showHUDAddedTo(*picImageView_, true);
    hud->setDetailsLabelText("正在发送图片...");
    QRBMessageObject picture;
    picture.setPicture(editImage_);
    doctor_calls::sendConsultPicture(ZXBH_, picture.outgoing().picture,
                                     handles_.bind([this](ServiceResult<doctor_calls::SentPicture> r) { pictureAnswered(r); }));
}

// The preview is not cleared after showPreview has made it, so it is still there to take the
// progress sign off when the answer arrives. On failure ZXBH_ and the picture stay as they are,
// which is what leads the next tap straight to sendPicture.
void UVPictureTextConsultVC::pictureAnswered(const ServiceResult<doctor_calls::SentPicture>& result) {
    if (!result) {
        // The consultation is open: 发送 now sends the picture again, into it.
        pf::ProgressHUD::hideAllHUDsForView(*picImageView_, true);
        if (auto send = rightBarButton()) send->setEnabled(true);
        return toast(kPictureFailed);
    }
    toast("图片上传成功");
    pf::ProgressHUD::hideAllHUDsForView(*picImageView_, true);
    openConversation();
}

// Without a navigation controller nothing happens. Otherwise the new stack is the old one minus
// this screen plus the conversation: [menu, this] becomes [menu, conversation].
void UVPictureTextConsultVC::openConversation() {
    auto* nav = navigationController();
    if (!nav) return;
    auto conversation = std::make_shared<QRBConsultDoctorViewController>();
    conversation->setIsConsulting(0);
    // Replacing the stack drops the navigation controller's hold on this screen, possibly the last
    // one; this reference keeps the object alive until the function returns.
    auto keep = shared_from_this();
    std::vector<std::shared_ptr<pf::ViewController>> stack;
    for (const auto& vc : nav->viewControllers())
        if (vc.get() != this) stack.push_back(vc);
    stack.push_back(conversation);
    nav->setViewControllers(stack, false);
}
