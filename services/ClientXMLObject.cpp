#include "services/ClientXMLObject.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/net/Http.h"
#include "services/ClientIdentity.h"
#include "services/GetGUID.h"
#include "services/ReplyContracts.h"
#include "services/ServiceReply.h"
#include "services/ServiceStore.h"
#include "services/SoapParams.h"
#include "services/SoapReply.h"
#include "services/SoapRequest.h"

// A dictionary or list being collected. It is filed (in a dictionary, in a list, in the
// results) as a value that holds the node's own container, not a copy: a field that lands
// in a status or record dictionary after that dictionary was filed still shows where it
// was filed, and nothing is copied when the reply ends. A dictionary joins a list and the
// results at most once, so the caller's values grow with the reply, never with how its
// elements repeat or nest.
struct ClientXMLObject::Node {
    bool isList = false;
    bool inList = false;
    bool collected = false;
    pf::Dict members;
    pf::Array elements;

    // A dictionary with room for the given number of members.
    static NodePtr dict(std::size_t room = 0) {
        auto n = pf::makeSmallShared<Node>();
        if (room) n->members.reserve(room);
        return n;
    }
    static NodePtr list() {
        auto n = pf::makeSmallShared<Node>();
        n->isList = true;
        return n;
    }
    // The value holding the node's container; it shares the node's ownership.
    static pf::Value valueOf(const NodePtr& node) {
        if (node->isList) return pf::Value::sharing(std::shared_ptr<pf::Array>(node, &node->elements));
        return pf::Value::sharing(std::shared_ptr<pf::Dict>(node, &node->members));
    }
    // Adds a dictionary to this list unless it already stands in a list; whether it was added.
    bool append(const NodePtr& node) {
        if (node->inList) return false;
        node->inList = true;
        elements.push_back(valueOf(node));
        return true;
    }
};

enum class CollectMode { None, Single, List, TwoList, Flat, Row };

struct ClientXMLObject::ReplyLayout {
    CollectMode mode = CollectMode::None;
    std::string result;    // R
    std::string response;  // R with "Result" replaced by "Response"
    std::string statusKey; // K
    std::string detail;    // D (single-record)
    std::string record;    // E
    std::string list;      // L
    std::string record2;   // E2
    std::string list2;     // L2
    std::string row;       // the repeated element of the row modes
    std::vector<std::string> rowFields;
    // Whether the reply is a SOAP envelope.
    bool soap = false;
    // The contract of the method's replies: where it gives a verdict (every method of the
    // operator's SOAP services, its status in the result element or in "Status"), the reply
    // is judged on it alone and rows that came without it are no answer; only a reply whose
    // contract reads no status (the pay servers' rows) stands on the rows it brought.
    const ReplyContract* contract = &reply_contracts::kOperatorStatus;
    // Bit n set when a name of n bytes (63 for longer ones) can play a part: most field
    // names are told apart by their length alone.
    std::uint64_t roleNameLengths = 0;

    static std::uint64_t lengthBit(std::string_view name) { return std::uint64_t{1} << std::min<std::size_t>(name.size(), 63); }
    void noteRoleNames() {
        for (const char* fixed : {"RecordCount", "Status", "ReturnMsg", "ReturnSuccess", "ReturnValue", "soap:Envelope", "soap:Body"})
            roleNameLengths |= lengthBit(fixed);
        for (const std::string* name : {&result, &response, &statusKey, &detail, &record, &list, &record2, &list2, &row})
            roleNameLengths |= lengthBit(*name);
        for (const auto& field : rowFields) roleNameLengths |= lengthBit(field);
    }
};

namespace {

// The status read from a ReturnSuccess that is not an integer: neither success nor -1.
constexpr long long kNotAnInteger = 1;

std::mutex gStateMutex;
int gRequestType = 0;
std::string gTotalParamXMLString;
std::string gResponseParamXMLString;

std::string responseNameFor(const std::string& result) {
    const std::string suffix = "Result";
    if (pf::Text::hasSuffix(result, suffix)) return result.substr(0, result.size() - suffix.size()) + "Response";
    return pf::Text::replaceAll(result, suffix, "Response");
}

}  // namespace

