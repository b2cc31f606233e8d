#include "reports/reading/ReadingSupport.h"

#include "foundation/SignedInAccount.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/Toast.h"
#include "reports/reading/NewJiBingViewController.h"

void ReadingSupport::showLoading(pf::View& view) {
    auto hud = pf::ProgressHUD::showHUDAddedTo(view, true);
    hud->setLabelText("正在努力加载");
    hud->setDetailsLabelText("请稍稍等待");
}

void ReadingSupport::hideLoading(pf::View& view) { pf::ProgressHUD::hideAllHUDsForView(view, true); }

void ReadingSupport::toast(pf::View& view, const std::string& text) {
    pf::Toast::makeToast(view, text, 2, pf::ToastPosition::Center);
}

bool ReadingSupport::isSignedIn() { return pf::UserDefaults::standard().integerForKey("isload") == 1; }

ReadingSupport::Signature ReadingSupport::newsSignature() {
    auto& d = pf::UserDefaults::standard();
    Signature s;
    s.rand = d.stringForKey("Rand").value_or("");
    if (isSignedIn()) {
        s.HYBH = SignedInAccount::memberNumber().value_or("");
        s.mobile = SignedInAccount::mobile().value_or("");
    } else {
        s.HYBH = std::string();
        s.mobile = std::string();
    }
    return s;
}

void ReadingSupport::openInterpretation(pf::ViewController& from, const ItemRequest& r) {
    auto* nav = from.navigationController();
    if (!nav) return;
    auto page = std::make_shared<NewJiBingViewController>();
    page->setGetDoctorArray(r.doctorArray);
    page->setCurrentTitle(r.title);
    page->setCurrentItmeId(r.itemId);
    page->setOrganID(r.OrganID);
    page->setPublishID(r.PublishID);
    page->setEncryptPwd(r.EncryptPwd);
    page->setVerifyCode(r.VerifyCode);
    page->setIsFromTxtReport(r.fromTxtReport);
    nav->pushViewController(page, true);
}
