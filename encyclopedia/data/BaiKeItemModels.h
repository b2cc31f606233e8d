#pragma once
// The records in which encyclopedia entries travel: the four stored entry lists (symptoms,
// medicines, diseases with their categories, gene diseases) and the medicine category tree,
// which is fetched each time. Every field is a text that may be absent, named as the
// service names it (numbers in fields ending in BH, names in MC, category numbers in FLBH,
// JP the pinyin initials, QP the full pinyin).
#include <optional>
#include <string>
#include <vector>

using BaiKeText = std::optional<std::string>;

struct ZZBKItemModel {  // symptom
    BaiKeText ZZBH, MC, JP, QP;
};

struct YPBKItemModel {  // medicine
    BaiKeText YPXXBH, YPXXMC, JP, QP, YPXXFLBH;
};

struct JBBKItemModel {  // disease
    BaiKeText JBBH, JBMC, JP, QP, JBFLBH;
};

struct JBBKFLItemModel {  // disease category
    BaiKeText JBFLBH, JBFLMC, TPLJ;
};

struct JYBKItemModel {  // gene disease
    BaiKeText JYJBBH, JYJBMC, JYJBFLBH;
};

struct YPBKFLItemModel {  // medicine sub-category
    BaiKeText YPXXFLBH, YPXXFLMC, YPFLBH;
};

struct YPBKFLModel {  // medicine category
    BaiKeText YPFLBH, YPFLMC;
    std::vector<YPBKFLItemModel> itemArray;
};

struct YPBKProductModel {  // one medicine product of a category's or a name's list
    BaiKeText YPBH, YPMC, GSMC, TPLJ;
    // The kind flags (prescription, base medicine, western medicine, insurance), each read
    // as a whole number: absent or not a number is 0.
    long long OTC = 0, SFJY = 0, XY = 0, YB = 0;
};
