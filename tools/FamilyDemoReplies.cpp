#include "tools/FamilyDemoReplies.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <regex>

#include "monitoring/DemoReadings.h"
#include "platform/core/Text.h"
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

// The members of the catalogue's family reply.
pf::Array catalogueFamily() {
    static const std::regex record(R"(<HY_JTCY>(.*?)</HY_JTCY>)");
    static const std::regex element(R"(<(\w+)>([^<]*)</\1>)");
    pf::Array out;
    const std::string text = ops::family();
    for (std::sregex_iterator m(text.begin(), text.end(), record), end; m != end; ++m) {
        const std::string inner = (*m)[1];
        pf::Dict member;
        for (std::sregex_iterator f(inner.begin(), inner.end(), element); f != end; ++f)
            member.set((*f)[1].str(), pf::Value((*f)[2].str()));
        out.push_back(pf::Value(std::move(member)));
    }
    return out;
}

struct Family {
    pf::Array members;
    std::int64_t next = 0;
};

std::mutex gFamilyMutex;
std::map<std::string, Family> gFamilies;  // by account

Family seeded(const std::string& account) {
    Family f;
    if (account == ops::kAccount) {
        f.members = catalogueFamily();
    } else {
        pf::Dict holder;
        for (const auto& [k, v] : std::initializer_list<std::pair<const char*, std::string>>{
                 {"CYBH", "0"}, {"CYMC", "本人"}, {"XB", "男"}, {"CSNY", "19800101"}, {"GX", "自己"},
                 {"GXBH", "0"}, {"HYBH", account}, {"BGSL", "0"}, {"CYXH", "0"}, {"CYTX", "0"}})
            holder.set(k, pf::Value(v));
        f.members.push_back(pf::Value(std::move(holder)));
    }
    f.next = 1004;
    for (const pf::Value& m : f.members)
        f.next = std::max(f.next, pf::Text::integerValue(m.text("CYBH").value_or("")) + 1);
    return f;
}

Family& familyOf(const std::string& account) {
    auto found = gFamilies.find(account);
    if (found == gFamilies.end()) found = gFamilies.emplace(account, seeded(account)).first;
    return found->second;
}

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

std::string accountOf(const pf::test::RecordedRequest& r) {
    const std::string account = familyField(r, "HYBH");
    return account.empty() ? ops::kAccount : account;
}

}  // namespace

void restore() {
    std::lock_guard lock(gFamilyMutex);
    gFamilies.clear();
    const pf::Value saved = demo_state::load(kStateKind);
    if (!saved.dict()) return;
    for (const auto& [account, record] : *saved.dict()) {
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
        list += "<HY_JTCY>";
        for (const char* name : kMemberFields) list += "<" + std::string(name) + ">" + m.text(name).value_or("") + "</" + name + ">";
        list += "</HY_JTCY>";
    }
    return ops::soap("GetMemberList", ops::status(0, "成功") + "<MemberList>" + list + "</MemberList>");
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
        given = std::to_string(family.next++);
        pf::Dict member;
        for (const char* name : kMemberFields) member.set(name, pf::Value(familyField(r, name)));
        member.set("CYBH", pf::Value(given));
        member.set("HYBH", pf::Value(accountOf(r)));
        member.set("BGSL", pf::Value("0"));
        withoutPicture(member);
        family.members.push_back(pf::Value(std::move(member)));
    } else if (kind == "Update" && found != family.members.end()) {
        pf::Dict member = found->dict() ? *found->dict() : pf::Dict{};
        for (const char* name : kEditedFields) member.set(name, pf::Value(familyField(r, name)));
        withoutPicture(member);
        *found = pf::Value(std::move(member));
    } else if (kind == "Delete" && found != family.members.end()) {
        family.members.erase(found);
        keep();
        return ops::done("OperateMember", "删除成功");
    } else {
        return ops::refused("OperateMember", "没有这位家庭成员");
    }
    keep();
    return ops::soap("OperateMember", ops::status(0, kind == "Add" ? "添加成功" : "修改成功") + "<MemberList><CYBH>" +
                                          given + "</CYBH><CSNY>" + familyField(r, "CSNY") + "</CSNY><GXBH>" +
                                          familyField(r, "GXBH") + "</GXBH></MemberList>");
}

}  // namespace family_demo
