#pragma once
// Opens the consultation record of an instant-message consultation: type 27 of the
// consultation interface with the member number and the doctor number, enciphered into
// the one query item ParamList ({"HYBH":…,"YSBH":…}, under the key name of the setting
// ConfigKey::kCipherConsultIM), sent as a POST without a body. The same pair always gives
// the same ParamList. Each call sends its own request and its reply reaches only its own
// callback: ReturnSuccess 0 hands over the reply (ReturnValue is the record number ZXBH,
// possibly empty), any other a refusal with ReturnMsg, a failed exchange a transport error.
// The chat screen calls it each time it opens for a doctor.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/net/HttpRequestManager.h"
#include "services/ServiceResult.h"

class ConsultDoctorIMService {
public:
    using Text = std::optional<std::string>;

    static ConsultDoctorIMService& sharedConsultDoctorIMService();

    void startIMConsultDoctorWithHYBH(const Text& HYBH, const Text& YSBH, ServiceCallback<pf::Value> done);
    // The percent-escape table of enciphered parameters (the consultation interface's).
    static Text URLEncode(const Text& text);

    const std::shared_ptr<pf::HttpRequestManager>& manager() const { return manager_; }

private:
    ConsultDoctorIMService();
    std::shared_ptr<pf::HttpRequestManager> manager_;
};
