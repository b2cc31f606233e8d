#pragma once
// The report-list synchronisation of one family member: GetReportList's reply written into
// the report stores.
//
// The reply (GetReportListResult) carries, beside its "Status", up to six lists, each a
// list element holding one record element per report (a single record may stand alone):
//   "ListRepTJ"   > "RepInfo"     hospital exam reports (record mapping of HandleHRSQL)
//   "ListRepJYBG" > "RepInfo"     gene reports (the same mapping, kind "基因报告")
//   "ListJYD"     > "JYDInfo"     lab sheets (clinical_rows, records/ClinicalRows.h)
//   "ListDZBL"    > "DZBLInfo"    medical records (the same)
//   "ListCF"      > "DA_CF_CFXX"  prescriptions (the same)
//   "modelList"   > "TJ_TJBG_LR"  typed-in and photographed report heads: a head row in the
//                                  report table and a head in the typed-in report store
// Every row is written under the account being synchronised. A list the reply does not
// carry is left alone (an empty list element is a list of none).
//
// Order: all rows into the report table in one transaction, together with the removal of
// exam rows the server no longer lists (account holder only, and only when the reply
// carries the exam list); then the typed-in heads into their store in one save, with the
// removal of the member's typed-in reports the server no longer lists; then the member's
// download time is stamped. A failed, malformed or unreadable reply changes nothing; an
// interruption leaves each store as it was before or after its own transaction, and the
// unstamped member is downloaded again at the next refresh.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "records/HRInfo.h"
#include "services/ServiceResult.h"

class LoginAccount_ReportList {
public:
    using Text = std::optional<std::string>;

    // Blocking GetReportList for the member, then storeReportListReply: accepted when the reply
    // was received, successful and stored; else why nothing was stored (no reply, or
    // storeReportListReply's refusal).
    static ServiceResult<Accepted> requestMySelfReportListWithHYBH(const Text& HYBH, const Text& CYBH,
                                                                   const Text& C_HYBH, std::int64_t SelectMemberTags);
    static bool sortReportListWithReturnDict(const pf::Value& reply, const Text& HYBH, const Text& CYBH,
                                             const Text& C_HYBH, std::int64_t SelectMemberTags);
    // The same for the reply's text: its records are written as they are read, so that the
    // reply is never held read whole beside its text. The same rules: nothing changes unless
    // the whole reply is well formed and successful. What it says when nothing was stored: the
    // reply's own refusal under its contract (ReturnSuccess -1 a lost sign-in, another one with
    // the server's words), or a refusal without a verdict for a reply without its status, one
    // that does not read, or a store that could not be written.
    static ServiceResult<Accepted> storeReportListReply(const pf::Bytes& reply, const Text& HYBH, const Text& CYBH,
                                                        const Text& C_HYBH, std::int64_t SelectMemberTags);

    // Steps a synchronisation has finished, for observers that must act between stores.
    enum class Stage { ReportTableWritten, TypedInReportsWritten };
    static void setStageObserver(std::function<void(Stage)> observer);
};
