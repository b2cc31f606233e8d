#include "monitoring/ReadingUpload.h"

#include "monitoring/ReadingSync.h"
#include "platform/core/XmlDictionary.h"
#include "services/ServiceReply.h"
#include "services/TxtReportNetService.h"

const pf::Value* readingReplyResult(const std::optional<pf::Value>& doc, const std::string& method) {
    if (!doc) return nullptr;
    const pf::Value* v = doc->get("soap:Envelope");
    v = v ? v->get("soap:Body") : nullptr;
    v = v ? v->get(method + "Response") : nullptr;
    return v ? v->get(method + "Result") : nullptr;
}

template <class Kind>
void uploadReadings(const std::optional<std::string>& HYBH, const std::optional<std::string>& CYBH,
                    const std::optional<std::string>& GXBH, const std::vector<typename Kind::Model>& readings,
                    std::function<void(const ReadingUploadReply&)> done) {
    auto success = [done](const pf::HttpResponse&, const pf::Bytes& data) {
        const auto doc = pf::XmlDictionary::dictionaryFromXml(data);
        const pf::Value* result = readingReplyResult(doc, Kind::kUploadMethod);
        ReadingUploadReply reply;
        reply.success = ServiceReply::isSuccess(result);
        if (reply.success) {
            reply.returnValue = result->text("ReturnValue");
        } else {
            reply.message = ServiceReply::message(result);
        }
        done(reply);
    };
    auto failure = [done](const pf::HttpError&, const pf::HttpResponse*) { done(ReadingUploadReply{}); };
    auto& service = TxtReportNetService::shareTxtReportNetworkService();
    if constexpr (Kind::kHasKinds) {
        service.addBloodSugarItemWithHYBH(HYBH, CYBH, GXBH, readings, std::move(success), std::move(failure));
    } else {
        service.addBloodPressureItemWithHYBH(HYBH, CYBH, GXBH, readings, std::move(success), std::move(failure));
    }
}

template void uploadReadings<BloodSugarSyncKind>(const std::optional<std::string>&, const std::optional<std::string>&,
                                                 const std::optional<std::string>&,
                                                 const std::vector<BloodSugarModel>&,
                                                 std::function<void(const ReadingUploadReply&)>);
template void uploadReadings<BloodPressureSyncKind>(const std::optional<std::string>&,
                                                    const std::optional<std::string>&,
                                                    const std::optional<std::string>&,
                                                    const std::vector<BloodpressureModel>&,
                                                    std::function<void(const ReadingUploadReply&)>);
