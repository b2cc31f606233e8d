#include "diet/DietRecords.h"

#include "diet/DietReply.h"

using diet::DietReply;

YYCF_SWXX YYCF_SWXX::from(const pf::Value& r) {
    return {DietReply::text(r, "SWBH"), DietReply::text(r, "TBLJ"), DietReply::text(r, "MC"), DietReply::text(r, "GX")};
}

YYCF_FLXX YYCF_FLXX::from(const pf::Value& r) {
    return {DietReply::text(r, "FLBH"), DietReply::text(r, "FLMC"), DietReply::code(r, "JLS")};
}

YYCF_CXGJZ YYCF_CXGJZ::from(const pf::Value& r) { return {DietReply::text(r, "GJZBH"), DietReply::text(r, "GJZMC")}; }
