#include "community/circles/QDPublishNewPostViewController.h"

#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunitySignIn.h"
#include "community/circles/ShareData.h"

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
    readPublishReply(bytes, kPublished, kNicknameAsked, [this] {
        if (auto* d = pulishSuccessDelegate()) d->pulishPostSuccess();
    });
}
