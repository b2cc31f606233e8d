/*
 * Supplies the member form with its fixed relations, the cleaning and checking of what was typed,
 * and the text form of a photo. The methods are static and keep no form state, so the caller
 * passes in all that a check needs. check stops at the first failure and message turns that result
 * into text, while photoText asks secondQuality how far to lower the quality for another encoding.
 */
#include "family/MemberFormRules.h"

#include "platform/core/Crypto.h"
#include "platform/core/Text.h"

namespace {
constexpr std::size_t kNameLimit = 16;
// A character a person sees can be made of any number of code points (combining marks); the
// longest one a name needs, an emoji sequence, takes at most 16 UTF-16 units.
constexpr std::size_t kNameUnitLimit = kNameLimit * 16;
constexpr std::size_t kPhotoTextLimit = 8192;
}  // namespace

const std::vector<MemberFormRules::Relation>& MemberFormRules::relations() {
    // 父亲 and 母亲 share the number 5, so a number alone does not lead back to one relation.
    static const std::vector<Relation> all = {
        {"夫妻", "1", SexChoice::Unchanged}, {"儿子", "2", SexChoice::Male},       {"女儿", "3", SexChoice::Female},
        {"父亲", "5", SexChoice::Male},      {"母亲", "5", SexChoice::Female},     {"兄弟姐妹", "7", SexChoice::Unchanged},
        {"其他", "8", SexChoice::Unchanged}};
    return all;
}

std::string MemberFormRules::relationId(const std::string& name) {
    for (const auto& r : relations()) {
        if (r.name == name) return r.GXBH;
    }
    return "0";
}

std::string MemberFormRules::typedName(const std::string& typed) {
    return pf::Text::removingBidiControls(pf::Text::removingXmlIllegal(typed));
}

MemberFormRules::Check MemberFormRules::check(const std::string& name, const std::string& relation,
                                              const std::string& birthday, bool adding,
                                              const std::vector<std::string>& existingNames) {
    if (name.empty()) return Check::EmptyName;
    // The second limit covers the whole name, 16 * 16 = 256 units: one letter with 300 combining
    // marks is a single character but is refused here.
    if (pf::Text::characterCount(name) > kNameLimit || pf::Text::utf16Length(name) > kNameUnitLimit)
        return Check::NameTooLong;
    // On an edit the list is not consulted, so a member who keeps the same name is not reported as
    // taken.
    if (adding) {
        for (const auto& n : existingNames) {
            if (n == name) return Check::NameTaken;
        }
    }
    if (relation.empty()) return Check::EmptyRelation;
    if (birthday.empty()) return Check::EmptyBirthday;
    return Check::Ok;
}

std::string MemberFormRules::message(Check check) {
    switch (check) {
        case Check::EmptyName: return "请输入姓名";
        case Check::NameTooLong: return "姓名字数不能超过16字";
        case Check::NameTaken: return "姓名已经存在，请重新输入";
        case Check::EmptyRelation: return "请选择成员关系";
        case Check::EmptyBirthday: return "请选择出生日期";
        case Check::Ok: break;
    }
    return "";
}

double MemberFormRules::secondQuality(std::size_t firstLength) {
    if (firstLength <= kPhotoTextLimit) return 1.0;
    // A first text of 16384 characters gives 8192 / 16384 = 0.5.
    return double(kPhotoTextLimit) / double(firstLength);
}

std::string MemberFormRules::photoText(const pf::Image& image) {
    auto first = image.jpegData(1.0);
    if (!first) return "";
    std::string text = pf::Crypto::base64Encode(*first);
    // If the second encoding fails, the longer first text stays and is returned.
    if (text.size() > kPhotoTextLimit) {
        if (auto second = image.jpegData(secondQuality(text.size()))) text = pf::Crypto::base64Encode(*second);
    }
    return text;
}
