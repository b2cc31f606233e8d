#pragma once
// The records in which encyclopedia entries travel: the four stored entry lists (symptoms,
// medicines, diseases with their categories, gene diseases) and the medicine category tree,
// which is fetched each time. Every field is a text that may be absent, named as the
// service names it (numbers in fields ending in BH, names in MC, category numbers in FLBH,
// JP the pinyin initials, QP the full pinyin). Each names the reply's keys of its fields in
// its field table (KeyValueFiller), the list rows they are read from.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Text.h"

using BaiKeText = std::optional<std::string>;

struct YDBKItemModel {  // sport category or sport; in a search hit YDLB its kind ("1" a category, "2" a sport)
    BaiKeText YDBH, MC, TPLJ, YDLB;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("YDBH", YDBH), fill("MC", MC), fill("TPLJ", TPLJ), fill("YDLB", YDLB);
    }
};

struct ZZBKItemModel {  // symptom
    BaiKeText ZZBH, MC, JP, QP;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("ZZBH", ZZBH), fill("MC", MC), fill("JP", JP), fill("QP", QP);
    }
};

struct YPBKItemModel {  // medicine
    BaiKeText YPXXBH, YPXXMC, JP, QP, YPXXFLBH;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("YPBH", YPXXBH), fill("YPMC", YPXXMC), fill("JP", JP), fill("QP", QP), fill("YPXXFLBH", YPXXFLBH);
    }
};

struct JBBKItemModel {  // disease
    BaiKeText JBBH, JBMC, JP, QP, JBFLBH;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("JBBH", JBBH), fill("JBMC", JBMC), fill("JP", JP), fill("QP", QP), fill("JBFLBH", JBFLBH);
    }
};

struct JBBKFLItemModel {  // disease category (the reply writes its picture as TBLJ)
    BaiKeText JBFLBH, JBFLMC, TPLJ;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("JBFLBH", JBFLBH), fill("JBFLMC", JBFLMC), fill("TBLJ", TPLJ);
    }
};

struct JYBKItemModel {  // gene disease
    BaiKeText JYJBBH, JYJBMC, JYJBFLBH;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("JYJBBH", JYJBBH), fill("JYJBMC", JYJBMC), fill("JYJBFLBH", JYJBFLBH);
    }
};

struct JYBKFLItemModel {  // gene disease category
    BaiKeText JYJBFLBH, JYJBFLMC;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("JYJBFLBH", JYJBFLBH), fill("JYJBFLMC", JYJBFLMC);
    }
};

struct JYKPItemModel {  // popular-science article on genes: its place in the list, title, number
    BaiKeText SX, JYKPBT, JYKPBH;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("SX", SX), fill("JYKPBT", JYKPBT), fill("JYKPBH", JYKPBH);
    }
};

struct YPBKFLItemModel {  // medicine sub-category
    BaiKeText YPXXFLBH, YPXXFLMC, YPFLBH;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("YPXXFLBH", YPXXFLBH), fill("YPXXFLMC", YPXXFLMC), fill("YPFLBH", YPFLBH);
    }
};

struct YPBKFLModel {  // medicine category, its sub-categories under "YPXXFLList" > "BK_YPXXFL"
    BaiKeText YPFLBH, YPFLMC;
    std::vector<YPBKFLItemModel> itemArray;
    struct SubCategories {
        std::vector<YPBKFLItemModel> BK_YPXXFL;
        template <class Fill>
        void fields(const Fill& fill) {
            fill("BK_YPXXFL", BK_YPXXFL);
        }
    };
    template <class Fill>
    void fields(const Fill& fill) {
        SubCategories sub;
        fill("YPFLBH", YPFLBH), fill("YPFLMC", YPFLMC), fill("YPXXFLList", sub);
        itemArray = std::move(sub.BK_YPXXFL);
    }
};

struct YPBKProductModel {  // one medicine product of a category's or a name's list
    BaiKeText YPBH, YPMC, GSMC, TPLJ;
    // The kind flags (prescription, base medicine, western medicine, insurance), each read
    // as a whole number: absent or not a number is 0.
    long long OTC = 0, SFJY = 0, XY = 0, YB = 0;
    template <class Fill>
    void fields(const Fill& fill) {
        BaiKeText otc, sfjy, xy, yb;
        fill("YPBH", YPBH), fill("YPMC", YPMC), fill("GSMC", GSMC), fill("TPLJ", TPLJ);
        fill("OTC", otc), fill("SFJY", sfjy), fill("XY", xy), fill("YB", yb);
        OTC = wholeNumber(otc), SFJY = wholeNumber(sfjy), XY = wholeNumber(xy), YB = wholeNumber(yb);
    }
    static long long wholeNumber(const BaiKeText& text) { return text ? pf::Text::integerValue(*text) : 0; }
};
