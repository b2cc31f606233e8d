#pragma once
// What a phone booking from a doctor's page came to, said on the page: the number to dial;
// "" where the answer gave no verdict; "0" once the member is told why not: a failed
// exchange by a toast, a refusal by an alert with the server's word, after which, where it
// says the balance is short ("余额不足"), recharge runs (each page opens the recharge its
// own way); a refusal that ended the sign-in says nothing here, since the sign-out tells it.
#include <functional>
#include <string>

#include "consultation/DoctorPageCalls.h"

class BaseScreen;

namespace doctor_booking {

std::string numberToDial(BaseScreen& page, const doctor_page_calls::Booking& booking,
                         const std::function<void()>& recharge);

}  // namespace doctor_booking
