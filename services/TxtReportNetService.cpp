/*
 * Sends the calls for reports, lab sheets, family members, doctors, blood readings and measuring
 * devices to the web services, and turns replies into typed results. A call with a single callback
 * first lets SoapReply build a success and failure pair that reads the reply, then passes that
 * pair to the sending path. The path leads from postWithFunName or postLabSheet through post to
 * soapGetDataUseSoapMessage, which hands the request to SoapRequest::start. The method name given
 * to the reader has to be the one that was posted. Nothing is stored in the service object between
 * calls; what a reply needs travels in its handlers.
 */
#include "services/TxtReportNetService.h"

#include <unordered_set>
#include <utility>

#include "foundation/KeyValueFiller.h"
#include "foundation/MyMD5.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "services/ClientXMLObject.h"
#include "services/GetGUID.h"
#include "services/LoginParameter.h"
#include "services/ServiceReply.h"
#include "services/ServiceStore.h"
#include "services/SoapParams.h"
#include "services/SoapReply.h"
#include "services/SoapRequest.h"

namespace {

using Text = TxtReportNetService::Text;

// The entries named item of a result's list element; null when there are none.
const pf::Value& resultListEntries(const pf::Value& result, const char* list, const char* item) {
    // Static because a reference to it is returned. The other return refers into result, so the
    // caller must keep result alive while it uses the entries.
    static const pf::Value none;
    const pf::Value* element = result.get(list);
    const pf::Value* entries = element ? element->get(item) : nullptr;
    return entries ? *entries : none;
}

using namespace soap_params;

// The account holder's readings are filed under an empty family-member number.
Text memberForReadings(const Text& cybh) { return cybh && *cybh == "0" ? Text(std::string()) : cybh; }

// CYGX takes its value from GXBH. A CYBH of "0" becomes an empty text here, while "3" or a null
// Text passes through unchanged. Uploads and reading queries both go through this, so they file
// and look up under the same number.
XmlFragment holder(const Text& HYBH, const Text& CYBH, const Text& GXBH) {
    return el("HY", el("HYBH", HYBH) + el("CYBH", memberForReadings(CYBH)) + el("CYGX", GXBH));
}

Text concat(const Text& a, const Text& b, const Text& c) { return pf::format("%@%@%@", a, b, c); }

}  // namespace

TxtReportNetService& TxtReportNetService::shareTxtReportNetworkService() {
    static TxtReportNetService* instance = new TxtReportNetService();
    return *instance;
}

void TxtReportNetService::soapGetDataUseSoapMessage(const std::string& soapMessage, const std::string& url,
                                                    const std::string& soapAction, Success success,
                                                    Failure failure) {
    if (!ServiceStore::loginKey()) GetGUID::getGuid();

    SoapRequest::start(SoapRequest::make(url, soapMessage, soapAction), std::move(success), std::move(failure));
}

void TxtReportNetService::post(const std::string& method, const std::string& serviceFile, const XmlFragment& params,
                               const AuthValues& auth, bool xmlDeclaration, Success success, Failure failure) {
    const auto m = SoapRequest::message(serviceFile, method, params, auth, xmlDeclaration);
    // A refused envelope sends nothing and skips the login-key check too; failure is called later
    // through refuse, and success is dropped.
    if (!m) return SoapRequest::refuse(std::move(failure));
    soapGetDataUseSoapMessage(m->envelope, m->url, m->soapAction, std::move(success), std::move(failure));
}

void TxtReportNetService::postWithFunName(const std::string& method, const std::string& funName,
                                          const std::string& serviceFile, const XmlFragment& params,
                                          bool xmlDeclaration, Success success, Failure failure) {
    // Auth values are built anew for each call. funName goes into them only, while method goes
    // into the envelope and the SOAPAction, so the two may differ.
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName(funName);
    post(method, serviceFile, params, auth, xmlDeclaration, std::move(success), std::move(failure));
}

// ---- typed-in reports and report lists ----

void TxtReportNetService::GetReportRecdTempleteWithHYBH(const Text& HYBH, const Text& BBH, Success success,
                                                        Failure failure) {
    postWithFunName("GetReportRecdTemplete", "GetReportRecdTemplete", "YHJK_BGLR.asmx",
                    el("param", el("HYBH", HYBH) + el("BBH", BBH)), false, std::move(success), std::move(failure));
}

