#include "reports/entry/ImageReportReply.h"

#include "doors/AccountDoors.h"
#include "screens/BasesViewController.h"
#include "services/SoapReply.h"

std::optional<pf::Value> ImageReportReply::read(const pf::Array& reply, pf::View& toastView, bool signOutWhenRefused) {
    const ServiceResult<pf::Value> result = SoapReply::blocking(reply, "Status");
    if (result.ok()) return *result.value();
    if (result.transportError()) {
        BasesViewController::toastOver(toastView, kNoReply);
    } else if (!result.refusedAs(ServiceRefusal::Kind::Unjudged)) {
        BasesViewController::toastOver(toastView, result.failureText(kNoReply));
        if (signOutWhenRefused) AccountDoors::installed().signOut();
    }
    return std::nullopt;
}
