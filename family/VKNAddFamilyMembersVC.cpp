/*
 * Runs the form that adds or edits a family member, with the text fields and the two sex buttons
 * holding the entries until a save. viewDidLoad builds the rows, then the buttons, then fills in
 * the old member; from there each change passes through saveMemberBtnEnable. A save runs as a
 * chain: rightBarButtonClick checks the entries, uploadIcon copies them into members and sends a
 * new photo if there is one, and uploadPersonMemberInfo sends the member and passes the result on.
 * A failed request ends in saveFailed, which makes the form usable again.
 */
#include "family/VKNAddFamilyMembersVC.h"

#include "family/ManagerAdminInfo.h"
#include "family/MemberFormRules.h"
#include "family/MemberListCell.h"
#include "records/MemberListReply.h"
#include "records/MoreMembersManager.h"
#include "family/VKNChooseHeadIconVC.h"
#include "foundation/NSDate_Utils.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/TypedTextLimits.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/KeyboardManager.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/Toast.h"
#include "doors/ArchiveDoors.h"
#include "services/NetworkService.h"
#include "services/TxtReportNetService.h"

namespace {
// The block height is the sum of its rows, 70 for the picture and three of 50: 70 + 3 * 50 = 220.
// A further row needs a larger block, which also moves the sex buttons down, as they are placed
// from its lower edge.
constexpr double kBlockTop = 10, kBlockHeight = 220;
constexpr double kIconRow = 70, kRow = 50;
// Handed to the icon chooser as the selection when the form has no system portrait to mark, so it
// has to stay outside the range of portrait indexes.
constexpr std::int64_t kNoSystemIcon = 123455;
constexpr const char* kTextDidChange = "UITextFieldTextDidChangeNotification";
const pf::Color kSheetTint = pf::Color::rgb(78, 77, 78);
const pf::Color kSexOff = pf::Color::rgb(180, 180, 180);
const pf::Color kManTint = pf::Color::rgb(36, 163, 216);
const pf::Color kWomanTint = pf::Color::rgb(233, 123, 160);

}  // namespace

VKNAddFamilyMembersVC::~VKNAddFamilyMembersVC() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::string VKNAddFamilyMembersVC::getRelationIDWIthRelationName(const std::string& name) {
    return MemberFormRules::relationId(name);
}

// Counts calendar years with the birth year as the first, ignoring month and day: born in 2020, a
// person is 2024 - 2020 + 1 = 5 throughout 2024, and someone born this year is 1. A missing date
// gives -1.
std::int64_t VKNAddFamilyMembersVC::ageFromNSdate(const std::optional<pf::Date>& date) {
    if (!date) return -1;
    return NSDate_Utils::year(pf::Date::now()) - NSDate_Utils::year(*date) + 1;
}

void VKNAddFamilyMembersVC::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    const double W = view()->frame().width();
    setBarTitle(isEditing() ? "修改成员" : "添加成员");
    rightBarButton()->setFrame(pf::Rect(W - 40, 30, 25, 25));
    rightBarButton()->setBackgroundImage(pf::Image::imageNamed("new_right_save_data"), pf::ControlState::Normal);
    rightBarButton()->setBackgroundImage(pf::Image::imageNamed("upload_data_pressure_click"),
                                         pf::ControlState::Highlighted);
    // Nothing has changed yet, so there is nothing to save; saveMemberBtnEnable turns the button
    // on.
    rightBarButton()->setEnabled(false);

    scrollView_ = std::make_shared<pf::ScrollView>(contentView()->bounds());
    scrollView_->setShowsVerticalScrollIndicator(false);
    contentView()->addSubview(scrollView_);
    // The order matters: buildSexButtons reads the frame of the block made by buildRows, and
    // fillForEdit writes into the fields and the image view made there.
    buildRows();
    buildSexButtons();
    if (isEditing()) fillForEdit();

    // weak_from_this yields a usable reference only once a shared_ptr owns the form, which is not
    // yet so in the constructor; hence the registration here.
    std::weak_ptr<const void> observer = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(observer, kTextDidChange, [this](const pf::Notification& n) {
        // The notification is not tied to one field, so the sender is compared with this form's
        // own fields; typing on another screen must not enable this save button.
        for (auto* field : {nameTF_.get(), relationTF_.get(), birthdayTF_.get(), iconTF_.get()}) {
            if (n.object == field) return saveMemberBtnEnable();
        }
    });
}

