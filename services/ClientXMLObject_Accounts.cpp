// The catalogue's shared steps and the requests of "Consultant.asmx".
#include "services/ClientXMLObject.h"

#include "foundation/Configuration.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "services/GetGUID.h"
#include "services/LoginParameter.h"
#include "services/ServiceStore.h"
#include "services/SoapParams.h"
#include "services/SoapRequest.h"

namespace {

using Text = ClientXMLObject::Text;

using namespace soap_params;

// Seconds, and used for the sign-in alone: ConsultantLoginWithGUID sets it on the request it
// builds itself, while payServerRequest() takes its timeout from the configuration.
constexpr double kLoginTimeout = 5.0;

}  // namespace

// ---- shared steps ----

void ClientXMLObject::nameResultElements(const std::string& method) {
    // Derives both element names from the SOAP method, so "ResetPassword" gives
    // "ResetPasswordResult" and "ResetPasswordResponse". Call it before the request, since the
    // request hands back results already read and names set afterwards come too late for them. The
    // request codes that several methods share (1, 14 and 50) are all paired with this call; a new
    // method that reuses one of them needs it too.
    setResultElementNames(method + "Result", method + "Response");
}

// The common path of the catalogue: the envelope is built from the method, its parameters and the
// auth values, then goes to performRequest() with the code, the service file and the status key.
// The same method string names the call in the envelope and in performRequest(), so the two can't
// drift apart. The result is a reference, not a copy; a caller that must keep the records past
// another request should copy them, as Show() does.
pf::Array& ClientXMLObject::request(int code, const std::string& serviceFile, const std::string& method,
                                    const XmlFragment& params, const AuthValues& auth, const std::string& statusKey,
                                    bool xmlDeclaration) {
    return performRequest(code, SoapRequest::envelope(method, params, auth, xmlDeclaration), serviceFile, method,
                          statusKey);
}

// Variant of request() with a fixed service file, for which the caller may leave out the auth
// values. They are then worked out from the method name, which is why auth is taken by value and
// filled in here. Values that are passed in are used as they are.
pf::Array& ClientXMLObject::reportRequest(int code, const std::string& method, const XmlFragment& params,
                                          const std::string& statusKey, std::optional<AuthValues> auth,
                                          bool xmlDeclaration) {
    // Set before the auth values are fetched, and again before the reply is read.
    setRequestType(code);
    if (!auth) auth = LoginParameter::getFourBasicLoginParameterUseFunName(method);
    const auto envelope = SoapRequest::envelope(method, params, *auth, xmlDeclaration);
    std::optional<pf::Bytes> data;
    if (envelope)
        data = soapGetDataUseSoapMessage(*envelope, "YHJK_BGLR.asmx", soapActionFor(method), serviceBaseAddress());
    else
        ServiceStore::postNotification("removeNetView");
    // Repeated because the auth lookup and the exchange have run since the first call; the reply
    // must be read under this code, whatever those steps left behind.
    setRequestType(code);
    // Reached on the failed path as well. Without an envelope nothing is sent and data stays
    // empty, so the handler still gets its turn and the caller still gets an array.
    handleXMLParamerAndWebServiceStausUseReturnData(data, statusKey);
    return resultArray();
}

// ---- accounts ----

