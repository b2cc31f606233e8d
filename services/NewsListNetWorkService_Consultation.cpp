// The consultation interface and the social sign-in interface of the service host.
#include "services/NewsListNetWorkService.h"

#include "foundation/Configuration.h"
#include "foundation/ParameterCipher.h"
#include "platform/core/Json.h"
#include "services/ServiceStore.h"

namespace {

using Text = NewsListNetWorkService::Text;

std::string serviceHost() { return Configuration::shared().string(ConfigKey::kServiceHost); }
std::string webApi() { return serviceHost() + "InterFace/WebService/WebApi.aspx?"; }
std::string socialApi() { return serviceHost() + "InterFace/WebService/Api.aspx?"; }

// Every member of a parameter text is a JSON string; an absent text reads "(null)", as
// the peer has always received it.
pf::Value str(const Text& t) { return pf::Value(t.value_or("(null)")); }
pf::Value str(std::int64_t n) { return pf::Value(std::to_string(n)); }

std::string pictureFileName() { return ServiceStore::formatLocalDate(pf::Date::now(), "yyyyMMddHHmmss") + ".jpg"; }

pf::Dict evaluation(const Text& HYBH, const Text& ZXBH, const Text& YSBH, std::int64_t ZHPJ, std::int64_t TJZS,
                    std::int64_t FWTD, std::int64_t YSSP, const Text& BQPL, const Text& PJNR, const Text& ZXLB) {
    return pf::Dict{{"HYBH", str(HYBH)}, {"ZXBH", str(ZXBH)}, {"YSBH", str(YSBH)}, {"ZHPJ", str(ZHPJ)},
                    {"TJZS", str(TJZS)}, {"FWTD", str(FWTD)}, {"YSSP", str(YSSP)}, {"BQPL", str(BQPL)},
                    {"PJNR", str(PJNR)}, {"ZXLB", str(ZXLB)}};
}

}  // namespace

std::string NewsListNetWorkService::paramList(const pf::Dict& members, const std::string& keyNameSetting) {
    const std::string text = pf::Json::write(pf::Value(members));
    return *URLEncode(ParameterCipher::encipher(text, Configuration::shared().string(keyNameSetting)));
}

namespace {

std::string encipheredAddress(const std::string& base, std::int64_t type, const pf::Dict& members,
                              const std::string& keyNameSetting) {
    QueryItems q;
    q.add("type", type).addEscaped("ParamList", NewsListNetWorkService::paramList(members, keyNameSetting));
    return base + q.str();
}

// A GET of the consultation interface with its members enciphered.
void getWebApi(pf::HttpRequestManager& manager, std::int64_t type, const pf::Dict& members,
               const std::string& keyNameSetting, NewsListNetWorkService::Success success,
               NewsListNetWorkService::Failure failure) {
    manager.GET(encipheredAddress(webApi(), type, members, keyNameSetting), pf::Dict(), std::move(success),
                std::move(failure));
}

}  // namespace

// ---- plain requests ----

void NewsListNetWorkService::doctorListWithPageIndex(const Text& PageIndex, const Text& PageSize, const Text& YYBH,
                                                     Success success, Failure failure) {
    QueryItems q;
    q.add("type", "15").add("YYBH", YYBH).add("PageIndex", PageIndex).add("PageSize", PageSize);
    get(webApi(), q, false, std::move(success), std::move(failure));
}

void NewsListNetWorkService::searchDoctorWithKeyWord(const Text& KeyWord, const Text& PageIndex,
                                                     const Text& PageSize, Success success, Failure failure) {
    QueryItems q;
    q.add("type", "31").add("KeyWord", KeyWord).add("PageIndex", PageIndex).add("PageSize", PageSize);
    get(webApi(), q, false, std::move(success), std::move(failure));
}

void NewsListNetWorkService::coverpageDoctorListWithHYBH(const Text& HYBH, const Text& YYBH, Done done) {
    auto read = deliver(std::move(done));
    QueryItems q;
    q.add("type", "26").add("YYBH", YYBH).add("HYBH", HYBH).add("RecordCount", "11");
    get(webApi(), q, false, std::move(read.success), std::move(read.failure));
}

void NewsListNetWorkService::reportDetailForDoctorListWithYYBH(const Text& YYBH, const Text& KSMC, const Text& YSMC,
                                                               const Text& PageIndex, Success success,
                                                               Failure failure) {
    QueryItems q;
    q.add("type", "25").add("YYBH", YYBH).add("KSMC", KSMC).add("YSMC", YSMC).add("PXFS", "0");
    q.add("PageIndex", PageIndex).add("PageSize", "10").add("RecordCount", "0");
    get(webApi(), q, false, std::move(success), std::move(failure));
}

