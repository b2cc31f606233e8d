/*
 * Reads and writes the member list and the current member in the standard user defaults, with no
 * copy held in memory. Each edit loads the whole list, changes it and hands it to store, so it
 * builds on what the last one wrote. The current member is a separate copy of one entry, made when
 * an index is chosen, and later edits of the list do not reach it.
 */
#include "family/MembersInfoManager.h"

#include "platform/core/UserDefaults.h"

namespace {
constexpr const char* kListKey = "Current_Member__List";
constexpr const char* kCurrentKey = "Current__Member";
pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
}  // namespace

MembersInfoManager& MembersInfoManager::sharedManager() {
    static MembersInfoManager shared;  // no state of its own
    return shared;
}

void MembersInfoManager::store(const pf::Array& list) {
    defaults().setObject(pf::Value(list), kListKey);
    defaults().synchronize();
}

void MembersInfoManager::Clear__Current__Member__List() {
    defaults().removeObjectForKey(kListKey);
    defaults().synchronize();
}

void MembersInfoManager::init__Current__Member__ListModel(const pf::Array& list,
                                                          const std::optional<std::string>& HYBH) {
    defaults().setObject(pf::Value(list), kListKey);
    // The edits below rewrite the list under kListKey, so this second copy stays as it was given
    // here.
    if (HYBH && !HYBH->empty()) defaults().setObject(pf::Value(list), *HYBH);
    defaults().synchronize();
}

std::optional<pf::Array> MembersInfoManager::get_CCurrent__Member__ListModel() {
    return defaults().arrayForKey(kListKey);
}

void MembersInfoManager::add__SingleMemberWithModel(const pf::Value& model) {
    if (!model.isDict()) return;
    pf::Array list = get_CCurrent__Member__ListModel().value_or(pf::Array{});
    list.push_back(model);
    store(list);
}

void MembersInfoManager::delete__SingleMemberWithModel(const pf::Value& model) {
    if (!model.isDict()) return;
    pf::Array list = get_CCurrent__Member__ListModel().value_or(pf::Array{});
    pf::Array kept;
    // Entries are compared as whole values, not by CYBH: one differing field keeps an entry, and
    // every exact duplicate goes.
    for (const auto& entry : list)
        if (entry != model) kept.push_back(entry);
    store(kept);
}

void MembersInfoManager::update__SingleMemberWithModel(const pf::Value& model) {
    if (!model.isDict()) return;
    pf::Array list = get_CCurrent__Member__ListModel().value_or(pf::Array{});
    const auto number = model.text("CYBH");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // When no entry has this number, nothing is written and the model is not added.
        if (list[i].text("CYBH") != number) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        list.push_back(model);
        store(list);
        return;
    }
}

std::optional<pf::Value> MembersInfoManager::chagne_Current__HYBH__modelWithButtonID(std::int64_t index) {
    const pf::Array list = get_CCurrent__Member__ListModel().value_or(pf::Array{});
    std::optional<pf::Value> current;
    // With three entries, index 1 gives the second, while 5 and -1 both give the first.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) current = list[static_cast<std::size_t>(index)];
    else if (!list.empty()) current = list.front();
    // An empty list removes the stored member, so an earlier choice does not outlive the list it
    // came from.
    if (current) defaults().setObject(*current, kCurrentKey);
    else defaults().removeObjectForKey(kCurrentKey);
    defaults().synchronize();
    return current;
}

std::optional<pf::Value> MembersInfoManager::get_Current__Member() { return defaults().objectForKey(kCurrentKey); }