// ---- instances and shared state ----

ClientXMLObject& ClientXMLObject::clientxmlObject() {
    static ClientXMLObject* instance = new ClientXMLObject();
    // Told at once, on the caller's thread (the observers move to the main queue themselves):
    // a thread of its own could still be posting as the process ends.
    getdata();
    return *instance;
}

ClientXMLObject& ClientXMLObject::sharedManager() {
    static ClientXMLObject* instance = new ClientXMLObject();
    return *instance;
}

void ClientXMLObject::getdata() { ServiceStore::postNotification("creatNetView"); }

pf::Array& ClientXMLObject::resultArray() {
    static pf::Array* array = [] {
        auto* a = new pf::Array();
        a->reserve(1024);
        return a;
    }();
    return *array;
}

int ClientXMLObject::requestType() {
    std::lock_guard lock(gStateMutex);
    return gRequestType;
}

void ClientXMLObject::setRequestType(int code) {
    std::lock_guard lock(gStateMutex);
    gRequestType = code;
}

void ClientXMLObject::setResultElementNames(const std::string& result, const std::string& response) {
    std::lock_guard lock(gStateMutex);
    gTotalParamXMLString = result;
    gResponseParamXMLString = response;
}

std::string ClientXMLObject::serviceBaseAddress() { return SoapRequest::serviceBaseAddress(); }

std::string ClientXMLObject::soapActionFor(const std::string& method) { return SoapRequest::soapActionFor(method); }

std::string ClientXMLObject::operationLog() { return ClientIdentity::operationLog("IOS"); }

std::string ClientXMLObject::getTimeNowWithDate(const pf::Date& date) {
    return ServiceStore::formatLocalDate(date, "YYYYMMddhhmmssSSS");
}

// ---- transport ----

namespace {

std::optional<pf::Bytes> postEnvelope(const std::string& soapMessage, const std::string& url,
                                      const std::string& soapAction, bool timingLines) {
    if (!ServiceStore::loginKey()) GetGUID::getGuid();

    const pf::Date before = pf::Date::now();
    if (timingLines) pf::Log::write("SOAP request starts " + ClientXMLObject::getTimeNowWithDate(before));

    pf::HttpRequest request = SoapRequest::make(url, soapMessage, soapAction);
    request.addHeader("OperationLog", ClientXMLObject::operationLog());
    auto body = SoapRequest::sendBlocking(request);

    ServiceStore::postNotification("removeNetView");
    if (timingLines) {
        const pf::Date after = pf::Date::now();
        pf::Log::write("SOAP request ends " + ClientXMLObject::getTimeNowWithDate(after) + " after " +
                       std::to_string(after.timeIntervalSinceDate(before)) + " s");
    }
    return body;
}

}  // namespace

std::optional<pf::Bytes> ClientXMLObject::soapGetDataUseSoapMessage(const std::string& soapMessage,
                                                                    const std::string& headUrl,
                                                                    const std::string& soapAction) {
    return postEnvelope(soapMessage, serviceBaseAddress() + headUrl, soapAction, true);
}

std::optional<pf::Bytes> ClientXMLObject::soapGetDataUseSoapMessage(const std::string& soapMessage,
                                                                    const std::string& headUrl,
                                                                    const std::string& soapAction,
                                                                    const std::string& webService) {
    return postEnvelope(soapMessage, webService + headUrl, soapAction, false);
}

// ---- collection ----

