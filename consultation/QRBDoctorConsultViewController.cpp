/*
 * Shows a four-row consultation menu under a tappable banner and passes each tap on to another
 * screen. The row texts are fixed in kRows; the one changing figure is messageCount_, which
 * askMessageCount fetches on appearance and cellForRow puts on the first row. didSelectRow needs a
 * navigation controller and then a signed-in member before it branches by row. The community row
 * may first need a server lookup, so openCommunityCircle stores the user found before pushCircle
 * opens the circle, and lookingUpCommunity_ keeps a second lookup from starting meanwhile.
 */
#include "consultation/QRBDoctorConsultViewController.h"

#include <array>

#include "doors/AccountDoors.h"
#include "doors/CommunityDoors.h"
#include "consultation/DoctorCalls.h"
#include "consultation/QRBConsultDoctorViewController.h"
#include "consultation/QRBDoctorListViewController.h"
#include "consultation/QRBDoctorTableViewCell.h"
#include "consultation/QRBMyQuestionViewController.h"
#include "consultation/UVPictureTextConsultVC.h"
#include "foundation/Configuration.h"
#include "foundation/SignedInAccount.h"
#include "doors/PersonalDoors.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

namespace {

// buildViews registers the cell class under this identifier and cellForRow dequeues with it and
// casts to that class, so the two uses must stay the same.
constexpr const char* kRowCell = "cell_G";

struct MenuRow {
    const char* image;
    const char* title;
    const char* subtitle;
};
// The position in this table is the row number on the screen, so the order must match enum Row
// below: moving an entry without its enum value would make a tap open another row's screen.
constexpr std::array<MenuRow, 4> kRows = {{
    {"doctor_list_menu01", "免费咨询", "悠衡家园为你推荐合适的医生"},
    {"ask_doctor_button_new", "医生咨询", "在线图文、电话咨询"},
    {"doctor_list_menu03", "社区咨询", "发帖互动，与医生及用户沟通交流"},
    {"doctor_list_menu04", "我的咨询", "快速查看我的咨询历史记录"},
}};
// Values are compared with path.row directly, both for the count in cellForRow and for the branch
// in didSelectRow.
enum Row { kFreeConsult = 0, kDoctorList = 1, kCommunity = 2, kMyConsults = 3 };

}  // namespace

QRBDoctorConsultViewController::QRBDoctorConsultViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

void QRBDoctorConsultViewController::buildViews() {
    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds());
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(theme::kScreenBackground);
    tableView_->registerClass<QRBDoctorTableViewCell>(kRowCell);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);

    auto banner = std::make_shared<pf::ImageView>(pf::Image::imageNamed("yszx_ad_image"));
    banner->setFrame(pf::Rect(0, 0, contentView()->bounds().width(), kBannerHeight));
    banner->setUserInteractionEnabled(true);
    // The navigation controller is looked up at the tap, not when the banner is built, and a tap
    // without one does nothing.
    banner->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) {
        if (auto* nav = navigationController()) personal_doors::installed().openPromotionCode(*nav);
    }));
    tableView_->setTableHeaderView(banner);
    contentView()->addSubview(tableView_);
}

void QRBDoctorConsultViewController::render() {
    // The table exists only once buildViews has run; before that a new count is just kept in
    // messageCount_ and read when the rows are first made.
    if (tableView_) tableView_->reloadData();
}

void QRBDoctorConsultViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    // Asking here rather than in buildViews refreshes the count also when the member comes back
    // from a screen pushed by one of the rows.
    askMessageCount();
}

void QRBDoctorConsultViewController::askMessageCount() {
    doctor_calls::messageCount(SignedInAccount::memberNumber(), handles_.bind([this](ServiceResult<std::int64_t> result) {
        const std::int64_t* count = result.value();
        // The count is the signed-in member's: one that cannot be read is told, the count
        // shown stays.
        if (!count) {
            // Signed out, a failed count is expected to mean nothing to the user, so it passes
            // without a message.
            if (AccountDoors::installed().isSignedIn()) toast(result.failureText());
            return;
        }
        messageCount_ = int(*count);
        render();
    }));
}

void QRBDoctorConsultViewController::leftBarButtonClick(pf::Button&) {
    view()->endEditing(true);
    auto* nav = navigationController();
    if (!nav) return;
    if (isFromBloodPressure_) nav->popViewControllerAnimated(true);
    else nav->popToRootViewControllerAnimated(true);
}

