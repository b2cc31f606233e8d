#pragma once
// The shared asynchronous client of the JSON endpoints the features call without
// blocking: news, encyclopedia favourites, exam-item interpretation, the push-message
// history and confirmation, report print codes, hospital exam report details and the
// partner hospital system's records. Each request builds its address (each value escaped
// on its own) and returns at once; the reply is read as JSON and exactly one callback
// runs on the main queue.
//
// The requests of the news, report and favourite screens are offered with one callback
// (Done): the reply
// as read is the value; a failed exchange, a reply that is not JSON or a request
// not sent is a transport error. These services each say success in their own way (a
// "success" member, a ReturnSuccess, a list that is there or not), so the value is handed
// over as it came and judged by the reader of that reply.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "foundation/Configuration.h"
#include "platform/core/Value.h"
#include "platform/net/HttpRequestManager.h"
#include "services/OutgoingMessage.h"
#include "services/QueryItems.h"
#include "services/ServiceResult.h"


class NewsListNetWorkService {
public:
    using Text = std::optional<std::string>;
    using Success = std::function<void(const pf::Value& responseObject)>;
    using Failure = std::function<void(const pf::HttpError& error)>;
    using Done = ServiceCallback<pf::Value>;

    static NewsListNetWorkService& shareNewsListNetWorkService();

    const std::shared_ptr<pf::HttpRequestManager>& manager() const { return manager_; }
    // The manager its requests go through; every reply read is heard for a lost sign-in
    // (ServiceStore::noteReply) once its caller has read it.
    void setManager(std::shared_ptr<pf::HttpRequestManager> manager);

    // The escape table of the enciphered parameters: "%" first, then + space / ? # & = ! ^
    // ` { } | ] [ " < > \ ; every other character (non-ASCII included) stays.
    static Text URLEncode(const Text& text);

    void News_List_GetType_WithHYBH(const Text& HYBH, const Text& UserPwd, const Text& RandCode,
                                    const Text& CategoryID, const Text& Tag, const Text& PageSize,
                                    const Text& PageIndex, Done done);
    void getNewsCategoryWithHYBH(const Text& HYBH, const Text& PWD, const Text& Rand, Done done);
    void getNewsDetailWithHYBH(const Text& HYBH, const Text& PWD, const Text& Rand, const Text& NewsID, Done done);
    void subscribeCategoryWithHYBH(const Text& HYBH, const Text& PWD, const Text& Rand, const Text& JsonString,
                                   Success success, Failure failure);
    void newsPraiseWithSJSBH(const Text& SJSBH, const Text& ZXBH, Done done);
    // EncryptPwd and VerifyCode are the password argument and the random code; the
    // service computes the digest.
    void baikeCollectWithHYBH(const Text& HYBH, const Text& EncryptPwd, const Text& VerifyCode, const Text& XXBH,
                              const Text& XXLB, const Text& SFSC, Success success, Failure failure);
    void getBaikeCollectListWithHYBH(const Text& HYBH, const Text& EncryptPwd, const Text& VerifyCode,
                                     std::int64_t PageSize, std::int64_t PageIndex, Success success, Failure failure);
    // The same two with one callback (Done).
    void baikeCollectWithHYBH(const Text& HYBH, const Text& EncryptPwd, const Text& VerifyCode, const Text& XXBH,
                              const Text& XXLB, const Text& SFSC, Done done);
    void getBaikeCollectListWithHYBH(const Text& HYBH, const Text& EncryptPwd, const Text& VerifyCode,
                                     std::int64_t PageSize, std::int64_t PageIndex, Done done);
    void News_Favorite_List(const Text& HYBH, const Text& UserPwd, const Text& RandCode, const Text& pageSize,
                            const Text& pageIndex, Done done);
    // RURL: the list's full address; userType: the item name of the member number.
    void getHistoryMessageWithHYBH(const Text& HYBH, const Text& PhoneNumber, const Text& RandCode,
                                   std::int64_t PageIndex, const Text& GUID, const Text& RURL, const Text& userType,
                                   Done done);
    // XMMC is the plain item name; it is escaped here like every other value.
    void getNewJiBingDetailWithYYBH(const Text& YYBH, const Text& XMMC, const Text& XMBH, const Text& OrganID,
                                    const Text& PublishID, const Text& EncryptPwd, const Text& VerifyCode, Done done);
    void getNewJibingRelateNewsWithUserID(const Text& UserID, const Text& UserPwd, const Text& RandCode,
                                          const Text& CategoryID, const Text& Tag, const Text& PageSize,
                                          const Text& PageIndex, Done done);
    // The push confirmation to the address a push carried: sent only to an operator host
    // (http or https); otherwise nothing is sent and done hears a transport error.
    void commitNotificationURLGiveWebServiceUseUrl(const Text& Url, const Text& HYBH, const Text& PhoneNumber,
                                                   const Text& RandCode, Done done);
    void praiseReadItemWithXMBH(const Text& XMBH, Done done);
    void printReportWithVerifycode(const Text& organID, const Text& publishID, const Text& encryptPwd,
                                   const Text& verifyCode, Done done);
    void findHealthReportDetailInfoUseHospitalCode(const Text& hospitalCode, const Text& healthReportCode,
                                                   const Text& HealthReportPwd, const Text& Random,
                                                   const Text& YYJKDZ, Done done);
    void DZBLDeatailForQinglanWithZHID(const Text& ZHID, const Text& MZBH, const Text& HZBH, Done done);
    void MZCFDetailForQinglanWithZHID(const Text& ZHID, const Text& MZBH, const Text& HZBH, Done done);
    void YPXXDetailForQinglanWithZHID(const Text& ZHID, const Text& MZBH, const Text& CFBH, Done done);

