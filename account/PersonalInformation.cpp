/*
 * Runs the personal-information screen: a header with photo and name, a table of rows, and the
 * editing of birthday, sex, name and photo. member_ is a working copy of the stored sign-in, while
 * theSex_, result_ and userName_ hold the values to send. Each save sends the whole record, so an
 * edit the service refuses must be put back, or the next save of another field would send it
 * again. Accepted edits are copied into member_ and stored. The photo takes another path: it is
 * uploaded first, and the address returned is then stored as the portrait.
 */
#include "account/PersonalInformation.h"

#include <cmath>

#include "account/AccountRequests.h"
#include "account/CancelLogin.h"
#include "account/LoginAccount.h"
#include "account/LoginIphoneVC.h"
#include "account/ModifyPasswordViewController.h"
#include "account/OBTopView.h"
#include "screens/Theme.h"
#include "account/UserLoginViewController.h"
#include "doors/AccountDoors.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/UIImage_Crop.h"
#include "platform/core/Crypto.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextSwitch.h"
#include "platform/ui/Window.h"
#include "screens/ShellTabBars.h"
#include "screens/Theme.h"

namespace {

const pf::Color kBar = pf::Color::rgb(38, 173, 223);
const pf::Color kText = theme::kDarkText;
constexpr double kHeaderHeight = 230, kTableTop = 248;
constexpr double kWheelsTop = 250, kWheelsHeight = 240;  // the birthday wheels, under their bar
// Counts base64 characters, not image bytes: 8192 characters carry 6144 bytes of JPEG.
constexpr std::size_t kPhotoLimit = 8192;

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

// Tells whoever shows the member elsewhere that the service took a new name or portrait.
void tellProfileChanged(pf::Dict changed) {
    // The keys vary with the change: a new name is posted with the portrait beside it, a new photo
    // with the portrait alone, so a listener must allow for a missing name.
    pf::NotificationCenter::defaultCenter().post(AccountDoors::kProfileDidChangeNotification, nullptr,
                                                 pf::Value(std::move(changed)));
}

}  // namespace

// ---------------------------------------------------------------- building

void PersonalInformation::viewDidLoad() {
    BasesViewController::viewDidLoad();
    view()->setBackgroundColor(theme::kScreenBackground);
    // Moves the birthday bar and wheels down on taller screens: the bar's top is 320 there and 210
    // on short ones.
    pickHight_ = pf::Window::screenBounds().height() > 500 ? 110 : 0;
    // The member has to be read before the layout, because the header takes its name and portrait
    // from it. Sex and birthday are copied to the pending values so that a save of one field sends
    // the others as they were stored.
    member_ = SignedInMember::stored();
    theSex_ = member_.sex;
    result_ = member_.birthday;
    topLayOut();
    addTopViewAndTableView();
}

void PersonalInformation::topLayOut() {
    if (auto* nav = navigationController()) nav->navigationBar().setBarTintColor(kBar);
}

void PersonalInformation::addTopViewAndTableView() {
    const double w = contentView()->bounds().width();
    backScrollView_ = std::make_shared<pf::ScrollView>(contentView()->bounds());
    backScrollView_->setBackgroundColor(pf::Color::clear());
    backScrollView_->setShowsVerticalScrollIndicator(false);
    backScrollView_->setContentSize(pf::Size{w, 630});
    contentView()->addSubview(backScrollView_);

    // Every save sends userName_, so it starts as the stored name; otherwise changing only the sex
    // or the birthday would send an empty one.
    userName_ = member_.name.value_or("");
    leTopBackView_ = OBTopView::initWithFrame(pf::Rect(0, 0, w, kHeaderHeight), member_.portrait, member_.name);
    // Taps in the header come back through this delegate: the photo to OBView_index_model(), the
    // name to btnClick().
    leTopBackView_->setDelegate(this);
    backScrollView_->addSubview(leTopBackView_);

    inFormationTableView_ = std::make_shared<pf::TableView>(pf::Rect(0, kTableTop, w, 400), pf::TableViewStyle::Grouped);
    // The table lies inside backScrollView_, which does the scrolling for header and rows
    // together.
    inFormationTableView_->setScrollEnabled(false);
    inFormationTableView_->setDataSource(this);
    inFormationTableView_->setDelegate(this);
    backScrollView_->addSubview(inFormationTableView_);
}