void NewsListNetWorkService::cancelPicTextConsultation(const Text& ZXBH, Success success, Failure failure) {
    QueryItems q;
    q.add("type", "22").add("ZXBH", ZXBH);
    get(webApi(), q, false, std::move(success), std::move(failure));
}

void NewsListNetWorkService::deleteReviewsWithZXBH(const Text& ZXBH, const Text& ZXLB, Success success,
                                                   Failure failure) {
    QueryItems q;
    q.add("type", "21").add("ZXBH", ZXBH).add("ZXLB", ZXLB);
    get(webApi(), q, false, std::move(success), std::move(failure));
}

void NewsListNetWorkService::messageForDoctorConsultWithHYBH(const Text& HYBH, Success success, Failure failure) {
    QueryItems q;
    q.add("type", "23").add("HYBH", HYBH);
    get(webApi(), q, false, std::move(success), std::move(failure));
}

void NewsListNetWorkService::sendPictures(const Text& ZXBH, const JpegEncoder& picture, Success success,
                                          Failure failure) {
    auto jpeg = picture ? picture(0.5) : std::nullopt;
    if (!jpeg) return failWithoutSending(failure, pf::HttpErrorCode::Unknown, "no picture to send");
    QueryItems q;
    q.add("type", "10").add("ZXBH", ZXBH);
    limitedTo(ConfigKey::kReplyLimitApi).POST(webApi() + q.str(), pf::Dict(), "myfiles", pictureFileName(), "image/jpeg", *jpeg,
                   std::move(success), std::move(failure));
}

// ---- enciphered requests ----

void NewsListNetWorkService::myQuestionOfCommunicateWithHYBH(const Text& HYBH, const Text& PageIndex,
                                                             const Text& PageSize, const Text& SFJS,
                                                             Success success, Failure failure) {
    const pf::Dict p{{"HYBH", str(HYBH)}, {"PageIndex", str(PageIndex)}, {"PageSize", str(PageSize)},
                     {"SFJS", str(SFJS)}};
    getWebApi(*manager_, 8, p, ConfigKey::kCipherConsultQuestions, std::move(success), std::move(failure));
}

void NewsListNetWorkService::myQuestionToDoctorWithHYBH(const Text& HYBH, std::int64_t LYLB,
                                                        const OutgoingMessage& Message, Success success,
                                                        Failure failure) {
    if (LYLB != 0) {
        const pf::Dict p{{"HYBH", str(HYBH)}, {"LYLB", str(LYLB)}, {"Message", str(Message.strContent)}};
        getWebApi(*manager_, 9, p, ConfigKey::kCipherConsultAsk, std::move(success), std::move(failure));
        return;
    }
    auto jpeg = Message.picture ? Message.picture(1.0) : std::nullopt;
    if (!jpeg) return failWithoutSending(failure, pf::HttpErrorCode::Unknown, "no picture to send");
    const pf::Dict p{{"HYBH", str(HYBH)}, {"LYLB", str(std::int64_t{0})}, {"Message", pf::Value("")}};
    limitedTo(ConfigKey::kReplyLimitApi).POST(encipheredAddress(webApi(), 9, p, ConfigKey::kCipherConsultAsk), pf::Dict(), "myfiles",
                   pictureFileName(), "image/jpeg", *jpeg, std::move(success), std::move(failure));
}

void NewsListNetWorkService::doctorReplyMessageWithPageIndex(const Text& PageIndex, const Text& PageSize,
                                                             const Text& ZXBH, const Text& ZXLB, const Text& HYBH,
                                                             Success success, Failure failure) {
    const pf::Dict p{{"PageIndex", str(PageIndex)}, {"PageSize", str(PageSize)}, {"ZXBH", str(ZXBH)},
                     {"ZXLB", str(ZXLB)}, {"HYBH", str(HYBH)}};
    getWebApi(*manager_, 11, p, ConfigKey::kCipherConsultReplies, std::move(success), std::move(failure));
}

void NewsListNetWorkService::submitEvaluationHYBH(const Text& HYBH, const Text& ZXBH, const Text& YSBH,
                                                  std::int64_t ZHPJ, std::int64_t TJZS, std::int64_t FWTD,
                                                  std::int64_t YSSP, const Text& BQPL, const Text& PJNR,
                                                  const Text& ZXLB, Success success, Failure failure) {
    const pf::Dict p = evaluation(HYBH, ZXBH, YSBH, ZHPJ, TJZS, FWTD, YSSP, BQPL, PJNR, ZXLB);
    getWebApi(*manager_, 12, p, ConfigKey::kCipherConsultEvaluation, std::move(success), std::move(failure));
}

void NewsListNetWorkService::mySendMessageWithZXBH(const Text& ZXBH, const Text& LYLB, const Text& Message,
                                                   Success success, Failure failure) {
    const pf::Dict p{{"ZXBH", str(ZXBH)}, {"LYLB", str(LYLB)}, {"Message", str(Message)}};
    getWebApi(*manager_, 13, p, ConfigKey::kCipherConsultSend, std::move(success), std::move(failure));
}

