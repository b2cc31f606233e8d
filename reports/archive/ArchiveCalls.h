#pragma once
// The report home's calls, each with one typed callback or result: the doctors of the
// cover strip and the newest message of a message list; and the deletion of a report by the
// request of its kind. A reply that says no reaches the screen as a refusal with its own
// words; a failed exchange as it came.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "records/QRBDoctorQuestionModel.h"
#include "records/QRBHistoryObject.h"
#include "services/ServiceResult.h"
#include "services/SoapEnvelope.h"

namespace archive_calls {

using Text = std::optional<std::string>;

using CoverDoctors = std::vector<std::shared_ptr<QRBDoctorQuestionModel>>;
// The doctors of ResultList[0].YSList, each read as a doctor list's item, for the strip that
// shows them, once the reply is judged by the consultation interface's contract: only its
// explicit success (ReturnSuccess 0) shows doctors, nothing for a success that holds no
// list. ReturnSuccess -1 is a lost sign-in, another integer a refusal with its ReturnMsg,
// and a reply without one no answer: the doctors of any of them are never read.
ServiceResult<std::optional<CoverDoctors>> readCoverDoctors(const pf::Value& reply);
void coverDoctors(const Text& HYBH, const Text& hospitals, ServiceCallback<std::optional<CoverDoctors>> done);

// The newest message of a history list ("List"[0]; nothing for an empty list), read with
// its read flag when withReadFlag. A reply saying "error", or one without its "List", is a
// refusal with the "error" text.
ServiceResult<std::optional<QRBHistoryObject>> readNewestMessage(const pf::Value& reply, bool withReadFlag);
void newestMessage(const Text& HYBH, const Text& mobile, const Text& rand, const Text& GUID, const Text& address,
                   const Text& memberKey, bool withReadFlag, ServiceCallback<std::optional<QRBHistoryObject>> done);

// A reply that said success; nothing of it is read.
struct Deleted {};

// A hospital service's answer to a deletion (the blocking JSON client's reply dictionary):
// deleted only on an explicit "success" true of a reply that came; no reply is a transport
// error; anything else a refusal with the service's "error" text.
ServiceResult<Deleted> readOutsideDeletion(const pf::Value& answer);
// Deletes the report by the hospital's own service at `service`, on the calling thread.
ServiceResult<Deleted> deleteOutsideReport(const Text& HYBH, const Text& YYBH, const Text& BGBH, const Text& service);

// The blocking operator client's answer to a deletion (its result array): deleted only when
// a reply came ("4") holding an explicit ReturnSuccess 0 somewhere in it; another reply that
// came is a refusal without words, a refusal ("3") one with the words of the status it
// holds; no reply, nothing collected or an answer the client could not judge a transport
// error.
ServiceResult<Deleted> readBlockingDeletion(const pf::Array& result);
// Deletes a typed-in or photographed report (OperateReport / OperateImageReport with type
// Delete) of the model, named as the kind `deletedAs`, on the calling thread.
ServiceResult<Deleted> deleteTypedReport(const XmlFragment& model, const std::string& deletedAs,
                                         const std::string& number);
// Deletes a hospital report (DeleteReport), on the calling thread.
ServiceResult<Deleted> deleteHospitalReport(const Text& HYBH, const Text& YYBH, const Text& BGBH, const Text& DABH);
// Deletes a hospital lab sheet (SCJYD), a medical record (DeleteDZBL) or a prescription
// (DeleteCFXX): deleted only on an explicit ReturnSuccess 0, wherever the reply keeps it.
void deleteLabSheet(const Text& HYBH, const Text& YYBH, const Text& DABH, const Text& CXMM, ServiceCallback<Deleted> done);
void deleteMedicalRecord(const Text& HYBH, const Text& DABH, ServiceCallback<Deleted> done);
void deletePrescription(const Text& HYBH, const Text& BGBH, ServiceCallback<Deleted> done);

}  // namespace archive_calls
