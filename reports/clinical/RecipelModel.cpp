/*
 * Builds a prescription from two sources: the head is copied from the report row, and the
 * medicines come from parsed lists. Lists and single entries go through the same key filler. Both
 * setters append, so filling one model twice keeps the earlier medicines in front.
 */
#include "reports/clinical/RecipelModel.h"

#include "foundation/KeyValueFiller.h"

void RecipelModel::setHead(const PrescriptionReport& report) {
    // Several source names differ from the target: ZD is taken from YYDH, YS from JCYS and YYMC
    // from TJDW.
    XB = report.XB, YYMC = report.TJDW, YS = report.JCYS, ZD = report.YYDH, XM = report.XM, NL = report.NL;
    CFRQ = report.TJRQ;
}

void RecipelModel::setMedicines(std::vector<MedicineModel> medicines) {
    for (MedicineModel& medicine : medicines) medicineArray_.push_back(std::move(medicine));
}

void RecipelModel::setMedicineArray(const pf::Array& medicines) { setMedicines(medicinesOf(medicines)); }

std::vector<MedicineModel> RecipelModel::medicinesOf(const pf::Array& entries) {
    std::vector<MedicineModel> medicines;
    medicines.reserve(entries.size());
    for (const pf::Value& entry : entries) medicines.push_back(KeyValueFiller::fill<MedicineModel>(entry));
    return medicines;
}

std::vector<MedicineModel> RecipelModel::medicinesOfList(const pf::Value& list) {
    if (!list.isDict()) return {};
    const pf::Value* medicines = list.get("DA_CF_YPXX");
    if (!medicines) return {};
    if (const pf::Array* many = medicines->array()) return medicinesOf(*many);
    if (medicines->isDict()) return {KeyValueFiller::fill<MedicineModel>(*medicines)};
    return {};
}