    // ---- consultation interface ("InterFace/WebService/WebApi.aspx", chosen by "type")
    // and social sign-in ("InterFace/WebService/Api.aspx") on the service host. Enciphered
    // requests send one item "ParamList": the parameter text (JSON writer, every value a
    // JSON string) under the interface's configured key name, escaped with URLEncode.
    // Plain requests send their items through the query builder. No OperationLog item.
    void doctorListWithPageIndex(const Text& PageIndex, const Text& PageSize, const Text& YYBH, Success success,
                                 Failure failure);
    void searchDoctorWithKeyWord(const Text& KeyWord, const Text& PageIndex, const Text& PageSize, Success success,
                                 Failure failure);
    void coverpageDoctorListWithHYBH(const Text& HYBH, const Text& YYBH, Done done);
    void reportDetailForDoctorListWithYYBH(const Text& YYBH, const Text& KSMC, const Text& YSMC,
                                           const Text& PageIndex, Success success, Failure failure);
    void cancelPicTextConsultation(const Text& ZXBH, Success success, Failure failure);
    void deleteReviewsWithZXBH(const Text& ZXBH, const Text& ZXLB, Success success, Failure failure);
    void messageForDoctorConsultWithHYBH(const Text& HYBH, Success success, Failure failure);
    // Multipart POST of the picture (JPEG quality 0.5) to "...?type=10&ZXBH=<ZXBH>".
    void sendPictures(const Text& ZXBH, const JpegEncoder& picture, Success success, Failure failure);
    void myQuestionOfCommunicateWithHYBH(const Text& HYBH, const Text& PageIndex, const Text& PageSize,
                                         const Text& SFJS, Success success, Failure failure);
    // LYLB other than 0: a text question (GET, Message = the message's text); LYLB 0: a
    // picture question (multipart POST of the message's picture at JPEG quality 1.0, empty
    // Message). A picture question without a picture fails without sending.
    void myQuestionToDoctorWithHYBH(const Text& HYBH, std::int64_t LYLB, const OutgoingMessage& Message,
                                    Success success, Failure failure);
    void doctorReplyMessageWithPageIndex(const Text& PageIndex, const Text& PageSize, const Text& ZXBH,
                                         const Text& ZXLB, const Text& HYBH, Success success, Failure failure);
    void submitEvaluationHYBH(const Text& HYBH, const Text& ZXBH, const Text& YSBH, std::int64_t ZHPJ,
                              std::int64_t TJZS, std::int64_t FWTD, std::int64_t YSSP, const Text& BQPL,
                              const Text& PJNR, const Text& ZXLB, Success success, Failure failure);
    void mySendMessageWithZXBH(const Text& ZXBH, const Text& LYLB, const Text& Message, Success success,
                               Failure failure);
    void myQuestionOfTelephoneWithHYBH(const Text& HYBH, const Text& PageIndex, const Text& PageSize,
                                       Success success, Failure failure);
    void doctorDetailMessageWithHYBH(const Text& HYBH, const Text& YSBH, const Text& DoctorType, Success success,
                                     Failure failure);
    void doctorReviewsListWithYSBH(const Text& YSBH, const Text& PageIndex, const Text& PageSize, const Text& YSLB,
                                   Success success, Failure failure);
    void changeCollectDoctorStateWithHYBH(const Text& HYBH, const Text& YSBH, const Text& CZLX, Success success,
                                          Failure failure);
    void evaluationDoctorSubmitWithHYBH(const Text& HYBH, const Text& ZXBH, const Text& YSBH, std::int64_t ZHPJ,
                                        std::int64_t TJZS, std::int64_t FWTD, std::int64_t YSSP, const Text& BQPL,
                                        const Text& PJNR, const Text& ZXLB, Success success, Failure failure);
    void thirdLoginWithDLType(std::int64_t DLType, const Text& access_token, const Text& OpenId, const Text& nSex,
                              const Text& nickName, const Text& imgSrc, Success success, Failure failure);
    void BindingPhoneNumberWithDLType(std::int64_t DLType, const Text& OpenId, const Text& HYSJHM, const Text& YZM,
                                      const Text& XTBH, Success success, Failure failure);
    // The address of a consultation picture; sends nothing.
    static std::string downUploadPicturesHYBH(const Text& HYBH, const Text& ZXBH, const Text& JLXH);

