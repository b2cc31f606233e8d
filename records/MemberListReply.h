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
#include "platform/core/Value.h"
#include "services/ServiceResult.h"

struct MemberListReply {
    enum class Kind { Success, SignInLost, Refused, Unreadable };
    Kind kind = Kind::Unreadable;
    std::optional<std::string> message;  // ReturnMsg
    std::vector<std::shared_ptr<PersonInfo>> members;
    std::optional<pf::Dict> holder;

    // Reads the request's result; a failed exchange reads as Unreadable.
    static MemberListReply read(const ServiceResult<pf::Value>& result);
    // The HY_JTCY entries of a result as the list screen and the member store both take
    // them: dictionaries only, in the server's order; a second entry with a member number
    // (CYBH) already listed is left out and logged, so the first one counts everywhere; the
    // name (CYMC) without bidirectional controls, so that it reads as the server wrote it.
    static pf::Array entriesOf(const pf::Value& result);
    // One HY_JTCY entry as a member.
    static std::shared_ptr<PersonInfo> personFromEntry(const pf::Value& entry);
    // The text form of a reply field: "(null)" when missing.
    static std::string fieldText(const pf::Value& entry, const char* key);
    // Missing, empty, "(null)" and "<null>" all mean no value.
    static bool isBlank(const std::optional<std::string>& text);
};
