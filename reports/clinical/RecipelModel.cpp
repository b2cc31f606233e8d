#include "reports/clinical/RecipelModel.h"

namespace {

std::string text(const pf::Value& v, const char* key) {
    const pf::Value* f = v.get(key);
    return f && !f->isNull() && !f->isDict() && !f->isArray() ? f->description() : "";
}

std::string recipeRowText(const pf::Dict& row, const char* key) {
    const pf::Value* f = row.find(key);
    return f && !f->isNull() ? f->description() : "";
}

}  // namespace

void MedicineModel::setModelWithDic(const pf::Value& d) {
    YPBH = text(d, "YPBH");
    YPPH = text(d, "YPPH");
    YPMC = text(d, "YPMC");
    YPGG = text(d, "YPGG");
    SL = text(d, "SL");
    DW = text(d, "DW");
    DJ = text(d, "DJ");
    JE = text(d, "JE");
    YF = text(d, "YF");
    YL = text(d, "YL");
}

void RecipelModel::setModelWithDic(const pf::Dict& row) {
    XB = recipeRowText(row, "XB");
    YYMC = recipeRowText(row, "TJDW");
    YS = recipeRowText(row, "JCYS");
    ZD = recipeRowText(row, "YYDH");
    XM = recipeRowText(row, "XM");
    NL = recipeRowText(row, "NL");
    CFRQ = recipeRowText(row, "TJRQ");
}

void RecipelModel::setMedicineArray(const pf::Array& medicines) {
    for (const pf::Value& m : medicines) {
        MedicineModel medicine;
        medicine.setModelWithDic(m);
        medicineArray_.push_back(std::move(medicine));
    }
}

pf::Array RecipelModel::medicinesOfList(const pf::Value& list) {
    if (!list.isDict()) return {};
    const pf::Value* medicines = list.get("DA_CF_YPXX");
    if (!medicines) return {};
    if (const pf::Array* many = medicines->array()) return *many;
    if (medicines->isDict()) return pf::Array{*medicines};
    return {};
}
