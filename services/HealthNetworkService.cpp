#include "services/HealthNetworkService.h"

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "services/GetGUID.h"
#include "services/LoginParameter.h"
#include "services/ServiceStore.h"
#include "services/SoapParams.h"
#include "services/SoapRequest.h"

namespace {

using namespace soap_params;
using Text = HealthNetworkService::Text;
using Done = HealthNetworkService::Done;

constexpr const char* kRecords = "YHJK_MZBL.ASMX";
constexpr const char* kPrescriptions = "DA_YHJK_CFCX.asmx";

std::string digest(const std::string& text) { return MyMD5::md5for32(text); }

// The digest of a detail query: the number, the stored password digest and the tag joined.
std::string detailDigest(const Text& number, const Text& CXMM, const std::string& tag) {
    return digest(pf::format("%@%@", number, CXMM) + tag);
}

std::string clientIdentity() {
    return pf::format("YHNL,iOS,%@,%@,%@,App Store,%@", pf::Bundle::shortVersion(), pf::Device::current().model(),
                      pf::Device::current().systemVersion(), SignedInAccount::memberNumber());
}

SoapReply::Callbacks judged(const std::string& method, Done done) {
    return SoapReply::deliver(method, reply_contracts::kOperatorStatus, std::move(done));
}

// A prescription's medicines need not carry a status (its contract reads one only when it
// is carried): a status the result carries, in its Status or at its own level, is judged
// first, so that a refusal or a lost sign-in never stands on the medicines beside it.
// Without one the reply was read when its result holds a YPXXList (empty for a
// prescription without medicines); a reply without either (empty, cut off) is no answer.
ServiceResult<pf::Value> readPrescription(const pf::Bytes& data) {
    auto result = SoapReply::resultOf(data, "GetCFDetail");
    if (result && !result->get("Status") && result->get("ReturnSuccess"))
        return SoapReply::judge(result, reply_contracts::kOperatorResult);
    if (result && !result->get("Status") && !result->get("YPXXList")) result.reset();
    return SoapReply::judge(result, reply_contracts::kOperatorCarried);
}

// One request: the header values asked once (the digest above used the same tag), the
// envelope in the configured namespace, sent to the service file or to an address of its own.
void send(const std::string& method, const AuthValues& auth, const XmlFragment& params, const std::string& url,
          SoapReply::Callbacks callbacks) {
    const auto envelope = SoapRequest::envelope(method, el("param", params), auth, true);
    if (!envelope) return SoapRequest::refuse(std::move(callbacks.failure));
    HealthNetworkService::shareHealthNetworkService().soapGetDataUseSoapMessage(
        *envelope, url, SoapRequest::soapActionFor(method), std::move(callbacks.success),
        std::move(callbacks.failure));
}

AuthValues authFor(const std::string& funName) { return LoginParameter::getFourBasicLoginParameterUseFunName(funName); }

// A request whose header values are asked under its own name, judged by its status element.
void sendJudged(const std::string& method, const XmlFragment& params, const std::string& url, Done done) {
    send(method, authFor(method), params, url, judged(method, std::move(done)));
}

// A detail query (one visit's record, one prescription): the header values asked once, the
// member's fields, the record's number and the password digest made with the same tag.
void sendDetail(const std::string& method, const XmlFragment& member, const char* numberName, const Text& number,
                const Text& CXMM, const std::string& url, SoapReply::Callbacks callbacks) {
    const AuthValues auth = authFor(method);
    send(method, auth,
         member + el(numberName, number) + el("CXMM", detailDigest(number, CXMM, auth[2])) + el("Random", auth[2]),
         url, std::move(callbacks));
}

std::string serviceUrl(const std::string& file) { return SoapRequest::serviceBaseAddress() + file; }

std::string testServerUrl(const std::string& path) {
    return Configuration::shared().string(ConfigKey::kClinicalTestServer) + path;
}

}  // namespace

HealthNetworkService& HealthNetworkService::shareHealthNetworkService() {
    static HealthNetworkService* instance = new HealthNetworkService();
    return *instance;
}

void HealthNetworkService::soapGetDataUseSoapMessage(const std::string& soapMessage, const std::string& url,
                                                     const std::string& soapAction, SoapReply::Success success,
                                                     SoapReply::Failure failure) {
    if (!ServiceStore::loginKey()) GetGUID::getGuid();
    pf::HttpRequest request = SoapRequest::make(url, soapMessage, soapAction);
    request.setHeader("OperationLog", clientIdentity());
    SoapRequest::start(std::move(request), std::move(success), std::move(failure));
}

pf::Array HealthNetworkService::recordsOf(const pf::Value& result, const std::string& list,
                                          const std::string& record) {
    const pf::Value* holder = result.get(list);
    const pf::Value* records = holder ? holder->get(record) : nullptr;
    if (!records) return {};
    if (const pf::Array* many = records->array()) return *many;
    if (records->isDict()) return pf::Array{*records};
    return {};
}

