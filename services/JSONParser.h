#pragma once
// The blocking client of the operator's JSON API and of the report services some
// hospitals run themselves. A request builds its query or form body (each value escaped
// on its own), sends it on the calling thread (13-second time-out) and returns a reply
// dictionary of its own: the members of the reply's JSON object, the raw text under
// "JSON_Return_Str" on success, and "Web_Service_Status":
//   "1" no reply (or not UTF-8), "2" the server reported an error, "3" success.
// Every call is announced with "creatNetView" and ended with "removeNetView"; the
// OperationLog client identity travels as a header (POST) or as the last query item (GET).
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Configuration.h"
#include "platform/core/Value.h"
#include "services/QueryItems.h"

class JSONParser {
public:
    using Text = std::optional<std::string>;

    // The shared client; every call also announces a request with "creatNetView".
    static JSONParser& jsonParser();
    static void getdata();

    // GET of "<address>?<query>&OperationLog=..." ("&" instead of "?" when the address
    // already holds one).
    // replyLimitKey: the Configuration key of the reply's size limit (a longer reply fails
    // like one that never came).
    pf::Dict getRequestDataFromWebServiceUse(const std::string& query, const std::string& urlString,
                                             const char* replyLimitKey = ConfigKey::kReplyLimitApi);
    // POST of a form body; paramType 0 ordinary reply handling, 1 report-service handling.
    pf::Dict postRequestDataFromWebServiceUse(const std::string& body, const std::string& urlString,
                                              unsigned paramType,
                                              const char* replyLimitKey = ConfigKey::kReplyLimitApi);
    // "2" only when the reply's JSON object has a member "error", or a reply that is not
    // JSON holds the text "error".
    pf::Dict handleWebServiceStausUseReturnData(const std::optional<pf::Bytes>& data);
    // Report services: "1" or "3", never "2".
    pf::Dict handleWebServiceStaus_HealthRepor__In_Third_Services__UseReturnData(const std::optional<pf::Bytes>& data);

    // Exam-item interpretation and encyclopedia updates.
    pf::Dict getHealthItmesReadingWithYYBH(const Text& YYBH, const Text& XMMC, const Text& XMBH, const Text& OrganID,
                                           const Text& PublishID, const Text& EncryptPwd, const Text& VerifyCode);
    pf::Dict getHealthItemsReadingFromTxtReportWithYYBH(const Text& YYBH, const Text& XMMC, const Text& XMBH,
                                                        const Text& OrganID, const Text& PublishID,
                                                        const Text& Encrytpwd, const Text& VerifyCode);
    pf::Dict getSickBaiKeNewDataWithTime(const Text& time);
    pf::Dict getHealthBaiKeNewDataWithTime(const Text& time);
    pf::Dict getHealthBaiKeDetailUseYYBH(const Text& YYBH, const Text& XMMC);
    // Posted to "<YYJKDZ>/Report/GetPhysicalInfo", or the API host when YYJKDZ is absent,
    // empty or "(null)".
    pf::Dict findHealthReportDetailInfoUseHospitalCode(const Text& hospitalCode, const Text& healthReportCode,
                                                       const Text& HealthReportPwd, const Text& Random,
                                                       const Text& YYJKDZ);
    pf::Dict getHealthItemNameUseHospitalCode(const Text& hospitalCode, const Text& HealthItemName,
                                              const Text& Random);

    // News.
    pf::Dict news_relate(const Text& UserID, const Text& UserPwd, const Text& RandCode, const Text& CategoryID,
                         const Text& Tag, const Text& PageSize, const Text& PageIndex);
    pf::Dict News_Category_GetType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode);
    pf::Dict News_Enjoy_PostType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                          const Text& CategoryJsonString);
    pf::Dict News_List_GetType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                        const Text& CategoryID, const Text& Tag, const Text& PageSize,
                                        const Text& PageIndex);
    pf::Dict News_Detail_GetType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                          const Text& NewsID);
    pf::Dict News_Favorite_PostType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                             const Text& NewsJsonString);
    pf::Dict News_ShareUrl_PostType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                             const Text& NewsJsonString);
    pf::Dict News_Favorite_List_GetType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode);

    // Push messages.
    pf::Dict jPushNotificationListWithHYBH(const Text& HYBH, const Text& PhoneNumber, const Text& RandCode,
                                           std::int64_t PageIndex, const Text& GUID);
    // The push confirmation to the address a push carried: sent only to an operator host
    // (http or https); any other address sends nothing and gives status "1".
    pf::Dict commitNotificationURLGiveWebServiceUseUrl(const Text& Url, const Text& HYBH, const Text& PhoneNumber,
                                                       const Text& RandCode);

    // Hospital report services at the report-service address of a hospital record.
    pf::Dict GetYHHomeHealethReportList_In_Third_Services__SJHM_WithThird_Service(const Text& Third_Service,
                                                                                 const Text& HYBH, const Text& SJHM,
                                                                                 const Text& HealthName);
    pf::Dict GetYHHomeHealethReportListS_In_Third_Services__SJHM_WithThird_Service(const Text& Third_Service,
                                                                                  const Text& HYBH, const Text& SJHM,
                                                                                  const Text& HealthName);
    pf::Dict GetYHHomeHealethReportList__In_Third_Services__HospitalSearch_WithThird_Service(
        const Text& Third_Service, const Text& HYBH, const Text& YYBH, const Text& SearchAccount,
        const Text& SearchPassword);
    pf::Dict GetYHHomeHealethReportList_HYBH__In_Third_Services__WithThird_Service(const Text& Third_Service,
                                                                                  const Text& HYBH);
    pf::Dict deleteHealthRepor__In_Third_Services__WithHYBH(const Text& HYBH, const Text& YYBH, const Text& BGBH,
                                                            const Text& Third_Service);

    // "<base>/<path>" without doubling the slash.
    static std::string joinPath(const std::string& base, const std::string& path);
    // The API host's base address followed by a path.
    static std::string apiAddress(const std::string& path);
    // "<YYJKDZ>/Report/GetPhysicalInfo", on the API host when YYJKDZ is absent, empty or "(null)".
    static std::string physicalInfoAddress(const Text& YYJKDZ);

private:
    JSONParser() = default;
    // header.GUID, header.FunName, header.random, header.Code for the FunName.
    static void addHeaderFields(QueryItems& items, const std::string& funName);
};