void VKNAddFamilyMembersVC::buildRows() {
    const double W = view()->frame().width();
    block_ = std::make_shared<pf::View>(pf::Rect(0, kBlockTop, W, kBlockHeight));
    block_->setBackgroundColor(pf::Color::whiteColor());
    scrollView_->addSubview(block_);

    iconTF_ = std::make_shared<AddMemberTF>(pf::Rect(10, 0, W - 10, kIconRow), nullptr, "头像", std::nullopt,
                                            std::nullopt, std::nullopt);
    // The picture row serves as a caption only; the picture is changed by a tap on iconImgView_,
    // which is added to the block after the rows and so lies over this one.
    iconTF_->setEnabled(false);
    nameTF_ = std::make_shared<AddMemberTF>(pf::Rect(10, kIconRow, W - 10, kRow), nullptr, "姓名",
                                            std::string("点击输入"), std::nullopt, std::nullopt);
    nameTF_->setClearButtonMode(pf::TextFieldViewMode::WhileEditing);
    nameTF_->setDelegate(this);
    nameTF_->setTextLimit(typed_limits::kPersonName);
    // The holder is twice as wide as the arrow, which leaves 15 points free between the arrow and
    // the holder's right edge.
    auto arrowHolder = std::make_shared<pf::View>(pf::Rect(0, 0, 30, 15));
    auto arrow = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 15, 15));
    arrow->setImage(pf::Image::imageNamed("XMKDClickNextPage.png"));
    arrow->setContentMode(pf::ContentMode::AspectFit);
    arrowHolder->addSubview(arrow);
    relationTF_ = std::make_shared<AddMemberTF>(pf::Rect(10, kIconRow + kRow, W - 10, kRow), arrowHolder, "关系",
                                                std::string("点击选择"), std::nullopt, std::nullopt);
    // With the form as delegate, textFieldShouldBeginEditing can open the relation sheet instead
    // of the keyboard; the birthday field below works the same way with the date picker.
    relationTF_->setDelegate(this);
    birthdayTF_ = std::make_shared<AddMemberTF>(pf::Rect(10, kIconRow + 2 * kRow, W - 10, kRow), nullptr, "生日",
                                                std::string("选择时间"), std::nullopt, std::nullopt);
    birthdayTF_->setDelegate(this);
    for (auto& row : {iconTF_, nameTF_, relationTF_, birthdayTF_}) block_->addSubview(row);

    iconImgView_ = std::make_shared<pf::ImageView>(pf::Rect(W - 60, 13, 50, 50));
    // Half of the 50 point side, so together with the clipping the picture appears as a circle.
    iconImgView_->layer().setCornerRadius(25);
    iconImgView_->setClipsToBounds(true);
    iconImgView_->setContentMode(pf::ContentMode::AspectFill);
    iconImgView_->setUserInteractionEnabled(true);
    iconImgView_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { changeIcon(); }));
    iconImgView_->setImage(pf::Image::imageNamed("morentouxiang"));
    block_->addSubview(iconImgView_);
}