void NewsListNetWorkService::myQuestionOfTelephoneWithHYBH(const Text& HYBH, const Text& PageIndex,
                                                           const Text& PageSize, Success success, Failure failure) {
    const pf::Dict p{{"HYBH", str(HYBH)}, {"PageIndex", str(PageIndex)}, {"PageSize", str(PageSize)}};
    getWebApi(*manager_, 16, p, ConfigKey::kCipherConsultPhoneList, std::move(success), std::move(failure));
}

void NewsListNetWorkService::doctorDetailMessageWithHYBH(const Text& HYBH, const Text& YSBH, const Text& DoctorType,
                                                         Success success, Failure failure) {
    const pf::Dict p{{"YSBH", str(YSBH)}, {"HYBH", str(HYBH)}, {"ZXLB", str(DoctorType)}};
    getWebApi(*manager_, 17, p, ConfigKey::kCipherConsultDoctorDetail, std::move(success), std::move(failure));
}

void NewsListNetWorkService::doctorReviewsListWithYSBH(const Text& YSBH, const Text& PageIndex, const Text& PageSize,
                                                       const Text& YSLB, Success success, Failure failure) {
    const pf::Dict p{{"YSBH", str(YSBH)}, {"PageIndex", str(PageIndex)}, {"PageSize", str(PageSize)},
                     {"ZXLB", str(YSLB)}};
    getWebApi(*manager_, 18, p, ConfigKey::kCipherConsultReviews, std::move(success), std::move(failure));
}

void NewsListNetWorkService::changeCollectDoctorStateWithHYBH(const Text& HYBH, const Text& YSBH, const Text& CZLX,
                                                              Success success, Failure failure) {
    const pf::Dict p{{"YSBH", str(YSBH)}, {"HYBH", str(HYBH)}, {"IsGZ", str(CZLX)}};
    getWebApi(*manager_, 19, p, ConfigKey::kCipherConsultFollow, std::move(success), std::move(failure));
}

void NewsListNetWorkService::evaluationDoctorSubmitWithHYBH(const Text& HYBH, const Text& ZXBH, const Text& YSBH,
                                                            std::int64_t ZHPJ, std::int64_t TJZS, std::int64_t FWTD,
                                                            std::int64_t YSSP, const Text& BQPL, const Text& PJNR,
                                                            const Text& ZXLB, Success success, Failure failure) {
    const pf::Dict p = evaluation(HYBH, ZXBH, YSBH, ZHPJ, TJZS, FWTD, YSSP, BQPL, PJNR, ZXLB);
    getWebApi(*manager_, 33, p, ConfigKey::kCipherConsultEvaluation, std::move(success), std::move(failure));
}

void NewsListNetWorkService::thirdLoginWithDLType(std::int64_t DLType, const Text& access_token, const Text& OpenId,
                                                  const Text& nSex, const Text& nickName, const Text& imgSrc,
                                                  Success success, Failure failure) {
    const pf::Dict p{{"DLType", str(DLType)}, {"access_token", str(access_token)}, {"OpenId", str(OpenId)},
                     {"nSex", str(nSex)}, {"nickName", str(nickName)}, {"imgSrc", str(imgSrc)}};
    limitedTo(ConfigKey::kReplyLimitApi).GET(encipheredAddress(socialApi(), 20001, p, ConfigKey::kCipherSocialLogin), pf::Dict(),
                  std::move(success), std::move(failure));
}

void NewsListNetWorkService::BindingPhoneNumberWithDLType(std::int64_t DLType, const Text& OpenId,
                                                          const Text& HYSJHM, const Text& YZM, const Text& XTBH,
                                                          Success success, Failure failure) {
    const pf::Dict p{{"DLType", str(DLType)}, {"OpenId", str(OpenId)}, {"HYSJHM", str(HYSJHM)}, {"YZM", str(YZM)},
                     {"XTBH", str(XTBH)}};
    limitedTo(ConfigKey::kReplyLimitApi).GET(encipheredAddress(socialApi(), 20002, p, ConfigKey::kCipherSocialBind), pf::Dict(),
                  std::move(success), std::move(failure));
}

std::string NewsListNetWorkService::downUploadPicturesHYBH(const Text& HYBH, const Text& ZXBH, const Text& JLXH) {
    const pf::Dict p{{"HYBH", str(HYBH)}, {"ZXBH", str(ZXBH)}, {"JLXH", str(JLXH)}};
    QueryItems q;
    q.addEscaped("ParamList", paramList(p, ConfigKey::kCipherConsultPicture));
    return serviceHost() + "InterFace/webservice/ImageReport/DownUpload.ashx?" + q.str();
}
