#include "community/circles/QDPublishNewPostViewController.h"

#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunitySignIn.h"
#include "community/circles/ShareData.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"

void QDPublishNewPostViewController::publish() {
    if (sending_) return;
    std::optional<std::string> content = checkedContent();
    if (!content) return;
    const bool toFloor = replyID_ && !replyID_->empty();
    if (toFloor && !CommunitySignIn::canAct()) return openSignIn();

    sending_ = true;
    showBusy();
    auto& net = CommunityNetWork::shareCommunityNetWork();
    const std::string userId = ShareData::sharedData().userIdText();
    auto success = handles().bind(this, &QDPublishNewPostViewController::published);
    auto failure = handles().bind([this](const pf::HttpError&) {
        sending_ = false;
        hideBusy();
        toast(kNetworkFailure);
    });
    if (toFloor)
        net.publishPostWithOtherPersonWithPostID(model_->articleID(), userId, model_->circleID(), *content, "1",
                                                 *replyID_, pictureBody(), std::move(success), std::move(failure));
    else
        net.publishNewPostWithPostID(model_->articleID(), userId, model_->circleID(), *content, "0", pictureBody(),
                                     std::move(success), std::move(failure));
}

void QDPublishNewPostViewController::published(const pf::Bytes& bytes) {
    sending_ = false;
    hideBusy();
    const pf::Value reply = CommunityNetWork::readReply(bytes, CommunityNetWork::ReplyText::Utf8);
    const pf::Value* result = reply.get("result");
    const pf::Value* message = reply.get("message");
    const std::string messageText = message && message->string() ? *message->string() : std::string();
    const std::string resultText = result && result->string() ? *result->string() : std::string();
    if (resultText == kNicknameAsked) return showNicknamePrompt();
    if (resultText != kPublished) return toast(messageText);
    if (auto* d = pulishSuccessDelegate()) d->pulishPostSuccess();
    toast(messageText);
    pf::dispatchAfter(kToastSeconds, handles().bind([this] {
        auto* nav = navigationController();
        if (!nav || nav->topViewController().get() != this) return;
        leftBarButtonClick(*leftBarButton());
    }));
}
