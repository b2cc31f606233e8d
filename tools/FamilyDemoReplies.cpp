/*
 * Answers list and edit requests for family members out of one in-memory map from account to
 * family, guarded by a single mutex. An account missing from the map is seeded the first time a
 * request touches it, so even a plain listing can add an entry. Accepted edits change the map and
 * then write all of it to the demo state, while a listing writes nothing. restore() replaces the
 * map with what was last written.
 */
#include "tools/FamilyDemoReplies.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>

#include "monitoring/DemoReadings.h"
#include "platform/core/TestResets.h"
#include "platform/core/Text.h"
#include "tools/DemoData.h"
#include "tools/DemoState.h"
#include "tools/OperatorReplies.h"

namespace family_demo {
namespace {

namespace ops = operator_replies;

constexpr const char* kStateKind = "family";
// The fields of a member as the list carries them, in order; the texts are kept as they
// came in the request's XML (escaped).
constexpr const char* kMemberFields[] = {"CYBH", "CYMC", "XB", "CSNY", "GX", "GXBH", "HYBH", "BGSL", "CYXH", "CYTX"};
// What an edit may change.
constexpr const char* kEditedFields[] = {"CYMC", "XB", "CSNY", "GX", "GXBH", "CYXH", "CYTX"};

std::string familyField(const pf::test::RecordedRequest& r, const char* name) {
    return DemoReadings::requestField(r.bodyText(), name);
}

// The words of the replies and the record of a new account's holder are the reply
// catalogue's part "family-words".
const pf::Value& familyWords() { return demo_data::part("family-words"); }
std::string said(const char* which) { return demo_data::text(familyWords(), which); }

// The members of the catalogue's family reply.
pf::Array catalogueFamily() {
    // Each HY_JTCY element of the catalogue's reply becomes one member, its fields read by the
    // same requestField that reads the live requests, so seeded and added members hold their texts
    // in the same form.
    pf::Array out;
    for (const std::string& entry : pf::test::ReplyCatalogue::elements(ops::family(), "HY_JTCY")) {
        pf::Dict member;
        for (const char* name : kMemberFields) member.set(name, pf::Value(DemoReadings::requestField(entry, name)));
        out.push_back(pf::Value(std::move(member)));
    }
    return out;
}

struct Family {
    pf::Array members;
    // The number the next added member gets. It only grows as members are added, and a deletion
    // leaves it alone: after 1004 is added and deleted, the next member is 1005.
    std::int64_t next = 0;
};

// Guards gFamilies. The public functions take it once and hold it to the end; the helpers below
// must not lock it again, since a std::mutex is not recursive.
std::mutex gFamilyMutex;
std::map<std::string, Family> gFamilies;  // by account

// Each test meets the families as the catalogue seeds them, whatever an earlier test saved.
[[maybe_unused]] const bool kTestReset = pf::TestResets::add([] {
    std::lock_guard lock(gFamilyMutex);
    gFamilies.clear();
});

// Builds the starting family without storing it; familyOf puts it in the map.
Family seeded(const std::string& account) {
    Family f;
    if (account == ops::kAccount) {
        f.members = catalogueFamily();
    } else {
        const pf::Value& newHolder = demo_data::member(familyWords(), "newHolder");
        pf::Dict holder = newHolder.dict() ? *newHolder.dict() : pf::Dict{};
        holder.set("HYBH", pf::Value(account));
        f.members.push_back(pf::Value(std::move(holder)));
    }
    // 1004 is the lowest number handed out. A seeded member numbered 1003 leaves it there, while
    // one numbered 1010 would raise it to 1011, so an added member cannot collide with a seeded
    // one.
    f.next = 1004;
    for (const pf::Value& m : f.members)
        f.next = std::max(f.next, pf::Text::integerValue(m.text("CYBH").value_or("")) + 1);
    return f;
}

// The caller must hold gFamilyMutex. The reference stays valid while other accounts are added,
// because std::map does not move its entries, but not past a clear() of the map.
Family& familyOf(const std::string& account) {
    auto found = gFamilies.find(account);
    if (found == gFamilies.end()) found = gFamilies.emplace(account, seeded(account)).first;
    return found->second;
}

// Call with gFamilyMutex held, after the change is complete. The families are saved as one value,
// so every account is written each time, and "next" goes along so that numbering continues after a
// restart.
void keep() {
    pf::Dict all;
    for (const auto& [account, f] : gFamilies)
        all.set(account, pf::Value(pf::Dict{{"members", pf::Value(f.members)}, {"next", pf::Value(std::int64_t(f.next))}}));
    demo_state::save(kStateKind, pf::Value(std::move(all)));
}

// A member saved without a picture ("" or "(null)" as sent) has none: "0", as the family's
// own members.
void withoutPicture(pf::Dict& member) {
    const pf::Value* picture = member.find("CYTX");
    if (!picture || picture->description().empty() || picture->description() == "(null)") member.set("CYTX", pf::Value("0"));
}

// A request that names no account is taken as the demo account's.
std::string accountOf(const pf::test::RecordedRequest& r) {
    const std::string account = familyField(r, "HYBH");
    return account.empty() ? ops::kAccount : account;
}

}  // namespace

void restore() {
    std::lock_guard lock(gFamilyMutex);
    gFamilies.clear();
    const pf::Value saved = demo_state::load(kStateKind);
    // With nothing saved the map stays empty, and each account is seeded when first asked for.
    if (!saved.dict()) return;
    for (const auto& [account, record] : *saved.dict()) {
        // A record without a member array is passed over, so that account is seeded afresh on its
        // next use.
        const pf::Value* members = record.get("members");
        const pf::Value* next = record.get("next");
        if (!members || !members->array()) continue;
        gFamilies[account] = Family{*members->array(), next ? next->intValue() : 1004};
    }
}

std::string memberList(const pf::test::RecordedRequest& r) {
    std::lock_guard lock(gFamilyMutex);
    std::string list;
    for (const pf::Value& m : familyOf(accountOf(r)).members) {
        // Every member fills its own copy of the row template; a field the member lacks is written
        // as empty text.
        std::string entry = ops::catalogue().part("family-member");
        for (const char* name : kMemberFields)
            entry = pf::test::ReplyCatalogue::withText(std::move(entry), name, m.text(name).value_or(""));
        list += entry;
    }
    return ops::soap("GetMemberList", ops::status(0, said("listed")) + demo_data::reply("family-members", {{"rows", list}}));
}

std::string operateMember(const pf::test::RecordedRequest& r) {
    const std::string kind = familyField(r, "type");
    const std::string number = familyField(r, "CYBH");
    std::lock_guard lock(gFamilyMutex);
    Family& family = familyOf(accountOf(r));
    auto found = std::find_if(family.members.begin(), family.members.end(),
                              [&](const pf::Value& m) { return m.text("CYBH") == number; });
    std::string given = number;
    if (kind == "Add") {
        // The number sent with an "Add" is ignored: with next at 1004 the member becomes "1004"
        // and next 1005.
        given = std::to_string(family.next++);
        pf::Dict member;
        for (const char* name : kMemberFields) member.set(name, pf::Value(familyField(r, name)));
        member.set("CYBH", pf::Value(given));
        member.set("HYBH", pf::Value(accountOf(r)));
        member.set("BGSL", pf::Value("0"));
        withoutPicture(member);
        family.members.push_back(pf::Value(std::move(member)));
    } else if (kind == "Update" && found != family.members.end()) {
        // Starts from the stored member, so the fields outside kEditedFields (CYBH, HYBH, BGSL)
        // survive the edit.
        pf::Dict member = found->dict() ? *found->dict() : pf::Dict{};
        for (const char* name : kEditedFields) member.set(name, pf::Value(familyField(r, name)));
        withoutPicture(member);
        *found = pf::Value(std::move(member));
    } else if (kind == "Delete" && found != family.members.end()) {
        family.members.erase(found);
        keep();
        return ops::done("OperateMember", said("deleted"));
    } else {
        return ops::refused("OperateMember", said("unknown"));
    }
    keep();
    return ops::soap("OperateMember", ops::status(0, said(kind == "Add" ? "added" : "changed")) +
                                          demo_data::reply("family-member-saved", {{"CYBH", given},
                                                                                   {"CSNY", familyField(r, "CSNY")},
                                                                                   {"GXBH", familyField(r, "GXBH")}}));
}

void renameHolder(const std::string& account, const std::string& name) {
    if (name.empty()) return;
    std::lock_guard lock(gFamilyMutex);
    Family& family = familyOf(account.empty() ? std::string(ops::kAccount) : account);
    // The relation number decides, not the position in the list; an entry without GXBH does not
    // equal "0" and is skipped.
    for (pf::Value& m : family.members) {
        if (m.text("GXBH") != "0" || !m.dict()) continue;
        pf::Dict member = *m.dict();
        member.set("CYMC", pf::Value(name));
        m = pf::Value(std::move(member));
    }
    keep();
}

}  // namespace family_demo
