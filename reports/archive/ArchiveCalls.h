#pragma once
// The report home's JSON calls, each with one typed callback: the doctors of the cover
// strip and the newest message of a message list; and the blocking deletion of a report a
// hospital's own service holds. A reply that says no reaches the screen as a refusal with
// its own words; a failed exchange as it came.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "records/QRBDoctorQuestionModel.h"
#include "records/QRBHistoryObject.h"
#include "services/ServiceResult.h"

namespace archive_calls {

using Text = std::optional<std::string>;

using CoverDoctors = std::vector<std::shared_ptr<QRBDoctorQuestionModel>>;
// The doctors of ResultList[0].YSList, each read as a doctor list's item, for the strip that
// shows them; nothing for a reply that holds no list and does not refuse (no status, or
// success without doctors). An integer ReturnSuccess other than 0 is a refusal with its
// ReturnMsg.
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

}  // namespace archive_calls