void PersonalInformation::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    // The navigation bar is shared by the whole stack, so its colour is set again each time this
    // screen returns.
    if (auto* nav = navigationController()) nav->navigationBar().setBarTintColor(kBar);
    // ViewDissCount_ is 1 once the photo picker has been opened; the table is then left as it is
    // when the screen appears again.
    if (ViewDissCount_ != 1) inFormationTableView_->reloadData();
    // This runs at each appearance, so coming back from the login screen without signing in leads
    // to it again.
    if (!LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes()) {
        if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<UserLoginViewController>(), true);
    }
}

void PersonalInformation::chickbackbut() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---------------------------------------------------------------- table

int PersonalInformation::numberOfRows(pf::TableView&, int section) { return section == 0 ? 3 : section == 1 ? 2 : 1; }

std::shared_ptr<pf::TableViewCell> PersonalInformation::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    // Every row reads the store afresh, so a change saved by another screen shows after a reload.
    // It also overwrites member_: an edit put there without storeInfo() is lost as soon as a row
    // is built.
    member_ = SignedInMember::stored();
    if (path.section == 0 && path.row == 1) return sexCell(tv);
    auto cell = tv.dequeueReusableCellWithIdentifier("cell");
    if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Value1, "cell");
    // A reused cell shows only its own row.
    for (auto v : std::vector<std::shared_ptr<pf::View>>(cell->contentView()->subviews()))
        if (v.get() != cell->textLabel() && v.get() != cell->detailTextLabel()) v->removeFromSuperview();
    cell->setAccessoryView(nullptr);
    cell->setAccessoryType(pf::TableViewCellAccessoryType::None);
    // A reused cell would otherwise keep an old tag, and viewWithTag(101), which finds the
    // birthday row after a date is chosen, could return the wrong row.
    cell->setTag(0);
    cell->detailTextLabel()->setText("");
    cell->setBackgroundColor(pf::Color::whiteColor());
    cell->textLabel()->setFont(pf::Font::systemFont(15));
    cell->textLabel()->setTextColor(kText);
    cell->detailTextLabel()->setTextColor(kText);
    auto disclose = [&] { cell->setAccessoryType(pf::TableViewCellAccessoryType::DisclosureIndicator); };

    if (path.section == 0 && path.row == 0) {
        cell->textLabel()->setText("生日");
        cell->detailTextLabel()->setText(personalinfo::birthdayText(member_.birthday));
        cell->setTag(101);
    } else if (path.section == 0) {
        cell->textLabel()->setText("所在城市");
        cell->detailTextLabel()->setText(member_.region.value_or(""));
        cell->setTag(103);
    } else if (path.section == 1 && path.row == 0) {
        cell->textLabel()->setText("登录手机");
        const std::string mobile = member_.mobile.value_or("");
        // The arrow goes with a number: without one the row keeps the empty detail text and no
        // accessory set above.
        if (!mobile.empty()) {
            cell->detailTextLabel()->setText(mobile);
            disclose();
        }
        cell->setTag(104);
    } else if (path.section == 1) {
        cell->textLabel()->setText("修改密码");
        disclose();
    } else {
        cell->textLabel()->setText("退出登录");
        disclose();
    }
    return cell;
}

std::shared_ptr<pf::TableViewCell> PersonalInformation::sexCell(pf::TableView& tv) {
    // The switch belongs to a cell of its own kind: a cell reused for another row never holds
    // it, so taking that cell's accessory away never takes the switch from the 性别 row.
    auto cell = tv.dequeueReusableCellWithIdentifier("sex");
    // Cell and switch are made as a pair, so a missing one replaces both and testswich_ is the
    // accessory of the newest cell.
    if (!cell || !testswich_) {
        cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Value1, "sex");
        cell->setBackgroundColor(pf::Color::whiteColor());
        cell->textLabel()->setFont(pf::Font::systemFont(15));
        cell->textLabel()->setTextColor(kText);
        cell->textLabel()->setText("性别");
        testswich_ = std::make_shared<pf::TextSwitch>(pf::Rect(0, 0, 70, 25));
        testswich_->setOnText("男");
        testswich_->setOffText("女");
        testswich_->addTarget(this, [this](pf::Control& c) { switchAction(static_cast<pf::TextSwitch&>(c)); },
                              pf::ControlEvents::ValueChanged);
        cell->setAccessoryView(testswich_);
    }
    // Set on every call, not just at creation, because the stored sex may have changed since.
    // Whatever isFemale() does not recognise is shown as 男.
    testswich_->setOn(!member_.isFemale());
    return cell;
}

