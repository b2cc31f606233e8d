#pragma once
// What the demo operator service answers for the personal centre: the help site's nine
// topic pages ("web/help.aspx?type=KEY") and the registration agreement
// ("apk/yhnl_agreement.html") and the self-test's pages ("apiGene/JKZC/": the questions, the
// last result and its share page), short Chinese pages of our own; the account's profile as
// the member last saved it (UpdateConsultorBaseInfo), and the accounts registered in this
// home (ConsultantRegV2, ConsultantRegV3: the number, the password, a member number of their
// own and what the member saved since), kept in the home's demo state, so that a registered
// number signs in again after a restart.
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
// Whether the number belongs to the demo account or to one registered in this home.
bool isRegistered(const std::string& mobile);
// A registration (ConsultantRegV2, ConsultantRegV3): a number already registered is
// refused; any other becomes an account of its own, kept with the name and password sent in
// nameField and passwordField, and answered with its sign-in record.
std::string registerAccount(const pf::test::RecordedRequest& request, const std::string& method, const char* nameField,
                            const char* passwordField);
// The sign-in record of an account registered in this home (its data fields, with what the
// member saved) when the mobile and password are its own.
std::optional<std::string> registeredSignIn(const std::string& mobile, const std::string& password);
// A password reset (ResetPassword) of the demo account or of one registered in this home:
// the new password kept (an empty one changes nothing) and the account's data fields;
// nothing for a number not registered.
std::optional<std::string> resetPassword(const std::string& mobile, const std::string& password);
// UpdateConsultorBaseInfo: a password change must name the password in use; what is sent
// is kept, for the account it names (a registered one's own, else the demo account's).
std::string updateBaseInfo(const pf::test::RecordedRequest& request);
// The platform sign-in of "InterFace/WebService/Api.aspx" (the catalogue's reply, the demo
// account signed in, unless the request says otherwise): type 20001 signs in the account a
// platform's member was bound to, else answers that he binds a mobile number first; type
// 20002 binds him to the account of the mobile number sent (the demo account's), which this
// home keeps.
std::string socialAccount(const pf::test::RecordedRequest& request);
// The profile, the registered accounts and the platform members bound that this home keeps,
// as the demo starts.
void restoreProfile();

}  // namespace personal_demo
