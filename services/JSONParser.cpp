/*
 * Builds the requests for exam items, encyclopedias, news, push messages and hospital reports,
 * sends them while the calling thread waits, and returns each reply as a dictionary. The request
 * methods collect their fields in a QueryItems and pass them to the GET or the POST transport;
 * both go through send() and then one of two reply readers. The outcome is in
 * "Web_Service_Status": "1" for no readable body, "2" for a failure, "3" for a success. Fetching
 * the parser posts "creatNetView" and finishing a request posts "removeNetView", so the parser is
 * meant to be fetched once per request.
 */
#include "services/JSONParser.h"

#include "foundation/Configuration.h"
#include "foundation/HashObject.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/net/Http.h"
#include "services/ClientIdentity.h"
#include "services/LoginParameter.h"
#include "services/MemberSignature.h"
#include "services/OperatorHosts.h"
#include "services/ServiceStore.h"

namespace {

// 13 seconds unless the deployment says otherwise.
double requestTimeout() { return Configuration::shared().seconds(ConfigKey::kRequestTimeoutSeconds); }

// Both transports pass through here, so cache policy, time-out and size limit are set in one
// place, on the caller's own request object. Caches are bypassed so that each call asks the server
// afresh.
std::optional<pf::Bytes> send(pf::HttpRequest& request, const char* replyLimitKey) {
    request.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    request.timeoutSeconds = requestTimeout();
    request.maxBodyBytes = Configuration::shared().bytes(replyLimitKey);
    const pf::Date before = pf::Date::now();
    auto body = pf::Http::sendSynchronousBody(request);
    // Posted before the result is looked at, so a failed exchange takes the network view down just
    // as a successful one does.
    ServiceStore::postNotification("removeNetView");
    pf::Log::write("JSON request took " + std::to_string(pf::Date::now().timeIntervalSinceDate(before)) + " s");
    return body;
}

// A failed exchange and a body that is not valid UTF-8 both give nothing, so callers report them
// alike as status "1".
std::optional<std::string> utf8Text(const std::optional<pf::Bytes>& data) {
    if (!data) return std::nullopt;
    std::string text(data->begin(), data->end());
    if (!pf::Text::isValidUtf8(text)) return std::nullopt;
    return text;
}

// Only a JSON object has members to copy; an array, a plain value or an absent reply leaves the
// dictionary as it was. A member replaces an entry of the same name already there, so the order of
// this call and the callers' own set() calls matters.
void mergeMembers(pf::Dict& into, const std::optional<pf::Value>& json) {
    if (!json) return;
    if (const pf::Dict* object = json->dict()) {
        for (const auto& [key, value] : *object) into.set(key, value);
    }
}

// The substitute is a static because a reference is returned. For a present text the reference is
// to the argument itself and lasts no longer than it does.
const std::string& text(const std::optional<std::string>& t) {
    static const std::string null = "(null)";
    return t ? *t : null;
}

}  // namespace

// The notification goes out on every call, not just the one that creates the instance. Holding on
// to the reference and sending several requests through it would post "creatNetView" once but
// "removeNetView" for each request.
JSONParser& JSONParser::jsonParser() {
    static JSONParser* instance = new JSONParser();
    // Told at once, on the caller's thread (the observers move to the main queue themselves):
    // a thread of its own could still be posting as the process ends.
    getdata();
    return *instance;
}

void JSONParser::getdata() { ServiceStore::postNotification("creatNetView"); }

// Adds a slash only when the base does not end in one: "host/app" and "host/app/" both give
// "host/app/Report/DeleteRep". The path must not start with a slash, or there would be two.
std::string JSONParser::joinPath(const std::string& base, const std::string& path) {
    if (!base.empty() && base.back() == '/') return base + path;
    return base + "/" + path;
}

// Plain joining, unlike joinPath: the configured API host has to end in a slash, since the paths
// given here start without one.
std::string JSONParser::apiAddress(const std::string& path) {
    return Configuration::shared().string(ConfigKey::kApiHost) + path;
}

// The literal text "(null)", which an absent value becomes when it is formatted into a string,
// counts as no address, as do an empty and an absent one. The report is then asked from the API
// host.
std::string JSONParser::physicalInfoAddress(const Text& YYJKDZ) {
    const bool ownBase = YYJKDZ && !YYJKDZ->empty() && *YYJKDZ != "(null)";
    return joinPath(ownBase ? *YYJKDZ : Configuration::shared().string(ConfigKey::kApiHost), "Report/GetPhysicalInfo");
}