ClientXMLObject::ReplyLayout ClientXMLObject::replyLayoutFor(int code) const {
    ReplyLayout s;
    // The status kept in "Status", or in the result element itself.
    auto contractOf = [](const std::string& result, const std::string& statusKey) {
        return statusKey == result ? &reply_contracts::kOperatorResult : &reply_contracts::kOperatorStatus;
    };
    auto single = [&](std::string r, std::string k, std::string d = {}) {
        s.mode = CollectMode::Single;
        s.contract = contractOf(r, k);
        s.result = std::move(r);
        s.statusKey = std::move(k);
        s.detail = std::move(d);
    };
    // A list, read or changed: its rows never stand for the verdict its status carries.
    auto list = [&](std::string r, std::string e, std::string l, std::string k = "Status") {
        s.mode = CollectMode::List;
        s.contract = contractOf(r, k);
        s.result = std::move(r);
        s.record = std::move(e);
        s.list = std::move(l);
        s.statusKey = std::move(k);
    };
    auto row = [&](std::string element, std::vector<std::string> fields,
                   const ReplyContract& contract = reply_contracts::kPayServerRows) {
        s.mode = CollectMode::Row;
        s.contract = &contract;
        s.row = std::move(element);
        s.rowFields = std::move(fields);
    };
    auto selfKeyed = [&](const std::string& method) { single(method + "Result", method + "Result"); };
    std::string total, response;
    {
        std::lock_guard lock(gStateMutex);
        total = gTotalParamXMLString;
        response = gResponseParamXMLString;
    }
    switch (code) {
        case 1: list(total, "YSJBXX", "DoctorList"); break;
        case 2: selfKeyed("Login"); break;
        case 3: list("GetHospitalInfoResult", "HospitalInfo", "HospitalList"); break;
        case 4: single("GetDoctorDetailInfoResult", "Status", "DoctorDetail"); break;
        case 5: list("GetDoctorWorkTimeResult", "DoctorWorkTime", "WorkTime_List"); break;
        case 7: selfKeyed("MemberConsulte"); break;
        case 11: selfKeyed("GetVerifyCode"); break;
        case 12: selfKeyed("VerifyCode"); break;
        case 14:
            s.mode = CollectMode::Flat;
            s.result = total;
            s.statusKey = "Status";
            break;
        case 15: selfKeyed("UpdateConsultorBaseInfo"); break;
        case 17: selfKeyed("EvaluationOfDoctor"); break;
        case 19: selfKeyed("UploadPersonPhoto"); break;
        case 20: row("row", {"BH", "JE", "SM", "MC"}); break;
        case 21: row("result", {"is_success", "content", "sign"}); break;
        case 22: single("GetMyAccountResult", "Status", "account"); break;
        case 23: list("GetAccountRecordResult", "TAccountRecrd", "Records"); break;
        case 24: selfKeyed("DoDudozi"); break;
        case 25: list("ViewReadReviewsResult", "ReadReviewsInfo", "list"); break;
        case 27: row("update", {"version", "description", "must"}, reply_contracts::kVersionFile); break;
        case 28: list("GetADListResult", "ADInfo", "ADList"); break;
        case 29: list("GetPicListResult", "ADInfo", "ADList"); break;
        case 30: list("GetCityInfoResult", "XT_DQXX", "CityList"); break;
        case 31: single("result", "", "content"); break;
        case 32: selfKeyed("IsRegisterByMobile"); break;
        case 35: list("GetPushListResult", "PushHead", "PushList"); break;
        case 37: list("GetBaseInfoExResult", "YS_KSXX", "KSXXList"); break;
        case 39: list("GetKSJBFLResult", "YS_KSJBFL", "JBLB"); break;
        case 42: selfKeyed("GetMemberRegCode"); break;
        case 43: single("MemberUseRegCodeResult", "Status", "account"); break;
        case 44: list("GetUserfeedbackResult", "XT_WTFK", "List"); break;
        case 45: selfKeyed("CommitUserFeedback"); break;
        case 46: list("GetHospitalListResult", "HospitalInfo", "HospitalList"); break;
        case 47: list("QueryRepByMobileResult", "RepInfo", "RepList"); break;
        case 48: list("QueryRepByPWDResult", "RepInfo", "RepList"); break;
        case 49: list("QueryRepListResult", "RepInfo", "RepList"); break;
        case 50:
            // DeleteRep's reply carries "DeleteRepResult"; DeleteReport's its own name.
            if (total == "DeleteRepResult") {
                selfKeyed("DeleteRep");
            } else {
                selfKeyed("DeleteReport");
            }
            break;
        case 51: selfKeyed("FamilyAccountsDel"); break;
        case 52: selfKeyed("FamilyAccountsEdit"); break;
        case 53: list("FamilyAccountsListResult", "MemberInfo", "MemberList"); break;
        case 54: single("OperateMemberResult", "Status", "MemberList"); break;
        case 55: list("OperateReportResult", "TJ_TJBG_LR_XM", "modelList", "OperateReportResult"); break;
        case 57: list("GetMemberListResult", "HY_JTCY", "MemberList"); break;
        case 58: list("GetReportDetialResult", "TJ_TJBG_LR_XM", "modelList"); break;
        case 59:
            list("GetReportListResult", "RepInfo", "ListRepTJ");
            s.mode = CollectMode::TwoList;
            s.record2 = "TJ_TJBG_LR";
            s.list2 = "modelList";
            break;
        case 60: list("OperateImageReportResult", "TJ_TJBG_LR_PZ", "modelList"); break;
        case 61: list("GetReportImageDetialResult", "TJ_TJBG_LR_PZ", "modelList"); break;
        case 62: list("GetReportListResult", "RepInfo", "ListRepTJ"); break;
        case 63: list("GetReportListResult", "TJ_TJBG_LR_XM", "modelList"); break;
        case 65: list("GetImageReportResultsResult", "GJZModel", "modelList"); break;
        case 66: list("SetImageReportResultsResult", "GJZModel", "modelList"); break;
        default: break;
    }
    if (code == 1 || code == 14) {
        s.response = response;
    } else if (code == 31) {
        s.response.clear();
    } else if (code == 62 || code == 63) {
        s.response = "GetReportListResponse";
    } else if (!s.result.empty()) {
        s.response = responseNameFor(s.result);
    }
    // The row layouts read the payment server's XML; every other layout a SOAP reply.
    s.soap = s.mode != CollectMode::Row && s.mode != CollectMode::None && !s.response.empty();
    s.noteRoleNames();
    return s;
}