// In the first section only the birthday row reacts here. The sex row is edited through its
// switch, and the city row is merely deselected.
void PersonalInformation::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    auto* nav = navigationController();
    if (path.section == 0 && path.row == 0) return updataBirthday();
    if (path.section == 1 && path.row == 0) {
        if (nav) nav->pushViewController(std::make_shared<LoginIphoneVC>(), true);
    } else if (path.section == 1) {
        // Written and flushed before the push, so the value is already in place when the password
        // screen opens.
        defaults().setObject("2040", "APP_Check_RegOrPwd");
        defaults().synchronize();
        if (nav) nav->pushViewController(std::make_shared<ModifyPasswordViewController>(), true);
    } else if (path.section == 2) {
        auto alert = pf::AlertView::create("提 示", "您确定要退出当前账号？", nullptr, "取消");
        // The alert can outlast this screen, hence the binding through handles_ in place of a
        // captured this.
        alert->addButton("确定", handles_.bind(this, &PersonalInformation::loginButtonAndResignedButtonChange));
        alert->show();
    }
}

// ---------------------------------------------------------------- saving

void PersonalInformation::storeInfo() { SignedInMember::save(member_); }

// Sends the full base record, taking the pending sex and birthday where set and the stored ones
// otherwise. The answer is known on return, so callers can act on it at once. It neither stores
// nor reverts anything: on true the caller copies its edit into member_ and stores it, on false it
// restores the old value and can show errorString_.
bool PersonalInformation::UpdateConsultorBaseInfo() {
    const auto updated = account::updateBaseInfo({member_.memberNumber, member_.nickname, pf::Text::trim(userName_),
        theSex_ ? theSex_ : member_.sex, result_ ? result_ : member_.birthday, member_.region, "", ""});
    // What this save's failure is told with, never an earlier one's.
    errorString_ = updated ? std::string() : updated.failureText(account_flow::kNetworkWeak);
    if (!updated) return false;
    toast("修改成功");
    // popview_ exists only while a name is being edited, so saves of sex, birthday or photo
    // normally leave the header's title alone. The rename must keep the prompt until this call
    // returns.
    if (popview_ && !popview_->updataUserNameTextField().text().empty())
        leTopBackView_->userNameBtn()->setTitle(popview_->updataUserNameTextField().text(), pf::ControlState::Normal);
    return true;
}

// ---------------------------------------------------------------- sex

void PersonalInformation::switchAction(pf::TextSwitch& sender) {
    // Set before the save, which reads it. member_.sex stays untouched until the service accepts,
    // so it is still the value to return to.
    theSex_ = sender.isOn() ? "男" : "女";
    if (UpdateConsultorBaseInfo()) {
        member_.sex = theSex_;
        storeInfo();
    } else {
        // The service kept the stored sex: so do the switch and every later save.
        theSex_ = member_.sex;
        // With no stored sex the comparison also holds, and the switch goes back to 男.
        sender.setOn(theSex_ != "女");
        toast(account_flow::kNetworkWeak);
    }
}

// ---------------------------------------------------------------- name

void PersonalInformation::btnClick(pf::Control&) {
    // Each tap builds a new prompt, filled with the name now in the header. It stays in popview_
    // until the member cancels or a valid name has been sent.
    popview_ = std::make_shared<QRBPOPView>(view()->bounds());
    popview_->setDelegate(this);
    view()->addSubview(popview_);
    popview_->showView("修改用户名", leTopBackView_->userNameBtn()->currentTitle().value_or(""), "取消", "确定");
}

