/*
 * Sends the two delete requests through one shared path: each public method wraps its keys in a
 * param element, and post adds the sign-in values, builds the SOAP message and hands it to the
 * text report service with both callbacks.
 */
#include "reports/clinical/HealthNetworkService.h"

#include "services/LoginParameter.h"
#include "services/SoapRequest.h"

namespace {

// The sign-in values are made for the same method name that goes into the message, so the two must
// not differ.
void post(const std::string& method, const std::string& file, const XmlFragment& params,
          TxtReportNetService::Success success, TxtReportNetService::Failure failure) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName(method);
    const auto m = SoapRequest::message(file, method, params, auth, true);
    // When no message can be built nothing is sent, and the failure callback alone is passed on.
    if (!m) return SoapRequest::refuse(std::move(failure));
    TxtReportNetService::shareTxtReportNetworkService().soapGetDataUseSoapMessage(m->envelope, m->url, m->soapAction,
                                                                                  std::move(success),
                                                                                  std::move(failure));
}

}  // namespace

// The instance is made on the first call and shared by later callers.
HealthNetworkService& HealthNetworkService::shareHealthNetworkService() {
    static HealthNetworkService service;
    return service;
}

void HealthNetworkService::deleteDZBLWithHYBH(const Text& HYBH, const Text& JZBH, const Text&,
                                              TxtReportNetService::Success success,
                                              TxtReportNetService::Failure failure) {
    post("DeleteDZBL", "YHJK_MZBL.ASMX",
         XmlFragment::element("param", XmlFragment::element("HYBH", HYBH) + XmlFragment::element("JZBH", JZBH)),
         std::move(success), std::move(failure));
}

void HealthNetworkService::deleteCFXXByHYBH(const Text& HYBH, const Text& CFBL, TxtReportNetService::Success success,
                                            TxtReportNetService::Failure failure) {
    // The CFBL argument travels as the element CFBH.
    post("DeleteCFXX", "DA_YHJK_CFCX.asmx",
         XmlFragment::element("param", XmlFragment::element("HYBH", HYBH) + XmlFragment::element("CFBH", CFBL)),
         std::move(success), std::move(failure));
}
