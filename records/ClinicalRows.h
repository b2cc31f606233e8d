#pragma once
// How a record of the clinical service's lists becomes a report row: a lab sheet (filed as
// "检验单"), a medical record ("电子病历") or a prescription ("门诊处方"). Each kind reads its
// record's keys into the row fields below and files the row under its kind text; the cached
// detail stays empty and a missing key leaves its field empty. The report-list
// synchronisation and the clinical find screens both store the rows made here.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Value.h"
#include "records/HRInfo.h"
#include "records/HandleHRSQL.h"

// A row field and the record key it is read from.
using ReportField = std::pair<std::size_t, const char*>;

// The report row a prescription opens from, in the row's key names: the head it shows (XB,
// TJDW the department, JCYS the doctor, YYDH the diagnosis, XM, NL, TJRQ the date) and what
// its medicines are asked by (HYBH, YYBH, BGBH the prescription, CXMM, DABH, and YYJKDZ,
// "qin" for the partner system). A missing or null key leaves its text empty; a number
// reads as its decimal text.
struct PrescriptionReport {
    std::string XB, TJDW, JCYS, YYDH, XM, NL, TJRQ, HYBH, YYBH, BGBH, CXMM, DABH, YYJKDZ;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("XB", XB), fill("TJDW", TJDW), fill("JCYS", JCYS), fill("YYDH", YYDH), fill("XM", XM);
        fill("NL", NL), fill("TJRQ", TJRQ), fill("HYBH", HYBH), fill("YYBH", YYBH), fill("BGBH", BGBH);
        fill("CXMM", CXMM), fill("DABH", DABH), fill("YYJKDZ", YYJKDZ);
    }
    static PrescriptionReport ofRow(const pf::Dict& row);
};

// The clinical kinds the report hub adds beside the exam reports (each opens its find
// screens and its demo report through the clinical reports' doors).
enum class ClinicalReportKind { LabSheet, MedicalRecord, Prescription, Gene };

namespace clinical_rows {

inline constexpr std::string_view kLabSheetKind = "检验单";
inline constexpr std::string_view kMedicalRecordKind = "电子病历";
inline constexpr std::string_view kPrescriptionKind = "门诊处方";

// Lab sheet, medical record and prescription record keys per row field.
inline constexpr ReportField kLabSheetFields[] = {
    {HRInfo::kHYBH, "HYBH"}, {HRInfo::kYYBH, "YYBH"},   {HRInfo::kBGBH, "JYH"},    {HRInfo::kYYMC, "YYMC"},
    {HRInfo::kTJRQ, "JYSJ"}, {HRInfo::kJCYS, "JYYS"},   {HRInfo::kCXMM, "CXMM"},   {HRInfo::kTJDW, "SJKS"},
    {HRInfo::kXM, "XM"},     {HRInfo::kXB, "XB"},       {HRInfo::kNL, "NL"},       {HRInfo::kYYDH, "YYDH"},
    {HRInfo::kFMDZ, "FMIF"}, {HRInfo::kSCSJ, "SCSJ"},   {HRInfo::kYLZD1, "YYJKDZ"}, {HRInfo::kYLZD2, "BGZSF"},
    {HRInfo::kYLZD3, "JYDH"}, {HRInfo::kYLZD5, "CYBH"}};
inline constexpr ReportField kMedicalRecordFields[] = {
    {HRInfo::kHYBH, "HYBH"}, {HRInfo::kYYBH, "YYBH"},   {HRInfo::kBGBH, "MZBH"},   {HRInfo::kYYMC, "YYMC"},
    {HRInfo::kTJRQ, "BLRQ"}, {HRInfo::kJCYS, "YS"},     {HRInfo::kCXMM, "CXMM"},   {HRInfo::kTJDW, "KSMC"},
    {HRInfo::kXM, "XM"},     {HRInfo::kXB, "XB"},       {HRInfo::kNL, "NL"},       {HRInfo::kYYDH, "YYDH"},
    {HRInfo::kFMDZ, "FMIF"}, {HRInfo::kSCSJ, "SCSJ"},   {HRInfo::kYLZD1, "YYJKDZ"}, {HRInfo::kYLZD2, "BGZSF"},
    {HRInfo::kYLZD3, "JZBH"}, {HRInfo::kYLZD5, "CYBH"}};
inline constexpr ReportField kPrescriptionFields[] = {
    {HRInfo::kHYBH, "HYBH"}, {HRInfo::kYYBH, "YYBH"},   {HRInfo::kBGBH, "CFBH"},   {HRInfo::kYYMC, "YYMC"},
    {HRInfo::kTJRQ, "CFRQ"}, {HRInfo::kJCYS, "YS"},     {HRInfo::kCXMM, "CXMM"},   {HRInfo::kTJDW, "KB"},
    {HRInfo::kXM, "XM"},     {HRInfo::kXB, "XB"},       {HRInfo::kNL, "NL"},       {HRInfo::kYYDH, "ZD"},
    {HRInfo::kFMDZ, "FMIF"}, {HRInfo::kSCSJ, "SCSJ"},   {HRInfo::kYLZD1, "YYJKDZ"}, {HRInfo::kYLZD2, "BGZSF"},
    {HRInfo::kYLZD3, "JZBH"}, {HRInfo::kYLZD5, "CYBH"}};

// The row of a record as views into it (and into `texts`), filed under `kind`.
HRInfo::Views mapRecord(const pf::Value& record, std::span<const ReportField> fields, std::string_view kind,
                        RecordTexts& texts);

// Record -> row of a lab sheet, a medical record and a prescription.
HRInfo sortDataForChemicalList(const pf::Value& record);
HRInfo sortDataForMedicalList(const pf::Value& record);
HRInfo sortDataForRecipel(const pf::Value& record);

}  // namespace clinical_rows