void PersonalInformation::QRBPOPViewBtnClick(pf::Button& button) {
    // Holds the screen until the handler ends, whatever the notification or the dialogs below set
    // off. The local prompt does the same for the view that owns the pressed button, which would
    // otherwise lose its last strong reference here at popview_.reset().
    auto keep = shared_from_this();
    auto prompt = popview_;
    if (!prompt) return;
    prompt->updataUserNameTextField().resignFirstResponder();
    if (button.tag() == QRBPOPView::kFirstButtonTag) {
        prompt->dismisView();
        popview_.reset();
        return;
    }
    const std::string typed = prompt->updataUserNameTextField().text();
    // A refused name leaves the prompt open with the text in it, so it can be corrected; nothing
    // has been stored or sent yet.
    if (auto refusal = personalinfo::nameRefusal(typed)) return toast(*refusal);

    // Taken before member_ is overwritten. Unlike sex and birthday, the name is stored ahead of
    // the save, so the failure branch needs this copy to undo the store, the pending name and the
    // title.
    const std::string previous = member_.name.value_or("");
    userName_ = pf::Text::trim(typed);
    member_.name = userName_;
    storeInfo();
    if (UpdateConsultorBaseInfo()) {
        member_.name = userName_;
        storeInfo();
        tellProfileChanged(pf::Dict{{AccountDoors::kProfileNameKey, pf::Value(member_.name.value_or(""))},
                                    {AccountDoors::kProfilePortraitKey, pf::Value(member_.portrait.value_or(""))}});
    } else {
        // The service kept the old name: so does this device.
        userName_ = previous;
        member_.name = previous;
        storeInfo();
        leTopBackView_->userNameBtn()->setTitle(previous, pf::ControlState::Normal);
        toast(errorString_);
    }
    // Comes after the save because UpdateConsultorBaseInfo() reads the prompt's text to set the
    // header's title.
    prompt->dismisView();
    popview_.reset();
}

bool PersonalInformation::textFieldShouldBeginEditing(pf::TextField&) {
    // Lifts the whole view by 80 points while the name is typed; resumeViews() brings it back. The
    // animation holds the view itself, so it does not depend on this object living on.
    pf::View::animate(0.3, [v = view()] {
        pf::Rect f = v->frame();
        v->setFrame(pf::Rect(f.minX(), -80, f.width(), f.height()));
    });
    return true;
}

void PersonalInformation::resumeViews() {
    // Sets the top to 0 and does not add 80 to it, so a second call, or one without a lift before
    // it, ends at the same position.
    pf::View::animate(0.3, [v = view()] {
        pf::Rect f = v->frame();
        v->setFrame(pf::Rect(f.minX(), 0, f.width(), f.height()));
    });
}

// ---------------------------------------------------------------- photo

void PersonalInformation::OBView_index_model(OBView& v, int, const std::any&) {
    // Only the header's photo leads to the sheet; the index and the model are not looked at.
    if (&v == leTopBackView_.get()) gestureAction();
}

void PersonalInformation::gestureAction() {
    auto sheet = pf::ActionSheet::create(std::nullopt, this, "取消", "拍照", {"从相册获取"});
    sheet->showInView(backScrollView_.get());
}

void PersonalInformation::clickedButtonAtIndex(pf::ActionSheet& sheet, int buttonIndex) {
    if (buttonIndex == sheet.cancelButtonIndex()) return;
    // Index 0 is 拍照 and 1 is the album, in the order the sheet was built. clickOnButWithTag()
    // relies on that order.
    if (buttonIndex == 0 || buttonIndex == 1) clickOnButWithTag(buttonIndex);
}

void PersonalInformation::clickOnButWithTag(int index) {
    auto picker = std::make_shared<pf::ImagePickerController>();
    picker->setDelegate(this);
    if (index == 0) {
        if (pf::ImagePickerController::isSourceTypeAvailable(pf::ImagePickerSourceType::Camera))
            picker->setSourceType(pf::ImagePickerSourceType::Camera);
        else
            pf::AlertView::create("温馨提示", "您的设备没有相机", nullptr, "确定")->show();
    } else {
        picker->setSourceType(pf::ImagePickerSourceType::PhotoLibrary);
    }
    picker->setAllowsEditing(true);
    // Has to be set before the picker covers the screen, since viewWillAppear() reads it when the
    // picker closes.
    ViewDissCount_ = 1;
    presentViewController(picker, false);
}

std::shared_ptr<pf::Image> PersonalInformation::imageWithImageSimple(const std::shared_ptr<pf::Image>& image,
                                                                      pf::Size size) {
    return UIImage_ResizeImage::scaleToSize(image, size);
}

