#include "services/NetworkService.h"

#include "foundation/Configuration.h"
#include "foundation/KeyValueFiller.h"
#include "foundation/ParameterCipher.h"
#include "services/ClientIdentity.h"
#include "services/GetGUID.h"
#include "services/LoginParameter.h"
#include "services/ServiceStore.h"
#include "services/SoapParams.h"
#include "services/SoapReply.h"
#include "services/SoapRequest.h"

namespace {

using Text = NetworkService::Text;

using namespace soap_params;

}  // namespace

NetworkService& NetworkService::shareNetworkService() {
    static NetworkService* instance = new NetworkService();
    return *instance;
}

void NetworkService::soapGetDataUseSoapMessage(const std::string& soapMessage, const std::string& url,
                                               const std::string& soapAction, Success success, Failure failure) {
    if (!ServiceStore::loginKey()) GetGUID::getGuid();

    pf::HttpRequest request = SoapRequest::make(url, soapMessage, soapAction);
    request.addHeader("OperationLog", ClientIdentity::operationLog("iOS"));
    SoapRequest::start(std::move(request), std::move(success), std::move(failure));
}

std::string NetworkService::searchString(const Text& params, const std::string& keyNameSetting) {
    // The formatter's text for an absent parameter text is what would have been enciphered.
    return ParameterCipher::encipher(params.value_or("(null)"), Configuration::shared().string(keyNameSetting));
}

void NetworkService::post(const std::string& serviceFile, const std::string& method, const std::string& funName,
                          const XmlFragment& params, Success success, Failure failure) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName(funName);
    const auto m = SoapRequest::message(serviceFile, method, params, auth, false);
    if (!m) return SoapRequest::refuse(std::move(failure));
    soapGetDataUseSoapMessage(m->envelope, m->url, m->soapAction, std::move(success), std::move(failure));
}

void NetworkService::diet(const std::string& method, const XmlFragment& params, Success success, Failure failure) {
    post("YYCF_SWCX.asmx", method, "DoDudozi", params, std::move(success), std::move(failure));
}

void NetworkService::enciphered(const std::string& method, const Text& params, const std::string& keyNameSetting,
                                Success success, Failure failure) {
    diet(method, el("param", el("SearchString", searchString(params, keyNameSetting))), std::move(success),
         std::move(failure));
}

void NetworkService::getCXLBListWithSuccess(Success success, Failure failure) {
    diet("GetCXLBList", XmlFragment(), std::move(success), std::move(failure));
}

void NetworkService::getFLListWithParams(const Text& params, Success success, Failure failure) {
    enciphered("GetFLList", params, ConfigKey::kCipherDietFLList, std::move(success), std::move(failure));
}

void NetworkService::getSWXXListWithParams(const Text& params, Success success, Failure failure) {
    enciphered("GetSWXXList", params, ConfigKey::kCipherDietSWXXList, std::move(success), std::move(failure));
}

void NetworkService::getCXGJZListWithSuccess(Success success, Failure failure) {
    diet("GetCXGJZList", XmlFragment(), std::move(success), std::move(failure));
}

void NetworkService::getFLListByGJZWithParams(const Text& params, Success success, Failure failure) {
    enciphered("GetFLListByGJZ", params, ConfigKey::kCipherDietFLListByGJZ, std::move(success), std::move(failure));
}

void NetworkService::getSWXXListByGJZParams(const Text& params, Success success, Failure failure) {
    enciphered("GetSWXXListByGJZ", params, ConfigKey::kCipherDietSWXXListByGJZ, std::move(success),
               std::move(failure));
}

void NetworkService::getFLDetailResultsWithFLDH(const Text& FLDH, Success success, Failure failure) {
    diet("GetFLDetailList", el("model", el("FLDH", FLDH)), std::move(success), std::move(failure));
}

void NetworkService::getSPXXDetailParams(const Text& params, Success success, Failure failure) {
    enciphered("GetSPXXDetail", params, ConfigKey::kCipherDietSPXXDetail, std::move(success), std::move(failure));
}

void NetworkService::getSCXXResultsWithSearchString(const Text& searchString, Success success, Failure failure) {
    enciphered("GetSCXXDetail", searchString, ConfigKey::kCipherDietSCXXDetail, std::move(success),
               std::move(failure));
}

void NetworkService::getSYJLResultsWithDate(const Text& Date, const Text& HYBH, Success success, Failure failure) {
    diet("GetSYJLList", el("model", el("Date", Date) + el("HYBH", HYBH)), std::move(success), std::move(failure));
}

