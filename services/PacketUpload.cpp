#include "services/PacketUpload.h"

std::shared_ptr<pf::HttpRequestOperation> PacketUpload::post(const std::string& address, pf::Bytes packet,
                                                             double timeoutSeconds, Answered answered) {
    pf::HttpRequest request(address, "POST");
    request.body = std::move(packet);
    request.timeoutSeconds = timeoutSeconds;
    auto shared = std::make_shared<Answered>(std::move(answered));
    return pf::HttpRequestOperation::start(
        std::move(request), [shared](const pf::HttpResponse& response) { (*shared)(response.bodyText()); },
        [shared](const pf::HttpError&, const pf::HttpResponse* response) {
            (*shared)(response ? std::optional<std::string>(response->bodyText()) : std::nullopt);
        });
}
