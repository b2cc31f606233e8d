#pragma once
// The shared asynchronous client of the encyclopedia web service "BK_XXCX.asmx": the entry
// lists the list cache keeps, the category lists, the server searches, the detail records
// of the disease, symptom, medicine and gene encyclopedias and the sport encyclopedia's
// four methods. Every call signs its AuthHeader with FunName "DoDudozi"; 16 methods carry
// one enciphered parameter "SearchString" (parameter cipher under the key name configured
// for the web method), the two without parameters an empty method element. The plain text
// is written by the JSON writer with the members in the method's order, PageIndex and
// PageSize as bare numbers; GetZZBKList's plain text is the update time alone. Each request
// returns at once and posts "removeNetView"; its one callback runs on the main queue with
// the reply read as its method writes it (a failed exchange, an HTTP status outside
// 200-299 among them, is a transport error).
//
// The replies carry no verdict (reply_contracts::kEncyclopedia): a reply with the method's
// result element is the answer whatever status it carries, and an empty or absent list in it
// is a list without rows (a search that found nothing, the end of a list). Only a reply
// without that element (a fault, a gateway's page, a text that is no XML or is cut off) is a
// failure: a refusal without a verdict. The one status read is that of a lost sign-in
// (lostSignIn), on which every transport signs the member out: such a reply is a refusal of
// that kind, never a list without rows.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/data/BaiKeItemModels.h"
#include "platform/core/Value.h"
#include "services/ServiceResult.h"
#include "services/SoapReply.h"

// One hit of a server search: its kind ("1" a category, "2" an entry), number and name.
struct BaiKeSearchHit {
    std::optional<std::string> kind, number, name;
};

// A list reply read: the rows of its list in order (a lone row as a list of one) and the
// update time it carries (GXSJ; nothing when it has none).
template <class Record>
struct BaiKeListReply {
    std::vector<Record> rows;
    std::optional<std::string> GXSJ;
};
// The diseases and their categories, as one reply brings them, with its update time.
struct BaiKeDiseaseListReply {
    std::vector<JBBKItemModel> diseases;
    std::vector<JBBKFLItemModel> categories;
    std::optional<std::string> GXSJ;
};

class BaiKeNetworkService {
public:
    using Text = std::optional<std::string>;

    static BaiKeNetworkService& shareNetworkService();

    // The detail records, read into their records (BaiKeDetails.h) from the method's result
    // element (a record of a listed name holding characters XML cannot carry is left out): the
    // record under its name (all fields empty when the result has none, an empty result
    // among them), for the gene article the result itself, for the sport nothing when the
    // result has no sport.
    void getJYJBXXModelWithJYJBBH(const Text& JYJBBH, ServiceCallback<GeneDiseaseDetail> done);
    void getJYJBXXModelWithJYKPBH(const Text& JYKPBH, ServiceCallback<GeneArticle> done);
    void getJBXXModelWithJBBH(const Text& JBBH, ServiceCallback<DiseaseDetail> done);
    void getYPXXModelWithYPXXBH(const Text& YPXXBH, ServiceCallback<MedicineDetail> done);
    void getZZXXModelWithZZXXBH(const Text& ZZXXBH, ServiceCallback<SymptomDetail> done);
    void getYDXXModelWithYDXXBH(const Text& YDXXBH, ServiceCallback<std::optional<SportDetail>> done);

    // The entry and category lists, read from the method's result element into their records
    // (a row of the method's row names holding characters XML cannot carry is left out): the
    // gene diseases (JYJBList, asked for with Type "JYJB"), the diseases with their categories
    // (JBXXList, JBFLList), the medicines (YPXXList), the symptoms (ZZXXList), each with the
    // update time, and the medicine category tree (YPFLList, each category's YPXXFLList); a
    // result without its list is a list without rows.
    template <class Record>
    using ListDone = ServiceCallback<BaiKeListReply<Record>>;
    void getJYBKListWithGXSJ(const Text& GXSJ, const Text& Type, ListDone<JYBKItemModel> done);
    void getJBBKListWithGXSJ(const Text& GXSJ, const Text& Type, ServiceCallback<BaiKeDiseaseListReply> done);
    void getYPBKListWithGXSJ(const Text& GXSJ, const Text& Type, ListDone<YPBKItemModel> done);
    void getZZBKListWithGXSJ(const Text& GXSJ, ListDone<ZZBKItemModel> done);
    void getYPXXFLListWithSuccess(ServiceCallback<std::vector<YPBKFLModel>> done);
    // The gene disease categories (GetJYBKList of Type "JYJBFL") and the popular-science
    // articles (Type "JYKP"), read into their rows in order (a lone row as a list of one);
    // judged as the lists above.
    void getJYJBFLList(ServiceCallback<std::vector<JYBKFLItemModel>> done);
    void getJYKPList(ServiceCallback<std::vector<JYKPItemModel>> done);

