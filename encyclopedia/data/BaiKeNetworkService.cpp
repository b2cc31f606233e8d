/*
 * Sends the encyclopedia's requests to one SOAP service and turns the replies into typed records
 * or refusals. A public request pairs a reader, which wraps the caller's callback, with a
 * parameter text; the text is enciphered unless the method takes none, and bkPost sends it. When
 * the reply arrives, the reader judges it, checks it for a lost sign-in and only then hands on
 * records. The method name is needed both for sending and for finding the result in the reply, so
 * the two uses in a request must agree.
 */
#include "encyclopedia/data/BaiKeNetworkService.h"

#include "doors/AccountDoors.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "foundation/Configuration.h"
#include "foundation/ParameterCipher.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Json.h"
#include "services/LoginParameter.h"
#include "services/NetworkService.h"
#include "services/ServiceReply.h"
#include "services/ServiceStore.h"
#include "services/SoapParams.h"
#include "services/SoapReply.h"
#include "services/SoapRequest.h"

namespace {

using namespace soap_params;

constexpr const char* kServiceFile = "BK_XXCX.asmx";

// At most 18 digits are accepted, so std::stoll in plainText cannot overflow: 999999999999999999
// still fits in 64 bits. An empty text, a sign or a space makes the answer false.
bool isDecimal(const std::string& text) {
    if (text.empty() || text.size() > 18) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The member number a detail request names: the signed-in account's, else "(null)".
std::string userID() {
    if (AccountDoors::installed().isSignedIn()) {
        // A signed-in account without a member number falls through to the same text as no account
        // at all.
        if (auto number = SignedInAccount::memberNumber()) return *number;
    }
    return "(null)";
}

// A search's hits as the reply's reader hears them.
struct HitRows final : pf::XmlFieldSink {
    // Held by reference, so the shape must outlive the reading.
    const BaiKeNetworkService::SearchShape& shape;
    std::vector<BaiKeSearchHit> hits;
    explicit HitRows(const BaiKeNetworkService::SearchShape& s) : shape(s) {}
    // Opens the hit that the following field calls fill; field works on the last hit and therefore
    // needs a row call before it.
    void row(std::string_view) override {
        if (hits.empty()) hits.reserve(32);  // a page holds twenty
        hits.emplace_back();
    }
    // Takes back the hit opened last, so a row that the reader gives up leaves nothing behind.
    void dropRow() override { hits.pop_back(); }
    // Forgets the hits gathered so far, so a second reading of the same reply does not list them
    // twice.
    void restart() override { hits.clear(); }
    void field(std::string_view name, std::string_view text) override {
        BaiKeSearchHit& hit = hits.back();
        // Names other than the shape's three are passed over, and a field the row lacks stays
        // unset in the hit.
        if (name == shape.kind) hit.kind.emplace(text);
        else if (name == shape.number) hit.number.emplace(text);
        else if (name == shape.name) hit.name.emplace(text);
    }
};

}  // namespace

// Builds the refusal for a reply whose status reports a lost sign-in, and gives nothing for other
// replies. It looks at the status alone, so callers run it after the ordinary judgement.
std::optional<ServiceRefusal> BaiKeNetworkService::lostSignIn(const pf::Value& reply) {
    const pf::Value* status = ServiceReply::firstStatus(reply);
    const ServiceReply::SignInLoss loss = ServiceReply::signInLoss(status);
    if (loss == ServiceReply::SignInLoss::None) return std::nullopt;
    ReplyVerdict verdict;
    verdict.kind = ReplyVerdict::Kind::SignInLost;
    verdict.returnSuccess = ServiceReply::returnSuccess(status);
    verdict.statusGiven = true;
    // A lost login key is reported with the fixed text, other losses with the service's own
    // ReturnMsg. Reading that message relies on a loss being reported only when a status was
    // found.
    verdict.words = loss == ServiceReply::SignInLoss::LoginKeyLost
                        ? std::optional<std::string>(ServiceReply::kLoginKeyLostText)
                        : reply_contracts::wordsOf(status->get("ReturnMsg"));
    return reply_contracts::refusalOf(verdict, reply);
}

// The same check for a caller that holds only the reply's bytes, as the search does after reading
// its rows in one pass.
std::optional<ServiceRefusal> BaiKeNetworkService::lostSignInOf(const pf::Bytes& data) {
    const auto status = ServiceStore::soapSignInLossStatus(data);
    return status ? lostSignIn(*status) : std::nullopt;
}

// A reply refused by the contract goes back as it is. One that passes is still checked for a lost
// sign-in, so that such a reply does not reach the caller as an empty but successful answer.
ServiceResult<pf::Value> BaiKeNetworkService::judgeResult(std::optional<pf::Value> result) {
    ServiceResult<pf::Value> judged = SoapReply::judge(std::move(result), reply_contracts::kEncyclopedia);
    if (!judged) return judged;
    if (auto lost = lostSignIn(*judged.value())) return std::move(*lost);
    return judged;
}

// Each shape gives the method, the list element, the row element and the three field names of a
// hit. The shapes are static because searchRead keeps a reference to them until the reply comes.
const BaiKeNetworkService::SearchShape BaiKeNetworkService::kDiseaseSearch = {
    "GetJBJGList", "JBJGList", "BK_JBJG", "JBJGLB", "JBJGBH", "JBJGMC"};
const BaiKeNetworkService::SearchShape BaiKeNetworkService::kMedicineSearch = {
    "GetYPJGList", "YPJGList", "BK_YPJG", "YPJGLB", "YPJGBH", "YPJGMC"};

BaiKeNetworkService& BaiKeNetworkService::shareNetworkService() {
    // Made once on first use and not destroyed at exit, so code still running during shutdown can
    // use it.
    static BaiKeNetworkService* instance = new BaiKeNetworkService();
    return *instance;
}

// Gives each method a setting of its own, for example "Cipher.BaiKe.GetZZBKList".
std::string BaiKeNetworkService::cipherKeySetting(const std::string& method) { return "Cipher.BaiKe." + method; }

// Writes the members as one JSON object. An absent value is sent as an empty text, so its name is
// still present in the object.
std::string BaiKeNetworkService::plainText(const std::vector<Member>& members) {
    pf::Dict dict;
    for (const auto& m : members) {
        const std::string value = m.value.value_or("");
        // Only a member marked as a number and made up of digits is written as a JSON number: "20"
        // becomes 20 and "007" becomes 7, while "" and "-1" stay texts.
        if (m.number && isDecimal(value)) {
            dict.set(m.name, pf::Value(static_cast<std::int64_t>(std::stoll(value))));
        } else {
            dict.set(m.name, pf::Value(value));
        }
    }
    return pf::Json::write(pf::Value(std::move(dict)));
}

// The method takes part in the enciphering, so the name given here must be that of the method the
// text is sent to; bkEnciphered passes one name to both.
std::string BaiKeNetworkService::searchString(const std::string& plain, const std::string& method) {
    const std::string setting = cipherKeySetting(method);
    const Configuration& config = Configuration::shared();
    return ParameterCipher::encipher(plain, config.has(setting) ? config.string(setting) : method);
}

// The last step of every request in this class. Without a search string the method is sent with an
// empty parameter.
void BaiKeNetworkService::bkPost(const std::string& method, const std::optional<std::string>& searchString,
                                 SoapReply::Callbacks read) {
    // The two methods without a parameter send their element as a start and an end tag.
    const XmlFragment params =
        searchString ? el("param", el("SearchString", *searchString)) : XmlFragment::noneWithEndTag();
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("DoDudozi");
    const auto message = SoapRequest::message(kServiceFile, method, params, auth, false);
    // When no message can be built, nothing is sent, but the caller still gets its answer through
    // the failure callback. The notification is posted here as well, because this return skips the
    // one at the end.
    if (!message) {
        ServiceStore::postNotification("removeNetView");
        return SoapRequest::refuse(std::move(read.failure));
    }
    // The same exchange as the diet service's (login key first, client identity last).
    NetworkService::shareNetworkService().soapGetDataUseSoapMessage(message->envelope, message->url,
                                                                    message->soapAction, std::move(read.success),
                                                                    std::move(read.failure));
    // Posted when the call above returns, outside the reply callbacks, so it does not tell how the
    // exchange ended.
    ServiceStore::postNotification("removeNetView");
}

void BaiKeNetworkService::bkEnciphered(const std::string& method, const std::string& plain, SoapReply::Callbacks read) {
    bkPost(method, searchString(plain, method), std::move(read));
}

// Asks for one entry. With number "12" and nobody signed in, GetJBXXModel's text holds JBXXBH as
// "12" and UserID as "(null)"; neither is marked as a number, so digits stay a text.
void BaiKeNetworkService::bkDetail(const std::string& method, const std::string& numberName, const Text& number,
                                   SoapReply::Callbacks read) {
    bkEnciphered(method, plainText({{numberName, number}, {"UserID", userID()}}), std::move(read));
}

// The page values are marked as numbers and the first member is not: Keyword "5", PageIndex "1"
// and PageSize "20" are sent as "5", 1 and 20.
void BaiKeNetworkService::bkPaged(const std::string& method, const std::string& firstName, const Text& first,
                                  const Text& PageIndex, const Text& PageSize, SoapReply::Callbacks read) {
    bkEnciphered(method,
                 plainText({{firstName, first}, {"PageIndex", PageIndex, true}, {"PageSize", PageSize, true}}),
                 std::move(read));
}

// Both members are sent as texts, and an absent one as an empty text.
void BaiKeNetworkService::bkList(const std::string& method, const Text& GXSJ, const Text& Type,
                                 SoapReply::Callbacks read) {
    bkEnciphered(method, plainText({{"GXSJ", GXSJ}, {"Type", Type}}), std::move(read));
}

// Gives the raw record without judging the reply. No result, no such record and a record that is
// not a dictionary all give nullopt. The record is copied out, since the tree it belongs to ends
// with this call.
std::optional<pf::Value> BaiKeNetworkService::readDetailRecord(const pf::Bytes& data, std::string_view method,
                                                                std::string_view record) {
    const auto result = SoapReply::resultOf(data, method);
    const pf::Value* found = result ? result->get(record) : nullptr;
    if (!found || !found->isDict()) return std::nullopt;
    return *found;
}

namespace {

// The record named key of a judged result (all fields empty when it has none).
template <class Record>
Record recordUnder(const pf::Value& result, const char* key) {
    const pf::Value* found = result.get(key);
    // A missing record is filled from an empty value, so it gives a record with empty fields and
    // not a failure.
    return KeyValueFiller::fill<Record>(found ? *found : pf::Value());
}

// A detail reply judged (a null result is no answer) and read by read.
template <class Record, class Reader>
SoapReply::Callbacks detailRead(const char* method, const char* row, ServiceCallback<Record> done, Reader read) {
    // The reader runs after the request method has returned, so it keeps method and row as
    // pointers; the callers pass string literals, which last as long as the program.
    return SoapReply::deliver<Record>(
        [method, row, read](const pf::Bytes& data) {
            // A row element is named only for the two replies that hold a list, the gene disease's
            // relations and the gene article's parts; the others pass null.
            auto result = row ? SoapReply::resultOf(data, method, {row}) : SoapReply::resultOf(data, method);
            // The record is read only from an accepted result; a refusal goes on to the caller
            // unchanged.
            return BaiKeNetworkService::judgeResult(std::move(result)).map(read);
        },
        std::move(done));
}

}  // namespace

void BaiKeNetworkService::getJYJBXXModelWithJYJBBH(const Text& JYJBBH, ServiceCallback<GeneDiseaseDetail> done) {
    auto read = detailRead<GeneDiseaseDetail>("GetJYJBXXModel", "BK_JYJBGX", std::move(done), [](const pf::Value& r) {
        return recordUnder<GeneDiseaseDetail>(r, "JYJBXX");
    });
    bkDetail("GetJYJBXXModel", "JYJBBH", JYJBBH, std::move(read));
}

// Despite its name this fetches a gene article, and it sends the number as JYKPMXBH. The whole
// result is read into the record, because the collected flag stands beside the list of parts and
// not inside it.
void BaiKeNetworkService::getJYJBXXModelWithJYKPBH(const Text& JYKPBH, ServiceCallback<GeneArticle> done) {
    auto read = detailRead<GeneArticle>("GetJYKPMXList", "JYKPMXModel", std::move(done),
                                        [](const pf::Value& r) { return KeyValueFiller::fill<GeneArticle>(r); });
    bkDetail("GetJYKPMXList", "JYKPMXBH", JYKPBH, std::move(read));
}

// The number goes out under the name JBXXBH, not under the parameter's name. An accepted reply
// without "JBXXModel" is answered as a success with empty fields.
void BaiKeNetworkService::getJBXXModelWithJBBH(const Text& JBBH, ServiceCallback<DiseaseDetail> done) {
    auto read = detailRead<DiseaseDetail>("GetJBXXModel", nullptr, std::move(done), [](const pf::Value& r) {
        return recordUnder<DiseaseDetail>(r, "JBXXModel");
    });
    bkDetail("GetJBXXModel", "JBXXBH", JBBH, std::move(read));
}

// Works like the disease request, here with the record "YPXXModel"; this method sends the number
// under the parameter's own name.
void BaiKeNetworkService::getYPXXModelWithYPXXBH(const Text& YPXXBH, ServiceCallback<MedicineDetail> done) {
    auto read = detailRead<MedicineDetail>("GetYPXXModel", nullptr, std::move(done), [](const pf::Value& r) {
        return recordUnder<MedicineDetail>(r, "YPXXModel");
    });
    bkDetail("GetYPXXModel", "YPXXBH", YPXXBH, std::move(read));
}

void BaiKeNetworkService::getZZXXModelWithZZXXBH(const Text& ZZXXBH, ServiceCallback<SymptomDetail> done) {
    auto read = detailRead<SymptomDetail>("GetZZXXModel", nullptr, std::move(done), [](const pf::Value& r) {
        return recordUnder<SymptomDetail>(r, "ZZXXModel");
    });
    bkDetail("GetZZXXModel", "ZZXXBH", ZZXXBH, std::move(read));
}

// Unlike the other details, a missing record stays visible here: the caller gets a success holding
// nullopt and can tell an unknown sport from one with empty fields.
void BaiKeNetworkService::getYDXXModelWithYDXXBH(const Text& YDXXBH,
                                                 ServiceCallback<std::optional<SportDetail>> done) {
    auto read = detailRead<std::optional<SportDetail>>(
        "GetYDXXModel", nullptr, std::move(done), [](const pf::Value& r) -> std::optional<SportDetail> {
            const pf::Value* record = r.get("YDXXModel");
            if (!record || !record->isDict()) return std::nullopt;
            return KeyValueFiller::fill<SportDetail>(*record);
        });
    bkDetail("GetYDXXModel", "YDXXBH", YDXXBH, std::move(read));
}

namespace {
// A list reply's rows and update time.
template <class Record>
BaiKeListReply<Record> listReplyOf(const pf::Value& result, const char* list, const char* row) {
    // The update time is taken from the same result as the rows, so a caller that stores both
    // keeps a time that belongs to those rows.
    return {BaiKeCacheTool::recordsOf<Record>(&result, list, row), result.text("GXSJ")};
}

// One method answers the gene diseases, their categories and the articles (by Type).
ServiceResult<pf::Value> geneListOf(const pf::Bytes& data) {
    // All three row elements are named whichever Type was asked for, so one reading serves the
    // three callers and each picks its own list.
    return BaiKeNetworkService::judgeResult(
        SoapReply::resultOf(data, "GetJYBKList", {"BK_JYJBXX", "BK_JYJBFL", "BK_JYKPLB"}));
}

// For the gene lists whose callers need only the rows; the reply's update time is not passed on.
template <class Record>
SoapReply::Callbacks geneRowsRead(const char* list, const char* row, ServiceCallback<std::vector<Record>> done) {
    return SoapReply::deliver<std::vector<Record>>(
        [list, row](const pf::Bytes& data) {
            return geneListOf(data).map(
                [list, row](const pf::Value& r) { return BaiKeCacheTool::recordsOf<Record>(&r, list, row); });
        },
        std::move(done));
}
}  // namespace

void BaiKeNetworkService::getJYBKListWithGXSJ(const Text& GXSJ, const Text& Type, ListDone<JYBKItemModel> done) {
    // The four lists that are kept in the store go through deliverAway, the other reads of this
    // class through deliver.
    auto read = SoapReply::deliverAway<BaiKeListReply<JYBKItemModel>>(
        [](const pf::Bytes& data) {
            return geneListOf(data).map(
                [](const pf::Value& r) { return listReplyOf<JYBKItemModel>(r, "JYJBList", "BK_JYJBXX"); });
        },
        std::move(done));
    bkList("GetJYBKList", GXSJ, Type, std::move(read));
}

void BaiKeNetworkService::getJYJBFLList(ServiceCallback<std::vector<JYBKFLItemModel>> done) {
    // Sends an empty update time with the Type "JYJBFL"; the same method also answers the gene
    // diseases and the articles, so the Type must fit the list element read here.
    bkList("GetJYBKList", "", "JYJBFL", geneRowsRead<JYBKFLItemModel>("JYJBFLList", "BK_JYJBFL", std::move(done)));
}

void BaiKeNetworkService::getJYKPList(ServiceCallback<std::vector<JYKPItemModel>> done) {
    // The text sent holds GXSJ as "" and Type as "JYKP"; the rows are then looked for under
    // "JYKPList".
    bkList("GetJYBKList", "", "JYKP", geneRowsRead<JYKPItemModel>("JYKPList", "BK_JYKPLB", std::move(done)));
}

void BaiKeNetworkService::getJBBKListWithGXSJ(const Text& GXSJ, const Text& Type,
                                              ServiceCallback<BaiKeDiseaseListReply> done) {
    auto read = SoapReply::deliverAway<BaiKeDiseaseListReply>(
        [](const pf::Bytes& data) {
            // One reply carries both the diseases and their categories, so both row elements are
            // named. Each list is read by itself, and one may be empty while the other has rows.
            return judgeResult(SoapReply::resultOf(data, "GetJBBKList", {"BK_JBXX", "BK_JBFL"}))
                .map([](const pf::Value& r) {
                    return BaiKeDiseaseListReply{BaiKeCacheTool::recordsOf<JBBKItemModel>(&r, "JBXXList", "BK_JBXX"),
                                                 BaiKeCacheTool::recordsOf<JBBKFLItemModel>(&r, "JBFLList", "BK_JBFL"),
                                                 r.text("GXSJ")};
                });
        },
        std::move(done));
    bkList("GetJBBKList", GXSJ, Type, std::move(read));
}

void BaiKeNetworkService::getYPBKListWithGXSJ(const Text& GXSJ, const Text& Type, ListDone<YPBKItemModel> done) {
    auto read = SoapReply::deliverAway<BaiKeListReply<YPBKItemModel>>(
        [](const pf::Bytes& data) {
            // The row element is spelled with three X. It is named here and again in the reading
            // below, and the two must stay the same.
            return judgeResult(SoapReply::resultOf(data, "GetYPBKList", {"BK_YPXXX"})).map([](const pf::Value& r) {
                return listReplyOf<YPBKItemModel>(r, "YPXXList", "BK_YPXXX");
            });
        },
        std::move(done));
    bkList("GetYPBKList", GXSJ, Type, std::move(read));
}

void BaiKeNetworkService::getZZBKListWithGXSJ(const Text& GXSJ, ListDone<ZZBKItemModel> done) {
    auto read = SoapReply::deliverAway<BaiKeListReply<ZZBKItemModel>>(
        [](const pf::Bytes& data) {
            return judgeResult(SoapReply::resultOf(data, "GetZZBKList", {"BK_ZZXX"})).map([](const pf::Value& r) {
                return listReplyOf<ZZBKItemModel>(r, "ZZXXList", "BK_ZZXX");
            });
        },
        std::move(done));
    // This method takes the bare update time as its text, not a JSON object with a Type, and so
    // bypasses bkList. An absent time is sent as an empty text.
    bkEnciphered("GetZZBKList", GXSJ.value_or(""), std::move(read));
}

void BaiKeNetworkService::getYPXXFLListWithSuccess(ServiceCallback<std::vector<YPBKFLModel>> done) {
    auto read = SoapReply::deliver<std::vector<YPBKFLModel>>(
        [](const pf::Bytes& data) {
            return judgeResult(SoapReply::resultOf(data, "GetYPXXFLList", {"BK_YPFL"})).map([](const pf::Value& r) {
                // The sub-categories need no step of their own: the record's field table reads
                // them out of each category row.
                return BaiKeCacheTool::recordsOf<YPBKFLModel>(&r, "YPFLList", "BK_YPFL");
            });
        },
        std::move(done));
    // Takes no parameter, so nothing is enciphered and bkPost is called directly.
    bkPost("GetYPXXFLList", std::nullopt, std::move(read));
}

ServiceResult<std::vector<BaiKeSearchHit>> BaiKeNetworkService::readSearchHits(const pf::Bytes& data,
                                                                                const SearchShape& shape) {
    HitRows rows(shape);
    // The rows land in the sink while the reply is being read, and the returned result serves only
    // as the verdict. On a refusal the hits gathered so far are dropped with the sink.
    ServiceResult<pf::Value> judged =
        SoapReply::eachJudgedRow(data, shape.method, shape.list, shape.row, rows, reply_contracts::kEncyclopedia);
    if (!judged) return judged.failureAs<std::vector<BaiKeSearchHit>>();
    // A page without hits is the search's answer (nothing found); a lost sign-in is no answer.
    if (auto lost = lostSignInOf(data)) return std::move(*lost);
    // Without the move the list would be copied, because a member of a local object is not moved
    // from by itself on return.
    return std::move(rows.hits);
}

namespace {
// The shape is captured by reference and used after this function has returned, so only a shape of
// static storage may be passed, as both callers do.
SoapReply::Callbacks searchRead(const BaiKeNetworkService::SearchShape& shape, BaiKeNetworkService::SearchDone done) {
    return SoapReply::deliver<std::vector<BaiKeSearchHit>>(
        [&shape](const pf::Bytes& data) { return BaiKeNetworkService::readSearchHits(data, shape); }, std::move(done));
}
}  // namespace

void BaiKeNetworkService::getJBJGListWithKeyword(const Text& Keyword, const Text& PageIndex, const Text& PageSize,
                                                 SearchDone done) {
    auto read = searchRead(kDiseaseSearch, std::move(done));
    // The method named here must be the one in the shape, since the reply is read by the shape's
    // name.
    bkPaged("GetJBJGList", "Keyword", Keyword, PageIndex, PageSize, std::move(read));
}

void BaiKeNetworkService::getYPJGListWithKeyword(const Text& Keyword, const Text& PageIndex, const Text& PageSize,
                                                 SearchDone done) {
    // Differs from the disease search only in the shape and the method; both give the same kind of
    // hit.
    auto read = searchRead(kMedicineSearch, std::move(done));
    bkPaged("GetYPJGList", "Keyword", Keyword, PageIndex, PageSize, std::move(read));
}

// Takes a result that has already been judged and passes a refusal on under the new type. The rows
// are pointers into that result, so they are read into records before it goes away.
ServiceResult<std::vector<YDBKItemModel>> BaiKeNetworkService::sportRowsOf(const ServiceResult<pf::Value>& result) {
    if (!result) return result.failureAs<std::vector<YDBKItemModel>>();
    std::vector<YDBKItemModel> rows;
    for (const pf::Value* row : BaiKeCacheTool::rowsOf(result.value(), "YDFLList", "BK_YDFL"))
        rows.push_back(KeyValueFiller::fill<YDBKItemModel>(*row));
    return rows;
}

// The three sport methods answer with the same list and row elements, so only the method name
// varies.
ServiceResult<std::vector<YDBKItemModel>> BaiKeNetworkService::readSportRows(const pf::Bytes& data,
                                                                         std::string_view method) {
    return sportRowsOf(judgeResult(SoapReply::resultOf(data, method, {"BK_YDFL"})));
}

namespace {
SoapReply::Callbacks sportRead(const char* method, BaiKeNetworkService::SportRows done) {
    return SoapReply::deliver<std::vector<YDBKItemModel>>(
        [method](const pf::Bytes& data) { return BaiKeNetworkService::readSportRows(data, method); }, std::move(done));
}
}  // namespace

void BaiKeNetworkService::getYDFLListSuccess(SportRows done) {
    // The categories are asked for without a parameter and arrive as one list, not in pages.
    bkPost("GetYDFLList", std::nullopt, sportRead("GetYDFLList", std::move(done)));
}

void BaiKeNetworkService::getYDInfoListWithYDBH(const Text& YDBH, const Text& PageIndex, const Text& PageSize,
                                                SportRows done) {
    auto read = sportRead("GetYDInfoList", std::move(done));
    // The category number is sent as a text, even when it consists of digits; only the page values
    // become numbers.
    bkPaged("GetYDInfoList", "YDBH", YDBH, PageIndex, PageSize, std::move(read));
}

// Categories and sports can both be among the hits, read into the same record; YDLB tells them
// apart.
void BaiKeNetworkService::getYDJGListWithKeyword(const Text& Keyword, const Text& PageIndex, const Text& PageSize,
                                                 SportRows done) {
    auto read = sportRead("GetYDJGList", std::move(done));
    bkPaged("GetYDJGList", "Keyword", Keyword, PageIndex, PageSize, std::move(read));
}

namespace {
// No judgeResult here: readProductPage gives a judged result itself, including the refusal for a
// lost sign-in.
SoapReply::Callbacks productsRead(const char* method, BaiKeNetworkService::ProductsDone done) {
    return SoapReply::deliver<std::vector<YPBKProductModel>>(
        [method](const pf::Bytes& data) { return BaiKeCacheTool::readProductPage(data, method); }, std::move(done));
}
}  // namespace

// Lists the products of one sub-category, a page at a time. A success with no products marks the
// end of the list, while a refusal does not.
void BaiKeNetworkService::getYPXXListWithYPXXFLBH(const Text& YPXXFLBH, const Text& PageIndex, const Text& PageSize,
                                                  ProductsDone done) {
    bkPaged("GetYPXXList", "YPXXFLBH", YPXXFLBH, PageIndex, PageSize, productsRead("GetYPXXList", std::move(done)));
}

void BaiKeNetworkService::getYPXXListWithYPXXMC(const Text& YPXXMC, const Text& PageIndex, const Text& PageSize,
                                                ProductsDone done) {
    // The name is sent as YPMC, and the reply is looked for under this method's own name, not
    // under that of the category list.
    bkPaged("GetYPXXListByYPMC", "YPMC", YPXXMC, PageIndex, PageSize,
            productsRead("GetYPXXListByYPMC", std::move(done)));
}
