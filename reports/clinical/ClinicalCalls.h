#pragma once
// The clinical screens' calls, each with one typed callback: the reply read here into what
// the screens show and store, a failure handed on as it came.
//
// The searches that add reports read their records into report rows (the account is set
// by the caller); the partner system's visits and records, the lab sheet, a visit's entries
// and a prescription's medicines are read into their own records. A reader a screen also
// needs apart from its request (a stored copy, a refused reply's records) is offered here.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "records/EntryItems.h"
#include "records/HRInfo.h"
#include "reports/clinical/EMRDetailRecords.h"
#include "reports/clinical/RecipelModel.h"
#include "services/ServiceResult.h"

namespace clinical_calls {

using Rows = std::vector<HRInfo>;

// A visit of the partner system (an entry of Items > DZBLLSHInfo).
struct PartnerVisit {
    std::string JGBH, BLLSH, HZBH;
    template <class Fill>
    void fields(const Fill& fill) { fill("JGBH", JGBH); fill("BLLSH", BLLSH); fill("HZBH", HZBH); }
};

// A partner-system reply: the first element of "Data" when "Status" (number or numeric
// text) is 200; nothing otherwise, also for an empty or missing "Data".
struct PartnerReply {
    bool found200 = false;          // Status 200
    std::optional<pf::Value> item;  // Data's first element, stored as it came
};
PartnerReply readPartner(const pf::Value& reply);

// A lab-sheet search's reply (judged by its "Status"): the sheets of ModelList > JYDInfo as
// rows, the server's message, whether ModelList held anything, and the keys of the first
// sheet (empty when none).
struct LabSheetsFound {
    struct Sheet {
        std::string YYBH, JYH, CXMM;
        template <class Fill>
        void fields(const Fill& fill) { fill("YYBH", YYBH); fill("JYH", JYH); fill("CXMM", CXMM); }
    };
    Rows rows;
    std::optional<std::string> message;
    bool listed = false;
    Sheet first;
};
LabSheetsFound readLabSheets(const pf::Value& reply);

// A lab sheet's header, from its base: the patient's sex (BRXB), name (BRXM) and age (NL),
// the examining doctor (JYYS) and the day of the sheet (SJSJ, up to its "T" when it has one).
struct LabSheetHead {
    std::string sex, name, doctor, age, day;
};

// One lab sheet: its whole reply (the stored copy), its base (the header's fields, read into
// its head) and detail, the sample kind (YBLX) and the items of JYDdetail > JYDDetailInfo.
struct LabSheet {
    pf::Value reply, base, detail;
    LabSheetHead head;
    std::string kind;
    std::vector<LabSheetItem> items;
};
LabSheet readLabSheet(const pf::Value& reply);

// The medical records of a query account: "modelList" as sent (the stored copy), its
// records (DZBLInfo, one a list of one) as the timeline reads them, and those that are
// objects as rows.
struct MedicalRecords {
    pf::Value list;
    pf::Array records;
    Rows rows;
};
MedicalRecords readMedicalRecords(const pf::Value& reply);

// A visit's doctor (YS) and time (JZSJ), and its entries as rows (QueryDZBLItems).
struct VisitEntries {
    std::string YS, JZSJ;
    std::vector<EMRDetailModel> rows;
    template <class Fill>
    void fields(const Fill& fill) { fill("YS", YS); fill("JZSJ", JZSJ); }
};
VisitEntries readVisitEntries(const pf::Value& reply);

// A prescription's medicines (GetCFDetail): its YPXXList (the stored copy), when the reply
// held one as an object, and the medicines in it.
struct PrescriptionMedicines {
    std::optional<pf::Value> list;
    std::vector<MedicineModel> medicines;
};

// Gene reports by account or by name (RepList > RepInfo), as rows of the report kind "基因报告".
void relateGeneReports(const std::string& HYBH, const std::string& YYBH, const std::string& CXZH,
                       const std::string& CXMM, ServiceCallback<Rows> done);
void geneReportsByName(const std::string& HYBH, const std::string& mobile, const std::string& name,
                       ServiceCallback<Rows> done);
// Prescriptions by account (CFXXList > DA_CF_CFXX); the password is sent as given.
void prescriptions(const std::string& HYBH, const std::string& CXZH, const std::string& password,
                   const std::string& YYBH, ServiceCallback<Rows> done);
// Medical records by account; the password is sent as given.
void medicalRecords(const std::string& HYBH, const std::string& CXZH, const std::string& CXMM,
                    const std::string& YYBH, ServiceCallback<MedicalRecords> done);
// Lab sheets by account (the service sends the password's digest) or by name and mobile.
void labSheetsByAccount(const std::string& HYBH, const std::string& YYBH, const std::string& CXZH,
                        const std::string& password, ServiceCallback<LabSheetsFound> done);
void labSheetsByName(const std::string& mobile, const std::string& HYBH, const std::string& name,
                     ServiceCallback<LabSheetsFound> done);
void labSheet(const std::string& HYBH, const std::string& YYBH, const std::string& JYDH, const std::string& CXMM,
              ServiceCallback<LabSheet> done);
void visitEntries(const std::string& HYBH, const std::string& YYBH, const std::string& JZBH,
                  const std::string& CXMM, ServiceCallback<VisitEntries> done);
void prescriptionMedicines(const std::string& HYBH, const std::string& CFBH, const std::string& YYBH,
                           const std::string& CXMM, ServiceCallback<PrescriptionMedicines> done);

// The partner system: the visits under a name and mobile, a visit's medical record or
// prescription, and a prescription's medicines (Data, each entry a medicine).
void partnerVisits(const std::string& mobile, const std::string& name, ServiceCallback<std::vector<PartnerVisit>> done);
void partnerMedicalRecord(const PartnerVisit& visit, ServiceCallback<PartnerReply> done);
void partnerPrescription(const PartnerVisit& visit, ServiceCallback<PartnerReply> done);
void partnerMedicines(const std::string& ZHID, const std::string& MZBH, const std::string& CFBH,
                      ServiceCallback<std::vector<MedicineModel>> done);

}  // namespace clinical_calls
