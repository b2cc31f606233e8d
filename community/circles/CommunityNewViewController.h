#pragma once
// 发帖: a new topic in one circle. A title field above the shared editor's content box
// (faces, one picture from the album or the camera). A face goes into the content only
// after the content box began editing; while the title is the field last touched (also
// before either was), a face is refused with "标题中不能加入表情".
//
// "发布" checks the title with its spaces left out (empty: "标题不能为空"; more than 90
// UTF-16 units: "标题内容不能超过90个字符"), then the content ("内容不能为空"), and sends
// both as typed with the picture, ignoring further taps while the topic is out. On
// "发布成功" the opener is told, the server's message shown and the editor leaves 2 seconds
// later if it is still in front; on "请先设置昵称" the nickname prompt opens and the topic
// stays for the next "发布"; any other answer shows the server's message.
#include <memory>
#include <string>

#include "records/CommunityCirclModel.h"
#include "community/circles/CommunityEditorViewController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

class PulishNewArticleSuccessDelegate {
public:
    virtual ~PulishNewArticleSuccessDelegate() = default;
    virtual void PulishNewArticleSuccess() {}
};

class CommunityNewViewController : public CommunityEditorViewController,
                                   public pf::TextFieldDelegate,
                                   public pf::TextViewDelegate {
public:
    static constexpr const char* kTitle = "发帖";
    static constexpr const char* kPublished = "发布成功";
    static constexpr const char* kNicknameFirst = "请先设置昵称";
    static constexpr const char* kEmptyTitle = "标题不能为空";
    static constexpr const char* kLongTitle = "标题内容不能超过90个字符";
    static constexpr const char* kFaceInTitle = "标题中不能加入表情";
    static constexpr std::size_t kTitleLimit = 90;

    CommunityNewViewController();
    std::string className() const override { return "CommunityNewViewController"; }

    const std::shared_ptr<CommunityCirclModel>& model() const { return model_; }
    void setModel(std::shared_ptr<CommunityCirclModel> m) { model_ = std::move(m); }
    PulishNewArticleSuccessDelegate* pulishSuccessDelegate() const { return pulishSuccessDelegate_.lock().get(); }
    void setPulishSuccessDelegate(std::weak_ptr<PulishNewArticleSuccessDelegate> d) {
        pulishSuccessDelegate_ = std::move(d);
    }
    const std::shared_ptr<pf::TextField>& mainTextField() const { return mainTextField_; }
    bool sending() const { return sending_; }

    // facialViewDelegate
    void selectedFacialView(const std::string& face) override;
    // pf::TextFieldDelegate, pf::TextViewDelegate: which field began editing last.
    void textFieldDidBeginEditing(pf::TextField& field) override;
    bool textFieldShouldReturn(pf::TextField& field) override;
    void textViewDidBeginEditing(pf::TextView& view) override;

protected:
    void buildViews() override;
    void publish() override;

private:
    void published(ServiceResult<community_calls::Answer> result);

    std::shared_ptr<CommunityCirclModel> model_ = std::make_shared<CommunityCirclModel>();
    std::weak_ptr<PulishNewArticleSuccessDelegate> pulishSuccessDelegate_;
    std::shared_ptr<pf::TextField> mainTextField_;
    bool isContent_ = false;
    bool sending_ = false;
};
