#pragma once
// One row of the report store: the head of one report of one account. Twenty texts, each
// absent until set, named and ordered like the table's columns:
//   HYBH account, YYBH hospital, BGBH report number, YYMC hospital name, TJRQ exam date
//   ("yyyy-MM-dd"), JCYS doctor, CXMM query password (for photographed reports the kind the
//   member chose), TJDW exam unit, XM name, XB sex, NL age, YYDH hospital phone, FMDZ cover
//   picture, BGXQ cached detail, SCSJ change marker, YLZD1 outside-service address, YLZD2
//   outside-service flag ("Y"/"N"), YLZD3 archive or visit number, YLZD4 report kind,
//   YLZD5 the family member's number.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class HRInfo {
public:
    using Text = std::optional<std::string>;
    static constexpr std::size_t kFieldCount = 20;
    // The same twenty texts as views into texts that outlive them (a reply being written).
    using Views = std::array<std::optional<std::string_view>, kFieldCount>;
    // Column names in table order.
    static constexpr std::array<const char*, kFieldCount> kColumns = {
        "HYBH", "YYBH", "BGBH", "YYMC", "TJRQ", "JCYS", "CXMM", "TJDW", "XM",    "XB",
        "NL",   "YYDH", "FMDZ", "BGXQ", "SCSJ", "YLZD1", "YLZD2", "YLZD3", "YLZD4", "YLZD5"};
    enum Field : std::size_t {
        kHYBH, kYYBH, kBGBH, kYYMC, kTJRQ, kJCYS, kCXMM, kTJDW, kXM, kXB,
        kNL, kYYDH, kFMDZ, kBGXQ, kSCSJ, kYLZD1, kYLZD2, kYLZD3, kYLZD4, kYLZD5
    };

    const Text& field(std::size_t index) const { return fields_[index]; }
    void setField(std::size_t index, Text value) { fields_[index] = std::move(value); }

#define HRINFO_FIELD(name)                                   \
    const Text& name() const { return fields_[k##name]; }   \
    void set##name(Text v) { fields_[k##name] = std::move(v); }
    HRINFO_FIELD(HYBH)
    HRINFO_FIELD(YYBH)
    HRINFO_FIELD(BGBH)
    HRINFO_FIELD(YYMC)
    HRINFO_FIELD(TJRQ)
    HRINFO_FIELD(JCYS)
    HRINFO_FIELD(CXMM)
    HRINFO_FIELD(TJDW)
    HRINFO_FIELD(XM)
    HRINFO_FIELD(XB)
    HRINFO_FIELD(NL)
    HRINFO_FIELD(YYDH)
    HRINFO_FIELD(FMDZ)
    HRINFO_FIELD(BGXQ)
    HRINFO_FIELD(SCSJ)
    HRINFO_FIELD(YLZD1)
    HRINFO_FIELD(YLZD2)
    HRINFO_FIELD(YLZD3)
    HRINFO_FIELD(YLZD4)
    HRINFO_FIELD(YLZD5)
#undef HRINFO_FIELD

    // A row holding copies of the viewed texts, and the views of this row's texts.
    static HRInfo fromViews(const Views& views);
    Views views() const;

    // The labelled description used in logs. The query password never appears in it.
    std::string description() const;

private:
    std::array<Text, kFieldCount> fields_;
};
