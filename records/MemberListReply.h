#pragma once
// The family member list of an account as GetMemberList answers it: the account holder's
// entry (relation number "0") apart, every other entry a member in the server's order.
// A missing text field reads as "(null)", as the screens have always shown it; a head
// image that is missing, empty, "(null)" or "<null>" is no head image.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/PersonInfo.h"
#include "services/ServiceResult.h"
#include "services/records/MemberEntry.h"

struct MemberListReply {
    enum class Kind { Success, SignInLost, Refused, Unreadable };
    Kind kind = Kind::Unreadable;
    std::optional<std::string> message;  // ReturnMsg
    std::vector<std::shared_ptr<PersonInfo>> members;
    std::optional<MemberEntry> holder;

    // Reads the request's result; a failed exchange reads as Unreadable.
    static MemberListReply read(const ServiceResult<MemberList>& result);
    // One entry as a member.
    static std::shared_ptr<PersonInfo> personFromEntry(const MemberEntry& entry);
    // Missing, empty, "(null)" and "<null>" all mean no value.
    static bool isBlank(const std::optional<std::string>& text);
};