namespace {

using namespace std::string_view_literals;

// The parts an element can play in a reply layout.
enum : unsigned {
    kResult = 1u << 0,       // the result element
    kStatusKey = 1u << 1,    // the status element of the layout
    kDetail = 1u << 2,       // the record of a single-record reply
    kRecord = 1u << 3,       // a record of the (first) list
    kRecord2 = 1u << 4,      // a record of the second list
    kList = 1u << 5,         // the (first) list
    kList2 = 1u << 6,        // the second list
    kRecordCount = 1u << 7,  // "RecordCount"
    kStatus = 1u << 8,       // "Status"
    kReturnField = 1u << 9,  // "ReturnMsg", "ReturnSuccess" or "ReturnValue"
    kRow = 1u << 10,         // the repeated element of the row layouts
    kRowField = 1u << 11,    // one of its fields
    kStructural = 1u << 12,  // an element whose text is never stored under its own name
};

// The most room a record dictionary is given before its first field arrives.
constexpr std::size_t kMaxRecordRoom = 32;

[[gnu::always_inline]] inline bool named(std::string_view name, const std::string& layoutName) {
    return !layoutName.empty() && name == layoutName;
}

}  // namespace

[[gnu::always_inline]] inline unsigned ClientXMLObject::rolesOf(const ReplyLayout& layout, std::string_view name) {
    unsigned roles = 0;
    if (!(layout.roleNameLengths & ReplyLayout::lengthBit(name))) return roles;
    if (named(name, layout.result)) roles |= kResult;
    if (named(name, layout.statusKey)) roles |= kStatusKey;
    if (named(name, layout.detail)) roles |= kDetail;
    if (named(name, layout.record)) roles |= kRecord;
    if (named(name, layout.record2)) roles |= kRecord2;
    if (named(name, layout.list)) roles |= kList;
    if (named(name, layout.list2)) roles |= kList2;
    if (name == "RecordCount"sv) roles |= kRecordCount;
    if (name == "Status"sv) roles |= kStatus;
    if (name == "ReturnMsg"sv || name == "ReturnSuccess"sv || name == "ReturnValue"sv) roles |= kReturnField;
    if (named(name, layout.row)) roles |= kRow;
    for (const auto& field : layout.rowFields)
        if (name == field) roles |= kRowField;
    // The envelope, the body, "Status", the response and the result; in all but the flat
    // layout also "RecordCount" and the layout's own status, record and list elements.
    bool structural = name == "soap:Envelope"sv || name == "soap:Body"sv || (roles & (kStatus | kResult)) != 0 ||
                      named(name, layout.response);
    if (!structural && layout.mode != CollectMode::Flat) {
        structural = (roles & (kRecordCount | kStatusKey | kDetail | kRecord | kList | kRecord2 | kList2)) != 0;
    }
    if (structural) roles |= kStructural;
    return roles;
}