// ---- medical records ----

void HealthNetworkService::getDZBLlISTByHYBH(const Text& HYBH, const Text& BLZH, const Text& CXMM, const Text& YYBH,
                                             Done done) {
    sendJudged("QueryDZBLByPWD", el("YYBH", YYBH) + el("HYBH", HYBH) + el("CXZH", BLZH) + el("CXMM", CXMM),
               serviceUrl(kRecords), std::move(done));
}

void HealthNetworkService::queryDZBLItemsWithHYBH(const Text& HYBH, const Text& YYBH, const Text& JZBH,
                                                  const Text& CXMM, Done done) {
    sendDetail("QueryDZBLItems", el("HYBH", HYBH) + el("YYBH", YYBH), "JZBH", JZBH, CXMM, serviceUrl(kRecords),
               judged("QueryDZBLItems", std::move(done)));
}

void HealthNetworkService::deleteDZBLWithHYBH(const Text& HYBH, const Text& JZBH, const Text&, Done done) {
    sendJudged("DeleteDZBL", el("HYBH", HYBH) + el("JZBH", JZBH), serviceUrl(kRecords), std::move(done));
}

void HealthNetworkService::getDZBLListForQinglangWithSJHM(const Text& SJHM, const Text& XM, Done done) {
    sendJudged("QueryBLList",
               el("SJHM", SJHM) + el("XM", XM) + el("SJHMMD5", digest(pf::format("%@", SJHM))) +
                   el("XMMD5", digest(pf::format("%@", XM))),
               serviceUrl(kRecords), std::move(done));
}

void HealthNetworkService::queryDZBLByMobileWithHYBH(const Text& HYBH, const Text& SJHM, const Text& XM, Done done) {
    send("QueryDZBLByMobile", authFor("DoDudozi"), el("HYBH", HYBH) + el("SJHM", SJHM) + el("XM", XM),
         serviceUrl(kRecords), judged("QueryDZBLByMobile", std::move(done)));
}

void HealthNetworkService::queryDZBLListWithHYBH(const Text& HYBH, Done done) {
    send("QueryDZBLList", authFor("DoDudozi"), el("HYBH", HYBH), testServerUrl("WebService/YHJK_MZBL.asmx"),
         judged("QueryDZBLList", std::move(done)));
}

// ---- prescriptions ----

void HealthNetworkService::getCFxxByHYBH(const Text& HYBH, const Text& CXZH, const Text& CXMM, const Text& YYBH,
                                         Done done) {
    sendJudged("GetCFListByCXZH", el("CXZH", CXZH) + el("CXMM", CXMM) + el("HYBH", HYBH) + el("YYBH", YYBH),
               serviceUrl(kPrescriptions), std::move(done));
}

void HealthNetworkService::getCFXXDetailWithHYBH(const Text& HYBH, const Text& CFBH, const Text& YYBH,
                                                 const Text& CXMM, Done done) {
    sendDetail("GetCFDetail", el("YYBH", YYBH) + el("HYBH", HYBH), "CFBH", CFBH, CXMM, serviceUrl(kPrescriptions),
               SoapReply::deliver<pf::Value>(readPrescription, std::move(done)));
}

void HealthNetworkService::getCFDetailByHYBH(const Text& HYBH, const Text& CFBH, Done done) {
    send("GetCFDetail", authFor("GetCFDetail"), el("HYBH", HYBH) + el("CFBH", CFBH), serviceUrl(kPrescriptions),
         SoapReply::deliver("GetCFDetail", reply_contracts::kOperatorCarried, std::move(done)));
}

void HealthNetworkService::deleteCFXXByHYBH(const Text& HYBH, const Text& CFBL, Done done) {
    sendJudged("DeleteCFXX", el("HYBH", HYBH) + el("CFBH", CFBL), serviceUrl(kPrescriptions), std::move(done));
}

void HealthNetworkService::getCFListWithHYBH(const Text& HYBH, const Text& TeleNum, const Text& Name, Done done) {
    sendJudged("GetCFListBySJHM", el("SJHM", TeleNum) + el("BRXM", Name) + el("HYBH", HYBH),
               serviceUrl(kPrescriptions), std::move(done));
}

void HealthNetworkService::getCFXXListByJZBHWithYYBH(const Text& YYBH, const Text& JZBH, const Text& HYBH,
                                                     Done done) {
    send("GetCFXXListByJZBH", authFor("DoDudozi"), el("YYBH", YYBH) + el("JZBH", JZBH) + el("HYBH", HYBH),
         testServerUrl("WebService/DA_YHJK_CFCX.asmx?op=GetCFXXListByJZBH"),
         judged("GetCFXXListByJZBH", std::move(done)));
}
