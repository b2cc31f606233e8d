#pragma once
// How every diet screen reads a reply of the diet service "YYCF_SWCX.asmx": the reply's
// result element (<Method>Result, found by SoapReply), and below it either a list of
// records, one record, or a status.
//
// A list element holds its records under the record's element name: several records
// arrive as a list and are taken in reply order, exactly one arrives as a dictionary and
// is taken as a list of one, anything else (text, nothing) means no records. Whether a
// reply says success is its contract's row (services/ReplyContracts.h): the lists carry
// no verdict, the detail and the actions their "Status".
//
// The codes that recur in the diet records (kind FLDH, meal CB, share kinds) and the
// texts' "<br>" markers are read here too.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace diet {

// Kinds of food (FLDH).
inline constexpr const char* kRecipe = "1";    // 食谱
inline constexpr const char* kMaterial = "2";  // 食材
// Share kinds.
inline constexpr const char* kRecipeShare = "SPShare";
inline constexpr const char* kMaterialShare = "SCShare";
inline constexpr const char* kDayShare = "JLShare";

class DietReply {
public:
    // The result element of a raw reply to method; nothing when the reply cannot be read
    // or has no such element.
    static std::optional<pf::Value> result(const pf::Bytes& data, std::string_view method);
    // The records below result's list element, under the record element name.
    static pf::Array records(const pf::Value& result, std::string_view list, std::string_view record);
    // The records of a raw reply in one step (none when the reply cannot be read).
    static pf::Array records(const pf::Bytes& data, std::string_view method, std::string_view list,
                             std::string_view record);
    // The records held directly under key of a record (a day's "SWXXList" ...).
    static pf::Array nested(const pf::Value& record, std::string_view list, std::string_view record_name);
    // A member's text, "" when absent (numbers give their decimal text).
    static std::string text(const pf::Value& record, std::string_view key);
    // A code (FLDH, CB, JLS) read by the integer value of its text; 0 when absent.
    static long long code(const pf::Value& record, std::string_view key);

    // List rows: every "<br> " and then every "<br>" left becomes one blank. An absent
    // text stays absent.
    static std::optional<std::string> brToBlank(const std::optional<std::string>& text);
    // The food-material page's texts: every "<br> " and then every "<br>" left becomes a
    // line break. An absent text stays absent.
    static std::optional<std::string> brToLineBreak(const std::optional<std::string>& text);
    // The catalogue's food materials: every "<br>" removed.
    static std::string withoutBr(std::string text);
};

}  // namespace diet