// ---- transports ----

pf::Dict JSONParser::getRequestDataFromWebServiceUse(const std::string& query, const std::string& urlString,
                                                     const char* replyLimitKey) {
    // The client identity is appended by hand and not through QueryItems, so it has to be escaped
    // here, or a "&" or space in it would break the query.
    const std::string operationLog = pf::Text::percentEscape(ClientIdentity::operationLog());
    // An address may bring a query of its own, as a push message's can: "host/View?id=3" is
    // continued with "&", "host/View" with "?".
    const char* joiner = urlString.find('?') == std::string::npos ? "?" : "&";
    pf::HttpRequest request(urlString + joiner + query + "&OperationLog=" + operationLog, "GET");
    return handleWebServiceStausUseReturnData(send(request, replyLimitKey));
}

// Here the client identity travels as a header and is not escaped, while the GET transport puts it
// in the query. paramType 1 picks the reader for hospital report services; any other value picks
// the general one.
pf::Dict JSONParser::postRequestDataFromWebServiceUse(const std::string& body, const std::string& urlString,
                                                      unsigned paramType, const char* replyLimitKey) {
    pf::HttpRequest request(urlString, "POST");
    request.addHeader("Content-Type", "application/x-www-form-urlencoded");
    request.addHeader("Content-Length", std::to_string(body.size()));
    request.addHeader("OperationLog", ClientIdentity::operationLog());
    request.setBody(body);
    auto data = send(request, replyLimitKey);
    return paramType == 1 ? handleWebServiceStaus_HealthRepor__In_Third_Services__UseReturnData(data)
                          : handleWebServiceStausUseReturnData(data);
}

// A success holds the body text under "JSON_Return_Str" and, for an object, its members as well. A
// reply {"error":"x"} gives "error" and status "2" without the body text, and a body that cannot
// be read or parsed gives the status alone.
pf::Dict JSONParser::handleWebServiceStausUseReturnData(const std::optional<pf::Bytes>& data) {
    pf::Dict reply;
    const auto body = utf8Text(data);
    if (!body) {
        reply.set("Web_Service_Status", "1");
        return reply;
    }
    const std::optional<pf::Value> json = pf::Json::parse(*body);
    // A body that is no JSON text (a gateway's error page, a cut reply) is a failure,
    // whatever words it holds.
    if (!json) {
        reply.set("Web_Service_Status", "2");
        return reply;
    }
    // Done before the "error" test, so a lost sign-in is noticed in a reply that reports a failure
    // too.
    ServiceStore::noteReply(*json);
    // The server reports a failure with a member "error"; a reply that merely mentions
    // the word in a value (a news text) is a success.
    if (json->dict() && json->dict()->contains("error")) {
        mergeMembers(reply, json);
        reply.set("Web_Service_Status", "2");
    } else {
        // A reply that is an array has no members to merge, so this text is the only way its
        // content reaches the caller.
        reply.set("JSON_Return_Str", *body);
        mergeMembers(reply, json);
        // Set after the merge, so that a member of the same name in the reply cannot replace the
        // status.
        reply.set("Web_Service_Status", "3");
    }
    return reply;
}

// Differs from the general reader in not looking for "error": {"error":"x"} comes back with status
// "3", the body text and the member "error". Callers of the report services must look into the
// reply itself to tell a refusal from a result.
pf::Dict JSONParser::handleWebServiceStaus_HealthRepor__In_Third_Services__UseReturnData(
    const std::optional<pf::Bytes>& data) {
    pf::Dict reply;
    const auto body = utf8Text(data);
    if (!body) {
        reply.set("Web_Service_Status", "1");
        return reply;
    }
    const std::optional<pf::Value> json = pf::Json::parse(*body);
    if (!json) {
        reply.set("Web_Service_Status", "2");
        return reply;
    }
    reply.set("JSON_Return_Str", *body);
    ServiceStore::noteReply(*json);
    mergeMembers(reply, json);
    reply.set("Web_Service_Status", "3");
    return reply;
}

// Adds the four login values as form fields in the order LoginParameter returns them. The callers
// here pass the last part of the path they post to, such as "DeleteRep" for "Report/DeleteRep", so
// the two names have to change together.
void JSONParser::addHeaderFields(QueryItems& items, const std::string& funName) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName(funName);
    items.add("header.GUID", auth[0]);
    items.add("header.FunName", auth[1]);
    items.add("header.random", auth[2]);
    items.add("header.Code", auth[3]);
}

