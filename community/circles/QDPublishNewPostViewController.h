#pragma once
// 回帖: a reply to a topic, or to one of its floors when the opener gives that floor's reply
// id. "发布" sends the content as typed (type "0" for the topic, "1" with the reply id for a
// floor) with the chosen picture, and ignores further taps while the reply is out. On
// "回复成功" the opener is told, the server's message shown and the editor leaves 2 seconds
// later if it is still in front; on "请先设置用户昵称" the nickname prompt opens and the
// typed reply stays for the next "发布"; any other answer shows the server's message. A
// reply to a floor needs an account signed in and a community user; without them the
// sign-in screen opens.
#include <memory>
#include <optional>
#include <string>

#include "community/circles/CommunityArticleModel.h"
#include "community/circles/CommunityEditorViewController.h"

class PulishPostSuccessDelegate {
public:
    virtual ~PulishPostSuccessDelegate() = default;
    virtual void pulishPostSuccess() {}
};

class QDPublishNewPostViewController : public CommunityEditorViewController {
public:
    static constexpr const char* kTitle = "回帖";
    static constexpr const char* kPublished = "回复成功";

    QDPublishNewPostViewController() : CommunityEditorViewController(kTitle) { setTitle(std::string(kTitle)); }
    std::string className() const override { return "QDPublishNewPostViewController"; }

    const std::shared_ptr<CommunityArticleModel>& model() const { return model_; }
    void setModel(std::shared_ptr<CommunityArticleModel> m) { model_ = std::move(m); }
    const std::optional<std::string>& replyID() const { return replyID_; }
    void setReplyID(std::optional<std::string> v) { replyID_ = std::move(v); }
    PulishPostSuccessDelegate* pulishSuccessDelegate() const { return pulishSuccessDelegate_.lock().get(); }
    void setPulishSuccessDelegate(std::weak_ptr<PulishPostSuccessDelegate> d) { pulishSuccessDelegate_ = std::move(d); }
    bool sending() const { return sending_; }

protected:
    void publish() override;

private:
    void published(ServiceResult<community_calls::Answer> result);

    std::shared_ptr<CommunityArticleModel> model_ = std::make_shared<CommunityArticleModel>();
    std::optional<std::string> replyID_;
    std::weak_ptr<PulishPostSuccessDelegate> pulishSuccessDelegate_;
    bool sending_ = false;
};
