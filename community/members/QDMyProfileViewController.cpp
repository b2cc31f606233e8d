/*
 * Loads the member's own profile, builds the page from it and sends his changes back. The load
 * starts in buildViews; its reply fills personmodel_, then makes the head, then the rows and the
 * edit button, which are placed by the head. The button's title is the page's mode:
 * beginEditUserInfo reads it to choose between opening the fields and asking for confirmation, and
 * uploadModifierInformation to choose between field and label text. canSave and saving_ guard both
 * methods, and render turns them into the button's enabled state.
 */
#include "community/members/QDMyProfileViewController.h"

#include "screens/CommunityImages.h"
#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunitySignIn.h"
#include "community/circles/ShareData.h"
#include "community/members/MemberCalls.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {
constexpr double kHeaderHeight = 150;
// kRowPitch has to stay the sum of kRowHeight and kMyProfileRuleHeight (44 + 1 = 45), or the rows
// would overlap their rules or leave gaps.
constexpr double kRowPitch = 45, kRowHeight = 44, kRowLeft = 5, kMyProfileRuleHeight = 1;
constexpr double kValueTop = 5, kMyProfileValueHeight = 34, kSignRightMargin = 10, kPhoneWidth = 200;
constexpr double kSwitchTop = 10, kSwitchWidth = 80, kSwitchHeight = 24;
constexpr double kButtonSide = 15, kButtonGap = 20, kButtonHeight = 35;
constexpr double kFontSize = 13, kButtonFontSize = 14;
constexpr double kJpegQuality = 0.05;
const pf::Color kButtonBlue = pf::Color::rgb(84, 183, 238);
const pf::Color kRuleGrey = pf::Color::lightGray();
// The index is the row number in configMiddlePessonView, whose switch gives each row its value
// view, so order and count must change together with that loop.
const char* const kRowTitles[] = {"个性签名", "生       日", "性       别", "所在城市", "手机号码"};
const char* const kMan = "男";
const char* const kWoman = "女";

std::shared_ptr<pf::Label> valueLabel(pf::Rect frame) {
    auto label = std::make_shared<pf::Label>(frame);
    label->setFont(pf::Font::systemFont(kFontSize));
    label->setTextAlignment(pf::TextAlignment::Left);
    return label;
}

}  // namespace

QDMyProfileViewController::QDMyProfileViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {}

void QDMyProfileViewController::buildViews() {
    contentView()->setBackgroundColor(theme::kScreenBackground);
    getPersonScoreData();
}

bool QDMyProfileViewController::canSave() const { return profileLoaded_ && CommunitySignIn::canAct(); }

void QDMyProfileViewController::render() {
    if (!editButton_) return;
    editButton_->setEnabled(canSave() && !saving_);
}

void QDMyProfileViewController::getPersonScoreData() {
    pf::View* over = contentView().get();
    showBusy(BusyText::None, over);
    member_calls::profile(
        handles_.bind([this, over](ServiceResult<member_calls::MemberProfile> result) {
            hideBusy(over);
            // personmodel_ is still unset at this point, and creatHeaderView and the rows
            // dereference it, so a transport error must leave before they run.
            if (result.transportError()) return toast(result.failureText());
            member_calls::MemberProfile read = result.value() ? *result.value() : member_calls::MemberProfile();
            personmodel_ = std::move(read.model);
            nickString_ = std::move(read.name);
            // Without a profile in the reply the page shows empty values, which a save would
            // write over the member's real profile: this load failed.
            profileLoaded_ = read.loaded;
            // The order matters: the rows start at the head's bottom edge and take their value
            // column from its nickname label, and render needs the button that the rows' method
            // makes.
            creatHeaderView();
            configMiddlePessonView();
            render();
            if (!profileLoaded_) toast(result.failureText());
        }));
}

void QDMyProfileViewController::creatHeaderView() {
    if (!headerView_) {
        const double w = contentView()->bounds().width();
        headerView_ = std::make_shared<QDMyProfileHeaderView>(pf::Rect(0, 0, w, kHeaderHeight));
        headerView_->setFrame(pf::Rect(0, 0, w, headerView_->totoalHeight()));
        headerView_->onAvatar = [this] { changeMyheaderImage(); };
        contentView()->addSubview(headerView_);
    }
    pf::ImageDownloader::setImage(*headerView_->iconView(), personmodel_->logoUrl(),
                                  CommunityImages::named("memListDefault"));
    headerView_->nickTFLabel()->setText(personmodel_->userName());
    headerView_->nickTF()->setHidden(true);
}

