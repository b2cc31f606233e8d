/*
 * Turns each feature call into one HTTP request and hands its outcome back through callbacks. A
 * method gathers its values in a QueryItems, has MemberSignature add the member's items where the
 * request needs them, and passes address and items to get, which completes the URL and sends it
 * through the shared manager. Two calls go out as POST instead. Methods taking a Done wrap it with
 * deliver, so a reply and a failed exchange end in the same typed callback. The manager is shared
 * state: its reply limit is set anew just before each request.
 */
#include "services/NewsListNetWorkService.h"

#include "foundation/Configuration.h"
#include "foundation/HashObject.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "services/ClientIdentity.h"
#include "services/GetGUID.h"
#include "services/JSONParser.h"
#include "services/ReplyContracts.h"
#include "services/MemberSignature.h"
#include "services/OperatorHosts.h"
#include "services/ServiceStore.h"

namespace {

// The paths given here end in "?" themselves, because get appends the item text directly after the
// address.
std::string api(const std::string& path) { return JSONParser::apiAddress(path); }

// Plain concatenation, so the slash between base and path has to come from one of the two.
// "DZBLInfo?" has none and relies on the base ending in one.
std::string emr(const std::string& path) {
    return Configuration::shared().string(ConfigKey::kEmrPartnerBase) + path;
}

}  // namespace

NewsListNetWorkService::Callbacks NewsListNetWorkService::deliver(Done done) {
    // Both callbacks need the same Done, and a move could give it to only one of them. Shared
    // ownership also keeps it alive until the manager has dropped both.
    auto shared = std::make_shared<Done>(std::move(done));
    return Callbacks{[shared](const pf::Value& reply) {
                         // An empty std::function throws when called, so a caller that passes no
                         // Done is simply not told.
                         if (*shared) (*shared)(ServiceResult<pf::Value>(reply));
                     },
                     [shared](const pf::HttpError& error) {
                         if (*shared) (*shared)(ServiceResult<pf::Value>(transportError(error)));
                     }};
}

// deliver does not apply this. It passes the reply on as it came, so a ReturnSuccess other than 0
// still arrives there as a value, and whoever wants a verdict calls this on the reply.
ServiceResult<pf::Value> NewsListNetWorkService::judged(const pf::Value& reply) {
    return reply_contracts::judged(reply, reply_contracts::kConsultationApi);
}

TransportError NewsListNetWorkService::transportError(const pf::HttpError& error) {
    // A failure can carry a success status, for instance a 200 whose body is not JSON. It is
    // reported with status 0, so that nobody takes 200 for the error, while a 404 stays 404. A
    // request that was never sent has status 0 and keeps it.
    const bool errorStatus = error.statusCode < 200 || error.statusCode > 299;
    return TransportError{error.message, errorStatus ? error.statusCode : 0, error.code};
}

// Goes through setManager rather than assigning manager_, so that the first manager gets the reply
// watcher too.
NewsListNetWorkService::NewsListNetWorkService() { setManager(std::make_shared<pf::HttpRequestManager>()); }

void NewsListNetWorkService::setManager(std::shared_ptr<pf::HttpRequestManager> manager) {
    manager_ = std::move(manager);
    // The watcher belongs to the manager, not to this service, so it is attached again on each
    // replacement. A null manager is stored without one, but limitedTo dereferences manager_, so a
    // real one must be in place before a request is made.
    if (manager_) manager_->setReplyWatcher([](const pf::Value& reply) { ServiceStore::noteReply(reply); });
}

NewsListNetWorkService& NewsListNetWorkService::shareNewsListNetWorkService() {
    // Created on first use and never deleted, so callbacks still under way at process exit do not
    // meet a destroyed service.
    static NewsListNetWorkService* instance = new NewsListNetWorkService();
    return *instance;
}

