/*
 * Puts a title field above the shared editor and sends title, content and picture as one new
 * topic. The begin-editing callbacks leave their mark in isContent_, which selectedFacialView
 * reads to accept or refuse a face. publish() runs its checks, raises sending_ and starts the
 * request; published() lowers it and hands the answer to the shared reader.
 */
#include "community/circles/CommunityNewViewController.h"

#include "community/circles/CommunityNetWork.h"
#include "community/circles/ShareData.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Text.h"
#include "screens/Theme.h"

namespace {
// The title field stands 80 below the top of the screen, the content box 140.
constexpr double kTitleTop = 16, kTitleSide = 10, kTitleHeight = 40;
// The title ends at 16 + 40 = 56, which leaves a gap of 20 above the content box.
constexpr double kContentTop = 76;
constexpr int kFaceButtonTag = 284;
const pf::Color kText = theme::kBodyText;
}  // namespace

CommunityNewViewController::CommunityNewViewController()
    : CommunityEditorViewController(kTitle, Layout{.contentTop = kContentTop, .faceTag = kFaceButtonTag}) {
    setTitle(std::string(kTitle));
}

void CommunityNewViewController::buildViews() {
    CommunityEditorViewController::buildViews();
    const double w = contentView()->bounds().width();
    mainTextField_ = std::make_shared<pf::TextField>(pf::Rect(kTitleSide, kTitleTop, w - 2 * kTitleSide, kTitleHeight));
    mainTextField_->setFont(pf::Font::systemFont(14));
    mainTextField_->setTextColor(kText);
    mainTextField_->setBackgroundColor(pf::Color::whiteColor());
    mainTextField_->layer().setCornerRadius(5);
    mainTextField_->setReturnKeyType(pf::ReturnKeyType::Done);
    mainTextField_->setPlaceholder("标题");
    // The title starts where the content's first line does.
    mainTextField_->setLeftView(std::make_shared<pf::View>(pf::Rect(0, 0, 5, kTitleHeight)));
    mainTextField_->setLeftViewMode(pf::TextFieldViewMode::Always);
    mainTextField_->setDelegate(this);
    mainTextField_->setTextLimit(typed_limits::kTopicTitle);
    contentView()->addSubview(mainTextField_);
    textView()->setDelegate(this);
}

// Nothing resets the flag when editing ends, so a face chosen later still follows the field
// touched last.
void CommunityNewViewController::textFieldDidBeginEditing(pf::TextField&) { isContent_ = false; }

bool CommunityNewViewController::textFieldShouldReturn(pf::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void CommunityNewViewController::textViewDidBeginEditing(pf::TextView&) { isContent_ = true; }

void CommunityNewViewController::selectedFacialView(const std::string& face) {
    if (!isContent_) return toast(kFaceInTitle);
    CommunityEditorViewController::selectedFacialView(face);
}

void CommunityNewViewController::publish() {
    if (sending_) return;
    view()->endEditing(true);
    const std::string title = mainTextField_->text();
    // Spaces count for neither check; the title is sent as typed.
    const std::string bare = pf::Text::replaceAll(title, " ", "");
    // A title of spaces alone is empty here and refused.
    if (bare.empty()) return toast(kEmptyTitle);
    // 90 letters with 5 spaces among them pass this check, though 95 units are then sent.
    if (pf::Text::utf16Length(bare) > kTitleLimit) return toast(kLongTitle);
    std::optional<std::string> content = checkedContent();
    if (!content) return;

    // Raised only after the checks have passed: published() alone lowers it, so returning from a
    // failed check with it set would block later taps.
    sending_ = true;
    showBusy();
    CommunityNetWork::shareCommunityNetWork().publishNewPostWithCircleID(
        model_->circleID(), ShareData::sharedData().userIdText(), title, *content, pictureBody(),
        community_calls::answering(handles().bind(this, &CommunityNewViewController::published)));
}

// Lowers the flag before reading the result, so a refusal or a failed exchange leaves the editor
// ready for another try.
void CommunityNewViewController::published(ServiceResult<community_calls::Answer> result) {
    sending_ = false;
    readPublishReply(result, kPublished, kNicknameFirst, [this] {
        if (auto* d = pulishSuccessDelegate()) d->PulishNewArticleSuccess();
    });
}
