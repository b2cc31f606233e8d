/*
 * Fetches one lab sheet and builds its header card and item table. The reply is handled in two
 * parts: the cache write, which works on copied keys and needs no screen, and the showing, which
 * goes through handles_. A fresh reply and a cached one both pass through readLabSheet and
 * showSheet, so they are displayed alike. Tapping an item name in the table comes back to
 * sendDataToController.
 */
#include "reports/clinical/ChemicalReportViewController.h"

#include "doors/AccountDoors.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "doors/ArchiveDoors.h"
#include "services/LoginParameter.h"
#include "records/HReportSql3.h"

void ChemicalReportViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    contentView()->setBackgroundColor(pf::Color::whiteColor());
    // The header and table are made only once there is a sheet to show, so until then the content
    // is plain white under the busy indicator.
    getData();
}

void ChemicalReportViewController::leftBarButtonClick(pf::Button&) {
    view()->endEditing(true);
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void ChemicalReportViewController::getData() {
    showBusy();
    // The cache is written whether or not the screen is still there; only the showing
    // needs the screen.
    auto show = handles_.bind([this](const ServiceResult<clinical_calls::LabSheet>& result) {
        // Taken down before the result is looked at, so that no path below can leave it showing.
        hideBusy();
        if (result.transportError()) {
            toast(kNetworkFailure);
            const auto cached = HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(YYBH_, JYDH_, HYBH_);
            const auto parsed = cached ? pf::Json::parse(*cached) : std::nullopt;
            // The cached text is a whole reply, as `done` wrote it, so the same reader fits. With
            // text that is missing, unparsable, not an object or an empty object, the member sees
            // the toast alone.
            if (parsed && parsed->dict() && !parsed->dict()->empty()) showSheet(clinical_calls::readLabSheet(*parsed));
            return;
        }
        if (const clinical_calls::LabSheet* sheet = result.value()) return showSheet(*sheet);
        // A reply without a sheet in it (empty, cut off): the empty header and list.
        if (result.refusedAs(ServiceRefusal::Kind::Unjudged)) showSheet(clinical_calls::LabSheet{});
        // Every refusal reaches this line, an unjudged one included, so its text appears over the
        // empty sheet shown just above.
        toast(result.failureTextSigningOut());
        if (result.refusedAs(ServiceRefusal::Kind::SignInLost)) AccountDoors::installed().signOut();
    });
    // The keys are copied instead of reaching them through the screen, which may be gone when the
    // reply comes. The reply is written before it is shown, and a failed request leaves the cached
    // copy untouched.
    auto done = [show, YYBH = YYBH_, JYDH = JYDH_, HYBH = HYBH_](ServiceResult<clinical_calls::LabSheet> result) {
        if (const clinical_calls::LabSheet* sheet = result.value())
            HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(pf::Json::write(sheet->reply), YYBH, JYDH, HYBH);
        show(result);
    };
    clinical_calls::labSheet(HYBH_, YYBH_, JYDH_, CXMM_, std::move(done));
}

// The order matters: createTopView reads head_, and createItemResultView reads kind_ and items_,
// so each member must be set before its view is built.
void ChemicalReportViewController::showSheet(const clinical_calls::LabSheet& sheet) {
    baseDict_ = sheet.base;
    head_ = sheet.head;
    createTopView();
    detailDict_ = sheet.detail;
    kind_ = sheet.kind;
    items_ = sheet.items;
    createItemResultView();
}

void ChemicalReportViewController::createTopView() {
    // Removing the earlier header lets showSheet run again without stacking two of them.
    if (topView_) topView_->removeFromSuperview();
    topView_ = std::make_shared<ExpandReadTopView>();
    const double W = contentView()->bounds().width();
    topView_->setFrame(pf::Rect(kHeaderSide, 0, W - 2 * kHeaderSide, kHeaderHeight));
    topView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    contentView()->addSubview(topView_);
    topView_->reportLoadDataWithHead(
        ExpandReadTopView::Head{head_.sex, head_.name, "体检医生:" + head_.doctor, head_.age, head_.day});
}

void ChemicalReportViewController::createItemResultView() {
    if (itemView_) itemView_->removeFromSuperview();
    const pf::Rect content = contentView()->bounds();
    // The table starts at 90 + 2 = 92 points and takes the rest: content 480 high leaves 388, and
    // content lower than 92 gives a height of 0, never a negative one.
    const double top = kHeaderHeight + kListGap;
    itemView_ = std::make_shared<ExpandReportItemView>(pf::Rect(0, top, content.width(), std::max(0.0, content.height() - top)));
    itemView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    itemView_->setChemicalName(kind_);
    itemView_->createViewForChemicalReportFromHospital(items_);
    if (ExpandItemView* table = itemView_->itemView()) table->setDelegate(static_cast<SendDataToController*>(this));
    contentView()->addSubview(itemView_);
}

void ChemicalReportViewController::sendDataToController(const std::string& name) {
    auto* nav = navigationController();
    if (!nav) return;
    std::string publishID = kDemoPublishID;
    std::string member = kDemoMember;
    // Signed in, the sheet's own number and the member's number replace the demo pair; an account
    // without a member number sends an empty text.
    if (AccountDoors::installed().isSignedIn()) {
        publishID = JYDH_;
        member = SignedInAccount::memberNumber().value_or("");
    }
    pf::Dict key;
    key.set("HYBH", pf::Value(member));
    key.set("GUID", pf::Value(LoginParameter::getRightGUID()));
    const std::string encryptPwd = pf::Text::percentEscape(pf::Json::write(pf::Value(key)));
    const std::string verifyCode = pf::UserDefaults::standard().stringForKey("Rand").value_or("");
    reading_doors::installed().openSheetItem(*nav, name, "1", publishID, encryptPwd, verifyCode);
}