void NetworkService::addSYJLResultsWithFLDH(const Text& FLDH, const Text& HYBH, const Text& SWBH, const Text& CB,
                                            const Text& SYRQ, Success success, Failure failure) {
    diet("OperateSYJL",
         el("model", el("HYBH", HYBH) + el("FLDH", FLDH) + el("SWBH", SWBH) + el("CB", CB) + el("SYRQ", SYRQ)),
         std::move(success), std::move(failure));
}

void NetworkService::getSWSCResultsWithFLDH(const Text& FLDH, const Text& HYBH, const Text& SWBH, const Text& SFSC,
                                            Success success, Failure failure) {
    diet("OperateSWSC", el("model", el("FLDH", FLDH) + el("HYBH", HYBH) + el("SWBH", SWBH) + el("SFSC", SFSC)),
         std::move(success), std::move(failure));
}

void NetworkService::getShareResultsWithDate(const Text& Date, const Text& SWBH, const Text& HYBH, const Text& TYPE,
                                             Success success, Failure failure) {
    diet("Share", el("model", el("Date", Date) + el("HYBH", HYBH) + el("SWBH", SWBH) + el("type", TYPE)),
         std::move(success), std::move(failure));
}

void NetworkService::GetSCSWXXListWithSearchString(const Text& searchString, ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("GetSCSWXXList", reply_contracts::kDietLists, std::move(done));
    enciphered("GetSCSWXXList", searchString, ConfigKey::kCipherDietSCSWXXList, std::move(read.success),
               std::move(read.failure));
}

namespace {
// A diet operation's result, judged by its "Status".
SoapReply::Callbacks dietOperation(std::string method, NetworkService::DietDone done) {
    return SoapReply::deliver(std::move(method), reply_contracts::kDietActions, std::move(done));
}
}  // namespace

void NetworkService::getCXLBListWithSuccess(DietDone done) {
    auto read = SoapReply::deliver("GetCXLBList", reply_contracts::kDietLists, std::move(done));
    getCXLBListWithSuccess(std::move(read.success), std::move(read.failure));
}

void NetworkService::getFLListWithParams(const Text& params, DietDone done) {
    auto read = SoapReply::deliver("GetFLList", reply_contracts::kDietLists, std::move(done));
    getFLListWithParams(params, std::move(read.success), std::move(read.failure));
}

void NetworkService::getSWXXListWithParams(const Text& params, DietDone done) {
    auto read = SoapReply::deliver("GetSWXXList", reply_contracts::kDietLists, std::move(done));
    getSWXXListWithParams(params, std::move(read.success), std::move(read.failure));
}

void NetworkService::getCXGJZListWithSuccess(DietDone done) {
    auto read = SoapReply::deliver("GetCXGJZList", reply_contracts::kDietLists, std::move(done));
    getCXGJZListWithSuccess(std::move(read.success), std::move(read.failure));
}

void NetworkService::getFLListByGJZWithParams(const Text& params, DietDone done) {
    auto read = SoapReply::deliver("GetFLListByGJZ", reply_contracts::kDietLists, std::move(done));
    getFLListByGJZWithParams(params, std::move(read.success), std::move(read.failure));
}

void NetworkService::getSWXXListByGJZParams(const Text& params, DietDone done) {
    auto read = SoapReply::deliver("GetSWXXListByGJZ", reply_contracts::kDietLists, std::move(done));
    getSWXXListByGJZParams(params, std::move(read.success), std::move(read.failure));
}

void NetworkService::getFLDetailResultsWithFLDH(const Text& FLDH, DietDone done) {
    auto read = SoapReply::deliver("GetFLDetailList", reply_contracts::kDietLists, std::move(done));
    getFLDetailResultsWithFLDH(FLDH, std::move(read.success), std::move(read.failure));
}

void NetworkService::getSPXXDetailParams(const Text& params, DietDone done) {
    auto read = SoapReply::deliver("GetSPXXDetail", reply_contracts::kDietActions, std::move(done));
    getSPXXDetailParams(params, std::move(read.success), std::move(read.failure));
}

void NetworkService::getSCXXResultsWithSearchString(const Text& searchString, DietDone done) {
    auto read = SoapReply::deliver("GetSCXXDetail", reply_contracts::kDietLists, std::move(done));
    getSCXXResultsWithSearchString(searchString, std::move(read.success), std::move(read.failure));
}

void NetworkService::getSYJLResultsWithDate(const Text& Date, const Text& HYBH, DietDone done) {
    auto read = SoapReply::deliver("GetSYJLList", reply_contracts::kDietLists, std::move(done));
    getSYJLResultsWithDate(Date, HYBH, std::move(read.success), std::move(read.failure));
}