void QDMyProfileViewController::configMiddlePessonView() {
    // The button is made last, so its presence means that the rows exist and there is nothing left
    // to build.
    if (editButton_) return;
    auto& content = *contentView();
    const double w = content.bounds().width();
    const double top = headerView_->frame().maxY();
    const double valueX = headerView_->nickTFLabel()->frame().minX();
    double ruleBottom = top;
    for (int i = 0; i < 5; ++i) {
        // Example with top = 100: row 2 starts at 100 + 45 * 2 = 190, its title ends at 234 and
        // its rule at 235, where row 3 starts. After the fifth row ruleBottom is 325, which puts
        // the button at 345.
        const double rowTop = top + kRowPitch * i;
        auto title = std::make_shared<pf::Label>(pf::Rect(kRowLeft, rowTop, w - kRowLeft, kRowHeight));
        title->setText(kRowTitles[i]);
        title->setFont(pf::Font::systemFont(kFontSize));
        title->setTextAlignment(pf::TextAlignment::Left);
        content.addSubview(title);
        auto rule = std::make_shared<pf::View>(pf::Rect(0, title->frame().maxY(), w, kMyProfileRuleHeight));
        rule->setBackgroundColor(kRuleGrey);
        content.addSubview(rule);
        ruleBottom = rule->frame().maxY();
        const pf::Rect value(valueX, rowTop + kValueTop, w - valueX, kMyProfileValueHeight);
        switch (i) {
        case 0: {
            // Label and field share this frame, so switching modes does not move the signature.
            // With w = 320 and valueX = 100 it is 210 wide, 10 less than the plain value frame.
            const pf::Rect sign(valueX, value.minY(), w - kSignRightMargin - valueX, kMyProfileValueHeight);
            signLabel_ = valueLabel(sign);
            signLabel_->setNumberOfLines(0);
            signLabel_->setText(personmodel_->userRemark());
            content.addSubview(signLabel_);
            signTF_ = std::make_shared<pf::TextField>(sign);
            signTF_->setFont(pf::Font::systemFont(kFontSize));
            QDMyProfileHeaderView::styleField(*signTF_);
            signTF_->setHidden(true);
            signTF_->setTextLimit(typed_limits::kSignature);
            content.addSubview(signTF_);
            break;
        }
        case 1:
            birthLabel_ = valueLabel(value);
            content.addSubview(birthLabel_);
            break;
        case 2: {
            // The switch starts on, with the loaded sex as its on text, so the on state means "as
            // loaded" and not a fixed sex. A userSex of 0 gives 女 for on and 男 for off, other
            // values the reverse.
            const bool man = personmodel_->userSex() != 0;
            genderSwitch_ = std::make_shared<pf::TextSwitch>(
                pf::Rect(valueX, rowTop + kSwitchTop, kSwitchWidth, kSwitchHeight));
            genderSwitch_->setOnText(man ? kMan : kWoman);
            genderSwitch_->setOffText(man ? kWoman : kMan);
            genderSwitch_->setOnTintColor(kButtonBlue);
            genderSwitch_->setOn(true, false);
            genderSwitch_->setEnabled(false);
            content.addSubview(genderSwitch_);
            break;
        }
        case 3:
            locationLabel_ = valueLabel(value);
            content.addSubview(locationLabel_);
            break;
        default:
            phoneNumLabel_ = valueLabel(pf::Rect(valueX, value.minY(), kPhoneWidth, kMyProfileValueHeight));
            phoneNumLabel_->setText(SignedInAccount::mobile().value_or(""));
            content.addSubview(phoneNumLabel_);
            break;
        }
    }
    editButton_ = std::make_shared<pf::Button>(
        pf::Rect(kButtonSide, ruleBottom + kButtonGap, w - 2 * kButtonSide, kButtonHeight));
    editButton_->setBackgroundColor(kButtonBlue);
    editButton_->setTitle(std::string(kEditTitle), pf::ControlState::Normal);
    editButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    editButton_->titleLabel()->setFont(pf::Font::systemFont(kButtonFontSize));
    editButton_->addTarget(this, [this](pf::Control&) { beginEditUserInfo(); }, pf::ControlEvents::TouchUpInside);
    content.addSubview(editButton_);
}

// The text is copied at each opening, so editing starts from what the page shows and not from what
// an earlier edit left in the field. Labelwillshow copies it back.
void QDMyProfileViewController::LabelwillHidden(pf::Label& label, pf::TextField& field) {
    field.setHidden(false);
    field.setText(label.text());
    label.setHidden(true);
}

void QDMyProfileViewController::Labelwillshow(pf::Label& label, pf::TextField& field) {
    label.setHidden(false);
    label.setText(field.text());
    field.setHidden(true);
}

void QDMyProfileViewController::beginEditUserInfo() {
    // The button's look dates from the last render, and the sign-in may have changed since, so the
    // tap checks again.
    if (!canSave() || saving_) return;
    auto& nickLabel = *headerView_->nickTFLabel();
    auto& nickField = *headerView_->nickTF();
    if (editButton_->currentTitle().value_or("") == kEditTitle) {
        editButton_->setTitle(std::string(kSubmitTitle), pf::ControlState::Normal);
        genderSwitch_->setEnabled(true);
        LabelwillHidden(nickLabel, nickField);
        LabelwillHidden(*signLabel_, *signTF_);
        IsClickImg_ = true;
        return;
    }
    // The page stays in edit mode, with what was typed, until the server took the save.
    view()->endEditing(true);
    confirm_ = pf::AlertView::create("温馨提示", "您确定要修改信息?", nullptr, std::nullopt);
    confirm_->addCancelButton("取消");
    confirm_->addButton("确定", handles_.bind(this, &QDMyProfileViewController::uploadModifierInformation));
    confirm_->setTag(kConfirmTag);
    confirm_->show();
}

