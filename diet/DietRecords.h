#pragma once
// The diet records, each read from its reply dictionary by a field table (KeyValueFiller):
// the records the screens receive, under the reply's own upper-case keys, and the typed
// records with lower-case names for code that keeps a record apart from its reply.
//
// A list element holds its records under the record's element name (`Held`): several
// records arrive as a list, exactly one as a dictionary and is a list of one, anything
// else means none. Codes (FLDH, CB, JLS) are kept as their texts and read by the integer
// value of the text, 0 when absent.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Value.h"

namespace diet {

// The name of a record's element, given as a template argument.
template <std::size_t N>
struct ElementName {
    char text[N];
    constexpr ElementName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// The records held in a list element under their element name.
template <class Record, ElementName element>
struct Held {
    std::vector<Record> rows;
    template <class Fill>
    void fields(const Fill& fill) {
        fill(element.view(), rows);
    }
};

// A code text (FLDH, CB, JLS) read as an integer; 0 when absent or not a number.
long long codeOf(const std::string& text);

// A food, a recipe or a food material (YYCF_SWXX).
struct Food {
    std::string SWBH, MC, TBLJ, GX, FLDH;
    long long kind() const { return codeOf(FLDH); }
    template <class Fill>
    void fields(const Fill& fill) {
        fill("SWBH", SWBH), fill("MC", MC), fill("TBLJ", TBLJ), fill("GX", GX), fill("FLDH", FLDH);
    }
};
using Foods = Held<Food, "YYCF_SWXX">;

// A category of foods (YYCF_FLXX).
struct FoodCategory {
    std::string FLBH, FLMC, TPLJ, JLS;
    long long count() const { return codeOf(JLS); }
    template <class Fill>
    void fields(const Fill& fill) {
        fill("FLBH", FLBH), fill("FLMC", FLMC), fill("TPLJ", TPLJ), fill("JLS", JLS);
    }
};

// One kind's share of a search result (YYCF_FLLB): its name, hits and categories.
struct KindShare {
    std::string FLMC, JLS;
    Held<FoodCategory, "YYCF_FLXX"> FLXX;
    long long count() const { return codeOf(JLS); }
    template <class Fill>
    void fields(const Fill& fill) {
        fill("FLMC", FLMC), fill("JLS", JLS), fill("FLXX", FLXX);
    }
};

// One meal of a day (YYCF_SYJL): its code CB and its foods.
struct Meal {
    std::string CB;
    Foods SWXXList;
    long long code() const { return codeOf(CB); }
    template <class Fill>
    void fields(const Fill& fill) {
        fill("CB", CB), fill("SWXXList", SWXXList);
    }
};

// A keyword (YYCF_QJGJZ, YYCF_CXGJZ).
struct Keyword {
    std::string GJZMC;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("GJZMC", GJZMC);
    }
};

// A group of efficacy keywords (YYCF_CXGJZLB).
struct KeywordGroup {
    std::string LBMC;
    Held<Keyword, "YYCF_CXGJZ"> GJZList;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("LBMC", LBMC), fill("GJZList", GJZList);
    }
};

// A share link (ShareResult): the link, its title, text and picture.
struct ShareLink {
    std::string url, BT, NR, TPLJ;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("url", url), fill("BT", BT), fill("NR", NR), fill("TPLJ", TPLJ);
    }
};

// A recipe's detail (SPXXModel); a text the reply leaves out stays absent.
struct Recipe {
    std::optional<std::string> SFSC, TX, MC, LB, GX, YL, FL, CYZF, ZZTS, KW, YYJX;
    bool collected() const { return SFSC == std::optional<std::string>("true"); }
    template <class Fill>
    void fields(const Fill& fill) {
        fill("SFSC", SFSC), fill("TX", TX), fill("MC", MC), fill("LB", LB), fill("GX", GX), fill("YL", YL);
        fill("FL", FL), fill("CYZF", CYZF), fill("ZZTS", ZZTS), fill("KW", KW), fill("YYJX", YYJX);
    }
};

// A food material's detail (SCXX); a text the reply leaves out stays absent.
struct Material {
    std::optional<std::string> SFSC, TP, MC, BM, SYRQ2, JJRQ, YLJS, YYFX, SLZY, SYZD, SCWH, SWXK, WXTS;
    bool collected() const { return SFSC == std::optional<std::string>("true"); }
    template <class Fill>
    void fields(const Fill& fill) {
        fill("SFSC", SFSC), fill("TP", TP), fill("MC", MC), fill("BM", BM), fill("SYRQ2", SYRQ2);
        fill("JJRQ", JJRQ), fill("YLJS", YLJS), fill("YYFX", YYFX), fill("SLZY", SLZY), fill("SYZD", SYZD);
        fill("SCWH", SCWH), fill("SWXK", SWXK), fill("WXTS", WXTS);
    }
};

}  // namespace diet

// The typed records under lower-case names.

// A food: a recipe or a food material.
struct YYCF_SWXX {
    std::string swbh, tblj, mc, gx;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("SWBH", swbh), fill("TBLJ", tblj), fill("MC", mc), fill("GX", gx);
    }
    static YYCF_SWXX from(const pf::Value& record) { return KeyValueFiller::fill<YYCF_SWXX>(record); }
};

// A category of foods.
struct YYCF_FLXX {
    std::string flbh, flmc;
    std::int64_t jls = 0;
    static YYCF_FLXX from(const pf::Value& record);
};

// An efficacy keyword.
struct YYCF_CXGJZ {
    std::string gjzbh, gjzmz;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("GJZBH", gjzbh), fill("GJZMC", gjzmz);
    }
    static YYCF_CXGJZ from(const pf::Value& record) { return KeyValueFiller::fill<YYCF_CXGJZ>(record); }
};