namespace {
// Sets a member of d, replacing (in its place) one of the same name.
void setMember(pf::Dict& d, std::string_view key, pf::Value value) {
    auto [slot, added] = d.tryEmplace(key, std::move(value));
    if (!added) *slot = std::move(value);
}
}  // namespace

void ClientXMLObject::storeText(const NodePtr& dict, std::string_view key) {
    if (!dict) return;
    auto [slot, added] = dict->members.tryEmplaceText(key, currentString_);
    if (!added) *slot = pf::Value(currentString_);
}

void ClientXMLObject::storeNode(const NodePtr& into, std::string_view key, const NodePtr& node) {
    if (into && node) setMember(into->members, key, Node::valueOf(node));
}

void ClientXMLObject::appendResult(const NodePtr& node) {
    if (!node || node->collected) return;
    node->collected = true;
    collected_.push_back(node);
}

void ClientXMLObject::singleDataFirstUseelementName(unsigned roles) {
    currentString_.clear();
    if (roles & kResult) currentDictionary_ = Node::dict();
    if (roles & kStatusKey) currentDictionary1_ = Node::dict();
    if (roles & kDetail) currentDictionary1_ = Node::dict();
    if (!(roles & kStructural)) fieldOpen_ = true;
}

void ClientXMLObject::singleDataSecondUseelementName(std::string_view name, unsigned roles) {
    if (roles & kStatusKey) storeNode(currentDictionary_, name, currentDictionary1_);
    if (roles & kRecordCount) storeText(currentDictionary_, name);
    if (roles & kDetail) storeNode(currentDictionary_, name, currentDictionary1_);
    if (!(roles & kStructural) && fieldOpen_) {
        storeText(currentDictionary1_, name);
        fieldOpen_ = false;
    }
    if ((roles & kResult) && currentDictionary_) appendResult(currentDictionary_);
}

void ClientXMLObject::moreDataFirstUseelementName(unsigned roles) {
    currentString_.clear();
    if (roles & kResult) currentDictionary_ = Node::dict();
    if (roles & kStatusKey) currentDictionary1_ = Node::dict();
    if (roles & kList) currentArr_ = Node::list();
    if (roles & kList2) currentArr2_ = Node::list();
    if (roles & kRecord) currentDictionary1_ = Node::dict(recordRoom_);
    if (roles & kRecord2) currentDictionary1_ = Node::dict(recordRoom_);
    if (!(roles & kStructural)) fieldOpen_ = true;
}

