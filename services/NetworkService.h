#pragma once
// The shared asynchronous client of the diet web service "YYCF_SWCX.asmx" (food query
// categories and keywords, food classes and foods, recipe and food-material details,
// collected foods, the daily meal record, collecting and sharing), which also carries
// the sign-in by mobile number and password, the coin account, picture lists and the
// family-member form. Every diet call signs its AuthHeader with FunName "DoDudozi",
// whatever the web method. Seven calls take a plain JSON parameter text from the caller
// and send it enciphered (parameter cipher, one configured key name per web method) in
// the single element SearchString. Each request returns at once; exactly one callback
// runs on the main queue: success with the raw reply bytes for HTTP 200-299, failure
// otherwise. The service keeps nothing between requests.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/net/HttpRequestOperation.h"
#include "services/ServiceResult.h"
#include "services/SoapEnvelope.h"
#include "services/records/MemberEntry.h"

class NetworkService {
public:
    using Text = std::optional<std::string>;
    using Success = std::function<void(const pf::HttpResponse& response, const pf::Bytes& data)>;
    using Failure = std::function<void(const pf::HttpError& error, const pf::HttpResponse* response)>;

    static NetworkService& shareNetworkService();

    // Posts the envelope to the absolute URL with "Content-Type", "Content-Length",
    // "SOAPAction" and the client identity "OperationLog" ("YHNL,iOS,..."), 13-second
    // time-out. Obtains a login key first (blocking) when none is stored.
    void soapGetDataUseSoapMessage(const std::string& soapMessage, const std::string& url,
                                   const std::string& soapAction, Success success, Failure failure);

    void getCXLBListWithSuccess(Success success, Failure failure);
    void getFLListWithParams(const Text& params, Success success, Failure failure);
    void getSWXXListWithParams(const Text& params, Success success, Failure failure);
    void getCXGJZListWithSuccess(Success success, Failure failure);
    void getFLListByGJZWithParams(const Text& params, Success success, Failure failure);
    void getSWXXListByGJZParams(const Text& params, Success success, Failure failure);
    void getFLDetailResultsWithFLDH(const Text& FLDH, Success success, Failure failure);
    void getSPXXDetailParams(const Text& params, Success success, Failure failure);
    void getSCXXResultsWithSearchString(const Text& searchString, Success success, Failure failure);
    void getSYJLResultsWithDate(const Text& Date, const Text& HYBH, Success success, Failure failure);
    void addSYJLResultsWithFLDH(const Text& FLDH, const Text& HYBH, const Text& SWBH, const Text& CB,
                                const Text& SYRQ, Success success, Failure failure);
    void getSWSCResultsWithFLDH(const Text& FLDH, const Text& HYBH, const Text& SWBH, const Text& SFSC,
                                Success success, Failure failure);
    void getShareResultsWithDate(const Text& Date, const Text& SWBH, const Text& HYBH, const Text& TYPE,
                                 Success success, Failure failure);
    // A page of the member's collected foods. Read: the GetSCSWXXListResult, a diet list
    // (reply_contracts::kDietLists: its status is not looked at).
    void GetSCSWXXListWithSearchString(const Text& searchString, ServiceCallback<pf::Value> done);

    // The diet calls, read, each by its contract's row. A list call, and the food material's
    // detail, hands over its method's result element whatever status it carries
    // (reply_contracts::kDietLists: a list element that is empty or absent is nothing
    // found); the recipe's detail and the three operations (OperateSYJL, OperateSWSC,
    // Share) hand it over only for a "Status" of ReturnSuccess 0 and are refused otherwise
    // (reply_contracts::kDietActions). A reply without the method's result element (a fault,
    // a text that is no XML) is a refusal without a verdict, a failed exchange a transport
    // error.
    using DietDone = ServiceCallback<pf::Value>;
    void getCXLBListWithSuccess(DietDone done);
    void getFLListWithParams(const Text& params, DietDone done);
    void getSWXXListWithParams(const Text& params, DietDone done);
    void getCXGJZListWithSuccess(DietDone done);
    void getFLListByGJZWithParams(const Text& params, DietDone done);
    void getSWXXListByGJZParams(const Text& params, DietDone done);
    void getFLDetailResultsWithFLDH(const Text& FLDH, DietDone done);
    void getSPXXDetailParams(const Text& params, DietDone done);
    void getSCXXResultsWithSearchString(const Text& searchString, DietDone done);
    void getSYJLResultsWithDate(const Text& Date, const Text& HYBH, DietDone done);
    void addSYJLResultsWithFLDH(const Text& FLDH, const Text& HYBH, const Text& SWBH, const Text& CB,
                                const Text& SYRQ, DietDone done);
    void getSWSCResultsWithFLDH(const Text& FLDH, const Text& HYBH, const Text& SWBH, const Text& SFSC,
                                DietDone done);
    void getShareResultsWithDate(const Text& Date, const Text& SWBH, const Text& HYBH, const Text& TYPE,
                                 DietDone done);

    // Sign-in by mobile number and password (ConsultantLogin; HYZH, DZYX, QQHM empty).
    void GetUserLoginedInfoWithSJHM(const Text& SJHM, const Text& HYMM, Success success, Failure failure);
    // The same, read: the ConsultantLoginResult (status in its "Status").
    void GetUserLoginedInfoWithSJHM(const Text& SJHM, const Text& HYMM, ServiceCallback<pf::Value> done);
    void getGetMyAccount(const Text& HYBH, Success success, Failure failure);
    // The same, read: the GetMyAccountResult (status in its "Status", the balances in its
    // "account").
    void getGetMyAccount(const Text& HYBH, ServiceCallback<pf::Value> done);
    void GetPicListGJZ(const Text& GJZ, const Text& LB, Success success, Failure failure);
    // The same, read: the GetPicListResult (status in its "Status"; an ADInfo record
    // holding characters XML cannot carry left out).
    void GetPicListGJZ(const Text& GJZ, const Text& LB, ServiceCallback<pf::Value> done);
    void Personal_AddMember_WithCYBH(const Text& CYBH, const Text& CYMC, const Text& CYTX, const Text& HYBH,
                                     std::int64_t CYXH, const Text& GX, const Text& GXBH, std::int64_t CSNY,
                                     const Text& XB, const Text& OptionType, Success success, Failure failure);
    // The same, read (status in the result's "Status"): the member as the server filed him,
    // its "MemberList" (every field absent when the reply names none).
    void Personal_AddMember_WithCYBH(const Text& CYBH, const Text& CYMC, const Text& CYTX, const Text& HYBH,
                                     std::int64_t CYXH, const Text& GX, const Text& GXBH, std::int64_t CSNY,
                                     const Text& XB, const Text& OptionType, ServiceCallback<MemberEntry> done);

    // The SearchString text: the parameter cipher of the JSON text under the key name
    // configured for the setting key (empty when nothing can be enciphered).
    static std::string searchString(const Text& params, const std::string& keyNameSetting);

private:
    NetworkService() = default;
    void post(const std::string& serviceFile, const std::string& method, const std::string& funName,
              const XmlFragment& params, Success success, Failure failure);
    void diet(const std::string& method, const XmlFragment& params, Success success, Failure failure);
    void enciphered(const std::string& method, const Text& params, const std::string& keyNameSetting,
                    Success success, Failure failure);
};
