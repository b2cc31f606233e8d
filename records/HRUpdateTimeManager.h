#pragma once
// The members' last report-list download times: the user-defaults list
// "AllMember_UpdateTime_List", one text per member of the account in the member store's
// order (the account holder first), empty for never.
#include <cstdint>
#include <string>

class HRUpdateTimeManager {
public:
    static HRUpdateTimeManager& sharedManager();

    // Whether the member at that position is due: no entry, an empty, "(null)" or "<null>"
    // entry, or a time more than a day old.
    bool Update__Current_Members_UpdateTimeWithMemberTag(std::int64_t tag);
    // Removes the entry at that position when there is one.
    void Delete__Current_Members_UpdateTimeWithMemberTag(std::int64_t tag);
    void Clearn__AllMembers_UpdateTime();
    // The current time as "yyyy-MM-dd HH:mm:ss".
    std::string getLocalUpdateTime();
    // Stamps the member at that position with the current time; a shorter list is first
    // filled with empty entries (never downloaded).
    void stampMemberUpdateTimeWithMemberTag(std::int64_t tag);
};
