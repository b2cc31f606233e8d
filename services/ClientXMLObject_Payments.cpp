// The recharge orders of the blocking client: the pay server's products, bank-card and
// phone-card orders, and the web payment's signed query.
#include "services/ClientXMLObject.h"

#include "foundation/Configuration.h"
#include "foundation/HashObject.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "platform/net/Http.h"
#include "services/GetGUID.h"
#include "services/QueryItems.h"
#include "services/ServiceReply.h"
#include "services/ServiceStore.h"

namespace {

constexpr const char* kPurchasePath = "InterFace/Uppay2/bllpay/purchase.aspx";
constexpr const char* kPhoneCardPath = "InterFace/kq99bill/czk/SendEx.aspx";
constexpr const char* kProductsPath = "InterFace/Alpay/Show.aspx";
constexpr const char* kTrade2Path = "InterFace/AlpayWeb/Trade2.aspx";
constexpr const char* kCallBackPath = "interface/alpayweb/call_back.aspx";
// The reply layouts of the pay server's answers.
constexpr int kProductsLayout = 20, kPhoneCardLayout = 21;

std::string field(const pf::Value& order, const char* key) { return order.text(key).value_or(""); }

std::string host(const char* key) {
    std::string h = Configuration::shared().string(key);
    if (!h.empty() && h.back() != '/') h += '/';
    return h;
}

bool isUtf8(const std::optional<pf::Bytes>& data) {
    return data && pf::Text::isValidUtf8(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

// A reply of elements without a root, with one put around them so that they form a document
// (an XML declaration of its own goes first).
std::string withRoot(const pf::Bytes& data) {
    std::string_view body(reinterpret_cast<const char*>(data.data()), data.size());
    const std::string_view trimmed = pf::Text::trimmedView(body);
    if (trimmed.starts_with("<?xml")) {
        const auto end = trimmed.find("?>");
        body = end == std::string_view::npos ? std::string_view() : trimmed.substr(end + 2);
    }
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><rootElement>") + std::string(body) +
           "</rootElement>";
}

}  // namespace

std::string ClientXMLObject::orderQuery(const pf::Value& order, const std::optional<std::string>& ZFLB) {
    QueryItems q;
    for (const char* key : {"HYBH", "HYXM", "HYYX", "HYLB", "DDSJ", "SPBH", "SPMC", "JE"}) q.add(key, field(order, key));
    if (ZFLB) q.add("ZFLB", *ZFLB);
    return q.str();
}

std::string ClientXMLObject::signedQuery(const std::string& query) {
    QueryItems signature;
    signature.add("Key", HashObject::returnMD5Hash(query));
    signature.add("SJM", GetGUID::getChargeSJMWithGUID());
    return query + "&" + signature.str();
}

std::string ClientXMLObject::webPayCallBackAddress() { return host(ConfigKey::kWebPayHost) + kCallBackPath; }

std::optional<pf::Bytes> ClientXMLObject::payServerRequest(const std::string& address) {
    pf::HttpRequest request(address, "POST");
    request.addHeader("Content-Type", "text/xml; charset=utf-8");
    request.addHeader("OperationLog", operationLog());
    request.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    request.timeoutSeconds = Configuration::shared().seconds(ConfigKey::kRequestTimeoutSeconds);
    request.maxBodyBytes = Configuration::shared().bytes(ConfigKey::kReplyLimitService);
    pf::HttpResponse response = pf::Http::sendSynchronous(request);
    ServiceStore::postNotification("removeNetView");
    // An error status is no reply, whatever its body holds.
    if (!response.succeeded()) return std::nullopt;
    return std::move(response.body);
}

pf::Array ClientXMLObject::upPayPlugin(const pf::Value& order) {
    const auto data =
        payServerRequest(host(ConfigKey::kPayHost) + kPurchasePath + "?" + signedQuery(orderQuery(order)));
    if (!isUtf8(data)) return {};
    // One record per "result" element, each with is_success and content (a record holding
    // tn, or the message under its own content).
    const auto document = pf::XmlDictionary::dictionaryFromXml(withRoot(*data));
    const pf::Value* root = document ? document->get("rootElement") : nullptr;
    const pf::Value* results = root ? root->get("result") : nullptr;
    pf::Array records;
    if (results && results->isDict()) records.push_back(*results);
    if (const pf::Array* many = results ? results->array() : nullptr)
        for (const pf::Value& each : *many)
            if (each.isDict()) records.push_back(each);
    if (records.empty()) return {};
    pf::Dict first = *records[0].dict();
    const std::string answer = first.find("is_success") ? first.find("is_success")->description() : "";
    if (answer == "T") {
        first.set("Web_Service_Status", "4");
    } else if (answer == "F") {
        first.set("Web_Service_Status", "3");
        const pf::Value* content = first.find("content");
        const std::string message = content ? content->text("content").value_or("") : "";
        if (ServiceReply::asksToSignInAgain(message)) ServiceStore::signOutAndDropLoginKey();
    } else {
        // Neither T nor F is no verdict, whatever status the reply writes of itself.
        first.set("Web_Service_Status", "");
    }
    records[0] = pf::Value(std::move(first));
    return records;
}

pf::Array ClientXMLObject::phoneMony(const std::string& query) {
    const auto data = payServerRequest(host(ConfigKey::kPayHost) + kPhoneCardPath + "?" + signedQuery(query));
    setRequestType(kPhoneCardLayout);
    handleXMLParamerAndWebServiceStausUseReturnData(data, "Status");
    // The card's answer is handed on as it came; one refused for a lost sign-in ends the
    // session as an order's does.
    const pf::Array& results = resultArray();
    if (!results.empty() && results[0].text("is_success") == "F" &&
        ServiceReply::asksToSignInAgain(results[0].text("content").value_or("")))
        ServiceStore::signOutAndDropLoginKey();
    return resultArray();
}

pf::Array ClientXMLObject::Show() {
    const auto data = payServerRequest(host(ConfigKey::kPayHost) + kProductsPath);
    if (!isUtf8(data)) return {};
    const std::string text = withRoot(*data);
    setRequestType(kProductsLayout);
    handleXMLParamerAndWebServiceStausUseReturnData(pf::Bytes(text.begin(), text.end()), "Status");
    pf::Array products = resultArray();
    if (products.empty() || !products[0].dict() || products[0].text("Web_Service_Status") != "4" ||
        !products[0].get("BH"))
        return {};
    return products;
}

std::vector<std::string> ClientXMLObject::getZhiFuBaoWebAddressUseDictionary(const pf::Value& order,
                                                                             const std::string& ZFLB) {
    return {signedQuery(orderQuery(order, ZFLB)), host(ConfigKey::kWebPayHost) + kTrade2Path};
}
