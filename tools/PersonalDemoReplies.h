#pragma once
// What the demo operator service answers for the personal centre: the help site's nine
// topic pages ("web/help.aspx?type=KEY") and the registration agreement
// ("apk/yhnl_agreement.html") and the self-test's pages ("apiGene/JKZC/": the questions, the
// last result and its share page), short Chinese pages of our own; and the account's profile as
// the member last saved it (UpdateConsultorBaseInfo), kept in the home's demo state.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace personal_demo {

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);

// The account's data fields as the sign-in replies carry them, with what the member saved.
std::string accountFields();
// Whether the mobile and password sign the account in (the password last saved, else the
// account's own; the mobile the account's or the one last saved).
bool signsIn(const std::string& mobile, const std::string& password);
// UpdateConsultorBaseInfo: a password change must name the password in use; what is sent
// is kept.
std::string updateBaseInfo(const pf::test::RecordedRequest& request);
// The platform sign-in of "InterFace/WebService/Api.aspx" (the catalogue's reply, the demo
// account signed in, unless the request says otherwise): type 20001 signs in the account a
// platform's member was bound to, else answers that he binds a mobile number first; type
// 20002 binds him to the account of the mobile number sent (the demo account's), which this
// home keeps.
std::string socialAccount(const pf::test::RecordedRequest& request);
// The profile (and the platform members bound) this home keeps, as the demo starts.
void restoreProfile();

}  // namespace personal_demo
