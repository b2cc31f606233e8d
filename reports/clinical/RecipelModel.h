#pragma once
// One outpatient prescription as its detail shows it: the head from the report row (sex,
// department, doctor, diagnosis, name, age, date) and its medicines, fetched on demand
// (the operator's GetCFDetail, the partner system's list, or the stored copy).
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "records/ClinicalRows.h"

// One medicine of a prescription: ten texts as the sources send them.
struct MedicineModel {
    // Read from the keys of the same names; a missing key leaves its field empty.
    std::string YPBH, YPPH, YPMC, YPGG, SL, DW, DJ, JE, YF, YL;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("YPBH", YPBH); fill("YPPH", YPPH); fill("YPMC", YPMC); fill("YPGG", YPGG); fill("SL", SL);
        fill("DW", DW); fill("DJ", DJ); fill("JE", JE); fill("YF", YF); fill("YL", YL);
    }
};

class RecipelModel {
public:
    std::string XB, YYMC, YS, ZD, XM, NL, CFRQ;

    const std::vector<MedicineModel>& medicineArray() const { return medicineArray_; }
    // The head of the prescription's report row.
    void setHead(const PrescriptionReport& report);
    // Appends the medicines, in order.
    void setMedicines(std::vector<MedicineModel> medicines);
    // Appends one medicine per entry of the list, in order (an entry that is no object an
    // empty one).
    void setMedicineArray(const pf::Array& medicines);

    // The medicines of a "YPXXList" (a GetCFDetail result's or the stored copy): its
    // "DA_CF_YPXX", a list of them or a single one; none for anything else.
    static std::vector<MedicineModel> medicinesOfList(const pf::Value& list);
    // One medicine per entry of a list (an entry that is no object an empty one).
    static std::vector<MedicineModel> medicinesOf(const pf::Array& entries);

private:
    std::vector<MedicineModel> medicineArray_;
};
