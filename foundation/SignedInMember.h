#pragma once
// The signed-in member as the stored sign-in reply (SignedInAccount::kSignInReplyKey) tells
// him: member number, name, portrait, mobile and the details the account screens change.
// Screens read and change the member through this record, never through the reply's keys.
//
// One table names the reply key of every field (kSignedInMemberFields); reading fills the
// record by it through KeyValueFiller: a text as it stands, a number as its decimal text, a
// missing key, a null or a value of another kind (a list, an object, a flag) left unset.
// Saving writes back only the fields that differ from the stored reply's, each under its key
// as a text; every other key of the stored reply stays exactly as it was stored.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Value.h"

struct SignedInMember {
    std::optional<std::string> memberNumber;  // the account's member number
    std::optional<std::string> name;
    std::optional<std::string> nickname;
    std::optional<std::string> portrait;      // the portrait's address
    std::optional<std::string> mobile;        // the mobile number the reply holds
    std::optional<std::string> sex;           // "男" or "女"
    std::optional<std::string> birthday;      // "yyyy-MM-dd", maybe with a time after it
    std::optional<std::string> region;        // the member's region (province and city)
    std::optional<std::string> postcode;

    template <class Fill>
    void fields(const Fill& fill);

    // The member a sign-in reply tells of (all unset for anything but an object).
    static SignedInMember of(const pf::Value& reply);
    // The member of the stored sign-in reply; all unset when none is stored.
    static SignedInMember stored();
    // Writes the set fields that differ from the stored reply's into it (made when none is
    // stored); whether the defaults took it.
    static bool save(const SignedInMember& member);

    bool isFemale() const { return sex == "女"; }
    bool operator==(const SignedInMember&) const = default;
};

// The reply key of each field.
inline constexpr std::pair<std::string_view, std::optional<std::string> SignedInMember::*> kSignedInMemberFields[] = {
    {"HYBH", &SignedInMember::memberNumber}, {"XM", &SignedInMember::name},
    {"NC", &SignedInMember::nickname},       {"ZPURL", &SignedInMember::portrait},
    {"SJHM", &SignedInMember::mobile},       {"XB", &SignedInMember::sex},
    {"CSRQ", &SignedInMember::birthday},     {"SSDQ", &SignedInMember::region},
    {"YZBM", &SignedInMember::postcode},
};

template <class Fill>
void SignedInMember::fields(const Fill& fill) {
    for (const auto& [key, field] : kSignedInMemberFields) fill(key, this->*field);
}
