#pragma once
// The family member list of an account as GetMemberList answers it: the account holder's
// entry (relation number "0") apart, every other entry a member in the server's order.
// A missing text field reads as "(null)", as the screens have always shown it; a head
// image that is missing, empty, "(null)" or "<null>" is no head image.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "family/PersonInfo.h"
#include "platform/core/Value.h"

struct MemberListReply {
    enum class Kind { Success, SignInLost, Refused, Unreadable };
    Kind kind = Kind::Unreadable;
    std::optional<std::string> message;  // ReturnMsg
    std::vector<std::shared_ptr<PersonInfo>> members;
    std::optional<pf::Dict> holder;

    // Reads the raw SOAP reply.
    static MemberListReply parse(const pf::Bytes& data);
    // One HY_JTCY entry as a member.
    static std::shared_ptr<PersonInfo> personFromEntry(const pf::Value& entry);
    // The text form of a reply field: "(null)" when missing.
    static std::string fieldText(const pf::Value& entry, const char* key);
    // Missing, empty, "(null)" and "<null>" all mean no value.
    static bool isBlank(const std::optional<std::string>& text);
};
