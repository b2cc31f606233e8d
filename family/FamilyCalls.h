#pragma once
// The family screens' blocking requests, each judged into a typed answer here so that no
// screen reads a reply (success only on the client's explicit success, see SoapReply::blocking):
// the removal of a member and the SMS code that confirms a member's mobile number.
#include <optional>
#include <string>

#include "records/PersonInfo.h"
#include "services/ServiceResult.h"

namespace family_calls {

// Personal_AddMember "Delete" of a member of the account HYBH; a refusal carries the
// ReturnMsg of its "Status".
ServiceResult<Accepted> deleteMember(const PersonInfo& person, const std::optional<std::string>& HYBH);

// GetVerifyCode of a registration code (YZLB "1") to the number; a refusal carries the
// ReturnMsg of the method's result, or else of its "Status".
ServiceResult<Accepted> sendVerifyCode(const std::string& number);

}  // namespace family_calls