pf::Array& ClientXMLObject::getNewRegisterWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                   const Text& Code, const Text& XM, const Text& SJHM,
                                                   const Text& MM, const Text& YZM, const Text& XTBH) {
    // The nine parameters share one type, so two swapped arguments compile without a word and go
    // out under each other's element names. Check the order at every call site when this signature
    // changes.
    nameResultElements("ConsultantRegV2");
    return request(14, "Consultant.asmx", "ConsultantRegV2",
                   el("reg", el("XM", XM) + el("SJHM", SJHM) + el("MM", MM) + el("YZM", YZM) + el("XTBH", XTBH)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

// Takes SJHM before XM, the reverse of getNewRegisterWithGUID, so arguments can't be carried over
// from one to the other by position. Some values also change name on the way out: XM is sent as
// HYXM and MM as HYMM.
pf::Array& ClientXMLObject::getHealthReportRegisterWithGUID(const Text& GUID, const Text& FunName,
                                                            const Text& random, const Text& Code, const Text& SJHM,
                                                            const Text& XM, const Text& MM, const Text& TJBGZH,
                                                            const Text& TJBGMM) {
    nameResultElements("ConsultantRegV3");
    return request(14, "Consultant.asmx", "ConsultantRegV3",
                   el("reg", el("SJHM", SJHM) + el("HYXM", XM) + el("HYMM", MM) + el("TJBGZH", TJBGZH) +
                                 el("TJBGMM", TJBGMM)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

pf::Array& ClientXMLObject::reSetPassWordWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                  const Text& Code, const Text& SJHM, const Text& NewPwd,
                                                  const Text& YZM, const Text& XTBH) {
    // Code 14 also serves both registrations, the sign-in and FamilyAccountsAdd, so the code alone
    // doesn't tell whose reply is being read; the element names set here do.
    nameResultElements("ResetPassword");
    return request(14, "Consultant.asmx", "ResetPassword",
                   el("param", el("SJHM", SJHM) + el("NewPwd", NewPwd) + el("YZM", YZM) + el("XTBH", XTBH)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

// Does the work of request() by hand, because it needs its own timeout, its own log lines and a
// step between building the envelope and sending it. Changes to the shared path therefore don't
// reach the sign-in and must be made here too. The YHZH argument is sent as element HYZH.
pf::Array& ClientXMLObject::ConsultantLoginWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                    const Text& Code, const Text& YHZH, const Text& HYMM,
                                                    const Text& SJHM, const Text& DZYX, const Text& QQHM) {
    nameResultElements("ConsultantLogin");
    // Set this early so that the branch without an envelope is also handled under code 14.
    setRequestType(14);
    const auto envelope = SoapRequest::envelope(
        "ConsultantLogin",
        el("Account", el("HYZH", YHZH) + el("HYMM", HYMM) + el("SJHM", SJHM) + el("DZYX", DZYX) + el("QQHM", QQHM)),
        callerAuth(GUID, FunName, random, Code), false);
    // Leaves before a key is fetched or a connection opened. The notification and the reply
    // handler are still run, as they are after a real exchange, so the caller sees the same
    // sequence either way.
    if (!envelope) {
        ServiceStore::postNotification("removeNetView");
        handleXMLParamerAndWebServiceStausUseReturnData(std::nullopt, "Status");
        return resultArray();
    }

    // The envelope carries the caller's values; a key obtained now only serves later requests.
    if (!ServiceStore::loginKey()) GetGUID::getGuid();
    // Fetching the key may have come between, so the code is put back before the sign-in's own
    // reply is read.
    setRequestType(14);

    const pf::Date before = pf::Date::now();
    pf::Log::write("SOAP sign-in starts " + getTimeNowWithDate(before));
    pf::HttpRequest req(serviceBaseAddress() + "Consultant.asmx", "POST");
    req.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    req.timeoutSeconds = kLoginTimeout;
    req.maxBodyBytes = Configuration::shared().bytes(ConfigKey::kReplyLimitService);
    req.addHeader("Content-Type", "text/xml; charset=utf-8");
    // size() counts bytes, which is what this header needs: a name of two Chinese characters
    // counts as 6 in UTF-8, not 2. The body set below must be this same string, so any edit to the
    // envelope belongs above this line.
    req.addHeader("Content-Length", std::to_string(envelope->size()));
    req.addHeader("OperationLog", operationLog());
    req.addHeader("SOAPAction", soapActionFor("ConsultantLogin"));
    req.setBody(*envelope);
    // Blocks the calling thread until the exchange is over, for which kLoginTimeout is the limit
    // given.
    auto data = SoapRequest::sendBlocking(req);
    // Posted without looking at data, so it goes out whether or not a reply came.
    ServiceStore::postNotification("removeNetView");
    const pf::Date after = pf::Date::now();
    pf::Log::write("SOAP sign-in ends " + getTimeNowWithDate(after));

    // data is passed on unchecked; an absent reply is the handler's to deal with, just as in the
    // branch without an envelope.
    handleXMLParamerAndWebServiceStausUseReturnData(data, "Status");
    return resultArray();
}

// Code 11 belongs to this method alone, so no element names are set. The status key is the
// method's own result element, "GetVerifyCodeResult", instead of "Status".
pf::Array& ClientXMLObject::GetVerifyCodeWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                  const Text& Code, const Text& YZLB, const Text& XM,
                                                  const Text& SJHM, const Text& HZBH) {
    return request(11, "Consultant.asmx", "GetVerifyCode",
                   el("VerifyCode", el("YZLB", YZLB) + el("XM", XM) + el("SJHM", SJHM) + el("HZBH", HZBH)),
                   callerAuth(GUID, FunName, random, Code), "GetVerifyCodeResult");
}

// Code and code are two different parameters that differ only in case: the first is one of the
// four auth values, the second is the value being checked. The two elements go out side by side,
// without the "param" wrapper used by many of the neighbours.
pf::Array& ClientXMLObject::VerifyCodeWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                               const Text& Code, const Text& XTBH, const Text& code) {
    return request(12, "Consultant.asmx", "VerifyCode", el("XTBH", XTBH) + el("code", code),
                   callerAuth(GUID, FunName, random, Code), "VerifyCodeResult");
}

// Every value is sent as the caller gave it, with no check here. HYMM and XMM are separate
// elements next to each other, so take care not to exchange them.
pf::Array& ClientXMLObject::UpdateConsultorBaseInfoWithGUID(const Text& GUID, const Text& FunName,
                                                            const Text& random, const Text& Code, const Text& HYBH,
                                                            const Text& NC, const Text& XM, const Text& XB,
                                                            const Text& CSRQ, const Text& SSDQ, const Text& SJHM,
                                                            const Text& DZYX, const Text& QQHM, const Text& HYMM,
                                                            const Text& XMM) {
    return request(15, "Consultant.asmx", "UpdateConsultorBaseInfo",
                   el("param", el("HYBH", HYBH) + el("NC", NC) + el("XM", XM) + el("XB", XB) + el("CSRQ", CSRQ) +
                                   el("SSDQ", SSDQ) + el("SJHM", SJHM) + el("DZYX", DZYX) + el("QQHM", QQHM) +
                                   el("HYMM", HYMM) + el("XMM", XMM)),
                   callerAuth(GUID, FunName, random, Code), "UpdateConsultorBaseInfoResult");
}

pf::Array& ClientXMLObject::EvaluationOfDoctorWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                       const Text& Code, const Text& ZXBH, const Text& YSBH,
                                                       const Text& PJNR, const Text& PJFS, const Text& HYBH,
                                                       const Text& PJXM) {
    // The elements follow the order of the parameters, from ZXBH to PJXM, which makes a mismatch
    // easy to spot when one is added.
    return request(17, "Consultant.asmx", "EvaluationOfDoctor",
                   el("param", el("ZXBH", ZXBH) + el("YSBH", YSBH) + el("PJNR", PJNR) + el("PJFS", PJFS) +
                                   el("HYBH", HYBH) + el("PJXM", PJXM)),
                   callerAuth(GUID, FunName, random, Code), "EvaluationOfDoctorResult");
}

// Keys: "HYBH", "YSBH" (texts), "CZLX" (integer).
pf::Array& ClientXMLObject::DoDudozi(const pf::Value& d) {
    // The code is set before the auth lookup and handed to request() again afterwards. The method
    // name is written twice as well, once for the auth values and once for the call; change both
    // together, or the values are worked out for another function name.
    setRequestType(24);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("DoDudozi");
    return request(24, "Consultant.asmx", "DoDudozi",
                   el("param", el("HYBH", textOf(d, "HYBH")) + el("YSBH", textOf(d, "YSBH")) +
                                   num("CZLX", integerOf(d, "CZLX"))),
                   auth, "DoDudoziResult");
}

// Keys: "HYBH", "ZXZSJHM", "YSBH", and "YSLX" sent as ZXLB (empty when missing).
pf::Array& ClientXMLObject::MemberConsulte(const pf::Value& d) {
    setRequestType(7);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("MemberConsulte");
    Text kind = textOf(d, "YSLX");
    // The test for the key comes first so that a missing entry is never dereferenced. An empty
    // text and the literal text "(null)" are treated like a missing one: "YSLX" holding "(null)"
    // is sent as an empty ZXLB, while "2" goes through unchanged.
    if (!d.get("YSLX") || kind->empty() || *kind == "(null)") kind = std::string();
    return request(7, "Consultant.asmx", "MemberConsulte",
                   el("param", el("HYBH", textOf(d, "HYBH")) + el("ZXZSJHM", textOf(d, "ZXZSJHM")) +
                                   el("YSBH", textOf(d, "YSBH")) + el("ZXLB", kind)),
                   auth, "MemberConsulteResult");
}

namespace {
// Parameters shared by MyDoDudozi and MyConsultedDoctor, so a change here alters both calls.
// RecordCount is sent as 0 whatever the dictionary holds: PageIndex 2 with PageSize 10 goes out as
// 2, 10 and 0.
XmlFragment pagedMember(const pf::Value& d) {
    return el("param", el("HYBH", textOf(d, "HYBH")) + num("PageIndex", integerOf(d, "PageIndex")) +
                           num("PageSize", integerOf(d, "PageSize")) + num("RecordCount", 0));
}
}  // namespace

// Keys: "HYBH", "PageIndex", "PageSize".
pf::Array& ClientXMLObject::MyDoDudozi(const pf::Value& d) {
    setRequestType(1);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("MyDoDudozi");
    // Named after the auth lookup, so nothing that step does can replace the names before the
    // request runs.
    nameResultElements("MyDoDudozi");
    return request(1, "Consultant.asmx", "MyDoDudozi", pagedMember(d), auth, "Status");
}

pf::Array& ClientXMLObject::MyConsultedDoctor(const pf::Value& d) {
    setRequestType(1);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("MyConsultedDoctor");
    // These names are what sets this list apart from MyDoDudozi, whose code, parameters and status
    // key are the same.
    nameResultElements("MyConsultedDoctor");
    return request(1, "Consultant.asmx", "MyConsultedDoctor", pagedMember(d), auth, "Status");
}

// Keys: "PTZH", "KSRQ", "JSRQ", "PageIndex", "PageSize".
pf::Array& ClientXMLObject::GetAccountRecord(const pf::Value& d) {
    // Writes out its own paging elements because pagedMember() has no place for PTZH and the two
    // dates. KSRQ and JSRQ are forwarded as text, so the caller must supply them in the form the
    // service expects.
    setRequestType(23);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetAccountRecord");
    return request(23, "Consultant.asmx", "GetAccountRecord",
                   el("param", el("PTZH", textOf(d, "PTZH")) + el("KSRQ", textOf(d, "KSRQ")) +
                                   el("JSRQ", textOf(d, "JSRQ")) + num("PageIndex", integerOf(d, "PageIndex")) +
                                   num("PageSize", integerOf(d, "PageSize")) + num("RecordCount", 0)),
                   auth, "Status");
}

// HYBH is sent bare, without a "param" wrapper, and the auth values are worked out here, not taken
// from the caller.
pf::Array& ClientXMLObject::GetMyAccount(const Text& HYBH) {
    setRequestType(22);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetMyAccount");
    return request(22, "Consultant.asmx", "GetMyAccount", el("HYBH", HYBH), auth, "Status");
}

pf::Array& ClientXMLObject::GetADListWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                              const Text& Code) {
    // The empty fragment means the method has no parameters of its own. The final true asks for an
    // XML declaration in front of the envelope; no other call to request() in the catalogue passes
    // it.
    return request(28, "Consultant.asmx", "GetADList", XmlFragment(), callerAuth(GUID, FunName, random, Code),
                   "Status", true);
}

pf::Array& ClientXMLObject::getPushListUseGUID(const Text& GUID, const Text& FunName, const Text& random,
                                               const Text& Code, const Text& APKBH, const Text& HYBH,
                                               const Text& BQLB, const Text& TSBH, const Text& XXLB) {
    return request(35, "Consultant.asmx", "GetPushList",
                   el("param", el("APKBH", APKBH) + el("HYBH", HYBH) + el("BQLB", BQLB) + el("TSBH", TSBH) +
                                   el("XXLB", XXLB)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

// Sends HYBH bare, whereas its counterpart MemberUseRegCode wraps the same element in "param"; the
// two layouts aren't interchangeable.
pf::Array& ClientXMLObject::GetMemberRegCodeWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                     const Text& Code, const Text& HYBH) {
    return request(42, "Consultant.asmx", "GetMemberRegCode", el("HYBH", HYBH),
                   callerAuth(GUID, FunName, random, Code), "GetMemberRegCodeResult");
}

pf::Array& ClientXMLObject::MemberUseRegCodeWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                     const Text& Code, const Text& HYBH, const Text& YQM) {
    return request(43, "Consultant.asmx", "MemberUseRegCode", el("param", el("HYBH", HYBH) + el("YQM", YQM)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

// The service calls this method "GetUserfeedback", and that string is what counts in the envelope.
// Unlike the dictionary-based lists, it forwards the caller's RecordCount instead of a fixed 0.
pf::Array& ClientXMLObject::GetUserfeedbackFromTJBWithGUID(const Text& GUID, const Text& FunName,
                                                           const Text& random, const Text& Code, const Text& APKBH,
                                                           const Text& KeyId, const Text& HYBH,
                                                           std::int64_t PageIndex, std::int64_t PageSize,
                                                           std::int64_t RecordCount) {
    return request(44, "Consultant.asmx", "GetUserfeedback",
                   el("param", el("APKBH", APKBH) + el("KeyId", KeyId) + el("HYBH", HYBH) +
                                   num("PageIndex", PageIndex) + num("PageSize", PageSize) +
                                   num("RecordCount", RecordCount)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

pf::Array& ClientXMLObject::CommitUserFeedbackFromTJBWithGUID(const Text& GUID, const Text& FunName,
                                                              const Text& random, const Text& Code,
                                                              const Text& APKBH, const Text& KeyId,
                                                              const Text& FKNR) {
    // The element is spelled "ApkBH" here and "APKBH" in GetUserfeedback. XML names are
    // case-sensitive, so don't bring the two into line.
    return request(45, "Consultant.asmx", "CommitUserFeedback",
                   el("param", el("ApkBH", APKBH) + el("KeyId", KeyId) + el("FKNR", FKNR)),
                   callerAuth(GUID, FunName, random, Code), "CommitUserFeedbackResult");
}

// Runs under the shared code 14 and so has to set its element names; deleting, editing and listing
// have codes of their own (51, 52 and 53) and do without.
pf::Array& ClientXMLObject::FamilyAccount__Add__AccountWithGUID(const Text& GUID, const Text& FunName,
                                                                const Text& random, const Text& Code,
                                                                const Text& HYBH, const Text& CYZH,
                                                                const Text& CYMM, const Text& CYGX) {
    nameResultElements("FamilyAccountsAdd");
    return request(14, "Consultant.asmx", "FamilyAccountsAdd",
                   el("param", el("HYBH", HYBH) + el("CYZH", CYZH) + el("CYMM", CYMM) + el("CYGX", CYGX)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}

pf::Array& ClientXMLObject::FamilyAccount__Delete__AccountWithGUID(const Text& GUID, const Text& FunName,
                                                                   const Text& random, const Text& Code,
                                                                   const Text& HYBH, const Text& CYHYBH) {
    // HYBH and CYHYBH are two distinct numbers of the same type; exchanging them would compile and
    // send each in the other's place.
    return request(51, "Consultant.asmx", "FamilyAccountsDel", el("param", el("HYBH", HYBH) + el("CYHYBH", CYHYBH)),
                   callerAuth(GUID, FunName, random, Code), "FamilyAccountsDelResult");
}

pf::Array& ClientXMLObject::FamilyAccount__Edit__AccountWithGUID(const Text& GUID, const Text& FunName,
                                                                 const Text& random, const Text& Code,
                                                                 const Text& HYBH, const Text& CYHYBH,
                                                                 const Text& CYGX) {
    // Sends the pair that FamilyAccountsDel sends, with CYGX added; CYZH and CYMM are part of the
    // add request only.
    return request(52, "Consultant.asmx", "FamilyAccountsEdit",
                   el("param", el("HYBH", HYBH) + el("CYHYBH", CYHYBH) + el("CYGX", CYGX)),
                   callerAuth(GUID, FunName, random, Code), "FamilyAccountsEditResult");
}

pf::Array& ClientXMLObject::FamilyAccount__GetList__AccountWithGUID(const Text& GUID, const Text& FunName,
                                                                    const Text& random, const Text& Code,
                                                                    const Text& HYBH) {
    // HYBH is wrapped in "param" even though it is the only element, unlike in GetMyAccount. The
    // status key is "Status", where the delete and edit requests use their result elements.
    return request(53, "Consultant.asmx", "FamilyAccountsList", el("param", el("HYBH", HYBH)),
                   callerAuth(GUID, FunName, random, Code), "Status");
}
