#pragma once
// The rules of the member form that do not depend on its views: the relations offered
// with their relation numbers and the sex each implies, the checks before a save, and the
// photo's upload text.
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"

class MemberFormRules {
public:
    enum class SexChoice { Unchanged, Male, Female };
    struct Relation {
        std::string name;
        std::string GXBH;
        SexChoice sex;
    };
    // 夫妻, 儿子, 女儿, 父亲, 母亲, 兄弟姐妹, 其他, in the order offered.
    static const std::vector<Relation>& relations();
    // The relation number of a relation name; "0" for any other text.
    static std::string relationId(const std::string& name);

    // The name as typed, without what it must not carry: bidirectional controls (which would
    // show it as another name) and characters XML cannot carry.
    static std::string typedName(const std::string& typed);

    enum class Check { Ok, EmptyName, NameTooLong, NameTaken, EmptyRelation, EmptyBirthday };
    // In this order: a name, at most 16 characters as a person sees them (nine emoji are
    // nine; spaces count, nothing trimmed) and at most 16 UTF-16 units to a character, in
    // add mode not one of the existing names, a relation, a birthday.
    static Check check(const std::string& name, const std::string& relation, const std::string& birthday,
                       bool adding, const std::vector<std::string>& existingNames);
    // The toast (or, for NameTaken, the alert message) of a failed check.
    static std::string message(Check check);

    // The photo as Base64 JPEG: quality 1.0, or, when that text is longer than 8192
    // characters, once more at quality 8192 / its length.
    static std::string photoText(const pf::Image& image);
    // The quality of the second encoding for a first text of that length (1.0 when none).
    static double secondQuality(std::size_t firstLength);
};