// Undoes each step of entering edit mode. It copies the fields into the labels, so it may run only
// while the fields are open; otherwise the labels would take stale or empty text.
void QDMyProfileViewController::leaveEditMode() {
    editButton_->setTitle(std::string(kEditTitle), pf::ControlState::Normal);
    genderSwitch_->setEnabled(false);
    Labelwillshow(*headerView_->nickTFLabel(), *headerView_->nickTF());
    Labelwillshow(*signLabel_, *signTF_);
    IsClickImg_ = false;
}

void QDMyProfileViewController::uploadModifierInformation() {
    // The confirmation can stay open for some time, so the conditions checked on the button's tap
    // are checked again before anything is sent.
    if (!canSave() || saving_) return;
    saving_ = true;
    render();
    pf::View* over = contentView().get();
    showBusy(BusyText::None, over);
    // The shown word is read instead of the on state because the two sides depend on the loaded
    // sex. For a member loaded as 女, switching off shows 男 and sends "1"; a member loaded as 男
    // sends "1" with the switch on.
    const std::string shown = genderSwitch_->isOn() ? genderSwitch_->onText() : genderSwitch_->offText();
    const std::string sex = shown == kMan ? "1" : "0";
    const bool editing = editButton_->currentTitle().value_or("") == kSubmitTitle;
    const std::string nickname = editing ? headerView_->nickTF()->text() : headerView_->nickTFLabel()->text();
    const std::string remark = editing ? signTF_->text() : signLabel_->text();
    // The server keeps the nickname it has when the name comes empty.
    const std::string name = nickString_ && *nickString_ == nickname ? std::string() : nickname;
    std::optional<pf::Bytes> photo;
    if (upLoadImage_) photo = upLoadImage_->jpegData(kJpegQuality);
    CommunityNetWork::shareCommunityNetWork().postPesonalPointsModifiedUserId(
        ShareData::sharedData().userIdText(), "", remark, phoneNumLabel_->text(), sex, name, photo,
        community_calls::answering(handles_.bind([this, over, name](ServiceResult<community_calls::Answer> result) {
            // Cleared before the early returns below, so that after a refusal or failure render
            // can enable the button again and the member can send once more.
            saving_ = false;
            hideBusy(over);
            render();
            // A reply that cannot be read (empty, null, cut off) saved nothing: the member is told,
            // and the page stays in edit mode with what he typed, to send again.
            const community_calls::Answer* reply = result.value();
            if (!reply) return toast(result.failureText());
            // Success is recognised by the text of the message, so kSaved must equal the server's
            // wording exactly. Another message is shown as it came, and an empty one is replaced
            // by the general failure text.
            if (reply->message != kSaved) return toast(reply->message.empty() ? result.failureText() : reply->message);
            nickString_ = name;
            if (editButton_->currentTitle().value_or("") == kSubmitTitle) leaveEditMode();
            // The reply's "result" is the server's English "success": the member reads the
            // confirmation it sent in Chinese.
            toast(kSaved);
            if (ReturnPersonInfBlock) ReturnPersonInfBlock();
        })));
}

void QDMyProfileViewController::changeMyheaderImage() {
    if (!IsClickImg_) return;
    sheet_ = pf::ActionSheet::create(std::nullopt, nullptr, std::nullopt, std::nullopt);
    sheet_->addButton("相册", handles_.bind([this] {
        if (pf::ImagePickerController::isSourceTypeAvailable(pf::ImagePickerSourceType::PhotoLibrary))
            presentPicker(pf::ImagePickerSourceType::PhotoLibrary);
    }));
    sheet_->addButton("拍照", handles_.bind([this] {
        if (pf::ImagePickerController::isSourceTypeAvailable(pf::ImagePickerSourceType::Camera))
            return presentPicker(pf::ImagePickerSourceType::Camera);
        pf::AlertView::create("温馨提示", "您的设备没有相机", nullptr, "确定")->show();
    }));
    sheet_->addCancelButton("取消");
    sheet_->showInView(contentView().get());
}

// Both sources end here. The picker reports to this page, so the two delegate methods below have
// to dismiss it.
void QDMyProfileViewController::presentPicker(pf::ImagePickerSourceType source) {
    auto picker = std::make_shared<pf::ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void QDMyProfileViewController::imagePickerDidFinishPicking(pf::ImagePickerController&, const pf::PickedMedia& media) {
    // The picture as the member adjusted it wins over the original when there is one. It is only
    // kept here: the server gets it with a confirmed save.
    upLoadImage_ = media.editedImage ? media.editedImage : media.originalImage;
    // The profile's own picture may still be on its way: it must not replace the new one.
    pf::ImageDownloader::cancel(*headerView_->iconView());
    headerView_->iconView()->setImage(upLoadImage_);
    dismissViewControllerAnimated(true);
}

void QDMyProfileViewController::imagePickerDidCancel(pf::ImagePickerController&) { dismissViewControllerAnimated(true); }

void QDMyProfileViewController::touchesBegan(const pf::Touches&) { view()->endEditing(true); }
