/*
 * Maps the kind of a booking to the number to dial and tells the member of a failure on the way;
 * only a refusal leaves the switch and reaches the alert.
 */
#include "consultation/DoctorBooking.h"

#include "platform/core/Text.h"
#include "platform/ui/AlertView.h"
#include "screens/BasesViewController.h"

namespace doctor_booking {

std::string numberToDial(BaseScreen& page, const doctor_page_calls::Booking& booking,
                         const std::function<void()>& recharge) {
    using Kind = doctor_page_calls::Booking::Kind;
    switch (booking.kind) {
        case Kind::Booked: return booking.value;
        case Kind::NoReply: page.toast(BaseScreen::kNetworkFailureMild); return "0";
        case Kind::NoVerdict: return "";
        // Told once, by the account's sign-out, not again here.
        case Kind::SessionEnded: return "0";
        case Kind::Refused: break;
    }
    pf::AlertView::create("提示", booking.value, nullptr, "确定")->show();
    // Decided by the server's wording alone: a refusal without these characters ends with the
    // alert.
    if (pf::Text::contains(booking.value, "余额不足")) recharge();
    return "0";
}

}  // namespace doctor_booking