NewsListNetWorkService::Text NewsListNetWorkService::URLEncode(const Text& text) {
    // An absent text stays absent, while an empty one comes back empty.
    if (!text) return std::nullopt;
    static const std::pair<const char*, const char*> table[] = {
        {"%", "%25"}, {"+", "%2B"}, {" ", "%20"}, {"/", "%2F"}, {"?", "%3F"}, {"#", "%23"}, {"&", "%26"},
        {"=", "%3D"}, {"!", "%21"}, {"^", "%5E"}, {"`", "%60"}, {"{", "%7B"}, {"}", "%7D"}, {"|", "%7C"},
        {"]", "%5D"}, {"[", "%5B"}, {"\"", "%22"}, {"<", "%3C"}, {">", "%3E"}, {"\\", "%5C"},
    };
    std::string out = *text;
    // The rows run one after another over the whole text, so "%" has to be first. "a b%" becomes
    // "a b%25" and then "a%20b%25". With "%" last, the "%20" just written would turn into "%2520".
    for (const auto& [from, to] : table) out = pf::Text::replaceAll(out, from, to);
    return out;
}

std::string NewsListNetWorkService::operationLogItem() {
    // Starts with "&", so it can only follow an address that already carries items.
    return "&OperationLog=" + pf::Text::percentEscape(ClientIdentity::operationLog());
}

NewsListNetWorkService::Text NewsListNetWorkService::deviceTag() {
    auto& defaults = pf::UserDefaults::standard();
    // getGuid is called for what it leaves under "Rand"; its return value is ignored and the store
    // is read again below. A caller therefore has to reckon with an absent tag if nothing was
    // stored.
    if (!defaults.objectForKey("Rand")) GetGUID::getGuid();
    return defaults.stringForKey("Rand");
}

void NewsListNetWorkService::failWithoutSending(const Failure& failure, pf::HttpErrorCode code,
                                                const std::string& why) {
    if (!failure) return;
    pf::HttpError error{code, why, 0};
    // Queued instead of called directly, so the callback does not run before the requesting method
    // has returned, just as with a request that was sent. The lambda copies failure and error
    // because the caller's own are gone by then.
    pf::dispatchMainAsync([failure, error] { failure(error); });
}

pf::HttpRequestManager& NewsListNetWorkService::limitedTo(const char* replyLimitKey) {
    // The limit is set on the shared manager, not passed with the request. Call GET or POST on the
    // returned reference at once: another request in between would replace the limit with its own.
    manager_->setMaxReplyBytes(Configuration::shared().bytes(replyLimitKey));
    return *manager_;
}

void NewsListNetWorkService::get(const std::string& address, const QueryItems& items, bool operationLog,
                                 Success success, Failure failure, const char* replyLimitKey) {
    // The address must already end in "?", as nothing is put between it and the items.
    std::string url = address + items.str();
    if (operationLog) url += operationLogItem();
    limitedTo(replyLimitKey).GET(url, pf::Dict(), std::move(success), std::move(failure));
}

void NewsListNetWorkService::get(const std::string& address, const QueryItems& items, bool operationLog, Done done,
                                 const char* replyLimitKey) {
    // The joined callbacks go to the overload above, so URL building and the reply limit exist in
    // one place only.
    auto read = deliver(std::move(done));
    get(address, items, operationLog, std::move(read.success), std::move(read.failure), replyLimitKey);
}

void NewsListNetWorkService::News_List_GetType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                                        const Text& CategoryID, const Text& Tag,
                                                        const Text& PageSize, const Text& PageIndex, Done done) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, UserPwd, RandCode);
    // "Cateogry" is the item name as it goes over the wire, and getNewJibingRelateNewsWithUserID
    // sends the same spelling. Correcting it here would change the request.
    q.add("Cateogry", CategoryID).add("Tag", Tag).add("PageSize", PageSize).add("PageIndex", PageIndex);
    get(api("apiGene/News/List/?"), q, true, std::move(done));
}