int QRBDoctorConsultViewController::numberOfRows(pf::TableView&, int) { return int(kRows.size()); }

std::shared_ptr<pf::TableViewCell> QRBDoctorConsultViewController::cellForRow(pf::TableView& table,
                                                                            const pf::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kRowCell, path);
    const MenuRow& row = kRows.at(std::size_t(path.row));
    // The count goes to the free consultation row alone; the other three are always given 0. The
    // cell is reused, so a 0 has to be passed too, or a count from earlier use could stay on it.
    static_cast<QRBDoctorTableViewCell&>(*cell).img(row.image, row.title, row.subtitle,
                                                    path.row == kFreeConsult ? messageCount_ : 0);
    return cell;
}

void QRBDoctorConsultViewController::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    auto* nav = navigationController();
    if (!nav) return;
    // This stands before the switch, so it covers all four rows, and the count is not cleared by a
    // tap that only leads to the sign-in.
    if (!AccountDoors::installed().isSignedIn()) return AccountDoors::installed().openSignIn(*this, "2");
    switch (path.row) {
    case kFreeConsult: {
        // Cleared before the reload, because cellForRow reads messageCount_ while the row is made
        // again: with 3 waiting, the row is redrawn with 0. The next appearance asks the server
        // anew.
        messageCount_ = 0;
        table.reloadRowsAtIndexPaths({path}, pf::TableViewRowAnimation::Automatic);
        const auto consulting = pf::UserDefaults::standard().objectForKey("isConsulting");
        // Only a stored 1, meaning that no consultation is open, leads to the entry screen. A
        // missing value or any other number opens the consultation screen.
        if (consulting && consulting->intValue() == 1) nav->pushViewController(std::make_shared<UVPictureTextConsultVC>(), true);
        else nav->pushViewController(std::make_shared<QRBConsultDoctorViewController>(), true);
        break;
    }
    case kDoctorList:
        nav->pushViewController(std::make_shared<QRBDoctorListViewController>(), true);
        break;
    case kCommunity:
        openCommunityCircle();
        break;
    case kMyConsults:
        nav->pushViewController(std::make_shared<QRBMyQuestionViewController>(), true);
        break;
    default:
        break;
    }
}

void QRBDoctorConsultViewController::openCommunityCircle() {
    if (circles_doors::installed().isSignedInToCommunity()) return pushCircle(false);
    if (lookingUpCommunity_) return;  // the lookup of an earlier tap is still out
    lookingUpCommunity_ = true;
    showBusy();
    doctor_calls::lookUpCommunityUser(SignedInAccount::memberNumber(), handles_.bind([this](ServiceResult<doctor_calls::CommunityUser> result) {
        // Reset before the result is looked at, so that after a failure the next tap can ask
        // again.
        lookingUpCommunity_ = false;
        const doctor_calls::CommunityUser* user = result.value();
        if (!user) return showFailure(result);
        hideBusy();
        // Stored before the circle opens; on later taps isSignedInToCommunity can then answer
        // without another lookup.
        circles_doors::installed().setCommunityUser(user->nickName, user->userId);
        pushCircle(true);
    }));
}

// Builds the circle's description from fixed values instead of asking a server for it.
// fetchedJustNow tells whether the community user was looked up for this very tap, and it changes
// nothing but the picture.
void QRBDoctorConsultViewController::pushCircle(bool fetchedJustNow) {
    hideBusy();
    auto* nav = navigationController();
    if (!nav) return;
    CommunityCirclModel circle;
    circle.setCircleID("1");
    const std::string picture = fetchedJustNow ? "yhHomeServerWeb/upload/1435570638997.png"
                                               : "yhHomeServerWeb/upload/1417490483037.jpg";
    // Host and path are joined with nothing put between them, so the configured host has to end
    // with its own slash.
    circle.setImageURL(Configuration::shared().string(ConfigKey::kCommunityHost) + picture);
    circle.setRemark("");
    circle.setIsAdd("1");
    circle.setCircleName("体检咨询");
    circle.setCircleTitle("体检注意事项、体检疑问交流");
    circle.setPersonCount("3554");
    circles_doors::installed().openCircle(*nav, circle);
}
