#pragma once
// The family members of the demo's accounts (GetMemberList and OperateMember of
// "YHJK_BGLR.asmx"), kept per account in the home's demo state (tools/DemoState.h): the
// demo account starts with the family of the reply catalogue's part "family" (张伟, 刘芳 and
// 张小明), any other account with its holder alone. Members added, edited and deleted stay
// so across restarts of the home; an added member gets the account's next free number.
#include <string>

#include "tests/support/LoopbackServer.h"

namespace family_demo {

// GetMemberList: the account's members as they stand.
std::string memberList(const pf::test::RecordedRequest& request);
// OperateMember: adds (type "Add"), edits ("Update") or deletes ("Delete") a member.
std::string operateMember(const pf::test::RecordedRequest& request);
// The account holder's own entry (relation number "0") takes the name the account was given
// (UpdateConsultorBaseInfo), as XML text.
void renameHolder(const std::string& account, const std::string& name);
// Reads the families this home keeps (the demo service's start).
void restore();

}  // namespace family_demo