void NewsListNetWorkService::getNewsCategoryWithHYBH(const Text& HYBH, const Text& PWD, const Text& Rand,
                                                     Done done) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, PWD, Rand);
    get(api("apiGene/News/Category/?"), q, true, std::move(done));
}

void NewsListNetWorkService::getNewsDetailWithHYBH(const Text& HYBH, const Text& PWD, const Text& Rand,
                                                   const Text& NewsID, Done done) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, PWD, Rand);
    // Rand is used twice: in the member's signature and again, as it stands, in the SBBH item.
    q.add("NewsID", NewsID).add("SBBH", Rand);
    get(api("apiGene/News/View/?"), q, true, std::move(done));
}

void NewsListNetWorkService::subscribeCategoryWithHYBH(const Text& HYBH, const Text& PWD, const Text& Rand,
                                                       const Text& JsonString, Success success, Failure failure) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, PWD, Rand);
    q.add("Category", JsonString);
    // A POST whose form is empty: the items, the JSON text in Category included, travel in the
    // address. It therefore cannot use get and has to set the limit and append the OperationLog
    // item itself.
    limitedTo(ConfigKey::kReplyLimitApi).POST(api("apiGene/News/Enjoy/?") + q.str() + operationLogItem(), pf::Dict(), std::move(success),
                   std::move(failure));
}

void NewsListNetWorkService::newsPraiseWithSJSBH(const Text& SJSBH, const Text& ZXBH, Done done) {
    QueryItems q;
    // Carries no member signature. The SJSBH comes from the caller, whereas praiseReadItemWithXMBH
    // takes its tag from deviceTag.
    q.add("SJSBH", SJSBH).add("ZXBH", ZXBH);
    get(api("apiGene/News/ZXDZ/?"), q, true, std::move(done));
}

void NewsListNetWorkService::baikeCollectWithHYBH(const Text& HYBH, const Text& EncryptPwd, const Text& VerifyCode,
                                                  const Text& XXBH, const Text& XXLB, const Text& SFSC,
                                                  Success success, Failure failure) {
    QueryItems q;
    // Despite their names, EncryptPwd and VerifyCode are handed to the signature as its raw
    // inputs. A digest passed in here would be digested again.
    MemberSignature::addUser(q, HYBH, EncryptPwd, VerifyCode);
    q.add("XXBH", XXBH).add("XXLB", XXLB).add("SFSC", SFSC);
    get(api("apiGene/News/InforCollect/?"), q, false, std::move(success), std::move(failure));
}

void NewsListNetWorkService::getBaikeCollectListWithHYBH(const Text& HYBH, const Text& EncryptPwd,
                                                         const Text& VerifyCode, std::int64_t PageSize,
                                                         std::int64_t PageIndex, Success success, Failure failure) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, EncryptPwd, VerifyCode);
    q.add("PageSize", PageSize).add("PageIndex", PageIndex);
    get(api("apiGene/News/InforCollectList/?"), q, false, std::move(success), std::move(failure));
}

void NewsListNetWorkService::baikeCollectWithHYBH(const Text& HYBH, const Text& EncryptPwd, const Text& VerifyCode,
                                                  const Text& XXBH, const Text& XXLB, const Text& SFSC, Done done) {
    auto read = deliver(std::move(done));
    // Two callbacks instead of one select the Success/Failure overload, so this does not call
    // itself.
    baikeCollectWithHYBH(HYBH, EncryptPwd, VerifyCode, XXBH, XXLB, SFSC, std::move(read.success),
                         std::move(read.failure));
}

void NewsListNetWorkService::getBaikeCollectListWithHYBH(const Text& HYBH, const Text& EncryptPwd,
                                                         const Text& VerifyCode, std::int64_t PageSize,
                                                         std::int64_t PageIndex, Done done) {
    auto read = deliver(std::move(done));
    getBaikeCollectListWithHYBH(HYBH, EncryptPwd, VerifyCode, PageSize, PageIndex, std::move(read.success),
                                std::move(read.failure));
}

