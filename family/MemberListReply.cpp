#include "family/MemberListReply.h"

#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/XmlDictionary.h"
#include "services/ServiceReply.h"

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
    person->setSex(!xb || xb->isNull() ? 0 : (fieldText(entry, "XB") == "男" ? 0 : 1));
    person->setPersonCSNY(fieldText(entry, "CSNY"));
    person->setAge(static_cast<std::int32_t>(VKNCommonUtil::ageWithyyyyMMddString(person->personCSNY())));
    person->setPersonBGSL(fieldText(entry, "BGSL"));
    person->setPersonCYXH(fieldText(entry, "CYXH"));
    const pf::Value* cytx = entry.get("CYTX");
    std::optional<std::string> icon;
    if (cytx && !cytx->isNull()) icon = fieldText(entry, "CYTX");
    person->setPersonIconUrl(isBlank(icon) ? std::nullopt : icon);
    return person;
}

MemberListReply MemberListReply::parse(const pf::Bytes& data) {
    MemberListReply out;
    auto doc = pf::XmlDictionary::dictionaryFromXml(data);
    const pf::Value* v = doc ? doc->get("soap:Envelope") : nullptr;
    for (const char* key : {"soap:Body", "GetMemberListResponse", "GetMemberListResult"}) v = v ? v->get(key) : nullptr;
    if (!v) return out;
    const pf::Value* status = v->get("Status");
    const auto code = ServiceReply::returnSuccess(status);
    out.message = ServiceReply::message(status);
    if (!code) return out;
    if (*code == -1) {
        out.kind = Kind::SignInLost;
        return out;
    }
    if (*code != 0) {
        out.kind = Kind::Refused;
        return out;
    }
    out.kind = Kind::Success;
    const pf::Value* list = v->get("MemberList");
    const pf::Value* entries = list ? list->get("HY_JTCY") : nullptr;
    pf::Array rows;
    if (entries && entries->array()) rows = *entries->array();
    else if (entries && entries->isDict()) rows.push_back(*entries);
    for (const auto& entry : rows) {
        if (!entry.isDict()) continue;
        if (fieldText(entry, "GXBH") == "0") {
            out.holder = *entry.dict();
        } else {
            out.members.push_back(personFromEntry(entry));
        }
    }
    return out;
}