// done is wrapped into a pair of handlers that read the reply under kOperatorStatus; the overload
// above then does the sending. The argument count alone, four against three, picks the overload.
void TxtReportNetService::GetReportRecdTempleteWithHYBH(const Text& HYBH, const Text& BBH,
                                                        ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("GetReportRecdTemplete", reply_contracts::kOperatorStatus, std::move(done));
    GetReportRecdTempleteWithHYBH(HYBH, BBH, std::move(read.success), std::move(read.failure));
}

// MODEL and MODELLIST arrive as finished fragments, which the caller builds. If a value in the
// envelope is refused, post sends nothing and done hears of it through the failure handler.
void TxtReportNetService::OperateReportWithHYBH(const Text& HYBH, const XmlFragment& MODEL,
                                                const XmlFragment& MODELLIST, const Text& TYPE,
                                                ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("OperateReport", reply_contracts::kOperatorStatus, std::move(done));
    OperateReportWithHYBH(HYBH, MODEL, MODELLIST, TYPE, std::move(read.success), std::move(read.failure));
}

void TxtReportNetService::OperateReportWithHYBH(const Text& HYBH, const XmlFragment& MODEL,
                                                const XmlFragment& MODELLIST, const Text& TYPE, Success success,
                                                Failure failure) {
    postWithFunName("OperateReport", "OperateReport", "YHJK_BGLR.asmx",
                    el("param", el("HYBH", HYBH) + el("model", MODEL) + el("modelList", MODELLIST) + el("type", TYPE)),
                    false, std::move(success), std::move(failure));
}

void TxtReportNetService::getTxtReportDeatailWithHYBH(const Text& HYBH, const Text& TJPH,
                                                      ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver<pf::Value>(readReportDetail, std::move(done));
    // The web method is GetReportDetial, but the auth values are made for the function name
    // OperateReport. Changing the second string changes the auth values and leaves the envelope's
    // method and the SOAPAction alone.
    postWithFunName("GetReportDetial", "OperateReport", "YHJK_BGLR.asmx",
                    el("param", el("HYBH", HYBH) + el("TJPH", TJPH)), false, std::move(read.success),
                    std::move(read.failure));
}

// Needs only the reply bytes, so it can be run without a request. The method name repeats the one
// posted by getTxtReportDeatailWithHYBH, spelling included, and has to change with it.
ServiceResult<pf::Value> TxtReportNetService::readReportDetail(const pf::Bytes& reply) {
    return SoapReply::read(reply, "GetReportDetial", reply_contracts::kOperatorStatus);
}

void TxtReportNetService::Personal_Get_ReportList_WithHYBH(const Text& HYBH, const Text& CYBH, const Text& C_HYBH,
                                                           ServiceCallback<pf::Value> done) {
    // This reply is turned into a result by ClientXMLObject instead of SoapReply::read, so judge
    // is called separately to apply the kOperatorStatus contract.
    auto read = SoapReply::deliver<pf::Value>(
        [](const pf::Bytes& data) {
            return SoapReply::judge(ClientXMLObject::reportListResult(data), reply_contracts::kOperatorStatus);
        },
        std::move(done));
    Personal_Get_ReportList_WithHYBH(HYBH, CYBH, C_HYBH, std::move(read.success), std::move(read.failure));
}

void TxtReportNetService::Personal_Get_ReportList_WithHYBH(const Text& HYBH, const Text& CYBH, const Text& C_HYBH,
                                                           Success success, Failure failure) {
    // The third element is named c_HYBH, with a small c. The true asks for an XML declaration with
    // the envelope; the other YHJK_BGLR.asmx calls here pass false.
    postWithFunName("GetReportList", "GetReportList", "YHJK_BGLR.asmx",
                    el("param", el("HYBH", HYBH) + el("CYBH", CYBH) + el("c_HYBH", C_HYBH)), true,
                    std::move(success), std::move(failure));
}

// ---- lab sheets: the Random element repeats the header's random tag ----

void TxtReportNetService::postLabSheet(const std::string& method, const Text& HYBH, const Text& param1,
                                       const Text& param2,
                                       const std::function<Text(const std::string& tag)>& param3,
                                       Success success, Failure failure) {
    // The auth values are made here, not in postWithFunName, since auth[2] is needed twice: in the
    // header and in the body's Random element. Building them a second time could put two different
    // tags into one message.
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName(method);
    // param3 runs before this method returns and gets the same tag, so the callers' lambdas may
    // capture their arguments by reference. Storing param3 for later would leave those references
    // dangling.
    const XmlFragment params = el("param", el("HYBH", HYBH) + el("Param1", param1) + el("Param2", param2) +
                                               el("Param3", param3(auth[2])) + el("Random", auth[2]));
    post(method, "YHJK_JYD.asmx", params, auth, true, std::move(success), std::move(failure));
}

