#pragma once
// Keeps a current-member list ("Current_Member__List") and a current member
// ("Current__Member") as member dictionaries (each with at least "CYBH") in the user
// defaults; every change is written through at once.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Value.h"

class MembersInfoManager {
public:
    static MembersInfoManager& sharedManager();

    void Clear__Current__Member__List();
    // Stores the list under "Current_Member__List" and under the account number.
    void init__Current__Member__ListModel(const pf::Array& list, const std::optional<std::string>& HYBH);
    std::optional<pf::Array> get_CCurrent__Member__ListModel();
    // The three edits do nothing for a value that is not a dictionary.
    void add__SingleMemberWithModel(const pf::Value& model);
    void delete__SingleMemberWithModel(const pf::Value& model);
    // Replaces the first entry with the same "CYBH" (the new one goes to the end).
    void update__SingleMemberWithModel(const pf::Value& model);
    // The entry at the index (the first one past the end, nothing for an empty list) becomes
    // the current member.
    std::optional<pf::Value> chagne_Current__HYBH__modelWithButtonID(std::int64_t index);
    std::optional<pf::Value> get_Current__Member();

private:
    void store(const pf::Array& list);
};
