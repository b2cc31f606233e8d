#pragma once
// The feedback screen's calls of the operator's platform, blocking as the screen asks them:
// a page of the member's feedback read into its records, and a feedback sent. Both go under
// the application's number on the platform.
#include <string>
#include <vector>

#include "personal/feedback/FeedBackModel.h"
#include "services/ServiceResult.h"

namespace feedback_calls {

// Page (from 1) of pageSize feedback records (GetUserfeedback) of the member or, without
// one, of the installation: the records of "List", a list of them or one record. A reply
// without a "List" is a failure, not an empty page.
ServiceResult<std::vector<FeedBackModel>> page(const std::string& installation, const std::string& member, int page,
                                               int pageSize);

// A feedback sent under keyId (CommitUserFeedback), taken when the server says success.
ServiceResult<Accepted> send(const std::string& keyId, const std::string& text);

}  // namespace feedback_calls