// Param1 is YYBH, Param2 is CXZH, and Param3 is md5for32 of CXMM alone; the lambda ignores the
// tag, so equal CXMM values give equal Param3 values.
void TxtReportNetService::GetChemicalTestDetailWithHYBH(const Text& HYBH, const Text& YYBH, const Text& CXZH,
                                                        const Text& CXMM, ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("QueryJYDByPWD", reply_contracts::kOperatorStatus, std::move(done));
    postLabSheet(
        "QueryJYDByPWD", HYBH, YYBH, CXZH,
        [&](const std::string&) { return MyMD5::md5for32(pf::format("%@", CXMM)); }, std::move(read.success),
        std::move(read.failure));
}

// Here the digest covers JYDH, CXMM and the random tag in that order, so Param3 changes with the
// tag even when the other two stay the same. With JYDH "12", CXMM "ab" and tag "7" it is taken of
// "12ab7"; another order gives another digest. The tag has to be the one sent in Random.
void TxtReportNetService::GetDeTailForChemicalWithHYBH(const Text& HYBH, const Text& YYBH, const Text& JYDH,
                                                       const Text& CXMM, ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("QueryJYDDetail", reply_contracts::kOperatorStatus, std::move(done));
    postLabSheet(
        "QueryJYDDetail", HYBH, YYBH, JYDH,
        [&](const std::string& tag) { return MyMD5::md5for32(*concat(JYDH, CXMM, tag)); },
        std::move(read.success), std::move(read.failure));
}

// Param3 is CXMM as the caller gives it, and the tag is not used for it. The reply is judged by
// kOperatorAnywhere, where the other lab sheet calls use kOperatorStatus.
void TxtReportNetService::deleteChemicalWithHYBH(const Text& HYBH, const Text& YYBH, const Text& JYDH,
                                                 const Text& CXMM, ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("SCJYD", reply_contracts::kOperatorAnywhere, std::move(done));
    postLabSheet(
        "SCJYD", HYBH, YYBH, JYDH, [&](const std::string&) { return CXMM; },
        std::move(read.success), std::move(read.failure));
}

// Tele comes first in the signature but is sent as Param1, after HYBH, and Name is sent as Param2.
// All four values are Text, so swapped arguments still compile.
void TxtReportNetService::getChemicalListWithTele(const Text& Tele, const Text& HYBH, const Text& Name,
                                                  const Text& param, ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("QueryJYDByMobile", reply_contracts::kOperatorStatus, std::move(done));
    postLabSheet(
        "QueryJYDByMobile", HYBH, Tele, Name, [&](const std::string&) { return param; },
        std::move(read.success), std::move(read.failure));
}

// ---- family members ----

void TxtReportNetService::memberListWithHYBH(const Text& HYBH, ServiceCallback<MemberList> done) {
    auto read = SoapReply::deliver<MemberList>(readMemberList, std::move(done));
    postWithFunName("GetMemberList", "GetMemberList", "YHJK_BGLR.asmx", el("param", el("HYBH", HYBH)), false,
                    std::move(read.success), std::move(read.failure));
}

// HY_JTCY is given to the reader as the row name and used again to fetch the entries from
// MemberList, so both strings have to change together. The mapping keeps the order of the entries
// and drops repeats.
ServiceResult<MemberList> TxtReportNetService::readMemberList(const pf::Bytes& reply) {
    return SoapReply::read(reply, "GetMemberList", reply_contracts::kOperatorStatus, {"HY_JTCY"})
        .map([](const pf::Value& result) {
            MemberList list;
            // Passed on so the caller can tell a shortened list from a complete one: rows the
            // reader left out are missing from the entries below and would otherwise go unnoticed.
            list.rowsLeftOut = ServiceReply::hasRowsLeftOut(result);
            std::vector<MemberEntry> entries =
                KeyValueFiller::fillList<MemberEntry>(resultListEntries(result, "MemberList", "HY_JTCY"));
            list.members.reserve(entries.size());
            // Holds its own copies of the numbers, since the entries are moved into the list while
            // later ones are still compared against them.
            std::unordered_set<std::string> numbers;
            numbers.reserve(entries.size());
            bool numberless = false;  // an entry without a member number was listed
            for (MemberEntry& entry : entries) {
                // The first entry of each number wins. insert reports false for a number already
                // present; for an entry without one, exchange gives the old flag and sets it, so
                // only the first such entry passes. Numbers "1", "1", null, null, "2" leave "1",
                // null, "2". An empty text is a number like any other here, not a missing one.
                if (entry.CYBH ? !numbers.insert(*entry.CYBH).second : std::exchange(numberless, true)) {
                    pf::Log::write("GetMemberList: member " + entry.CYBH.value_or("(null)") +
                                   " listed again, the first entry kept");
                    continue;
                }
                // Bidi control characters in a name can reorder the text shown next to it. A
                // missing name stays missing instead of becoming empty.
                if (entry.CYMC) entry.CYMC = pf::Text::removingBidiControls(*entry.CYMC);
                list.members.push_back(std::move(entry));
            }
            return list;
        });
}