void PersonalInformation::imagePickerDidFinishPicking(pf::ImagePickerController& picker, const pf::PickedMedia& media) {
    auto keep = shared_from_this();
    // The cropped picture wins; the original is used only when there is no edited one.
    auto chosen = media.editedImage ? media.editedImage : media.originalImage;
    // The width check also protects the division below. Scaling keeps the proportions: on a screen
    // 320 wide, a picture of 1000 by 1500 becomes 320 by 480.
    if (chosen && chosen->size().width > 0) {
        const double w = pf::Window::screenBounds().width();
        auto scaled = imageWithImageSimple(chosen, pf::Size{w, w * chosen->size().height / chosen->size().width});
        // Shown at once, ahead of the upload, as the button's image; the portrait loaded by the
        // header is its background image and stays beneath.
        leTopBackView_->userHeadImageButton()->setImage(scaled, pf::ControlState::Normal);
        sendPhoto(scaled);
    }
    picker.dismissViewControllerAnimated(false);
}

void PersonalInformation::imagePickerDidCancel(pf::ImagePickerController& picker) {
    picker.dismissViewControllerAnimated(false);
}

void PersonalInformation::sendPhoto(const std::shared_ptr<pf::Image>& image) {
    auto encode = [&](double quality) {
        auto jpeg = image->jpegData(quality);
        return jpeg ? pf::Crypto::base64Encode(*jpeg) : std::string();
    };
    std::string photo = encode(1.0);
    std::string kind = "2";
    // A photo over the limit is encoded once more with a quality equal to limit over size: 81920
    // characters give 0.1. That ratio is a JPEG quality, not a promise about the resulting length.
    // The kind sent along is "2" for the full-quality encoding and "1" for the reduced one.
    if (photo.size() > kPhotoLimit) {
        photo = encode(double(kPhotoLimit) / double(photo.size()));
        kind = "1";
    }
    const auto uploaded = account::uploadPhoto(photo, kind, SignedInMember::stored().memberNumber);
    // A failed upload ends here with member_ and the store unchanged; the address below may be
    // read only after this check.
    if (!account_flow::succeeded(*view(), uploaded)) return;
    const std::string address = *uploaded.value();
    member_.portrait = address;
    storeInfo();
    if (kind == "1") tellProfileChanged(pf::Dict{{AccountDoors::kProfilePortraitKey, pf::Value(address)}});
    UpdateConsultorBaseInfo();
}

// ---------------------------------------------------------------- birthday

void PersonalInformation::updataBirthday() { addBirthdayView(); }

void PersonalInformation::addBirthdayView() {
    // A second tap on the birthday row would otherwise put another overlay on top and lose the
    // pointers needed to remove the first.
    closePicker();
    const double w = backScrollView_->bounds().width();
    // The overlay holds the whole of the wheels: a touch reaches only what lies inside it.
    const pf::Rect wheels(0, pickHight_ + kWheelsTop, w, kWheelsHeight);
    bgview1_ = std::make_shared<pf::View>(pf::Rect(0, 0, w, wheels.maxY()));
    bgview1_->setBackgroundColor(pf::Color::clear());
    backScrollView_->addSubview(bgview1_);

    auto bar = std::make_shared<pf::ImageView>(pf::Rect(0, pickHight_ + 210, w, 45));
    bar->setImage(pf::Image::imageNamed("bg_customkeyboard.png"));
    // Image views ignore touches by default, and the two buttons inside would then get none.
    bar->setUserInteractionEnabled(true);
    auto ok = std::make_shared<pf::Button>(pf::Rect(w - 55, 0, 44, 44));
    ok->setImage(pf::Image::imageNamed("bg_customkeyboardcomplete.png"), pf::ControlState::Normal);
    ok->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
    ok->setTag(500);
    ok->addTarget(this, [this](pf::Control&) { chickokbut1(); }, pf::ControlEvents::TouchUpInside);
    auto cancel = std::make_shared<pf::Button>(pf::Rect(5, 0, 44, 44));
    cancel->setImage(pf::Image::imageNamed("bg_customkeyboardcancel.png"), pf::ControlState::Normal);
    cancel->setBackgroundColor(pf::Color::clear());
    cancel->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
    cancel->setTag(500);
    cancel->addTarget(this, [this](pf::Control&) { chickcaclebut(); }, pf::ControlEvents::TouchUpInside);
    bar->addSubview(ok);
    bar->addSubview(cancel);
    bgview1_->addSubview(bar);

    // The wheels' texts must exist before the picker gets its data source, which reads them. They
    // are rebuilt from the stored birthday each time, so a choice that was cancelled is not
    // remembered.
    wheels_ = personalinfo::birthdayWheels(member_.birthday);
    refusedDate_.clear();
    picker_ = std::make_shared<pf::PickerView>(wheels);
    picker_->setTag(kPickerTag);
    picker_->setBackgroundColor(pf::Color::rgb(228, 228, 255));
    picker_->setShowsSelectionIndicator(true);
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    picker_->selectRow(wheels_.yearRow, 0);
    picker_->selectRow(wheels_.monthRow, 1);
    picker_->selectRow(wheels_.dayRow, 2);
    bgview1_->addSubview(picker_);
    backScrollView_->bringSubviewToFront(bgview1_.get());
    // The page scrolls so that the whole of the wheels is in view.
    const double hidden = picker_->frame().maxY() - backScrollView_->bounds().height();
    if (hidden > backScrollView_->contentOffset().y) backScrollView_->setContentOffset(pf::Point{0, hidden});
}