void NewsListNetWorkService::News_Favorite_List(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                                const Text& pageSize, const Text& pageIndex, Done done) {
    QueryItems q;
    MemberSignature::addUser(q, HYBH, UserPwd, RandCode);
    q.add("PageSize", pageSize).add("PageIndex", pageIndex);
    get(api("apiGene/News/Favorite//InforCollectList/?"), q, false, std::move(done));
}

void NewsListNetWorkService::getHistoryMessageWithHYBH(const Text& HYBH, const Text& PhoneNumber,
                                                       const Text& RandCode, std::int64_t PageIndex, const Text& GUID,
                                                       const Text& RURL, const Text& userType, Done done) {
    QueryItems q;
    // userType supplies the name of an item, not a value. When it is absent the literal text
    // "(null)" takes its place, as it does for an absent RURL below. RURL is given without its
    // closing slash, since "/?" is appended.
    MemberSignature::add(q, userType.value_or("(null)"), "u.", HYBH, PhoneNumber, RandCode);
    q.add("PageIndex", PageIndex).add("u.GUID", GUID);
    get(RURL.value_or("(null)") + "/?", q, true, std::move(done));
}

void NewsListNetWorkService::getNewJiBingDetailWithYYBH(const Text&, const Text& XMMC, const Text&,
                                                        const Text& OrganID, const Text& PublishID,
                                                        const Text& EncryptPwd, const Text& VerifyCode,
                                                        Done done) {
    QueryItems q;
    // The first and third arguments are unnamed and unused: YYBH goes out as the fixed "85"
    // whatever the caller passes. The SBBH item comes from deviceTag, which may have to ask for a
    // login key first.
    q.add("YYBH", "85").add("SBBH", deviceTag()).add("XMMC", XMMC).add("OrganID", OrganID);
    // EncryptPwd and VerifyCode are sent exactly as received here, so the caller must already have
    // computed the digest.
    q.add("PublishID", PublishID).add("EncryptPwd", EncryptPwd).add("VerifyCode", VerifyCode);
    get(api("apiGene/Sick/TJXMDetail?"), q, true, std::move(done),
        ConfigKey::kReplyLimitInterpretation);
}

void NewsListNetWorkService::getNewJibingRelateNewsWithUserID(const Text& UserID, const Text& UserPwd,
                                                              const Text& RandCode, const Text& CategoryID,
                                                              const Text& Tag, const Text& PageSize,
                                                              const Text& PageIndex, Done done) {
    QueryItems q;
    MemberSignature::addUser(q, UserID, UserPwd, RandCode);
    q.add("Cateogry", CategoryID).add("Tag", Tag).add("PageSize", PageSize).add("PageIndex", PageIndex);
    // The one item that sets this request apart from News_List_GetType_WithHYBH, which uses the
    // same address.
    q.add("ShowLocation", "JD");
    get(api("apiGene/News/List/?"), q, true, std::move(done));
}

void NewsListNetWorkService::commitNotificationURLGiveWebServiceUseUrl(const Text& Url, const Text& HYBH,
                                                                       const Text& PhoneNumber, const Text& RandCode,
                                                                       Done done) {
    // Joined before the check so that a refusal and a real exchange reach done by the same route.
    auto read = deliver(std::move(done));
    // The test for an absent Url has to come first, because the host check dereferences it.
    if (!Url || !OperatorHosts::isOperatorAddress(*Url)) {
        // The signature never leaves for a host that is not the operator's.
        return failWithoutSending(read.failure, pf::HttpErrorCode::UnsupportedURL, "not an operator address");
    }
    // Signed only after the host check has passed. The "?" is added below, so Url is expected
    // without one.
    QueryItems q;
    MemberSignature::addPush(q, HYBH, PhoneNumber, RandCode);
    get(*Url + "?", q, true, std::move(read.success), std::move(read.failure));
}

