/*
 * Picks the service request for a kind at compile time and reduces its result to a
 * ReadingUploadReply. The caller's `done` travels inside one callback shared by both kinds, so
 * blood sugar and blood pressure answer in the same form. The template's body stays in this source
 * file, so other files can use it only for the kinds instantiated at its end.
 */
#include "monitoring/ReadingUpload.h"

#include "monitoring/ReadingSync.h"
#include "services/TxtReportNetService.h"

template <class Kind>
void uploadReadings(const std::optional<std::string>& HYBH, const std::optional<std::string>& CYBH,
                    const std::optional<std::string>& GXBH, const std::vector<typename Kind::Model>& readings,
                    std::function<void(const ReadingUploadReply&)> done) {
    auto answered = [done](ServiceResult<std::optional<std::string>> result) {
        ReadingUploadReply reply;
        reply.success = result.ok();
        // The value is itself optional: a success that brought no ids still leaves returnValue
        // empty.
        if (const auto* ids = result.value()) reply.returnValue = *ids;
        reply.message = result.refusalMessage();
        done(reply);
    };
    auto& service = TxtReportNetService::shareTxtReportNetworkService();
    // Only the branch for this kind's model is instantiated; the other is discarded.
    if constexpr (Kind::kHasKinds) {
        service.addBloodSugarItemWithHYBH(HYBH, CYBH, GXBH, readings, std::move(answered));
    } else {
        service.addBloodPressureItemWithHYBH(HYBH, CYBH, GXBH, readings, std::move(answered));
    }
}

// A further kind needs its own instantiation here, or its callers fail to link.
template void uploadReadings<BloodSugarSyncKind>(const std::optional<std::string>&, const std::optional<std::string>&,
                                                 const std::optional<std::string>&,
                                                 const std::vector<BloodSugarModel>&,
                                                 std::function<void(const ReadingUploadReply&)>);
template void uploadReadings<BloodPressureSyncKind>(const std::optional<std::string>&,
                                                    const std::optional<std::string>&,
                                                    const std::optional<std::string>&,
                                                    const std::vector<BloodpressureModel>&,
                                                    std::function<void(const ReadingUploadReply&)>);
