#pragma once
// The invitation code's calls of the operator's platform, blocking as their screens ask
// them: the member's own code to share, and a friend's code used by the member.
#include <string>

#include "services/ServiceResult.h"

namespace share_code_calls {

// The member's invitation code (GetMemberRegCode): "GetMemberRegCodeResult" › "ReturnValue",
// "" when the reply gives none.
ServiceResult<std::string> memberCode(const std::string& member);

// A code used by the member (MemberUseRegCode), taken when the server says success.
ServiceResult<Accepted> useCode(const std::string& member, const std::string& code);

}  // namespace share_code_calls