void TxtReportNetService::getMemberListOfUserWithHYBH(const Text& HYBH, ServiceCallback<MemberList> done) {
    memberListWithHYBH(HYBH, std::move(done));
}

// ---- account records and doctors ----

void TxtReportNetService::transactionRecordWithDictionary(const pf::Value& d, Success success, Failure failure) {
    // The three texts and the two page numbers come from the dictionary; RecordCount is sent as 0
    // whatever the dictionary holds.
    const XmlFragment params =
        el("param", el("PTZH", d.text("PTZH")) + el("KSRQ", d.text("KSRQ")) + el("JSRQ", d.text("JSRQ")) +
                        num("PageIndex", integerOf(d, "PageIndex")) +
                        num("PageSize", integerOf(d, "PageSize")) + num("RecordCount", 0));
    postWithFunName("GetAccountRecord", "GetAccountRecord", "Consultant.asmx", params, false, std::move(success),
                    std::move(failure));
}

// TAccountRecrd is the row name handed to the reader, the part HY_JTCY plays for the member list.
// It has to agree with the reply letter for letter, so its spelling must stay.
void TxtReportNetService::transactionRecordWithDictionary(const pf::Value& dictionary,
                                                          ServiceCallback<pf::Value> done) {
    auto read =
        SoapReply::deliver("GetAccountRecord", reply_contracts::kOperatorStatus, std::move(done), "TAccountRecrd");
    transactionRecordWithDictionary(dictionary, std::move(read.success), std::move(read.failure));
}

namespace {
// Shared by the two lists below, so a field added here goes to both web methods. The page numbers
// are sent as integers, and RecordCount as 0.
XmlFragment memberPage(const pf::Value& d) {
    return el("param", el("HYBH", d.text("HYBH")) + num("PageIndex", integerOf(d, "PageIndex")) +
                           num("PageSize", integerOf(d, "PageSize")) +
                           num("RecordCount", 0));
}
}  // namespace

void TxtReportNetService::getExpertsListWithDictionary(const pf::Value& d, ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("MyDoDudozi", reply_contracts::kOperatorStatus, std::move(done), "YSJBXX");
    postWithFunName("MyDoDudozi", "MyDoDudozi", "Consultant.asmx", memberPage(d), false, std::move(read.success),
                    std::move(read.failure));
}

void TxtReportNetService::getAskListWithDictionary(const pf::Value& d, ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("MyConsultedDoctor", reply_contracts::kOperatorStatus, std::move(done));
    postWithFunName("MyConsultedDoctor", "MyConsultedDoctor", "Consultant.asmx", memberPage(d), false,
                    std::move(read.success), std::move(read.failure));
}

void TxtReportNetService::getMyFinancialAdvisePicturesWithGUID(const Text& GUID, const Text& FunName,
                                                               const Text& random, const Text& Code,
                                                               Success success, Failure failure) {
    // The four auth values come from the caller, so this goes straight to post and bypasses
    // LoginParameter. The web method gets no parameters, hence the empty fragment.
    post("GetADList", "Consultant.asmx", XmlFragment(), callerAuth(GUID, FunName, random, Code), true, std::move(success), std::move(failure));
}

void TxtReportNetService::getMyFinancialAdvisePicturesWithGUID(const Text& GUID, const Text& FunName,
                                                               const Text& random, const Text& Code,
                                                               ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("GetADList", reply_contracts::kOperatorStatus, std::move(done), "ADInfo");
    getMyFinancialAdvisePicturesWithGUID(GUID, FunName, random, Code, std::move(read.success),
                                         std::move(read.failure));
}

// ---- gene reports ----