void ClientXMLObject::moreDataSecondUseelementName(std::string_view name, unsigned roles) {
    if (roles & kStatusKey) storeNode(currentDictionary_, name, currentDictionary1_);
    if (roles & kRecordCount) storeText(currentDictionary_, name);
    // The records of a list have the same fields as a rule: the next one gets room for as
    // many as this one has (up to a bound, so an odd record costs little).
    if ((roles & (kRecord | kRecord2)) && currentDictionary1_) {
        recordRoom_ = std::min<std::size_t>(currentDictionary1_->members.size(), kMaxRecordRoom);
    }
    if ((roles & kRecord) && currentDictionary1_ && currentArr_ && currentArr_->append(currentDictionary1_))
        ++recordsRead_;
    if ((roles & kRecord2) && currentDictionary1_ && currentArr2_ && currentArr2_->append(currentDictionary1_))
        ++recordsRead_;
    if (roles & kList) storeNode(currentDictionary_, name, currentArr_);
    if (roles & kList2) storeNode(currentDictionary_, name, currentArr2_);
    if (!(roles & kStructural) && fieldOpen_) {
        storeText(currentDictionary1_, name);
        fieldOpen_ = false;
    }
    if ((roles & kResult) && currentDictionary_) appendResult(currentDictionary_);
}

struct ClientXMLObject::Events final : pf::XmlEventSink {
    explicit Events(ClientXMLObject& client) : client(client) {}
    void startElement(std::string_view name, const char* const*) override { client.elementStarted(name); }
    void characters(std::string_view text) override { client.textFound(text); }
    void endElement(std::string_view name) override { client.elementEnded(name); }
    ClientXMLObject& client;
};

[[gnu::always_inline]] inline void ClientXMLObject::elementStarted(std::string_view elementName) {
    if (!activeLayout_ || activeLayout_->mode == CollectMode::None) return;
    if (openRoles_.empty() && activeLayout_->soap) {
        // A SOAP reply is read only inside the envelope of SOAP 1.1: under any other root
        // nothing is collected.
        envelopeSeen_ = elementName == "soap:Envelope"sv;
        if (!envelopeSeen_) {
            activeLayout_ = nullptr;
            return;
        }
    }
    // Most elements are fields, whose names play no part (rolesOf tells most by their length).
    const unsigned roles = rolesOf(*activeLayout_, elementName);
    openRoles_.push_back(roles);
    if (roles == 0) {
        // A field: what each mode's branches below do for an element of no part.
        currentString_.clear();
        if (activeLayout_->mode != CollectMode::Row) fieldOpen_ = true;
        return;
    }
    switch (activeLayout_->mode) {
        case CollectMode::Single: singleDataFirstUseelementName(roles); break;
        case CollectMode::List:
        case CollectMode::TwoList: moreDataFirstUseelementName(roles); break;
        case CollectMode::Flat:
            currentString_.clear();
            if (roles & kResult) currentDictionary_ = Node::dict();
            if (roles & kStatus) currentDictionary1_ = Node::dict();
            if (!(roles & kStructural)) fieldOpen_ = true;
            break;
        case CollectMode::Row:
            currentString_.clear();
            if (roles & kRow) currentDictionary_ = Node::dict();
            break;
        case CollectMode::None: break;
    }
}

[[gnu::always_inline]] inline void ClientXMLObject::textFound(std::string_view text) {
    // Each piece is trimmed on its own; the line breaks and indents between elements
    // leave nothing and are told apart without trimming.
    if (!pf::xml_pass::onlyAsciiSpace(text)) currentString_ += pf::Text::trimmedView(text);
}

