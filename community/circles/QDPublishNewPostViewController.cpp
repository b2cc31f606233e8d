/*
 * Sends the typed text as a reply and deals with the answer. sending_ joins the two methods:
 * publish() raises it before the request and published() lowers it, so one reply is out at a time.
 */
#include "community/circles/QDPublishNewPostViewController.h"

#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunitySignIn.h"
#include "community/circles/ShareData.h"

void QDPublishNewPostViewController::publish() {
    if (sending_) return;
    std::optional<std::string> content = checkedContent();
    if (!content) return;
    // An empty reply id counts as none: the reply then goes to the topic and needs no sign-in
    // check.
    const bool toFloor = replyID_ && !replyID_->empty();
    if (toFloor && !CommunitySignIn::canAct()) return openSignIn();

    sending_ = true;
    showBusy();
    auto& net = CommunityNetWork::shareCommunityNetWork();
    const std::string userId = ShareData::sharedData().userIdText();
    auto done = community_calls::answering(handles().bind(this, &QDPublishNewPostViewController::published));
    if (toFloor)
        net.publishPostWithOtherPersonWithPostID(model_->articleID(), userId, model_->circleID(), *content, "1",
                                                 *replyID_, pictureBody(), std::move(done));
    else
        net.publishNewPostWithPostID(model_->articleID(), userId, model_->circleID(), *content, "0", pictureBody(),
                                     std::move(done));
}

void QDPublishNewPostViewController::published(ServiceResult<community_calls::Answer> result) {
    // Lowered before the answer is judged, so the next tap can send again after a refusal or the
    // nickname prompt.
    sending_ = false;
    readPublishReply(result, kPublished, kNicknameAsked, [this] {
        if (auto* d = pulishSuccessDelegate()) d->pulishPostSuccess();
    });
}