void TxtReportNetService::getGeneReportListWithHYBH(const Text& HYBH, const Text& TeleNum, const Text& Name,
                                                    const Text& Param, ServiceCallback<pf::Value> done) {
    // Both gene report calls judge the reply by kOperatorCarried instead of the kOperatorStatus
    // used for the lab sheet queries. TeleNum, Name and Param travel as Param1 to Param3, with no
    // Random element beside them.
    auto read = SoapReply::deliver("QueryRepByMobile", reply_contracts::kOperatorCarried, std::move(done));
    postWithFunName("QueryRepByMobile", "QueryRepByMobile", "YHJK_JYBG.asmx",
                    el("param", el("HYBH", HYBH) + el("Param1", TeleNum) + el("Param2", Name) + el("Param3", Param)),
                    true, std::move(read.success), std::move(read.failure));
}

void TxtReportNetService::relateGeneReportListWithHYBH(const Text& HYBH, const Text& YYBH, const Text& CXZH,
                                                       const Text& CXMM, ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("QueryRepByPWD", reply_contracts::kOperatorCarried, std::move(done));
    postWithFunName("QueryRepByPWD", "QueryRepByPWD", "YHJK_JYBG.asmx",
                    el("param", el("HYBH", HYBH) + el("Param1", YYBH) + el("Param2", CXZH) + el("Param3", CXMM)),
                    true, std::move(read.success), std::move(read.failure));
}

void TxtReportNetService::getSingleDoctorInfomationWithYSBH(const Text& YSBH, const Text& HYBH, Success success,
                                                            Failure failure) {
    // The two parameters stand side by side with no param element around them; wrapping them would
    // change the shape of the call.
    postWithFunName("GetDoctorDetailInfo", "GetDoctorDetailInfo", "Doctor.asmx", el("YSBH", YSBH) + el("HYBH", HYBH),
                    false, std::move(success), std::move(failure));
}

void TxtReportNetService::getDoctorReviewsWithHYBH(const Text& HYBH, const Text& YSBH, const Text& PageIndex,
                                                   const Text& PageSize, Success success, Failure failure) {
    // The wrapper is condition here, not param. PageIndex and PageSize are written as the texts
    // given, without the integer reading that memberPage does.
    postWithFunName("ViewReadReviews", "ViewReadReviews", "Doctor.asmx",
                    el("condition", el("YSBH", YSBH) + el("HYBH", HYBH) + el("SFBJ", "N") + el("PageIndex", PageIndex) +
                                        el("PageSize", PageSize) + el("RecordCount", "0")),
                    true, std::move(success), std::move(failure));
}

void TxtReportNetService::changeCollectDoctorStateWithHYBH(const Text& HYBH, const Text& YSBH, const Text& CZLX,
                                                           Success success, Failure failure) {
    // A null CZLX is sent as 0, just like the text "0", so the service cannot tell a missing value
    // from that one. "1" is sent as 1.
    postWithFunName("DoDudozi", "DoDudozi", "Consultant.asmx",
                    el("param", el("HYBH", HYBH) + el("YSBH", YSBH) +
                                    num("CZLX", CZLX ? pf::Text::integerValue(*CZLX) : 0)),
                    true, std::move(success), std::move(failure));
}

// ---- blood readings ----

XmlFragment TxtReportNetService::bloodPressureItems(const std::vector<BloodpressureModel>& items) {
    // One WLW_SBCL_XY element is written per reading, in the vector's order. An empty vector gives
    // an empty fragment, and the upload still goes out, with nothing inside LS.
    XmlFragment out;
    for (const auto& m : items) {
        // checkTime fills both CJSJ and JCSJ, and XGSJ takes createTime. CYID is a fixed "0" in
        // each item; the member's own number is given once for the whole upload, in the HY element
        // built by holder.
        out += el("WLW_SBCL_XY", el("CYID", "0") + el("SBID", m.equipmentID()) + el("CJSJ", m.checkTime()) +
                                     el("XYPID", m.keyID()) + el("JCSJ", m.checkTime()) + el("SSY", m.systolic()) +
                                     el("SZY", m.diastolic()) + el("XYDJID", m.state()) + el("ML", m.heartrate()) +
                                     el("YXBZ", m.iseffective()) + el("LRBZ", m.source()) +
                                     el("XGSJ", m.createTime()));
    }
    return out;
}

XmlFragment TxtReportNetService::bloodSugarItems(const std::vector<BloodSugarModel>& items) {
    XmlFragment out;
    for (const auto& m : items) {
        // Matches the pressure item in the fields they share, but state goes into JGTS here and
        // into XYDJID there, and measureTime goes into XTZLX. A change to a shared field belongs
        // in both loops.
        out += el("WLW_SBCL_XT", el("CYID", "0") + el("SBID", m.equipmentID()) + el("CJSJ", m.checkTime()) +
                                     el("XTPID", m.keyID()) + el("JCSJ", m.checkTime()) + el("XTZ", m.measure()) +
                                     el("JGTS", m.state()) + el("XTZLX", m.measureTime()) +
                                     el("YXBZ", m.iseffective()) + el("LRBZ", m.source()) +
                                     el("XGSJ", m.createTime()));
    }
    return out;
}