[[gnu::always_inline]] inline void ClientXMLObject::elementEnded(std::string_view elementName) {
    if (!activeLayout_ || activeLayout_->mode == CollectMode::None) return;
    // The parser ends only elements it started, and each start pushed its roles.
    const unsigned roles = openRoles_.back();
    openRoles_.pop_back();
    if (roles == 0) {
        // A field: the flat layout keeps it in the result, the other layouts in the record
        // or status being read; a row keeps only its own fields.
        const CollectMode mode = activeLayout_->mode;
        if (mode != CollectMode::Row && fieldOpen_) {
            storeText(mode == CollectMode::Flat ? currentDictionary_ : currentDictionary1_, elementName);
            fieldOpen_ = false;
        }
        return;
    }
    switch (activeLayout_->mode) {
        case CollectMode::Single: singleDataSecondUseelementName(elementName, roles); break;
        case CollectMode::List:
        case CollectMode::TwoList: moreDataSecondUseelementName(elementName, roles); break;
        case CollectMode::Flat:
            if (roles & kStatus) storeNode(currentDictionary_, elementName, currentDictionary1_);
            if (roles & kReturnField) storeText(currentDictionary1_, elementName);
            if (!(roles & kStructural) && fieldOpen_) {
                storeText(currentDictionary_, elementName);
                fieldOpen_ = false;
            }
            if ((roles & kResult) && currentDictionary_) appendResult(currentDictionary_);
            break;
        case CollectMode::Row:
            if (roles & kRowField) storeText(currentDictionary_, elementName);
            if ((roles & kRow) && currentDictionary_) appendResult(currentDictionary_);
            break;
        case CollectMode::None: break;
    }
}

pf::Array& ClientXMLObject::dataParserWithData(const pf::Bytes& data) {
    pf::Array& results = resultArray();
    results.clear();

    // Every reply starts from nothing: no dictionary of an earlier reply can receive
    // this reply's fields.
    currentString_.clear();
    currentDictionary_.reset();
    currentDictionary1_.reset();
    currentArr_.reset();
    currentArr2_.reset();
    fieldOpen_ = false;
    envelopeSeen_ = false;
    collected_.clear();
    openRoles_.clear();
    recordRoom_ = 0;
    recordsRead_ = 0;
    answeredByRows_ = false;

    const ReplyLayout layout = replyLayoutFor(requestType());
    activeLayout_ = &layout;
    pf::XmlParser parser;
    Events events(*this);
    const SoapReply::Names names;
    const bool read = parser.parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), events,
                                   *names.get());
    activeLayout_ = nullptr;
    // A reply that does not parse (one cut off after some of its records, say) is no reply,
    // whatever was collected before its fault; nor is a SOAP reply outside its envelope.
    if (!read || (layout.soap && !envelopeSeen_)) {
        collected_.clear();
        recordsRead_ = 0;
    }
    // Rows answer only where the contract reads no status (or a status the reply may leave
    // out); each collected result of a row layout is a row.
    const bool rowsStandAlone =
        layout.contract->at == VerdictAt::None || layout.contract->at == VerdictAt::Carried;
    answeredByRows_ = rowsStandAlone && (layout.mode == CollectMode::Row ? !collected_.empty() : recordsRead_ > 0);

    for (const auto& node : collected_) results.push_back(Node::valueOf(node));
    collected_.clear();
    currentDictionary_.reset();
    currentDictionary1_.reset();
    currentArr_.reset();
    currentArr2_.reset();
    return results;
}

// ---- reply judgement ----

