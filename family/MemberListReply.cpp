/*
 * Sorts a service result into a kind, the account holder's entry and a list of members. read deals
 * with refusals first, then has entriesOf bring the rows into one shape without repeats, and sends
 * each to holder or through personFromEntry. The kind starts as Unreadable and changes only where
 * a branch recognises the result.
 */
#include "family/MemberListReply.h"

#include <algorithm>

#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

std::string MemberListReply::fieldText(const pf::Value& entry, const char* key) {
    const pf::Value* v = entry.get(key);
    if (!v || v->isNull()) return "(null)";
    if (v->isString()) return *v->string();
    return v->description();
}

bool MemberListReply::isBlank(const std::optional<std::string>& text) {
    return !text || text->empty() || *text == "(null)" || *text == "<null>";
}

std::shared_ptr<PersonInfo> MemberListReply::personFromEntry(const pf::Value& entry) {
    auto person = std::make_shared<PersonInfo>();
    person->setPersonId(fieldText(entry, "CYBH"));
    person->setName(fieldText(entry, "CYMC"));
    person->setPersonHYBH(fieldText(entry, "HYBH"));
    person->setRelation(fieldText(entry, "GX"));
    person->setPersonGXBH(fieldText(entry, "GXBH"));
    const pf::Value* xb = entry.get("XB");
    // A missing sex counts as 0, the same as 男; any other text gives 1.
    person->setSex(!xb || xb->isNull() ? 0 : (fieldText(entry, "XB") == "男" ? 0 : 1));
    person->setPersonCSNY(fieldText(entry, "CSNY"));
    // The age is worked out from the birth date set just above, so the two calls must keep this
    // order.
    person->setAge(static_cast<std::int32_t>(VKNCommonUtil::ageWithyyyyMMddString(person->personCSNY())));
    person->setPersonBGSL(fieldText(entry, "BGSL"));
    person->setPersonCYXH(fieldText(entry, "CYXH"));
    const pf::Value* cytx = entry.get("CYTX");
    std::optional<std::string> icon;
    if (cytx && !cytx->isNull()) icon = fieldText(entry, "CYTX");
    person->setPersonIconUrl(isBlank(icon) ? std::nullopt : icon);
    return person;
}

pf::Array MemberListReply::entriesOf(const pf::Value& result) {
    const pf::Value* list = result.get("MemberList");
    const pf::Value* entries = list ? list->get("HY_JTCY") : nullptr;
    pf::Array rows;
    // A lone dictionary in place of an array is treated as a list of one.
    if (entries && entries->array()) rows = *entries->array();
    else if (entries && entries->isDict()) rows.push_back(*entries);
    pf::Array out;
    out.reserve(rows.size());
    std::vector<std::optional<std::string>> numbers;
    for (pf::Value& entry : rows) {
        if (!entry.isDict()) continue;
        const std::optional<std::string> number = entry.text("CYBH");
        // Empty optionals compare equal too, so of several entries without a number just the first
        // stays.
        if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) {
            pf::Log::write("GetMemberList: member " + number.value_or("(null)") + " listed again, the first entry kept");
            continue;
        }
        numbers.push_back(number);
        if (const pf::Value* name = entry.get("CYMC"); name && name->isString()) {
            const std::string shown = pf::Text::removingBidiControls(*name->string());
            // Removing controls can only shorten the text, so a changed length is enough to tell
            // that the entry needs the new name.
            if (shown.size() != name->string()->size()) entry.dict()->set("CYMC", pf::Value(shown));
        }
        out.push_back(std::move(entry));
    }
    return out;
}

MemberListReply MemberListReply::read(const ServiceResult<pf::Value>& result) {
    MemberListReply out;
    if (const ServiceRefusal* refusal = result.refusal()) {
        out.message = refusal->message;
        // Any other refusal kind leaves Unreadable in place, with the refusal's message still
        // passed on.
        if (refusal->kind == ServiceRefusal::Kind::SignInLost) out.kind = Kind::SignInLost;
        if (refusal->kind == ServiceRefusal::Kind::Refused) out.kind = Kind::Refused;
        return out;
    }
    const pf::Value* v = result.value();
    if (!v) return out;
    out.kind = Kind::Success;
    for (const auto& entry : entriesOf(*v)) {
        // An entry without GXBH reads as "(null)" and so becomes a member; if several carry "0",
        // the last one is kept as the holder.
        if (fieldText(entry, "GXBH") == "0") {
            out.holder = *entry.dict();
        } else {
            out.members.push_back(personFromEntry(entry));
        }
    }
    return out;
}
