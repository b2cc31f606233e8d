#pragma once
// One outpatient prescription as its detail shows it: the head from the report row (sex,
// department, doctor, diagnosis, name, age, date) and its medicines, fetched on demand
// (the operator's GetCFDetail, the partner system's list, or the stored copy).
#include <string>
#include <vector>

#include "platform/core/Value.h"

// One medicine of a prescription: ten texts as the sources send them.
struct MedicineModel {
    std::string YPBH, YPPH, YPMC, YPGG, SL, DW, DJ, JE, YF, YL;
    // Fills the fields from the keys of the same names; a missing key leaves its field empty.
    void setModelWithDic(const pf::Value& dictionary);
};

class RecipelModel {
public:
    std::string XB, YYMC, YS, ZD, XM, NL, CFRQ;

    const std::vector<MedicineModel>& medicineArray() const { return medicineArray_; }
    // The head from a report row (server key names): XB, TJDW, JCYS, YYDH, XM, NL, TJRQ.
    void setModelWithDic(const pf::Dict& row);
    // Appends one medicine per dictionary of the list, in order.
    void setMedicineArray(const pf::Array& medicines);

    // The medicines of a "YPXXList" (a GetCFDetail result's or the stored copy): its
    // "DA_CF_YPXX", a list of them or a single one; none for anything else.
    static pf::Array medicinesOfList(const pf::Value& list);

private:
    std::vector<MedicineModel> medicineArray_;
};