void NetworkService::addSYJLResultsWithFLDH(const Text& FLDH, const Text& HYBH, const Text& SWBH, const Text& CB,
                                            const Text& SYRQ, DietDone done) {
    auto read = dietOperation("OperateSYJL", std::move(done));
    addSYJLResultsWithFLDH(FLDH, HYBH, SWBH, CB, SYRQ, std::move(read.success), std::move(read.failure));
}

void NetworkService::getSWSCResultsWithFLDH(const Text& FLDH, const Text& HYBH, const Text& SWBH, const Text& SFSC,
                                            DietDone done) {
    auto read = dietOperation("OperateSWSC", std::move(done));
    getSWSCResultsWithFLDH(FLDH, HYBH, SWBH, SFSC, std::move(read.success), std::move(read.failure));
}

void NetworkService::getShareResultsWithDate(const Text& Date, const Text& SWBH, const Text& HYBH, const Text& TYPE,
                                             DietDone done) {
    auto read = dietOperation("Share", std::move(done));
    getShareResultsWithDate(Date, SWBH, HYBH, TYPE, std::move(read.success), std::move(read.failure));
}

void NetworkService::GetUserLoginedInfoWithSJHM(const Text& SJHM, const Text& HYMM, Success success,
                                                Failure failure) {
    post("Consultant.asmx", "ConsultantLogin", "ConsultantLogin",
         el("Account", el("HYZH", "") + el("HYMM", HYMM) + el("SJHM", SJHM) + el("DZYX", "") + el("QQHM", "")),
         std::move(success), std::move(failure));
}

void NetworkService::GetUserLoginedInfoWithSJHM(const Text& SJHM, const Text& HYMM, ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("ConsultantLogin", reply_contracts::kOperatorStatus, std::move(done));
    GetUserLoginedInfoWithSJHM(SJHM, HYMM, std::move(read.success), std::move(read.failure));
}

void NetworkService::getGetMyAccount(const Text& HYBH, Success success, Failure failure) {
    post("Consultant.asmx", "GetMyAccount", "GetMyAccount", el("HYBH", HYBH), std::move(success), std::move(failure));
}

void NetworkService::GetPicListGJZ(const Text& GJZ, const Text& LB, Success success, Failure failure) {
    post("Doctor.asmx", "GetPicList", "GetPicList",
         el("param", el("LB", LB) + el("GJZ", GJZ) + el("W", "0") + el("H", "0") + el("BL", "")), std::move(success),
         std::move(failure));
}

void NetworkService::getGetMyAccount(const Text& HYBH, ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("GetMyAccount", reply_contracts::kOperatorStatus, std::move(done));
    getGetMyAccount(HYBH, std::move(read.success), std::move(read.failure));
}

void NetworkService::GetPicListGJZ(const Text& GJZ, const Text& LB, ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("GetPicList", reply_contracts::kOperatorStatus, std::move(done), "ADInfo");
    GetPicListGJZ(GJZ, LB, std::move(read.success), std::move(read.failure));
}

void NetworkService::Personal_AddMember_WithCYBH(const Text& CYBH, const Text& CYMC, const Text& CYTX,
                                                 const Text& HYBH, std::int64_t CYXH, const Text& GX,
                                                 const Text& GXBH, std::int64_t CSNY, const Text& XB,
                                                 const Text& OptionType, Success success, Failure failure) {
    const XmlFragment model =
        el("model", el("CYBH", CYBH) + el("CYMC", CYMC) + el("CYTX", CYTX) + el("HYBH", HYBH) +
                        num("CYXH", CYXH) + el("GX", GX) + el("GXBH", GXBH) +
                        num("CSNY", CSNY) + el("XB", XB));
    post("YHJK_BGLR.asmx", "OperateMember", "OperateMember", el("param", model + el("type", OptionType)),
         std::move(success), std::move(failure));
}

void NetworkService::Personal_AddMember_WithCYBH(const Text& CYBH, const Text& CYMC, const Text& CYTX,
                                                 const Text& HYBH, std::int64_t CYXH, const Text& GX,
                                                 const Text& GXBH, std::int64_t CSNY, const Text& XB,
                                                 const Text& OptionType, ServiceCallback<MemberEntry> done) {
    auto read = SoapReply::deliver<MemberEntry>("OperateMember", reply_contracts::kOperatorStatus,
                                                [](const pf::Value& result) {
                                                    const pf::Value* member = result.get("MemberList");
                                                    return member ? KeyValueFiller::fill<MemberEntry>(*member)
                                                                  : MemberEntry();
                                                },
                                                std::move(done));
    Personal_AddMember_WithCYBH(CYBH, CYMC, CYTX, HYBH, CYXH, GX, GXBH, CSNY, XB, OptionType, std::move(read.success),
                                std::move(read.failure));
}