// ---- exam items and encyclopedias ----

pf::Dict JSONParser::getHealthItmesReadingWithYYBH(const Text&, const Text& XMMC, const Text&, const Text& OrganID,
                                                   const Text& PublishID, const Text& EncryptPwd,
                                                   const Text& VerifyCode) {
    // The hospital number sent is fixed at "85"; the caller's first and third arguments are
    // ignored. EncryptPwd and VerifyCode go out as given, so the caller must have computed the
    // digest already.
    QueryItems q;
    q.add("YYBH", "85").add("XMMC", XMMC).add("OrganID", OrganID).add("PublishID", PublishID);
    q.add("EncryptPwd", EncryptPwd).add("VerifyCode", VerifyCode);
    return getRequestDataFromWebServiceUse(q.str(), apiAddress("apiGene/Sick/TJXMDetail"),
                                           ConfigKey::kReplyLimitInterpretation);
}

// The same request as the method above with ReportType "LR" added, so a change to the shared
// fields or the address belongs in both.
pf::Dict JSONParser::getHealthItemsReadingFromTxtReportWithYYBH(const Text&, const Text& XMMC, const Text&,
                                                                const Text& OrganID, const Text& PublishID,
                                                                const Text& Encrytpwd, const Text& VerifyCode) {
    QueryItems q;
    q.add("YYBH", "85").add("XMMC", XMMC).add("OrganID", OrganID).add("PublishID", PublishID);
    q.add("EncryptPwd", Encrytpwd).add("VerifyCode", VerifyCode).add("ReportType", "LR");
    return getRequestDataFromWebServiceUse(q.str(), apiAddress("apiGene/Sick/TJXMDetail"),
                                           ConfigKey::kReplyLimitInterpretation);
}

// The time is passed on as text without being checked or converted, so the caller has to supply it
// in the form the server reads.
pf::Dict JSONParser::getSickBaiKeNewDataWithTime(const Text& time) {
    QueryItems q;
    q.add("YYBH", "85").add("XGSJ", time);
    return getRequestDataFromWebServiceUse(q.str(), apiAddress("api/Sick/SickChangedList"), ConfigKey::kReplyLimitService);
}

pf::Dict JSONParser::getHealthBaiKeNewDataWithTime(const Text& time) {
    QueryItems q;
    q.add("YYBH", "85").add("XGSJ", time);
    return getRequestDataFromWebServiceUse(q.str(), apiAddress("api/Sick/TJXMChangedList"), ConfigKey::kReplyLimitService);
}

// Unlike the two readings above, this sends the caller's own YYBH, carries no digest and uses the
// path without "apiGene".
pf::Dict JSONParser::getHealthBaiKeDetailUseYYBH(const Text& YYBH, const Text& XMMC) {
    QueryItems q;
    q.add("YYBH", YYBH).add("XMMC", XMMC);
    return getRequestDataFromWebServiceUse(q.str(), apiAddress("Sick/TJXMDetail"), ConfigKey::kReplyLimitInterpretation);
}

pf::Dict JSONParser::findHealthReportDetailInfoUseHospitalCode(const Text& hospitalCode, const Text& healthReportCode,
                                                               const Text& HealthReportPwd, const Text& Random,
                                                               const Text& YYJKDZ) {
    QueryItems q;
    q.add("user.OrganID", hospitalCode).add("user.PublishID", healthReportCode);
    // The password itself is not sent, only the MD5 of code, password and random text joined
    // without separators: "R1", "p" and "7" give the MD5 of "R1p7". The same Random must go out as
    // VerifyCode, since the digest cannot be recomputed without it.
    q.add("user.EncryptPwd", HashObject::returnMD5Hash(pf::format("%@%@%@", healthReportCode, HealthReportPwd, Random)));
    q.add("user.VerifyCode", Random);
    return postRequestDataFromWebServiceUse(q.str(), physicalInfoAddress(YYJKDZ), 0, ConfigKey::kReplyLimitReportDetail);
}

