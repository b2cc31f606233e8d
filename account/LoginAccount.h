#pragma once
// The sign-in state of the application and the facade every sign-in road ends in.
//
// Who is signed in lives in user defaults: "isload" ("1" while an account is signed in),
// the account's member number, its sign-in reply and its mobile (SignedInAccount's keys).
// The secrets of the sign-in (the password kept for the start-up
// restore, the new password of a reset, the prefilled password, the gesture pattern and
// the social platform's access token) live in the secure store under their usual key
// names (SignInKey below), never in user defaults. The login key of the web services is
// kept by GetGUID; the stored reply carries no copy of it.
//
// Storing a sign-in (loginAccountUserInformationDictionary / its social twin), in order:
//  1. copy the reply; when its DZYX or QQHM is null both go; any other null becomes "";
//  2. SignedInAccount::kSignInReplyKey := the copy, "HealthReport_SelectedTag" := 0;
//  3. a GUID in the reply (not empty, not "(null)") becomes the login key;
//  4. the member synchronisation (below), which still sees the state from before;
//  5. SignedInAccount::kMemberNumberKey := HYBH, "isload" := "1", SignedInAccount::kMobileKey := the mobile and
//     (password road only) the password into the secure store.
//
// Member synchronisation: when the same account is signed in again, only the report list
// of its first member is refreshed (AccountDoors::kMemberReportsDueNotification: the report
// archive downloads it, blocking). Otherwise GetMemberList is asked for the new account; its
// answer (main queue) fills the member store, "Return_Report_Number" and the download
// times, and ends with the same notice for the account holder. When the list names the holder (GXBH "0"), a holder entry stored under "0" before
// the answer came goes, so that he is listed once. An answer that arrives after the account
// was signed out or replaced is dropped; a failed or refused answer changes nothing (the
// sign-in itself stands). The member store announces the changes once the answer is taken in.
// A member list that could not be had is told over the screen in front (the refusal's
// message, else 网络不给力); a report list, 网络不给力 by the report archive.
//
// Everything runs on the main thread. The class holds no state.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "services/ServiceResult.h"
#include "services/records/MemberEntry.h"

namespace pf {
class ViewController;
}

// Names of the secrets of the sign-in in the secure store (pf::SecureStore).
namespace SignInKey {
inline constexpr const char* kPassword = "APP_Register_PassWord";      // for the start-up restore
inline constexpr const char* kNewPassword = "User_NewPassWord";        // typed during a reset or change
inline constexpr const char* kLastPassword = "Last_Mobile_PassWord";   // prefills the sign-in screen
inline constexpr const char* kGesturePattern = "lock";                 // the gesture-lock pattern
inline constexpr const char* kAccessToken = "access_token";            // social platform's token
}  // namespace SignInKey

class LoginAccount {
public:
    using Text = std::optional<std::string>;

    // Stores a password-road sign-in (reply: the ConsultantLoginResult dictionary). The
    // calling screen is neither kept nor used.
    static void loginAccountUserInformationDictionary(const pf::Value& reply, const Text& SJHM, const Text& HYMM,
                                                      pf::ViewController* Target = nullptr);
    // The same for a social sign-in (reply: HYJBXX); no password is stored.
    static void thirdLoginAccountUserInformationDictionary(const pf::Value& reply, const Text& SJHM,
                                                           pf::ViewController* Target = nullptr);
    // A complete blocking ConsultantLogin (DZYX and QQHM empty); on success stores it as
    // above and records the usage event "Regist4". False on any failure (nothing stored,
    // nothing shown).
    static bool loginAccountWithUserMobile(const Text& mobile, const Text& UseName, const Text& UsePassWord,
                                           pf::ViewController* Target = nullptr);

    // The member synchronisation after a sign-in: localHYBH is the account signed in before
    // this sign-in, currentHYBH the new one, loginDict the stored reply.
    static void upateMembersListWithLocalHYBH(const Text& localHYBH, const Text& currentHYBH,
                                              const pf::Value& loginDict);
    // Asks for the account's member list (GetMemberList) and synchronises its answer; a list
    // that could not be had is told and noted (member_list_awaited::failed).
    static void askForMemberList(const Text& HYBH, const pf::Value& loginDict);
    // Handles the GetMemberList result for the account (what the asynchronous answer runs).
    // False when the exchange failed or the reply was refused or unreadable, and nothing
    // changed.
    static bool synchroniseMemberListWithReply(const ServiceResult<MemberList>& reply, const Text& HYBH,
                                               const pf::Value& loginDict);
    // "AllMember_UpdateTime_List" := one empty text per stored member of the account.
    static void initMemberUpdateTimeWithHYBH(const Text& HYBH);
    // One entry of GetMemberList into the member store.
    static void addSinglePersonInfoWithMembersDict(const MemberEntry& member);
    // The account holder ("自己", number "0") from a sign-in reply into the member store.
    static void addSelfMemberWithLoginInfo(const pf::Value& loginInfo);

    // Yes exactly when the integer value of "isload" is 1.
    static bool isLoadNOAndAutoLoadYesOrIsloadYes();
    // Whether the signed-in mobile (SignedInAccount::kMobileKey, else the reply's SJHM) is the
    // first mobile saved on this device ("Save_First_MobileNumber").
    static bool judgePhone();
    // "a=1,b=2" -> "1,2": of each comma-separated piece the text after its first "=";
    // pieces without "=" are left out.
    static std::string getTSBQContentUseString(const Text& text);

    // A stored text that counts as present: not absent and none of "", "(null)", "<null>".
    static bool isValidText(const Text& text);
    // The sign-in reply with the null rules of step 1 applied and without the login key.
    static pf::Dict storableReply(const pf::Value& reply);

private:
    static void store(const pf::Value& reply, const Text& SJHM, const Text* HYMM);
};