namespace {
XmlFragment readingPage(const Text& HYBH, const Text& CYBH, const Text& GXBH, const Text& StartTime,
                        const Text& EndTime, const Text& PageIndex, const Text& PageSize, const Text& Count) {
    // The holder comes first, then start and end time, then the paging values nested in pg. All
    // eight arguments are Text, so a swapped pair compiles and shows only in the reply.
    return el("param", holder(HYBH, CYBH, GXBH) + el("sd", StartTime) + el("ed", EndTime) +
                           el("pg", el("Index", PageIndex) + el("Size", PageSize) + el("Count", Count)));
}
}  // namespace

// Serves both uploads, so the method name comes in as an argument and has to be the one that was
// posted. The reply is judged by kOperatorResult, and the result is then reduced to its
// ReturnValue text.
ServiceResult<Text> TxtReportNetService::readUpload(const pf::Bytes& reply, const std::string& method) {
    return SoapReply::read(reply, method, reply_contracts::kOperatorResult).map([](const pf::Value& result) {
        return result.text("ReturnValue");
    });
}

namespace {
SoapReply::Callbacks deliverUpload(const std::string& method, TxtReportNetService::UploadDone done) {
    // method is captured by value because the reader runs when the reply arrives, after this
    // function and its reference argument are gone.
    return SoapReply::deliver<TxtReportNetService::Text>(
        [method](const pf::Bytes& data) { return TxtReportNetService::readUpload(data, method); }, std::move(done));
}

// The text of a reply, as the list reader takes it.
std::string_view textOf(const pf::Bytes& data) {
    // A view into data, without a copy: it must not be kept once the reply bytes are released.
    return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

// method and record are captured as bare pointers, so callers must pass string literals or other
// text that lives until the reply arrives; HYBH and CYBH are copied. CYBH is the caller's value,
// so "0" reaches the list reader as "0" although the request carried an empty CYBH.
template <class Model>
SoapReply::Callbacks deliverReadingList(const char* method, const char* record, const Text& HYBH, const Text& CYBH,
                                        TxtReportNetService::ReadingListDone<Model> done) {
    return SoapReply::deliver<ReadingListReply<Model>>(
        [method, record, HYBH, CYBH](const pf::Bytes& data) {
            return ReadingListReply<Model>::read(textOf(data), method, record, HYBH, CYBH).judged();
        },
        std::move(done));
}
}  // namespace

void TxtReportNetService::addBloodPressureItemWithHYBH(const Text& HYBH, const Text& CYBH, const Text& GXBH,
                                                       const std::vector<BloodpressureModel>& ItemArray,
                                                       UploadDone done) {
    auto read = deliverUpload("XY_AddOrUpdate", std::move(done));
    postWithFunName("XY_AddOrUpdate", "XY_AddOrUpdate", "WLWInterface.asmx",
                    el("param", holder(HYBH, CYBH, GXBH) + el("LS", bloodPressureItems(ItemArray))), true,
                    std::move(read.success), std::move(read.failure));
}

void TxtReportNetService::addBloodSugarItemWithHYBH(const Text& HYBH, const Text& CYBH, const Text& GXBH,
                                                    const std::vector<BloodSugarModel>& ItemArray, UploadDone done) {
    // The sugar upload differs from the pressure one in its method name and its LS items; the
    // holder, service file and XML declaration are the same.
    auto read = deliverUpload("XT_AddOrUpdate", std::move(done));
    postWithFunName("XT_AddOrUpdate", "XT_AddOrUpdate", "WLWInterface.asmx",
                    el("param", holder(HYBH, CYBH, GXBH) + el("LS", bloodSugarItems(ItemArray))), true,
                    std::move(read.success), std::move(read.failure));
}

void TxtReportNetService::checkBloodPressureDataWithHYBH(const Text& HYBH, const Text& CYBH, const Text& GXBH,
                                                         const Text& StartTime, const Text& EndTime,
                                                         const Text& PageIndex, const Text& PageSize,
                                                         const Text& Count, ReadingListDone<BloodpressureModel> done) {
    // WLW_SBCL_XY is the element name bloodPressureItems writes, so readings are looked for under
    // the name they were sent with. The template argument does not set that name, so model type
    // and record name have to be kept in step by hand.
    auto read = deliverReadingList<BloodpressureModel>("XY_GetList", "WLW_SBCL_XY", HYBH, CYBH, std::move(done));
    postWithFunName("XY_GetList", "XY_GetList", "WLWInterface.asmx",
                    readingPage(HYBH, CYBH, GXBH, StartTime, EndTime, PageIndex, PageSize, Count), true,
                    std::move(read.success), std::move(read.failure));
}

void TxtReportNetService::checkBloodSugarDataWithHYBH(const Text& HYBH, const Text& CYBH, const Text& GXBH,
                                                      const Text& StartTime, const Text& EndTime,
                                                      const Text& PageIndex, const Text& PageSize, const Text& Count,
                                                      ReadingListDone<BloodSugarModel> done) {
    auto read = deliverReadingList<BloodSugarModel>("XT_GetList", "WLW_SBCL_XT", HYBH, CYBH, std::move(done));
    postWithFunName("XT_GetList", "XT_GetList", "WLWInterface.asmx",
                    readingPage(HYBH, CYBH, GXBH, StartTime, EndTime, PageIndex, PageSize, Count), true,
                    std::move(read.success), std::move(read.failure));
}

// ---- measuring devices ----

void TxtReportNetService::getHYEquipmentListWithHYBH(const Text& HYBH, Success success, Failure failure) {
    postWithFunName("GetHY_BindList", "GetHY_BindList", "WLWInterface.asmx", el("HYBH", HYBH), true,
                    std::move(success), std::move(failure));
}

void TxtReportNetService::connectEquipmentWithHYBH(const Text& HYBH, const Text& CYBH, const Text& CYGX,
                                                   const Text& SHJ, const Text& SN, const Text& AJBH,
                                                   const Text& GYSBH, const Text& SBLX, const Text& CPID,
                                                   Success success, Failure failure) {
    // AJBH is sent as AJBM. With nine arguments of one type a swap goes unnoticed: CPID is last in
    // the signature, yet it is written before GYSBH and SBLX.
    postWithFunName("HY_BindSn", "HY_BindSn", "WLWInterface.asmx",
                    el("param", el("HYBH", HYBH) + el("CYBH", CYBH) + el("CYGX", CYGX) + el("SHJ", SHJ) +
                                    el("SN", SN) + el("AJBM", AJBH) + el("CPID", CPID) + el("GYSBH", GYSBH) +
                                    el("SBLX", SBLX)),
                    true, std::move(success), std::move(failure));
}

void TxtReportNetService::relieveEquipmentConnectWithHYBH(const Text& HYBH, const Text& CYBH, const Text& SN,
                                                          const Text& AJBH, const Text& GYSBH, const Text& CPID,
                                                          Success success, Failure failure) {
    // The signature ends in GYSBH, CPID, where the binding call ends in GYSBH, SBLX, CPID, so an
    // argument list copied from there does not fit.
    postWithFunName("HY_UnBindSn", "HY_UnBindSn", "WLWInterface.asmx",
                    el("param", el("GYSBH", GYSBH) + el("HYBH", HYBH) + el("CYBH", CYBH) + el("SN", SN) +
                                    el("AJBM", AJBH) + el("CPID", CPID)),
                    true, std::move(success), std::move(failure));
}

void TxtReportNetService::judgeSNCodeCanUsedWithSNCode(const Text& SNCode, const Text& CPID, Success success,
                                                       Failure failure) {
    postWithFunName("GetBDAJBySN", "GetBDAJBySN", "WLWInterface.asmx", el("CPID", CPID) + el("SN", SNCode), true,
                    std::move(success), std::move(failure));
}

namespace {

// A plain value of a list as its text; nothing for a dictionary or a list.
void addPlainResultText(const pf::Value& value, std::vector<std::string>& texts) {
    // Skipping nested values keeps the printed form of a dictionary or list from passing for a
    // key.
    if (!value.isDict() && !value.isArray()) texts.push_back(value.description());
}

}  // namespace

ServiceResult<std::vector<DeviceBindingRow>> TxtReportNetService::readBindingList(const pf::Bytes& reply) {
    // HYBDSBRetInfo serves as the row name for the reader and again as the entry name inside LS,
    // so the two must agree. An LS without entries hands fillList a null value.
    return SoapReply::read(reply, "GetHY_BindList", reply_contracts::kOperatorStatus, {"HYBDSBRetInfo"})
        .map([](const pf::Value& result) {
            return KeyValueFiller::fillList<DeviceBindingRow>(resultListEntries(result, "LS", "HYBDSBRetInfo"));
        });
}

ServiceResult<std::vector<std::string>> TxtReportNetService::readTakenKeys(const pf::Bytes& reply) {
    return SoapReply::read(reply, "GetBDAJBySN", reply_contracts::kOperatorStatus).map([](const pf::Value& result) {
        std::vector<std::string> keys;
        const pf::Value& entries = resultListEntries(result, "LS", "string");
        // The entries may be an array, one plain value or null. An array of "A" and "B" gives both
        // in that order, a lone "A" gives one text, and null gives an empty vector, which is a
        // result and not a failure.
        if (const pf::Array* many = entries.array()) {
            for (const pf::Value& key : *many) addPlainResultText(key, keys);
        } else if (!entries.isNull()) {
            addPlainResultText(entries, keys);
        }
        return keys;
    });
}

void TxtReportNetService::getHYEquipmentListWithHYBH(const Text& HYBH,
                                                     ServiceCallback<std::vector<DeviceBindingRow>> done) {
    auto read = SoapReply::deliver<std::vector<DeviceBindingRow>>(readBindingList, std::move(done));
    getHYEquipmentListWithHYBH(HYBH, std::move(read.success), std::move(read.failure));
}

void TxtReportNetService::connectEquipmentWithHYBH(const Text& HYBH, const Text& CYBH, const Text& CYGX,
                                                   const Text& SHJ, const Text& SN, const Text& AJBH,
                                                   const Text& GYSBH, const Text& SBLX, const Text& CPID,
                                                   ServiceCallback<pf::Value> done) {
    // Binding is judged by kOperatorResult, as are unbinding and the reading uploads, while the
    // list of bindings is judged by kOperatorStatus.
    auto read = SoapReply::deliver("HY_BindSn", reply_contracts::kOperatorResult, std::move(done));
    connectEquipmentWithHYBH(HYBH, CYBH, CYGX, SHJ, SN, AJBH, GYSBH, SBLX, CPID, std::move(read.success),
                             std::move(read.failure));
}

void TxtReportNetService::relieveEquipmentConnectWithHYBH(const Text& HYBH, const Text& CYBH, const Text& SN,
                                                          const Text& AJBH, const Text& GYSBH, const Text& CPID,
                                                          ServiceCallback<pf::Value> done) {
    auto read = SoapReply::deliver("HY_UnBindSn", reply_contracts::kOperatorResult, std::move(done));
    relieveEquipmentConnectWithHYBH(HYBH, CYBH, SN, AJBH, GYSBH, CPID, std::move(read.success),
                                    std::move(read.failure));
}

void TxtReportNetService::judgeSNCodeCanUsedWithSNCode(const Text& SNCode, const Text& CPID,
                                                       ServiceCallback<std::vector<std::string>> done) {
    // done receives the texts listed in the reply, not a yes or no as the method's name might
    // suggest; an empty vector means that none were listed.
    auto read = SoapReply::deliver<std::vector<std::string>>(readTakenKeys, std::move(done));
    judgeSNCodeCanUsedWithSNCode(SNCode, CPID, std::move(read.success), std::move(read.failure));
}

void TxtReportNetService::selectDoctorWithHYBH(const Text& HYBH, const Text& HospitalString, Success success,
                                               Failure failure) {
    // HospitalString goes out as YYBH. RecordCount is a fixed "10" here, where memberPage sends 0.
    postWithFunName("GetDoctorListByParam", "GetDoctorListByParam", "Doctor.asmx",
                    el("param", el("YYBH", HospitalString) + el("HYBH", HYBH) + el("RecordCount", "10")), true,
                    std::move(success), std::move(failure));
}

void TxtReportNetService::uploadUserImageWithHYBH(const Text& HYBH, const Text& photo, const Text& HYLX,
                                                  const Text& FileExtName, ServiceCallback<Text> done) {
    // This form of deliver takes a mapping as well, so done gets the ReturnValue text alone, as
    // readUpload does for the readings.
    auto read = SoapReply::deliver<Text>(
        "UploadPersonPhoto", reply_contracts::kOperatorResult,
        [](const pf::Value& result) { return result.text("ReturnValue"); }, std::move(done));
    // photo becomes the text of an element, so image data has to be turned into text by the caller
    // beforehand. The wrapper is PerPhoto instead of param.
    postWithFunName("UploadPersonPhoto", "UploadPersonPhoto", "Doctor.asmx",
                    el("PerPhoto", el("photo", photo) + el("HYLX", HYLX) + el("HYBH", HYBH) +
                                       el("FileExtName", FileExtName)),
                    false, std::move(read.success), std::move(read.failure));
}