void ClientXMLObject::handleXMLParamerAndWebServiceStausUseReturnData(const std::optional<pf::Bytes>& data,
                                                                      const std::string& successKey) {
    pf::Array& results = resultArray();
    pf::Dict reply;
    bool judged = false;
    // A reply in another encoding it declares (UTF-16, with its byte-order mark) is read as
    // the parser reads it; one that claims UTF-8 and is not is no reply.
    const std::string_view text = data ? std::string_view(reinterpret_cast<const char*>(data->data()), data->size())
                                        : std::string_view();
    if (!data || (!pf::Text::isValidUtf8(text) && !pf::XmlParser::declaresOtherEncoding(text))) {
        reply.set("Web_Service_Status", "1");
    } else {
        dataParserWithData(*data);
        if (results.empty()) {
            reply.set("Web_Service_Status", "2");
        } else {
            judged = true;
        }
    }

    if (judged) {
        if (const pf::Dict* first = results[0].dict()) reply = *first;
        const pf::Value* status = reply.find(successKey);
        const pf::Value* success = status ? status->get("ReturnSuccess") : nullptr;
        if (!success && !answeredByRows_) {
            // A reply without the status its contract carries is no answer, whatever rows it
            // brought: nothing of it is kept.
            reply = pf::Dict{{"Web_Service_Status", "2"}};
        } else {
            // A ReturnSuccess must be an integer text: anything else (a fraction, a word) is
            // no success. Only the rows of a reply whose contract reads no status stand
            // without one.
            long long s = 0;
            if (success) s = ServiceReply::returnSuccess(status).value_or(kNotAnInteger);
            const ServiceReply::SignInLoss loss = ServiceReply::signInLoss(status);
            if (s == -1) reply.set("Web_Service_Status", "3");
            if (s != 0) {
                if (loss == ServiceReply::SignInLoss::LoginKeyLost) {
                    reply.set("Web_Service_Status", "3");
                    if (pf::Value* kept = reply.find(successKey); kept && kept->dict()) {
                        kept->dict()->set("ReturnMsg", ServiceReply::kLoginKeyLostText);
                    }
                }
            } else {
                reply.set("Web_Service_Status", "4");
            }
            if (loss != ServiceReply::SignInLoss::None) ServiceStore::signOutAndDropLoginKey();
        }
    }

    if (!results.empty()) {
        results[0] = pf::Value(std::move(reply));
    } else {
        results.push_back(pf::Value(std::move(reply)));
    }
}

// ---- requests ----

pf::Array& ClientXMLObject::performRequest(int code, const std::optional<std::string>& envelope,
                                           const std::string& serviceFile, const std::string& method,
                                           const std::string& statusKey) {
    setRequestType(code);
    std::optional<pf::Bytes> data;
    // A refused envelope ends like an exchange without a reply, activity view included.
    if (envelope) data = soapGetDataUseSoapMessage(*envelope, serviceFile, soapActionFor(method));
    else ServiceStore::postNotification("removeNetView");
    // A login-key request in the middle may have set its own code; this reply is read
    // with the code of its own request.
    setRequestType(code);
    handleXMLParamerAndWebServiceStausUseReturnData(data, statusKey);
    return resultArray();
}

pf::Array& ClientXMLObject::LoginWithMobile(const std::optional<std::string>& mobile,
                                            const std::optional<std::string>& verifyCode,
                                            const std::optional<std::string>& rand,
                                            const std::optional<std::string>& tag) {
    const int previous = requestType();
    setRequestType(2);
    const XmlFragment params = XmlFragment::element("Mobile", mobile) + XmlFragment::element("VerifyCode", verifyCode) +
                               XmlFragment::element("Rand", rand) + XmlFragment::element("Tag", tag);
    const auto envelope = SoapRequest::envelope("Login", params, std::nullopt, false);

    std::optional<pf::Bytes> data;
    if (envelope) {
        pf::HttpRequest request = SoapRequest::make(serviceBaseAddress() + "Authentication.asmx", *envelope,
                                                    soapActionFor("Login"));
        request.addHeader("OperationLog", operationLog());
        data = SoapRequest::sendBlocking(request);
    }
    ServiceStore::postNotification("removeNetView");

    handleXMLParamerAndWebServiceStausUseReturnData(data, "LoginResult");
    setRequestType(previous);
    return resultArray();
}

pf::Array& ClientXMLObject::checkPhoneNumberRegisterGUID(const std::optional<std::string>& guid,
                                                         const std::optional<std::string>& funName,
                                                         const std::optional<std::string>& random,
                                                         const std::optional<std::string>& code,
                                                         const std::optional<std::string>& phoneNumber) {
    return request(32, "Consultant.asmx", "IsRegisterByMobile",
                   XmlFragment::element("param", XmlFragment::element("SJHM", phoneNumber)),
                   soap_params::callerAuth(guid, funName, random, code), "IsRegisterByMobileResult");
}