    // The enciphered, escaped ParamList value of a parameter text (members in order, each
    // value a JSON string) under the key name of a setting.
    static std::string paramList(const pf::Dict& members, const std::string& keyNameSetting);

    // "&OperationLog=<escaped client identity>".
    static std::string operationLogItem();
    // The random tag under "Rand"; when none is stored a new login key is asked for first.
    static Text deviceTag();

    // The two callbacks of a request joined into one Done, which runs exactly once.
    struct Callbacks {
        Success success;
        Failure failure;
    };
    static Callbacks deliver(Done done);
    // A JSON reply of the consultation interface judged by its contract row
    // (reply_contracts::kConsultationApi): the reply itself for ReturnSuccess 0, otherwise a
    // refusal (ReturnSuccess -1 as a lost sign-in, with its ReturnMsg; a reply without a
    // readable status as one without a verdict, its words unsaid).
    static ServiceResult<pf::Value> judged(const pf::Value& reply);
    // The two callbacks of a request of the consultation interface (or another JSON request of
    // the shared request managers) joined into its one typed callback: a reply that arrived is
    // judged and read by read, a failed exchange is a transport error; done runs once.
    template <class T>
    static Callbacks delivered(ServiceCallback<T> done,
                               std::type_identity_t<std::function<ServiceResult<T>(const pf::Value&)>> read) {
        return deliver([done = std::move(done), read = std::move(read)](ServiceResult<pf::Value> reply) {
            if (const pf::Value* arrived = reply.value()) return done(read(*arrived));
            done(reply.failureAs<T>());
        });
    }
    // A failed exchange as a transport error: a reply that arrived with success and could
    // not be read carries no error status.
    static TransportError transportError(const pf::HttpError& error);

private:
    NewsListNetWorkService();
    // The failure callback, later on the main queue, for a request that is not sent.
    static void failWithoutSending(const Failure& failure, pf::HttpErrorCode code, const std::string& why);
    // The request manager with the reply limit of a kind of reply (a Configuration key) set
    // for the request about to be made.
    pf::HttpRequestManager& limitedTo(const char* replyLimitKey);
    // GET of address + items (+ the OperationLog item), its reply limited as the key says.
    void get(const std::string& address, const QueryItems& items, bool operationLog, Success success,
             Failure failure, const char* replyLimitKey = ConfigKey::kReplyLimitApi);
    // The same, its reply handed to done.
    void get(const std::string& address, const QueryItems& items, bool operationLog, Done done,
             const char* replyLimitKey = ConfigKey::kReplyLimitApi);

    std::shared_ptr<pf::HttpRequestManager> manager_;
};