pf::Dict JSONParser::getHealthItemNameUseHospitalCode(const Text& hospitalCode, const Text& HealthItemName,
                                                      const Text& Random) {
    QueryItems q;
    q.add("YYBH", hospitalCode).add("XMMC", HealthItemName);
    // The random text is digested first and then joined to the hospital code: for "12" and "7"
    // this is the MD5 of "12" followed by the MD5 of "7". The order and the nesting are part of
    // what is sent, so they cannot be simplified.
    q.add("EncryptPwd", HashObject::returnMD5Hash(pf::format("%@%@", hospitalCode, HashObject::returnMD5Hash(Random))));
    q.add("VerifyCode", Random);
    return postRequestDataFromWebServiceUse(q.str(), apiAddress("Sick/GetXMJD"), 0);
}

// ---- news ----

pf::Dict JSONParser::news_relate(const Text& UserID, const Text& UserPwd, const Text& RandCode,
                                 const Text& CategoryID, const Text& Tag, const Text& PageSize,
                                 const Text& PageIndex) {
    QueryItems q;
    MemberSignature::addUser(q, UserID, UserPwd, RandCode);
    // The key "Cateogry" is sent with exactly this spelling, here and in
    // News_List_GetType_WithHYBH. It is part of the request, so correcting it would change what
    // the server receives.
    q.add("Cateogry", CategoryID).add("Tag", Tag).add("PageSize", PageSize).add("PageIndex", PageIndex);
    q.add("ShowLocation", "JD");
    return getRequestDataFromWebServiceUse(q.str(), apiAddress("apiGene/News/List/"));
}

pf::Dict JSONParser::News_Category_GetType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, UserPwd, RandCode);
    return getRequestDataFromWebServiceUse(q.str(), apiAddress("api/News/Category/"));
}

// The categories arrive as a finished JSON text and go into a single form field; nothing here
// checks that the text is valid JSON.
pf::Dict JSONParser::News_Enjoy_PostType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                                  const Text& CategoryJsonString) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, UserPwd, RandCode);
    q.add("Category", CategoryJsonString);
    return postRequestDataFromWebServiceUse(q.str(), apiAddress("api/News/Enjoy/"), 0);
}

// Sends the same fields as news_relate apart from ShowLocation, and to the "api" path instead of
// "apiGene".
pf::Dict JSONParser::News_List_GetType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                                const Text& CategoryID, const Text& Tag, const Text& PageSize,
                                                const Text& PageIndex) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, UserPwd, RandCode);
    q.add("Cateogry", CategoryID).add("Tag", Tag).add("PageSize", PageSize).add("PageIndex", PageIndex);
    return getRequestDataFromWebServiceUse(q.str(), apiAddress("api/News/List/"));
}

pf::Dict JSONParser::News_Detail_GetType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                                  const Text& NewsID) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, UserPwd, RandCode);
    q.add("NewsID", NewsID);
    return getRequestDataFromWebServiceUse(q.str(), apiAddress("api/News/View/"));
}

// Posts to the address that News_Favorite_List_GetType_WithHYBH reads with GET, so the HTTP method
// alone tells changing the favourites from listing them.
pf::Dict JSONParser::News_Favorite_PostType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                                     const Text& NewsJsonString) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, UserPwd, RandCode);
    q.add("News", NewsJsonString);
    return postRequestDataFromWebServiceUse(q.str(), apiAddress("apiGene/News/Favorite/"), 0);
}

// Despite the parameter's name, its text is sent as "NewsID", so what the caller passes is used as
// the article's number.
pf::Dict JSONParser::News_ShareUrl_PostType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                                     const Text& NewsJsonString) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, UserPwd, RandCode);
    q.add("NewsID", NewsJsonString);
    return postRequestDataFromWebServiceUse(q.str(), apiAddress("api/News/Share/"), 0);
}

pf::Dict JSONParser::News_Favorite_List_GetType_WithHYBH(const Text& HYBH, const Text& UserPwd,
                                                         const Text& RandCode) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, UserPwd, RandCode);
    return getRequestDataFromWebServiceUse(q.str(), apiAddress("apiGene/News/Favorite/"));
}

// ---- push messages ----

pf::Dict JSONParser::jPushNotificationListWithHYBH(const Text& HYBH, const Text& PhoneNumber, const Text& RandCode,
                                                   std::int64_t PageIndex, const Text& GUID) {
    // Push requests are signed by addPush, which takes the phone number where the news requests'
    // addUser takes the password.
    QueryItems q;
    MemberSignature::addPush(q, HYBH, PhoneNumber, RandCode);
    q.add("PageIndex", PageIndex).add("u.GUID", GUID);
    return getRequestDataFromWebServiceUse(q.str(), apiAddress("MobilePush/List"));
}