void VKNAddFamilyMembersVC::buildSexButtons() {
    const double W = view()->frame().width();
    // Two equal buttons with 10 points at both sides and between them. For a width of 320, w is
    // (320 - 30) / 2 = 145, h is 37, the buttons start at x = 10 and x = 165, and y is 10 + 220 +
    // 20 = 250.
    const double w = (W - 30) / 2, h = W * 37 / 320, y = block_->frame().maxY() + 20;
    auto make = [&](double x, const char* normal, const char* selected, const char* title, pf::Color tint) {
        auto button = std::make_shared<pf::Button>(pf::Rect(x, y, w, h));
        button->layer().setCornerRadius(5);
        button->setClipsToBounds(true);
        button->setBackgroundColor(pf::Color::whiteColor());
        button->setImage(pf::Image::imageNamed(normal), pf::ControlState::Normal);
        button->setImage(pf::Image::imageNamed(selected), pf::ControlState::Selected);
        button->setTitle(std::string(title), pf::ControlState::Normal);
        button->setTitleColor(kSexOff, pf::ControlState::Normal);
        button->setTitleColor(tint, pf::ControlState::Selected);
        scrollView_->addSubview(button);
        return button;
    };
    manButton_ = make(10, "memberMan", "memberMan_sel", "男", kManTint);
    womanButton_ = make(10 + w + 10, "memberWoman", "memberWoman_sel", "女", kWomanTint);
    manButton_->addTarget(this, [this](pf::Control& c) { changeSex(static_cast<pf::Button&>(c)); },
                          pf::ControlEvents::TouchUpInside);
    womanButton_->addTarget(this, [this](pf::Control& c) { changeSex(static_cast<pf::Button&>(c)); },
                            pf::ControlEvents::TouchUpInside);
    // A stored sex of 0 means male and any other number female; a new member starts as male.
    // uploadIcon writes the same 0 and 1 back.
    const bool woman = isEditing() && oldPersonInfo_->sex() != 0;
    auto& chosen = woman ? womanButton_ : manButton_;
    auto& other = woman ? manButton_ : womanButton_;
    chosen->setSelected(true);
    // The selected button takes no taps, so the choice can be moved to the other button but not
    // taken away, and one of the two stays selected.
    chosen->setUserInteractionEnabled(false);
    other->setSelected(false);
    other->setUserInteractionEnabled(true);
}

void VKNAddFamilyMembersVC::fillForEdit() {
    nameTF_->setText(oldPersonInfo_->name().value_or(""));
    relationTF_->setText(oldPersonInfo_->relation().value_or(""));
    const auto born = VKNCommonUtil::dateWithyyyyMMddString(oldPersonInfo_->personCSNY());
    // The field's text is the form's copy of the birthday: showDateChoose and uploadIcon parse it
    // again with dateYYMMDDWithStringEx, so the format written here must remain one which that
    // function reads. An unreadable stored date leaves the field empty.
    birthdayTF_->setText(born ? NSDate_Utils::stringYearMonthDay(*born) : "");
    const auto& icon = oldPersonInfo_->personIconUrl();
    auto placeholder = pf::Image::imageNamed("morentouxiang");
    // The stored icon text has two meanings: an address beginning with "http" is a photo to
    // download, other text is the index of a system portrait. "3" shows the fourth name of
    // iconImages(), an index outside the list shows the placeholder, and a blank text keeps the
    // default picture set by buildRows.
    if (icon && pf::Text::hasPrefix(*icon, "http")) {
        pf::ImageDownloader::setImage(*iconImgView_, *icon, placeholder);
    } else if (!MemberListReply::isBlank(icon)) {
        const auto n = pf::Text::integerValue(*icon);
        const auto& names = MemberListCell::iconImages();
        iconImgView_->setImage(n >= 0 && n < std::int64_t(names.size()) ? pf::Image::imageNamed(names[std::size_t(n)])
                                                                          : placeholder);
    }
}

void VKNAddFamilyMembersVC::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    navigationItem().setHidesBackButton(true);
}

void VKNAddFamilyMembersVC::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    auto& keyboard = pf::KeyboardManager::shared();
    // The keyboard manager is shared by the whole app, so the form turns it on while it is shown
    // and viewWillDisappear turns it off. Coming back from the icon chooser runs this again, which
    // restores the settings.
    keyboard.setEnable(true);
    keyboard.setShouldShowTextFieldPlaceholder(false);
    keyboard.setKeyboardDistanceFromTextField(15);
}

void VKNAddFamilyMembersVC::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    pf::KeyboardManager::shared().setEnable(false);
}

void VKNAddFamilyMembersVC::saveMemberBtnEnable() { rightBarButton()->setEnabled(true); }

void VKNAddFamilyMembersVC::changeSex(pf::Button& tapped) {
    saveMemberBtnEnable();
    // The states are set outright rather than toggled, so applyRelation may call this for the
    // button that is already selected without changing the choice.
    auto& other = &tapped == manButton_.get() ? womanButton_ : manButton_;
    tapped.setSelected(true);
    tapped.setUserInteractionEnabled(false);
    other->setSelected(false);
    other->setUserInteractionEnabled(true);
}

