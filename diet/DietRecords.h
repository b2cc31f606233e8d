#pragma once
// The typed diet records: plain values with the reply's data under lower-case names. The
// screens read the reply dictionaries by their upper-case keys (DietReply.h); these are
// for code that keeps a record apart from its reply.
#include <cstdint>
#include <string>

#include "platform/core/Value.h"

// A food: a recipe or a food material.
struct YYCF_SWXX {
    std::string swbh, tblj, mc, gx;
    static YYCF_SWXX from(const pf::Value& record);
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
    static YYCF_CXGJZ from(const pf::Value& record);
};
