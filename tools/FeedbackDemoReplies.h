#pragma once
// The demo operator's feedback service ("Consultant.asmx"): the demo account's 13 feedback
// texts of 2016, most answered by 客服小悠, paged newest page first (pages of the size asked
// for, each in time order), and the feedback sent during the run, kept until it ends under
// the key it was sent with (the member number while signed in, else the installation's
// identifier) and listed after the older ones. A list asked for without a member number is
// the installation's own.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace feedback_demo {

// The reply to GetUserfeedback or CommitUserFeedback; nothing for any other method.
std::optional<std::string> soap(const std::string& method, const pf::test::RecordedRequest& r);

}  // namespace feedback_demo
