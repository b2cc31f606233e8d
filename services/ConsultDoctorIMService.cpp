#include "services/ConsultDoctorIMService.h"

#include "foundation/Configuration.h"
#include "services/NewsListNetWorkService.h"
#include "services/QueryItems.h"
#include "services/ServiceStore.h"

ConsultDoctorIMService& ConsultDoctorIMService::sharedConsultDoctorIMService() {
    static ConsultDoctorIMService instance;
    return instance;
}

ConsultDoctorIMService::ConsultDoctorIMService() : manager_(std::make_shared<pf::HttpRequestManager>()) {
    manager_->setMaxReplyBytes(Configuration::shared().bytes(ConfigKey::kReplyLimitApi));
    manager_->setReplyWatcher([](const pf::Value& reply) { ServiceStore::noteReply(reply); });
}

ConsultDoctorIMService::Text ConsultDoctorIMService::URLEncode(const Text& text) {
    return NewsListNetWorkService::URLEncode(text);
}

void ConsultDoctorIMService::startIMConsultDoctorWithHYBH(const Text& HYBH, const Text& YSBH,
                                                          ServiceCallback<pf::Value> done) {
    const pf::Dict members{{"HYBH", pf::Value(HYBH.value_or("(null)"))}, {"YSBH", pf::Value(YSBH.value_or("(null)"))}};
    QueryItems q;
    q.add("type", "27").addEscaped("ParamList", NewsListNetWorkService::paramList(members, ConfigKey::kCipherConsultIM));
    const std::string address =
        Configuration::shared().string(ConfigKey::kServiceHost) + "InterFace/WebService/WebApi.aspx?" + q.str();
    auto [success, failure] = NewsListNetWorkService::delivered(std::move(done), NewsListNetWorkService::judged);
    manager_->POST(address, pf::Dict(), std::move(success), std::move(failure));
}
