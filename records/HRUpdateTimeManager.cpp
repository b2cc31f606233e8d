/*
 * Keeps the members' download times as one list in the user defaults, addressed by position. Each
 * change to an entry reads the whole list, edits a copy, stores it back and synchronizes. No copy
 * is held between calls, so the stored list is the only state.
 */
#include "records/HRUpdateTimeManager.h"

#include "foundation/CountTimeInterval.h"
#include "foundation/NSDate_Utils.h"
#include "platform/core/Date.h"
#include "platform/core/UserDefaults.h"

namespace {
constexpr const char* kKey = "AllMember_UpdateTime_List";
pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
}  // namespace

HRUpdateTimeManager& HRUpdateTimeManager::sharedManager() {
    static HRUpdateTimeManager shared;  // no state of its own
    return shared;
}

bool HRUpdateTimeManager::Update__Current_Members_UpdateTimeWithMemberTag(std::int64_t tag) {
    const pf::Array list = defaults().arrayForKey(kKey).value_or(pf::Array{});
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (tag < 0 || static_cast<std::size_t>(tag) >= list.size()) return true;
    const pf::Value& entry = list[static_cast<std::size_t>(tag)];
    const std::string* time = entry.string();
    // An entry that is not a string gives a null pointer and counts as due, like the blank
    // markers.
    if (!time || time->empty() || *time == "(null)" || *time == "<null>") return true;
    return CountTimeInterval::countTimeInterValUseLastTime(*time);
}

void HRUpdateTimeManager::Delete__Current_Members_UpdateTimeWithMemberTag(std::int64_t tag) {
    pf::Array list = defaults().arrayForKey(kKey).value_or(pf::Array{});
    if (tag < 0 || static_cast<std::size_t>(tag) >= list.size()) return;
    // Later entries move down one place, so this keeps step with the member order only if the
    // member leaves that order too.
    list.erase(list.begin() + tag);
    defaults().setObject(pf::Value(std::move(list)), kKey);
    defaults().synchronize();
}

void HRUpdateTimeManager::Clearn__AllMembers_UpdateTime() {
    defaults().removeObjectForKey(kKey);
    defaults().synchronize();
}

std::string HRUpdateTimeManager::getLocalUpdateTime() {
    return NSDate_Utils::stringWithFormat(pf::Date::now(), "yyyy-MM-dd HH:mm:ss");
}

void HRUpdateTimeManager::stampMemberUpdateTimeWithMemberTag(std::int64_t tag) {
    // Without this a negative position would cast to a huge size and the filling loop below would
    // run on. Position 2 on an empty list adds three blanks, then stamps the third.
    if (tag < 0) return;
    pf::Array list = defaults().arrayForKey(kKey).value_or(pf::Array{});
    while (list.size() <= static_cast<std::size_t>(tag)) list.push_back(pf::Value(""));
    list[static_cast<std::size_t>(tag)] = pf::Value(getLocalUpdateTime());
    defaults().setObject(pf::Value(std::move(list)), kKey);
    defaults().synchronize();
}
