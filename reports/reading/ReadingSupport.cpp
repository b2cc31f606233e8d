/*
 * Gathers the member's stored values for signing news requests and opens an item's interpretation
 * from any reading screen. Both work from what is stored or passed in at the time of the call and
 * keep no state here.
 */
#include "reports/reading/ReadingSupport.h"

#include "foundation/SignedInAccount.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "reports/reading/NewJiBingViewController.h"

bool ReadingSupport::isSignedIn() { return pf::UserDefaults::standard().integerForKey("isload") == 1; }

ReadingSupport::Signature ReadingSupport::newsSignature() {
    auto& d = pf::UserDefaults::standard();
    Signature s;
    s.rand = d.stringForKey("Rand").value_or("");
    if (isSignedIn()) {
        s.HYBH = SignedInAccount::memberNumber().value_or("");
        s.mobile = SignedInAccount::mobile().value_or("");
    } else {
        // Signed out, these are set to empty texts rather than left without a value, so all three
        // parts of the signature are present in either case.
        s.HYBH = std::string();
        s.mobile = std::string();
    }
    return s;
}

void ReadingSupport::openInterpretation(pf::ViewController& from, const ItemRequest& r) {
    auto* nav = from.navigationController();
    // A screen outside a navigation stack has nowhere to push to, so the request is dropped
    // silently.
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