// Returning false keeps the keyboard away from the two fields that are filled by choosing. The
// name field is left to normal typing.
bool VKNAddFamilyMembersVC::textFieldShouldBeginEditing(pf::TextField& field) {
    if (&field == relationTF_.get()) {
        chooseRelation();
        return false;
    }
    if (&field == birthdayTF_.get()) {
        showDateChoose();
        return false;
    }
    return true;
}

bool VKNAddFamilyMembersVC::textFieldShouldReturn(pf::TextField&) {
    for (auto& row : {nameTF_, relationTF_, birthdayTF_}) row->resignFirstResponder();
    return true;
}

void VKNAddFamilyMembersVC::chooseRelation() {
    // The tapped relation field never becomes first responder, so the name field would otherwise
    // keep the focus and its keyboard under the sheet.
    nameTF_->resignFirstResponder();
    auto sheet = pf::AlertController::alertControllerWithTitle(std::string("成员关系"), std::nullopt,
                                                               pf::AlertControllerStyle::ActionSheet);
    sheet->setActionTintColor(kSheetTint);
    for (const auto& relation : MemberFormRules::relations()) {
        // The action runs long after this loop has ended, so it captures its own copy of the name.
        const std::string name = relation.name;
        sheet->addAction({name, pf::AlertActionStyle::Default,
                          handles_.bind([this, name](const pf::AlertAction&) { applyRelation(name); })});
    }
    sheet->addAction({"取消", pf::AlertActionStyle::Cancel, {}});
    presentViewController(sheet, true);
}

void VKNAddFamilyMembersVC::applyRelation(const std::string& name) {
    // Enables the save directly instead of counting on a text notification for a text set by code.
    saveMemberBtnEnable();
    relationTF_->setText(name);
    for (const auto& relation : MemberFormRules::relations()) {
        // A relation that is marked neither Male nor Female leaves the sex buttons as they are,
        // since it does not settle the sex.
        if (relation.name != name) continue;
        if (relation.sex == MemberFormRules::SexChoice::Male) changeSex(*manButton_);
        if (relation.sex == MemberFormRules::SexChoice::Female) changeSex(*womanButton_);
    }
}

void VKNAddFamilyMembersVC::showDateChoose() {
    nameTF_->resignFirstResponder();
    birthdayChooseView_ = std::make_shared<BirthdayChooseView>(pf::Rect(pf::Point{0, 0}, contentView()->bounds().size));
    birthdayChooseView_->setDelegate(this);
    // The picker opens at the date in the field, or at today when the text is empty or cannot be
    // parsed.
    birthdayChooseView_->showDate(VKNCommonUtil::dateYYMMDDWithStringEx(birthdayTF_->text()).value_or(pf::Date::now()));
    birthdayChooseView_->showInTextView(birthdayTF_, false);
}

void VKNAddFamilyMembersVC::dateUitl(BirthdayChooseView&, const pf::Date& selectDate) {
    saveMemberBtnEnable();
    // Written with the counterpart of the parser used by showDateChoose and uploadIcon, so that
    // the chosen day can be read back from the field.
    birthdayTF_->setText(VKNCommonUtil::stringYYMMDDWithDateEx(selectDate));
}

void VKNAddFamilyMembersVC::changeIcon() {
    saveMemberBtnEnable();
    auto chooser = std::make_shared<VKNChooseHeadIconVC>();
    chooser->chooseNewHeadIcon(handles_.bind(this, &VKNAddFamilyMembersVC::chooseNewIcon));
    // The mark in the chooser follows the picture now shown: a portrait picked on this form comes
    // first, then the stored index of the edited member if no new photo replaced it. A photo,
    // whether new or stored as an address, and an untouched new form mark nothing.
    std::int64_t selected = kNoSystemIcon;
    if (isSysIcon_) {
        selected = systemIconIndex_;
    } else if (isEditing() && !iconImage_) {
        const auto& icon = oldPersonInfo_->personIconUrl();
        if (!MemberListReply::isBlank(icon) && !pf::Text::hasPrefix(*icon, "http"))
            selected = pf::Text::integerValue(*icon);
    }
    chooser->setSelectedSysIcon(selected);
    if (auto* nav = navigationController()) nav->pushViewController(chooser, true);
}

