/*
 * Builds report rows by walking a table of field and key pairs, so the three kinds differ only in
 * their table and kind text.
 */
#include "records/ClinicalRows.h"

#include "foundation/KeyValueFiller.h"

PrescriptionReport PrescriptionReport::ofRow(const pf::Dict& row) {
    return KeyValueFiller::fill<PrescriptionReport>(pf::Value(row));
}

namespace clinical_rows {

HRInfo::Views mapRecord(const pf::Value& record, std::span<const ReportField> fields, std::string_view kind,
                        RecordTexts& texts) {
    // The row's views may point into `texts`, which is why rowOf keeps its RecordTexts alive until
    // fromViews has run.
    HRInfo::Views row;
    for (const auto& [field, key] : fields) row[field] = texts.get(record, key);
    // None of the three field tables fills kYLZD4, so the kind text displaces nothing read from
    // the record.
    row[HRInfo::kYLZD4] = kind;
    return row;
}

namespace {

HRInfo rowOf(const pf::Value& record, std::span<const ReportField> fields, std::string_view kind) {
    RecordTexts texts;
    return HRInfo::fromViews(mapRecord(record, fields, kind, texts));
}

}  // namespace

HRInfo sortDataForChemicalList(const pf::Value& record) { return rowOf(record, kLabSheetFields, kLabSheetKind); }
HRInfo sortDataForMedicalList(const pf::Value& record) {
    return rowOf(record, kMedicalRecordFields, kMedicalRecordKind);
}
HRInfo sortDataForRecipel(const pf::Value& record) { return rowOf(record, kPrescriptionFields, kPrescriptionKind); }

}  // namespace clinical_rows
