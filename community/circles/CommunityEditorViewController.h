#pragma once
// The form the community editors share: a white content box (14-point grey text), a
// picture place under it (the add-picture image until a picture is chosen; a tap shows the
// chosen picture full screen, or opens the album while there is none), a bar on the foot of
// the screen with 表情, 图片 and 拍照, the face panel that slides up under the bar, the "发布"
// button in the bar at the top, and the nickname prompt the community server asks for
// before a member's first post. A picked face is written into the content as its bracket
// name. The album opens without editing, the camera with it; the picture kept is the
// edited one when the picker gives one, else the original; a later choice replaces it.
// Without a camera, "您的设备没有相机".
//
// A subclass sends what the member wrote (publish) and calls showNicknamePrompt when the
// server asks for a nickname; the prompt's 确定 sends the nickname as typed (sex "1", other
// fields empty: the server keeps them) and shows the server's result ("网络不给力" for a reply
// without one, or none); 取消 and the backdrop close it. Sending the nickname needs an
// account signed in and a community user; without them the sign-in screen opens with the
// editor as its delegate, and a sign-in signs in to the community too.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "doors/AccountDoors.h"
#include "community/circles/CommunityCalls.h"
#include "community/circles/FacialView.h"
#include "foundation/ui/QRBPOPView.h"
#include "platform/core/WeakHandles.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "services/ServiceResult.h"

class CommunityFormData;

class CommunityEditorViewController : public QRBCustomNavigationViewController,
                                      public facialViewDelegate,
                                      public QRBPOPViewDelegate,
                                      public pf::ImagePickerControllerDelegate,
                                      public LoginSuccessDelegate {
public:
    static constexpr int kFaceTag = 632;
    static constexpr int kAlbumTag = 633;
    static constexpr int kCameraTag = 634;
    static constexpr double kBarHeight = 40;
    static constexpr double kFacePanelHeight = 160;
    static constexpr const char* kEmptyContent = "内容不能为空";
    static constexpr const char* kNicknameAsked = "请先设置用户昵称";

    // Where the editor's own parts stand: the content box's top below the bar, and the tag
    // of the bar's face button (album and camera follow it).
    struct Layout {
        double contentTop = 26;
        int faceTag = kFaceTag;
    };

    explicit CommunityEditorViewController(std::string title);
    CommunityEditorViewController(std::string title, Layout layout);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<pf::TextView>& textView() const { return textView_; }
    const std::shared_ptr<pf::ImageView>& addImageView() const { return addImageView_; }
    const std::shared_ptr<pf::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<FacialView>& faceView() const { return faceView_; }
    const std::shared_ptr<pf::Image>& editImage() const { return editImage_; }
    const std::shared_ptr<QRBPOPView>& popView() const { return popView_; }
    bool facePanelUp() const { return facePanelUp_; }

    const Layout& layout() const { return layout_; }
    // The bar's buttons by tag: the face panel, the album, the camera.
    void bottomClick(int tag);
    // facialViewDelegate
    void selectedFacialView(const std::string& face) override;
    // The sending form of a percent-escaped face: its bracket name, or "".
    static std::string changeStr(const std::string& escapedFace);
    // QRBPOPViewDelegate
    void QRBPOPViewBtnClick(pf::Button& button) override;
    // pf::ImagePickerControllerDelegate
    void imagePickerDidFinishPicking(pf::ImagePickerController& picker, const pf::PickedMedia& media) override;
    void imagePickerDidCancel(pf::ImagePickerController& picker) override;
    // LoginSuccessDelegate: signs in to the community.
    void loginSuccess(const std::any& object) override;

    void rightBarButtonClick(pf::Button& button) override;

protected:
    void buildViews() override;
    // Sends what the member wrote ("发布").
    virtual void publish() = 0;
    // The content as typed, or nothing (after "内容不能为空") when it holds only blanks.
    std::optional<std::string> checkedContent();
    // The picture's body step of a publishing request (no part without a picture).
    std::function<void(CommunityFormData&)> pictureBody() const;
    void showNicknamePrompt();
    // Reads the reply of a publishing request by its result (the busy indicator goes): the
    // published text tells the opener (told), shows the server's message and leaves 2
    // seconds later while the editor is still in front; the nickname text opens the prompt;
    // anything else shows the server's message ("网络不给力" when it gave none); a failed
    // exchange and a reply that cannot be read say "网络不给力".
    void readPublishReply(const ServiceResult<community_calls::Answer>& result, const std::string& publishedResult,
                          const std::string& nicknameResult, const std::function<void()>& told);
    // Opens the sign-in screen with this editor as its delegate.
    void openSignIn();
    pf::WeakHandles& handles() { return handles_; }

private:
    void createButton(pf::Button& button, const std::string& imageName, const std::string& title);
    void closeFacePanel();
    void placeBar();
    void showBigImage();
    void presentPicker(pf::ImagePickerSourceType source, bool editing);

    std::shared_ptr<pf::TextView> textView_;
    std::shared_ptr<pf::ImageView> addImageView_;
    std::shared_ptr<pf::View> bottomView_;
    std::shared_ptr<pf::Button> faceButton_;
    std::shared_ptr<FacialView> faceView_;
    std::shared_ptr<pf::Image> editImage_;
    std::shared_ptr<QRBPOPView> popView_;
    Layout layout_;
    bool facePanelUp_ = false;
    pf::WeakHandles handles_{this};
};