void VKNAddFamilyMembersVC::chooseNewIcon(const std::shared_ptr<pf::Image>& image, bool isSystem, std::int64_t index) {
    // Without an image the earlier choice stays in place, together with the flags that describe
    // it.
    if (!image) return;
    iconImgView_->setImage(image);
    if (isSystem) {
        // A portrait is saved as its index in text form, so index 4 is sent as "4" where a photo
        // would have its address; fillForEdit tells them apart by the "http" prefix.
        iconImgUrl_ = std::to_string(index);
        isSysIcon_ = true;
        systemIconIndex_ = index;
        // Portrait and photo exclude each other. uploadIcon uploads whenever iconImage_ is set, so
        // an earlier photo left here would be sent in place of the portrait.
        iconImage_.reset();
    } else {
        iconImage_ = image;
        isSysIcon_ = false;
    }
}

void VKNAddFamilyMembersVC::rightBarButtonClick(pf::Button&) {
    const std::string name = MemberFormRules::typedName(nameTF_->text());
    // The cleaned name goes back into the field because the check below and the later save both
    // read the name from there.
    if (name != nameTF_->text()) nameTF_->setText(name);
    // The search for a taken name applies to new members. An edited member may keep its name,
    // which could otherwise be found in the list as its own duplicate.
    const auto check = MemberFormRules::check(nameTF_->text(), relationTF_->text(), birthdayTF_->text(), !isEditing(),
                                              isEditing() ? std::vector<std::string>{}
                                                          : MoreMembersManager::sharedManager().allMembersNameArray());
    // A taken name is shown in an alert that has to be confirmed; the other failed checks give a
    // toast. Both leave before anything is sent.
    if (check == MemberFormRules::Check::NameTaken) {
        pf::AlertView::create(std::string(""), MemberFormRules::message(check), nullptr, std::string("确定"))->show();
        return;
    }
    if (check != MemberFormRules::Check::Ok) return toast(MemberFormRules::message(check));
    for (auto& row : {nameTF_, relationTF_, birthdayTF_}) row->resignFirstResponder();
    uploadIcon();
}

void VKNAddFamilyMembersVC::uploadIcon() {
    // Each attempt starts with a fresh person, so values from a failed save do not carry over.
    uploadPerson_ = std::make_shared<PersonInfo>();
    uploadPerson_->setName(nameTF_->text());
    uploadPerson_->setSex(manButton_->isSelected() ? 0 : 1);
    uploadPerson_->setRelation(relationTF_->text());
    // The date is parsed once, before the age and personCSNY_ that derive from it. Without a date
    // the age becomes -1 and personCSNY_ is empty.
    personDate_ = VKNCommonUtil::dateYYMMDDWithStringEx(birthdayTF_->text());
    uploadPerson_->setAge(std::int32_t(ageFromNSdate(personDate_)));
    sexStr_ = womanButton_->isSelected() ? "女" : "男";
    personCSNY_ = personDate_ ? VKNCommonUtil::stringWithyyyyMMddDate(*personDate_) : "";
    // A new member has no number yet, so the photo and the member go out with an empty one; the
    // reply to the save supplies it.
    personCYBH_ = isEditing() ? oldPersonInfo_->personId().value_or("") : "";
    optionType_ = isEditing() ? "Update" : "Add";
    remindString_ = isEditing() ? "修改成功" : "添加成功";
    // One save at a time: 保存 takes no tap until this one has answered.
    rightBarButton()->setEnabled(false);
    pf::ProgressHUD::showHUDAddedTo(*scrollView_, true);

    if (!iconImage_) {
        if (isSysIcon_) {
            uploadPerson_->setPersonIconUrl(iconImgUrl_);
        } else {
            // With no new picture an edit sends the stored icon back unchanged, and a new member
            // is sent without one.
            iconImgUrl_ = isEditing() ? oldPersonInfo_->personIconUrl() : std::nullopt;
        }
        return uploadPersonMemberInfo();
    }
    TxtReportNetService::shareTxtReportNetworkService().uploadUserImageWithHYBH(
        personCYBH_, MemberFormRules::photoText(*iconImage_), std::string("3"), std::string("JPG"),
        handles_.bind([this](ServiceResult<std::optional<std::string>> address) {
            // A failed upload stops the chain before the member is sent. iconImage_ stays set, so
            // the next attempt uploads the photo again.
            if (!address) return saveFailed(address.failureText());
            iconImgUrl_ = *address.value();
            uploadPersonMemberInfo();
        }));
}