int PersonalInformation::numberOfRowsInComponent(pf::PickerView&, int component) {
    return int(component == 0 ? wheels_.years.size() : component == 1 ? wheels_.months.size() : wheels_.days.size());
}

std::optional<std::string> PersonalInformation::titleForRow(pf::PickerView&, int row, int component) {
    const auto& rows = component == 0 ? wheels_.years : component == 1 ? wheels_.months : wheels_.days;
    return row >= 0 && std::size_t(row) < rows.size() ? std::optional<std::string>(rows[std::size_t(row)]) : std::nullopt;
}

void PersonalInformation::didSelectRow(pf::PickerView&, int row, int component) {
    (component == 0 ? wheels_.yearRow : component == 1 ? wheels_.monthRow : wheels_.dayRow) = row;
    // The picker is set from wheels_, which is what the OK button reads. Any combination can be
    // picked here, even 31 February; it is checked only on OK.
    picker_->selectRow(wheels_.yearRow, 0);
    picker_->selectRow(wheels_.monthRow, 1);
    picker_->selectRow(wheels_.dayRow, 2);
}

void PersonalInformation::chickokbut1() {
    // Months and days start at 1, so their number is the row plus one; the year is read from its
    // text because that wheel starts at 1900.
    const int year = pf::Text::intValue(wheels_.yearText()), month = wheels_.monthRow + 1, day = wheels_.dayRow + 1;
    // An impossible date such as 2023-02-30 keeps the wheels open for another try, and result_ is
    // left alone.
    if (!personalinfo::isRealDate(year, month, day)) {
        refusedDate_ = month == 2 ? "错误日期格式!!" : "错误日期格式!!!";
        return toast(refusedDate_);
    }
    // The padded texts give a form like "1990-05-06", which birthdayWheels() can read back.
    result_ = wheels_.yearText() + "-" + wheels_.monthText() + "-" + wheels_.dayText();
    closePicker();
    // The row shows the new date before the service answers; it is found by the tag given in
    // cellForRow(), and nothing is updated if no such view is found.
    if (auto* row = inFormationTableView_->viewWithTag(101)) {
        if (auto* cell = dynamic_cast<pf::TableViewCell*>(row)) cell->detailTextLabel()->setText(*result_);
    }
    if (UpdateConsultorBaseInfo()) {
        // Changed only after the service accepts, which is why the failure branch can still take
        // the old birthday from member_.
        member_.birthday = result_;
        storeInfo();
    } else {
        // The service kept the stored birthday: so do the row and every later save.
        result_ = member_.birthday;
        if (auto* cell = dynamic_cast<pf::TableViewCell*>(inFormationTableView_->viewWithTag(101)))
            cell->detailTextLabel()->setText(personalinfo::birthdayText(result_));
        toast(errorString_);
    }
}

// Nothing has to be undone: turning the wheels changes only wheels_, and result_ is written by the
// OK button alone.
void PersonalInformation::chickcaclebut() { closePicker(); }

// Both pointers are checked and cleared, so calling it with no picker open does nothing;
// addBirthdayView() depends on that.
void PersonalInformation::closePicker() {
    if (picker_) picker_->removeFromSuperview();
    picker_.reset();
    if (bgview1_) bgview1_->removeFromSuperview();
    bgview1_.reset();
}

// ---------------------------------------------------------------- logout

void PersonalInformation::loginButtonAndResignedButtonChange() {
    // Popping to the root makes the navigation stack drop this screen, so a reference is held
    // until the method ends. Signing out comes first, so the root screen comes back with the
    // sign-out already done.
    auto keep = shared_from_this();
    CancelLogin::signOut(CancelLogin::personalInformationVariant());
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}
