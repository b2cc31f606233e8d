#include "services/ClientXMLObject.h"

#include <mutex>
#include <thread>
#include <unordered_map>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/net/Http.h"
#include "services/ClientIdentity.h"
#include "services/GetGUID.h"
#include "services/ServiceReply.h"
#include "services/ServiceStore.h"
#include "services/SoapParams.h"
#include "services/SoapRequest.h"

// A dictionary or list being collected. Collected pieces are shared, not copied, while
// a reply is parsed: a field that lands in a status or record dictionary after that
// dictionary was filed still shows where it was filed. A node joins a list and the
// results at most once, and is turned into a value once however often it is shared, so
// the caller's values grow with the reply, never with how its elements repeat or nest.
struct ClientXMLObject::Node {
    bool isList = false;
    bool inList = false;
    bool collected = false;
    struct Item {
        std::string text;
        NodePtr node;
    };
    std::vector<std::pair<std::string, Item>> members;
    std::vector<Item> elements;
    // Member positions by name, kept once a dictionary has more than a few members.
    std::unordered_map<std::string, std::size_t> index;
    mutable std::optional<pf::Value> value;

    static constexpr std::size_t kIndexFrom = 12;

    static NodePtr dict() { return std::make_shared<Node>(); }
    static NodePtr list() {
        auto n = std::make_shared<Node>();
        n->isList = true;
        return n;
    }
    Item* find(const std::string& key) {
        if (members.size() < kIndexFrom) {
            for (auto& m : members)
                if (m.first == key) return &m.second;
            return nullptr;
        }
        if (index.empty())
            for (std::size_t i = 0; i < members.size(); ++i) index.emplace(members[i].first, i);
        auto it = index.find(key);
        return it == index.end() ? nullptr : &members[it->second].second;
    }
    void set(const std::string& key, Item item) {
        if (Item* existing = find(key)) {
            *existing = std::move(item);
            return;
        }
        members.emplace_back(key, std::move(item));
        if (!index.empty()) index.emplace(key, members.size() - 1);
    }
    // Adds a dictionary to this list unless it already stands in a list.
    void append(const NodePtr& node) {
        if (node->inList) return;
        node->inList = true;
        elements.push_back(Item{{}, node});
    }
    static pf::Value toValue(const Item& item) { return item.node ? item.node->toValue() : pf::Value(item.text); }
    pf::Value toValue() const {
        if (value) return *value;
        if (isList) {
            pf::Array a;
            a.reserve(elements.size());
            for (const auto& e : elements) a.push_back(toValue(e));
            value = pf::Value(std::move(a));
        } else {
            pf::Dict d;
            for (const auto& [k, v] : members) d.set(k, toValue(v));
            value = pf::Value(std::move(d));
        }
        return *value;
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
    std::thread(&ClientXMLObject::getdata).detach();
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
    auto body = pf::Http::sendSynchronousBody(request);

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
    auto single = [&](std::string r, std::string k, std::string d = {}) {
        s.mode = CollectMode::Single;
        s.result = std::move(r);
        s.statusKey = std::move(k);
        s.detail = std::move(d);
    };
    auto list = [&](std::string r, std::string e, std::string l, std::string k = "Status") {
        s.mode = CollectMode::List;
        s.result = std::move(r);
        s.record = std::move(e);
        s.list = std::move(l);
        s.statusKey = std::move(k);
    };
    auto row = [&](std::string element, std::vector<std::string> fields) {
        s.mode = CollectMode::Row;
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
        case 27: row("update", {"version", "description", "must"}); break;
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
    return s;
}

bool ClientXMLObject::isStructural(const ReplyLayout& layout, const std::string& name) const {
    if (name == "soap:Envelope" || name == "soap:Body" || name == "Status") return true;
    if (!layout.response.empty() && name == layout.response) return true;
    if (!layout.result.empty() && name == layout.result) return true;
    if (layout.mode == CollectMode::Flat) return false;
    if (name == "RecordCount") return true;
    for (const std::string* e : {&layout.statusKey, &layout.detail, &layout.record, &layout.list, &layout.record2, &layout.list2}) {
        if (!e->empty() && name == *e) return true;
    }
    return false;
}

void ClientXMLObject::storeText(const NodePtr& dict, const std::string& key) {
    if (dict) dict->set(key, Node::Item{currentString_, nullptr});
}

void ClientXMLObject::storeNode(const NodePtr& into, const std::string& key, const NodePtr& node) {
    if (into && node) into->set(key, Node::Item{{}, node});
}

void ClientXMLObject::appendResult(const NodePtr& node) {
    if (!node || node->collected) return;
    node->collected = true;
    collected_.push_back(node);
}

void ClientXMLObject::singleDataFirstUseelementName(const std::string& name, const std::string& total,
                                                    const std::string& dataList, const std::string&,
                                                    const std::string& successKey) {
    currentString_.clear();
    if (name == total) currentDictionary_ = Node::dict();
    if (!successKey.empty() && name == successKey) currentDictionary1_ = Node::dict();
    if (!dataList.empty() && name == dataList) currentDictionary1_ = Node::dict();
    if (!isStructural(*activeLayout_, name)) keys_ = name;
}

void ClientXMLObject::singleDataSecondUseelementName(const std::string& name, const std::string& total,
                                                     const std::string& dataList, const std::string&,
                                                     const std::string& successKey) {
    if (!successKey.empty() && name == successKey) storeNode(currentDictionary_, successKey, currentDictionary1_);
    if (name == "RecordCount") storeText(currentDictionary_, "RecordCount");
    if (!dataList.empty() && name == dataList) storeNode(currentDictionary_, dataList, currentDictionary1_);
    if (!isStructural(*activeLayout_, name) && keys_) {
        storeText(currentDictionary1_, *keys_);
        keys_.reset();
    }
    if (name == total && currentDictionary_) appendResult(currentDictionary_);
}

void ClientXMLObject::moreDataFirstUseelementName(const std::string& name, const std::string& total,
                                                  const std::string& singleDataList,
                                                  const std::string& allDataList, const std::string& response,
                                                  const std::string& successKey) {
    moreDataFirstUseelementName(name, total, singleDataList, {}, allDataList, {}, response, successKey);
}

void ClientXMLObject::moreDataSecondUseelementName(const std::string& name, const std::string& total,
                                                   const std::string& singleDataList,
                                                   const std::string& allDataList, const std::string& response,
                                                   const std::string& successKey) {
    moreDataSecondUseelementName(name, total, singleDataList, {}, allDataList, {}, response, successKey);
}

void ClientXMLObject::moreDataFirstUseelementName(const std::string& name, const std::string& total,
                                                  const std::string& singleDataList,
                                                  const std::string& singleDataList1,
                                                  const std::string& allDataList,
                                                  const std::string& allDataList1, const std::string&,
                                                  const std::string& successKey) {
    currentString_.clear();
    if (name == total) currentDictionary_ = Node::dict();
    if (name == successKey) currentDictionary1_ = Node::dict();
    if (name == allDataList) currentArr_ = Node::list();
    if (!allDataList1.empty() && name == allDataList1) currentArr2_ = Node::list();
    if (name == singleDataList) currentDictionary1_ = Node::dict();
    if (!singleDataList1.empty() && name == singleDataList1) currentDictionary1_ = Node::dict();
    if (!isStructural(*activeLayout_, name)) keys_ = name;
}

void ClientXMLObject::moreDataSecondUseelementName(const std::string& name, const std::string& total,
                                                   const std::string& singleDataList,
                                                   const std::string& singleDataList1,
                                                   const std::string& allDataList,
                                                   const std::string& allDataList1, const std::string&,
                                                   const std::string& successKey) {
    if (name == successKey) storeNode(currentDictionary_, successKey, currentDictionary1_);
    if (name == "RecordCount") storeText(currentDictionary_, "RecordCount");
    if (name == singleDataList && currentDictionary1_ && currentArr_) currentArr_->append(currentDictionary1_);
    if (!singleDataList1.empty() && name == singleDataList1 && currentDictionary1_ && currentArr2_) {
        currentArr2_->append(currentDictionary1_);
    }
    if (name == allDataList) storeNode(currentDictionary_, allDataList, currentArr_);
    if (!allDataList1.empty() && name == allDataList1) storeNode(currentDictionary_, allDataList1, currentArr2_);
    if (!isStructural(*activeLayout_, name) && keys_) {
        storeText(currentDictionary1_, *keys_);
        keys_.reset();
    }
    if (name == total && currentDictionary_) appendResult(currentDictionary_);
}

void ClientXMLObject::didStartElement(pf::XmlParser&, const std::string& elementName, const std::string&,
                                      const std::string&, const pf::Dict&) {
    if (!activeLayout_) return;
    const ReplyLayout& s = *activeLayout_;
    switch (s.mode) {
        case CollectMode::Single:
            singleDataFirstUseelementName(elementName, s.result, s.detail, s.response, s.statusKey);
            break;
        case CollectMode::List:
            moreDataFirstUseelementName(elementName, s.result, s.record, s.list, s.response, s.statusKey);
            break;
        case CollectMode::TwoList:
            moreDataFirstUseelementName(elementName, s.result, s.record, s.record2, s.list, s.list2, s.response,
                                        s.statusKey);
            break;
        case CollectMode::Flat:
            currentString_.clear();
            if (elementName == s.result) currentDictionary_ = Node::dict();
            if (elementName == "Status") currentDictionary1_ = Node::dict();
            if (!isStructural(s, elementName)) keys_ = elementName;
            break;
        case CollectMode::Row:
            currentString_.clear();
            if (elementName == s.row) currentDictionary_ = Node::dict();
            break;
        case CollectMode::None:
            break;
    }
}

void ClientXMLObject::foundCharacters(pf::XmlParser&, const std::string& text) {
    currentString_ += pf::Text::trimmedView(text);
}

void ClientXMLObject::didEndElement(pf::XmlParser&, const std::string& elementName, const std::string&,
                                    const std::string&) {
    if (!activeLayout_) return;
    const ReplyLayout& s = *activeLayout_;
    switch (s.mode) {
        case CollectMode::Single:
            singleDataSecondUseelementName(elementName, s.result, s.detail, s.response, s.statusKey);
            break;
        case CollectMode::List:
            moreDataSecondUseelementName(elementName, s.result, s.record, s.list, s.response, s.statusKey);
            break;
        case CollectMode::TwoList:
            moreDataSecondUseelementName(elementName, s.result, s.record, s.record2, s.list, s.list2, s.response,
                                         s.statusKey);
            break;
        case CollectMode::Flat:
            if (elementName == "Status") storeNode(currentDictionary_, "Status", currentDictionary1_);
            if (elementName == "ReturnMsg" || elementName == "ReturnSuccess" || elementName == "ReturnValue") {
                storeText(currentDictionary1_, elementName);
            }
            if (!isStructural(s, elementName) && keys_) {
                storeText(currentDictionary_, *keys_);
                keys_.reset();
            }
            if (elementName == s.result && currentDictionary_) appendResult(currentDictionary_);
            break;
        case CollectMode::Row:
            for (const auto& f : s.rowFields) {
                if (elementName == f) storeText(currentDictionary_, f);
            }
            if (elementName == s.row && currentDictionary_) appendResult(currentDictionary_);
            break;
        case CollectMode::None:
            break;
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
    keys_.reset();
    collected_.clear();

    const ReplyLayout layout = replyLayoutFor(requestType());
    activeLayout_ = &layout;
    pf::XmlParser parser;
    parser.setDelegate(this);
    parser.parse(data);
    activeLayout_ = nullptr;

    for (const auto& node : collected_) results.push_back(node->toValue());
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
    if (!data || !pf::Text::isValidUtf8(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()))) {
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
        // No ReturnSuccess reads as 0 (the row replies carry none); one that is there must
        // be an integer text, and anything else (a fraction, a word) is no success.
        long long s = 0;
        if (success) s = ServiceReply::returnSuccess(status).value_or(kNotAnInteger);
        const std::optional<std::string> message = status ? status->text("ReturnMsg") : std::nullopt;
        if (s == -1) {
            reply.set("Web_Service_Status", "3");
            if (message && pf::Text::contains(*message, "重新登录")) ServiceStore::signOutAndDropLoginKey();
        }
        if (s != 0) {
            const std::string upper = message ? pf::Text::uppercase(*message) : std::string();
            if (pf::Text::contains(upper, "GUID") || pf::Text::contains(upper, "SOAPHEADER")) {
                reply.set("Web_Service_Status", "3");
                if (pf::Value* kept = reply.find(successKey); kept && kept->dict()) {
                    kept->dict()->set("ReturnMsg", "账号异常，请重新登录");
                }
                ServiceStore::signOutAndDropLoginKey();
            }
        } else {
            reply.set("Web_Service_Status", "4");
        }
    }

    if (!results.empty()) {
        results[0] = pf::Value(std::move(reply));
    } else {
        results.push_back(pf::Value(std::move(reply)));
    }
}

// ---- requests ----

pf::Array& ClientXMLObject::performRequest(int code, const std::string& envelope, const std::string& serviceFile,
                                           const std::string& method, const std::string& statusKey) {
    setRequestType(code);
    auto data = soapGetDataUseSoapMessage(envelope, serviceFile, soapActionFor(method));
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
    const std::string envelope = SoapRequest::envelope("Login", params, std::nullopt, false);

    pf::HttpRequest request = SoapRequest::make(serviceBaseAddress() + "Authentication.asmx", envelope,
                                                soapActionFor("Login"));
    request.addHeader("OperationLog", operationLog());
    auto data = pf::Http::sendSynchronousBody(request);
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