// The member may tap 保存 again at once: the form is as it was.
void VKNAddFamilyMembersVC::saveFailed(const std::string& text) {
    pf::ProgressHUD::hideHUDForView(*scrollView_, true);
    rightBarButton()->setEnabled(true);
    toast(text);
}

void VKNAddFamilyMembersVC::uploadPersonMemberInfo() {
    rightBarButton()->setEnabled(false);
    // Read once and captured by the reply handler, so the saved person gets the very account
    // number the request was sent with.
    const auto HYBH = SignedInAccount::memberNumber();
    NetworkService::shareNetworkService().Personal_AddMember_WithCYBH(
        personCYBH_, nameTF_->text(), iconImgUrl_, HYBH, 0, relationTF_->text(),
        getRelationIDWIthRelationName(relationTF_->text()), pf::Text::integerValue(personCSNY_), sexStr_, optionType_,
        handles_.bind([this, HYBH](ServiceResult<MemberEntry> result) {
            // A lost sign-in is reported with its own text; every other failure shows the general
            // network message.
            if (result.refusedAs(ServiceRefusal::Kind::SignInLost))
                return saveFailed(result.failureText());
            if (!result) return saveFailed(kNetworkFailure);
            pf::ProgressHUD::hideHUDForView(*scrollView_, true);
            toast(remindString_);
            // The second of delay lets the toast be read. The navigation controller is looked up
            // when the time is over, as the form may have left it by then.
            pf::dispatchAfter(1, handles_.bind([this] {
                if (navigationController()) navigationController()->popViewControllerAnimated(true);
            }));
            auto& person = *uploadPerson_;
            // An edit keeps the old member's numbers and takes date and relation from the form; a
            // new member takes its number, date and relation number from the reply.
            if (isEditing()) {
                person.setPersonId(oldPersonInfo_->personId());
                person.setPersonHYBH(oldPersonInfo_->personHYBH());
                person.setPersonCSNY(personDate_ ? VKNCommonUtil::stringWithyyyyMMddDate(*personDate_)
                                                       : std::string());
                person.setPersonGXBH(getRelationIDWIthRelationName(relationTF_->text()));
            } else {
                const MemberEntry& member = *result.value();
                person.setPersonId(member.CYBH);
                person.setPersonHYBH(HYBH);
                person.setPersonCSNY(member.CSNY);
                person.setPersonGXBH(member.GXBH);
            }
            person.setPersonIconUrl(iconImgUrl_);
            // One download time per member: only an added member gets a new entry.
            auto& defaults = pf::UserDefaults::standard();
            auto times = defaults.arrayForKey("AllMember_UpdateTime_List");
            // A missing or empty list of times is left alone rather than started here.
            if (!isEditing() && times && !times->empty()) {
                times->push_back(pf::Value(HRUpdateTimeManager::sharedManager().getLocalUpdateTime()));
                defaults.setObject(pf::Value(*times), "AllMember_UpdateTime_List");
                defaults.synchronize();
            }
            // The delegate hears of the member before the store is asked to keep it, and both
            // receive the same object. A change made by one is therefore seen by the other.
            if (auto* delegate = memberDelegate()) {
                if (isEditing())
                    delegate->updatePersonViewSucess(uploadPerson_, editPersonIndex_);
                else
                    delegate->addPersonViewSucess(uploadPerson_);
            }
            // Called for edits as well as new members. person_ is set from the store's callback,
            // so person() can still be null, or hold an earlier result, when the delegate is told.
            ManagerAdminInfo::sharedManager()->addPerson(
                uploadPerson_, handles_.bind([this](std::shared_ptr<PersonInfo> p) { person_ = p; }));
        }));
}
