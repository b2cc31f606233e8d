#pragma once
// The member names, member numbers and report counts of the signed-in account as parallel
// lists, the account holder first. Reading the numbers also removes surplus account-holder
// records ("自己") from the member store.
#include <string>
#include <vector>

class MoreMembersManager {
public:
    static MoreMembersManager& sharedManager();

    // Member names with the first one shown as "自己".
    std::vector<std::string> allMembersNameArray();
    // Member numbers of SignedInAccount::kMemberNumberKey; of several "自己" records only the first with a
    // number other than "0" stays (the first of them when all are "0").
    std::vector<std::string> allMembersCYBHArray();
    // The report count shown for each member, as decimal texts.
    std::vector<std::string> allMembersReportNumbersArray();
};