void NewsListNetWorkService::praiseReadItemWithXMBH(const Text& XMBH, Done done) {
    QueryItems q;
    q.add("SBBH", deviceTag()).add("YYBH", "85").add("XMBH", XMBH);
    get(api("apiGene/Sick/TJJDDZ?"), q, true, std::move(done));
}

void NewsListNetWorkService::printReportWithVerifycode(const Text& organID, const Text& publishID,
                                                       const Text& encryptPwd, const Text& verifyCode,
                                                       Done done) {
    QueryItems q;
    // encryptPwd goes out as passed; no digest is computed here, unlike in
    // findHealthReportDetailInfoUseHospitalCode.
    q.add("OrganID", organID).add("PublishID", publishID).add("EncryptPwd", encryptPwd).add("VerifyCode", verifyCode);
    get(api("ApiGene/Report/GetQueryCode?"), q, false, std::move(done));
}

void NewsListNetWorkService::findHealthReportDetailInfoUseHospitalCode(const Text& hospitalCode,
                                                                       const Text& healthReportCode,
                                                                       const Text& HealthReportPwd,
                                                                       const Text& Random, const Text& YYJKDZ,
                                                                       Done done) {
    auto read = deliver(std::move(done));
    // These four are dereferenced below, so an absent one ends the call with nothing sent. Empty
    // texts pass. YYJKDZ is not checked and goes on to physicalInfoAddress as it is, absent or
    // not.
    if (!hospitalCode || !healthReportCode || !HealthReportPwd || !Random) {
        return failWithoutSending(read.failure, pf::HttpErrorCode::Unknown, "missing report fields");
    }
    pf::Dict form;
    form.set("user.OrganID", *hospitalCode);
    form.set("user.PublishID", *healthReportCode);
    // The digest covers report code, password and random text joined in this order without
    // separators: "12", "ab" and "7" give the MD5 of "12ab7". Another order gives another digest.
    form.set("user.EncryptPwd", HashObject::returnMD5Hash(*healthReportCode + *HealthReportPwd + *Random));
    // Must be the same Random that went into the digest above.
    form.set("user.VerifyCode", *Random);
    // Uses the report detail limit instead of the default for API replies, and sends the fields as
    // a form, not in the address.
    limitedTo(ConfigKey::kReplyLimitReportDetail)
        .POST(JSONParser::physicalInfoAddress(YYJKDZ), form, std::move(read.success), std::move(read.failure));
}

void NewsListNetWorkService::DZBLDeatailForQinglanWithZHID(const Text& ZHID, const Text& MZBH, const Text& HZBH,
                                                           Done done) {
    QueryItems q;
    // The partner requests carry neither a member signature nor the OperationLog item; these three
    // numbers are all that is sent.
    q.add("ZHID", ZHID).add("MZBH", MZBH).add("HZBH", HZBH);
    get(emr("DZBLInfo?"), q, false, std::move(done), ConfigKey::kReplyLimitReportDetail);
}

void NewsListNetWorkService::MZCFDetailForQinglanWithZHID(const Text& ZHID, const Text& MZBH, const Text& HZBH,
                                                          Done done) {
    QueryItems q;
    q.add("ZHID", ZHID).add("MZBH", MZBH).add("HZBH", HZBH);
    get(emr("DA_CF_CFXX?"), q, false, std::move(done), ConfigKey::kReplyLimitReportDetail);
}

void NewsListNetWorkService::YPXXDetailForQinglanWithZHID(const Text& ZHID, const Text& MZBH, const Text& CFBH,
                                                          Done done) {
    QueryItems q;
    // The third item is CFBH here, where the two calls above send HZBH.
    q.add("ZHID", ZHID).add("MZBH", MZBH).add("CFBH", CFBH);
    // The partner's medicine address joins its base (ending in "API/") with "/DA_CF_YPXX": the
    // partner serves it at "API//DA_CF_YPXX".
    get(emr("/DA_CF_YPXX?"), q, false, std::move(done), ConfigKey::kReplyLimitReportDetail);
}