    // The sport categories, a category's sports and the sport search, read: the rows of the
    // result's YDFLList in order (a single row as a list of one, none when the result holds
    // no list).
    using SportRows = ServiceCallback<std::vector<YDBKItemModel>>;
    void getYDFLListSuccess(SportRows done);
    void getYDInfoListWithYDBH(const Text& YDBH, const Text& PageIndex, const Text& PageSize, SportRows done);
    void getYDJGListWithKeyword(const Text& Keyword, const Text& PageIndex, const Text& PageSize, SportRows done);
    static ServiceResult<std::vector<YDBKItemModel>> readSportRows(const pf::Bytes& data, std::string_view method);

    // The server searches, read: the hits of a page in order (a single hit as a list of one,
    // none when the result holds no list: nothing found).
    using SearchDone = ServiceCallback<std::vector<BaiKeSearchHit>>;
    void getJBJGListWithKeyword(const Text& Keyword, const Text& PageIndex, const Text& PageSize, SearchDone done);
    void getYPJGListWithKeyword(const Text& Keyword, const Text& PageIndex, const Text& PageSize, SearchDone done);
    // A page of the medicines of a category (GetYPXXList) or of a medicine name
    // (GetYPXXListByYPMC), read: the products in order (a single record as a list of one,
    // none when the result holds no list: the end of the list). A reply without the method's
    // result element (a fault, a gateway's page, a text that is no XML) is a failure, never a
    // page without products.
    using ProductsDone = ServiceCallback<std::vector<YPBKProductModel>>;
    void getYPXXListWithYPXXFLBH(const Text& YPXXFLBH, const Text& PageIndex, const Text& PageSize,
                                 ProductsDone done);
    void getYPXXListWithYPXXMC(const Text& YPXXMC, const Text& PageIndex, const Text& PageSize, ProductsDone done);

    // Where a search's hits stand in its reply: the web method, the list and row elements
    // and the three fields of a hit.
    struct SearchShape {
        const char* method;
        const char* list;
        const char* row;
        const char* kind;
        const char* number;
        const char* name;
    };
    static const SearchShape kDiseaseSearch, kMedicineSearch;
    // The reader of the two searches' replies, in one pass over the reply.
    static ServiceResult<std::vector<BaiKeSearchHit>> readSearchHits(const pf::Bytes& data, const SearchShape& shape);

    // One member of a plain parameter text: a text value, or a page number or size written
    // as a bare number.
    struct Member {
        std::string name;
        Text value;
        bool number = false;
    };
    // The plain JSON text of a request, written by the JSON writer in the members' order
    // (an absent value is the empty text; a page value that is not decimal digits stays text).
    static std::string plainText(const std::vector<Member>& members);
    // The SearchString of a plain text for a web method (the key name configured for it).
    static std::string searchString(const std::string& plain, const std::string& method);
    // The setting key holding the cipher key name of a web method ("Cipher.BaiKe.<method>").
    static std::string cipherKeySetting(const std::string& method);
    // The record of a detail reply (GetZZXXModel's "ZZXXModel"): nothing when the reply is
    // malformed, a fault, or has no record of that name.
    static std::optional<pf::Value> readDetailRecord(const pf::Bytes& data, std::string_view method,
                                                     std::string_view record);

    // A result element judged by the encyclopedia service's contract (it carries no verdict:
    // reply_contracts::kEncyclopedia): the result itself, whatever it holds; no result (a
    // reply without the method's result element) a refusal without a verdict; the result of a
    // lost sign-in that refusal (lostSignIn).
    static ServiceResult<pf::Value> judgeResult(std::optional<pf::Value> result);
    // The lost sign-in a read reply tells of, as every transport recognises it
    // (ServiceReply::signInLoss of its first status): a refusal of that kind with the status's
    // words (the login key's loss with ServiceReply::kLoginKeyLostText); nothing for any
    // other reply. Also the collect service's JSON replies are read so.
    static std::optional<ServiceRefusal> lostSignIn(const pf::Value& reply);
    // The same for a reply's bytes, read only when they may tell of one
    // (ServiceStore::soapSignInLossStatus), for the readers that read their rows in one pass.
    static std::optional<ServiceRefusal> lostSignInOf(const pf::Bytes& data);

private:
    BaiKeNetworkService() = default;
    // The sport rows of a judged result.
    static ServiceResult<std::vector<YDBKItemModel>> sportRowsOf(const ServiceResult<pf::Value>& result);
    // Posts the method's envelope (the login key first when none is stored, the client
    // identity last) and "removeNetView" once the request is started.
    void bkPost(const std::string& method, const std::optional<std::string>& searchString, SoapReply::Callbacks read);
    void bkEnciphered(const std::string& method, const std::string& plain, SoapReply::Callbacks read);
    void bkDetail(const std::string& method, const std::string& numberName, const Text& number,
                  SoapReply::Callbacks read);
    void bkPaged(const std::string& method, const std::string& firstName, const Text& first, const Text& PageIndex,
                 const Text& PageSize, SoapReply::Callbacks read);
    void bkList(const std::string& method, const Text& GXSJ, const Text& Type, SoapReply::Callbacks read);
};