// The address comes from the caller, so it is checked before any field is built. An absent or
// foreign address gives the same status "1" as a failed exchange, and the caller cannot tell them
// apart.
pf::Dict JSONParser::commitNotificationURLGiveWebServiceUseUrl(const Text& Url, const Text& HYBH,
                                                               const Text& PhoneNumber, const Text& RandCode) {
    if (!Url || !OperatorHosts::isOperatorAddress(*Url)) {
        // The signature never leaves for a host that is not the operator's.
        ServiceStore::postNotification("removeNetView");
        return pf::Dict{{"Web_Service_Status", "1"}};
    }
    QueryItems q;
    MemberSignature::addPush(q, HYBH, PhoneNumber, RandCode);
    return getRequestDataFromWebServiceUse(q.str(), *Url);
}

// ---- hospital report services ----

pf::Dict JSONParser::GetYHHomeHealethReportList_In_Third_Services__SJHM_WithThird_Service(const Text& Third_Service,
                                                                                         const Text& HYBH,
                                                                                         const Text& SJHM,
                                                                                         const Text& HealthName) {
    // The report methods share one pattern: their own fields first, then the header fields, then a
    // POST to the hospital's own base address with paramType 1. That base may or may not end in a
    // slash, hence joinPath instead of apiAddress.
    QueryItems q;
    q.add("HYBH", HYBH).add("Mobile", SJHM).add("Name", HealthName);
    addHeaderFields(q, "QueryRepByMobile");
    return postRequestDataFromWebServiceUse(q.str(), joinPath(text(Third_Service), "Report/QueryRepByMobile"), 1);
}

// Takes the same fields as the method above but asks "QueryRepList", so both the signed name and
// the path differ.
pf::Dict JSONParser::GetYHHomeHealethReportListS_In_Third_Services__SJHM_WithThird_Service(const Text& Third_Service,
                                                                                          const Text& HYBH,
                                                                                          const Text& SJHM,
                                                                                          const Text& HealthName) {
    QueryItems q;
    q.add("HYBH", HYBH).add("Mobile", SJHM).add("Name", HealthName);
    addHeaderFields(q, "QueryRepList");
    return postRequestDataFromWebServiceUse(q.str(), joinPath(text(Third_Service), "Report/QueryRepList"), 1);
}

pf::Dict JSONParser::GetYHHomeHealethReportList__In_Third_Services__HospitalSearch_WithThird_Service(
    const Text& Third_Service, const Text& HYBH, const Text& YYBH, const Text& SearchAccount,
    const Text& SearchPassword) {
    // The search account and password are the hospital's, not the member's, and are put into the
    // form as given, without a digest.
    QueryItems q;
    q.add("HYBH", HYBH).add("YYBH", YYBH).add("UserId", SearchAccount).add("Pwd", SearchPassword);
    addHeaderFields(q, "QueryRepByPwd");
    return postRequestDataFromWebServiceUse(q.str(), joinPath(text(Third_Service), "Report/QueryRepByPwd"), 1);
}

// Uses the same address as the search by mobile number and name, but sends HYBH alone; the fields
// present are all that sets the two requests apart.
pf::Dict JSONParser::GetYHHomeHealethReportList_HYBH__In_Third_Services__WithThird_Service(const Text& Third_Service,
                                                                                          const Text& HYBH) {
    QueryItems q;
    q.add("HYBH", HYBH);
    addHeaderFields(q, "QueryRepList");
    return postRequestDataFromWebServiceUse(q.str(), joinPath(text(Third_Service), "Report/QueryRepList"), 1);
}

// Deletion goes through the same reader as the lists, so status "3" says only that a JSON reply
// came, not that the report was deleted.
pf::Dict JSONParser::deleteHealthRepor__In_Third_Services__WithHYBH(const Text& HYBH, const Text& YYBH,
                                                                    const Text& BGBH, const Text& Third_Service) {
    QueryItems q;
    q.add("HYBH", HYBH).add("YYBH", YYBH).add("BGBH", BGBH);
    addHeaderFields(q, "DeleteRep");
    return postRequestDataFromWebServiceUse(q.str(), joinPath(text(Third_Service), "Report/DeleteRep"), 1);
}
