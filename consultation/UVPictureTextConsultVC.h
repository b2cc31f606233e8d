#pragma once
// 图文咨询, the start of a free consultation with the doctors' desk: the member writes the
// question, may add one picture (图片 from the album, 拍照 with the camera; the first
// picture stays, a second shows "您已选择图片") and taps 发送. The question opens a
// consultation; its number is stored ("isConsulting" "0", "Doctor_ZXBH"), the picture is
// sent into it, and the conversation takes this screen's place, so that going back from
// it returns to the screen that opened this one.
//
// A question accepted without a consultation number counts as failed: 发送 stays usable.
// Once the consultation is open and only the picture failed, the screen says so and 发送
// sends the picture again into that consultation (the question is not asked twice); left
// instead, the menu opens the conversation next time. Only a signed-in member sends (else the sign-in
// screen opens).
#include <memory>
#include <string>

#include "platform/core/WeakHandles.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "services/ServiceResult.h"

namespace doctor_calls {
struct OpenedConsultation;
struct SentPicture;
}  // namespace doctor_calls

class UVPictureTextConsultVC : public QRBCustomNavigationViewController,
                               public pf::TextViewDelegate,
                               public pf::ImagePickerControllerDelegate {
public:
    static constexpr const char* kTitle = "图文咨询";
    static constexpr int kAlbumTag = 12345, kCameraTag = 12346;
    static constexpr const char* kPlaceholderFirst = "请详细描述您的问题,会有很专业的医生为您解答!";
    static constexpr const char* kPlaceholderSecond = "友情提示:因远程咨询医生的建议仅供参考!";
    static constexpr const char* kPictureFailed = "图片发送失败，请点击发送重试";

    UVPictureTextConsultVC();
    std::string className() const override { return "UVPictureTextConsultVC"; }

    const std::shared_ptr<pf::TextView>& textView() const { return textView_; }
    const std::shared_ptr<pf::Label>& placeLabel() const { return placeLabel_; }
    const std::shared_ptr<pf::ImageView>& picImageView() const { return picImageView_; }
    const std::shared_ptr<pf::Image>& editImage() const { return editImage_; }

    void rightBarButtonClick(pf::Button& button) override;
    void textViewDidChange(pf::TextView& textView) override;
    void imagePickerDidFinishPicking(pf::ImagePickerController& picker, const pf::PickedMedia& media) override;
    void imagePickerDidCancel(pf::ImagePickerController& picker) override;

private:
    void buildViews() override;
    void photoButtonClick(int tag);
    void showPreview(bool secondPicture);
    void firstMessageAnswered(const ServiceResult<doctor_calls::OpenedConsultation>& result);
    // The chosen picture into the consultation just opened (发送 off meanwhile).
    void sendPicture();
    void pictureAnswered(const ServiceResult<doctor_calls::SentPicture>& result);
    void openConversation();
    void hideOrShowPlacehoder();

    std::shared_ptr<pf::TextView> textView_;
    std::shared_ptr<pf::Label> placeLabel_;
    std::shared_ptr<pf::View> bottomBackView_;
    std::shared_ptr<pf::ImageView> picImageView_;
    std::shared_ptr<pf::Image> editImage_;
    std::string ZXBH_;
    pf::WeakHandles handles_{this};
};
