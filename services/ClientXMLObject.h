#pragma once
// The blocking client of the operator's SOAP web services. A request writes the SOAP
// envelope, posts it on the calling thread (13-second time-out), parses the reply as a
// stream of element events into dictionaries and lists, judges it and adds
// "Web_Service_Status":
//   "1" no reply or not UTF-8 text, "2" nothing collected or no ReturnSuccess (nothing else
//   of such a reply is kept), "3" ReturnSuccess -1 or a lost sign-in, "4" an explicit
//   ReturnSuccess 0, absent for any other ReturnSuccess.
// Each reply is judged by the contract of its method (services/ReplyContracts.h): every
// operator method carries its status (in "Status" or in the result element), so a read
// or an action succeeds only on its explicit ReturnSuccess 0 and the rows of a reply
// without it are no answer. Only the pay server's rows, whose contract reads no status,
// answer by the rows they bring ("4").
// Every request returns the one shared result array, whose element 0 is the reply
// dictionary; the next request of either instance refills it, so callers copy what they
// keep. Each request is announced with the notification "creatNetView" (from a short
// thread of its own) and ended with "removeNetView" (on the calling thread).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/core/XmlDictionary.h"
#include "platform/core/XmlParser.h"
#include "services/SoapEnvelope.h"
#include "services/records/ThumbInfo.h"

class ClientXMLObject {
public:
    // The main instance; every call also announces a request with "creatNetView".
    static ClientXMLObject& clientxmlObject();
    // The second instance (readers of the bundled sample reports); announces nothing.
    static ClientXMLObject& sharedManager();
    // Posts "creatNetView" (no object) on the calling thread.
    static void getdata();

    // The one shared result array (element 0: the reply dictionary of the last request).
    static pf::Array& resultArray();
    // The request-type code that chooses how the next reply is collected.
    static int requestType();
    static void setRequestType(int code);
    // Result and response element names of the requests that name them themselves.
    static void setResultElementNames(const std::string& result, const std::string& response);

    // "<service host>InterFace/WebService/" and "<namespace><method>".
    static std::string serviceBaseAddress();
    static std::string soapActionFor(const std::string& method);
    // The client identity sent as the "OperationLog" header:
    // "YHNL,IOS,<short version>,<device model>,<system version>,App Store,<member number>".
    static std::string operationLog();

    // Transport: posts the envelope to the service base address + headUrl. The reply bytes
    // whatever the HTTP status, or nothing when the exchange failed. Obtains a login key
    // first when none is stored.
    std::optional<pf::Bytes> soapGetDataUseSoapMessage(const std::string& soapMessage,
                                                       const std::string& headUrl,
                                                       const std::string& soapAction);
    // The same with a given base address, without the console timing lines.
    std::optional<pf::Bytes> soapGetDataUseSoapMessage(const std::string& soapMessage,
                                                       const std::string& headUrl,
                                                       const std::string& soapAction,
                                                       const std::string& webService);

    // Empties the shared result array and collects the reply into it (fresh parse state).
    pf::Array& dataParserWithData(const pf::Bytes& data);
    // Parses and judges a reply (see the rule above); leaves the reply dictionary at index 0
    // of the array.
    void handleXMLParamerAndWebServiceStausUseReturnData(const std::optional<pf::Bytes>& data,
                                                         const std::string& successKey);

    // The date as "YYYYMMddhhmmssSSS" (week-based year, 12-hour clock), as the console shows it.
    static std::string getTimeNowWithDate(const pf::Date& date);

    // The steps every request of the catalogue shares: set the code, send the envelope to
    // the service file with the method's SOAPAction, judge the reply under statusKey. A
    // refused envelope (nothing) is sent nowhere and judged as no reply.
    pf::Array& performRequest(int code, const std::optional<std::string>& envelope, const std::string& serviceFile,
                              const std::string& method, const std::string& statusKey);

    // Login of "Authentication.asmx": a new web-service login key (no AuthHeader). The
    // request-type code in force before is in force again afterwards, so a request that
    // needed a key in its middle still reads its own reply.
    pf::Array& LoginWithMobile(const std::optional<std::string>& mobile,
                               const std::optional<std::string>& verifyCode,
                               const std::optional<std::string>& rand,
                               const std::optional<std::string>& tag);

    // IsRegisterByMobile of "Consultant.asmx" with the caller's four header values.
    pf::Array& checkPhoneNumberRegisterGUID(const std::optional<std::string>& guid,
                                            const std::optional<std::string>& funName,
                                            const std::optional<std::string>& random,
                                            const std::optional<std::string>& code,
                                            const std::optional<std::string>& phoneNumber);

    using Text = std::optional<std::string>;

    // ---- request catalogue ----
    // One operation per web method. Each writes its envelope with the escaping writer,
    // sends it blocking and returns the shared result array (element 0: the reply with
    // its "Web_Service_Status"). Operations that take GUID, FunName, random and Code send
    // the caller's four header values; the others obtain them with their own FunName.
    // Absent texts are written as "(null)".

    // "Consultant.asmx": accounts, verification codes, consultations, invitations, feedback.
    pf::Array& getNewRegisterWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                      const Text& XM, const Text& SJHM, const Text& MM, const Text& YZM,
                                      const Text& XTBH);
    pf::Array& getHealthReportRegisterWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                               const Text& Code, const Text& SJHM, const Text& XM, const Text& MM,
                                               const Text& TJBGZH, const Text& TJBGMM);
    pf::Array& reSetPassWordWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                     const Text& SJHM, const Text& NewPwd, const Text& YZM, const Text& XTBH);
    // Sign-in: waits 5 seconds at most; the reply is flat (every member field at the top,
    // "Status" holding ReturnSuccess, ReturnMsg and ReturnValue).
    pf::Array& ConsultantLoginWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                       const Text& YHZH, const Text& HYMM, const Text& SJHM, const Text& DZYX,
                                       const Text& QQHM);
    pf::Array& GetVerifyCodeWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                     const Text& YZLB, const Text& XM, const Text& SJHM, const Text& HZBH);
    pf::Array& VerifyCodeWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                  const Text& XTBH, const Text& code);
    pf::Array& UpdateConsultorBaseInfoWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                               const Text& Code, const Text& HYBH, const Text& NC, const Text& XM,
                                               const Text& XB, const Text& CSRQ, const Text& SSDQ, const Text& SJHM,
                                               const Text& DZYX, const Text& QQHM, const Text& HYMM, const Text& XMM);
    pf::Array& EvaluationOfDoctorWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                          const Text& ZXBH, const Text& YSBH, const Text& PJNR, const Text& PJFS,
                                          const Text& HYBH, const Text& PJXM);
    // Dictionary arguments: see each operation's keys in its definition.
    pf::Array& DoDudozi(const pf::Value& dictionary);
    pf::Array& MemberConsulte(const pf::Value& dictionary);
    pf::Array& MyDoDudozi(const pf::Value& dictionary);
    pf::Array& MyConsultedDoctor(const pf::Value& dictionary);
    pf::Array& GetAccountRecord(const pf::Value& dictionary);
    pf::Array& GetMyAccount(const Text& HYBH);
    pf::Array& GetADListWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code);
    pf::Array& getPushListUseGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                  const Text& APKBH, const Text& HYBH, const Text& BQLB, const Text& TSBH,
                                  const Text& XXLB);
    pf::Array& GetMemberRegCodeWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                        const Text& HYBH);
    pf::Array& MemberUseRegCodeWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                        const Text& HYBH, const Text& YQM);
    pf::Array& GetUserfeedbackFromTJBWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                              const Text& Code, const Text& APKBH, const Text& KeyId,
                                              const Text& HYBH, std::int64_t PageIndex, std::int64_t PageSize,
                                              std::int64_t RecordCount);
    pf::Array& CommitUserFeedbackFromTJBWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                 const Text& Code, const Text& APKBH, const Text& KeyId,
                                                 const Text& FKNR);
    pf::Array& FamilyAccount__Add__AccountWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                   const Text& Code, const Text& HYBH, const Text& CYZH,
                                                   const Text& CYMM, const Text& CYGX);
    pf::Array& FamilyAccount__Delete__AccountWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                      const Text& Code, const Text& HYBH, const Text& CYHYBH);
    pf::Array& FamilyAccount__Edit__AccountWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                    const Text& Code, const Text& HYBH, const Text& CYHYBH,
                                                    const Text& CYGX);
    pf::Array& FamilyAccount__GetList__AccountWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                       const Text& Code, const Text& HYBH);

    // "Doctor.asmx": doctors, reviews, hospitals, photos, cities, departments, pictures.
    pf::Array& GetDoctorInfo_V3NewUseKSCode(const Text& KSCode, const Text& UserName, std::int64_t PageIndex);
    pf::Array& GetDotoceListWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                     const Text& KSFLBH, const Text& JBFLBH, std::int64_t PXFS,
                                     std::int64_t PageIndex, std::int64_t PageSize, std::int64_t RecordCount);
    pf::Array& GetDotoceListFromTJBWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                            const Text& Code, const Text& TJBBH, const Text& Tags);
    pf::Array& findDoctorListFromHealthDetailInfoWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                          const Text& Code, const Text& YYBH, const Text& KSMC,
                                                          const Text& YSMC, std::int64_t PXFS,
                                                          std::int64_t PageIndex, std::int64_t PageSize,
                                                          std::int64_t RecordCount);
    pf::Array& ViewReadReviewsWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                       const Text& HYBH, const Text& YSBH, const Text& SFBJ, const Text& PageIndex,
                                       const Text& PageSize, const Text& RecordCount);
    pf::Array& GetDoctorWorkTime(const pf::Value& dictionary);
    pf::Array& GetDoctorDetailInfo(const pf::Value& dictionary);
    pf::Array& GetHospitalInfo(const pf::Value& dictionary);
    pf::Array& UploadPersonPhotoWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                         const Text& photo, const Text& HYLX, const Text& HYBH,
                                         const Text& FileExtName);
    pf::Array& getCityListUseGUID(const Text& GUID, const Text& FunName, const Text& Random, const Text& Code,
                                  const Text& LastUpdateTime);
    pf::Array& GetBaseInfoExWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                     const Text& LastUpdatetime);
    pf::Array& GetKSJBFLWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code);
    pf::Array& GetPicListGJZ(const Text& GJZ, const Text& LB);

    // "YHJK.ASMX" / "yhjk.asmx": hospitals and hospital report lists.
    pf::Array& GetYHHomeHospitalListWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                             const Text& Code, const Text& ProvinceName);
    pf::Array& GetYHHomeHealethReportList_SJHM_WithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                        const Text& Code, const Text& HYBH, const Text& SJHM,
                                                        const Text& HealthName);
    pf::Array& GetYHHomeHealethReportList_HospitalSearch_WithGUID(const Text& GUID, const Text& FunName,
                                                                  const Text& random, const Text& Code,
                                                                  const Text& HYBH, const Text& YYBH,
                                                                  const Text& SearchAccount,
                                                                  const Text& SearchPassword);
    pf::Array& GetYHHomeHealethReportList_HYBH_WithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                        const Text& Code, const Text& HYBH);
    pf::Array& deleteHealthReporWithGUID(const Text& GUID, const Text& FunName, const Text& random, const Text& Code,
                                         const Text& HYBH, const Text& YYBH, const Text& BGBH);
    pf::Array& deleteHealthReport__NewMethod__WithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                                       const Text& Code, const Text& HYBH, const Text& YYBH,
                                                       const Text& BGBH, const Text& DABH);

    // "YHJK_BGLR.asmx": family members, typed-in and photographed reports.
    pf::Array& Personal_AddMember_WithCYBH(const Text& CYBH, const Text& CYMC, const Text& HYBH, std::int64_t CYXH,
                                           const Text& GX, const Text& GXBH, std::int64_t CSNY, const Text& XB,
                                           const Text& OptionType);
    pf::Array& Personal_Get_MemberList_WithHYBH(const Text& HYBH);
    pf::Array& Personal_Get_Single_ReportDetialWithHYBH(const Text& HYBH, const Text& TJPH);
    // The dictionary under soap:Body / GetReportListResponse / GetReportListResult, read
    // with reportListResult; nothing when any of them is missing. Leaves the shared result
    // array as it was.
    std::optional<pf::Value> Personal_Get_ReportList_WithHYBH(const Text& HYBH, const Text& CYBH,
                                                              const Text& C_HYBH);
    // The same request's reply as it came (HTTP 200-299), for a caller that reads it itself
    // (reportListResult with a sink); nothing when the exchange failed or nothing was sent.
    std::optional<pf::Bytes> reportListReplyWithHYBH(const Text& HYBH, const Text& CYBH, const Text& C_HYBH);
    // GetReportListResult of a GetReportList reply, read with the XML-to-dictionary reader;
    // a report record (of any of the six lists) holding characters XML cannot carry is left
    // out and the others are read. Nothing when the reply is malformed otherwise or the
    // result is missing.
    static std::optional<pf::Value> reportListResult(const pf::Bytes& data);
    // The same, with every report record of the lists named (a list element under
    // GetReportListResult beside its records' element name) handed to records as it is read
    // and left out of the result (see pf::XmlDictionary's reading with a sink).
    static std::optional<pf::Value> reportListResult(
        const pf::Bytes& data, std::span<const std::pair<std::string_view, std::string_view>> lists,
        pf::XmlRecordSink& records);
    // Typed-in report (OperateReport). PersonModel: the report head, built by the caller
    // from escaped values (XmlFragment::element("model", ...)). ResultArray: the 13 fixed
    // item values in item order, or nothing (deletion). PersonSex: 0 male, 1 female.
    pf::Array& Personal_AddReport_WithHYBH(const Text& HYBH, const XmlFragment& PersonModel,
                                           const std::optional<std::vector<Text>>& ResultArray, int PersonSex,
                                           const Text& OperateReportType, const Text& TJPH);
    // Photographed report (OperateImageReport) for the signed-in member (SignedInAccount::kMemberNumberKey).
    pf::Array& Personal_Add_Image_ReportWithTJPH(const Text& TJPH,
                                                 const std::optional<std::vector<ThumbInfo>>& ImageThumbsArray,
                                                 const XmlFragment& PersonModel, const Text& OprationImageType);
    // The pictures of a photographed report (GetReportImageDetial).
    pf::Array& Personal_Get_Single_ReportImageDetialWithHYBH(const Text& HYBH, const Text& TJPH, const Text& CYBH);
    // The rows of the bundled sample photographed report ("SampleReport3"); nothing when the
    // file is missing. Sends nothing.
    std::optional<pf::Array> Local_Test_Last_Image_Report();
    // The recognised text of a picture (GetImageReportResults), XDOrSM "XD" or "SM", and its
    // correction (SetImageReportResults); both begin with the XML declaration.
    pf::Array& Photo_Indentifation_ImageWithHYBH(const Text& HYBH, const Text& TJPH, const Text& TPMD5,
                                                 const Text& XDOrSM);
    pf::Array& Photo_Set_Indentifation_Content_ImageWithHYBH(const Text& HYBH, const Text& TJPH, const Text& TPMD5,
                                                             const Text& TPNR);
    // Deletes a report of the kind "体检报告" or "化验单" (OperateReport) or "图片报告"
    // (OperateImageReport); nothing is sent and nullptr returned for any other kind.
    pf::Array* Personal_Delete_ReportWithModel(const XmlFragment& model, const Text& ReportType, const Text& TJPH);
    // The demo archive from the bundled sample files "SampleReport1".."SampleReport6"
    // (".xml"): the report list's records, two item lists, and the record, prescription
    // and lab-sheet nodes. Sends nothing.
    pf::Array Local_Test_Report();

    // The version-check file of the update host: a new array with one dictionary holding
    // "Web_Service_Status" ("4" when an "update" element with fields was read, else "1")
    // and every field of "update" as text.
    pf::Array haveNewVersion();

    // ---- recharge orders (the pay server and the web-pay server, not the SOAP host) ----
    // An order record holds HYBH, HYXM, HYYX, HYLB, DDSJ, SPBH, SPMC and JE. Each order
    // query escapes every value on its own (QueryItems) and is signed: "&Key=" the MD5 of
    // the query exactly as sent and "&SJM=" a new charge code (GetGUID). The signed query
    // is never logged. The pay server's requests are POSTs with an empty body and the
    // query in the address, waiting up to the request time-out.

    // The order query of an order record ("HYBH=..&HYXM=..&..&JE=.."), with "&ZFLB=" and
    // the pay letter when one is given; the same query signed.
    static std::string orderQuery(const pf::Value& order, const std::optional<std::string>& ZFLB = std::nullopt);
    static std::string signedQuery(const std::string& query);
    // The bank-card order (purchase.aspx): one record per "result" element with is_success
    // and content (tn, or a message under content); the first also carries
    // Web_Service_Status ("4" for "T", "3" for "F", which signs the member out when its
    // message asks to sign in again). Empty without a readable reply.
    pf::Array upPayPlugin(const pf::Value& order);
    // The phone-card order (SendEx.aspx) of a query the caller built: the first record
    // carries Web_Service_Status ("1" no UTF-8 reply, "2" nothing read, "4" read), then
    // is_success, content and sign.
    pf::Array phoneMony(const std::string& query);
    // The recharge products (Show.aspx): one record per "row" (BH, JE, MC, SM), the first
    // also with Web_Service_Status "4"; none without a readable UTF-8 reply.
    pf::Array Show();
    // The web payment: [the signed order query with the pay letter, the Trade2 address].
    // Sends nothing; the pay page posts it.
    static std::vector<std::string> getZhiFuBaoWebAddressUseDictionary(const pf::Value& order,
                                                                       const std::string& ZFLB);
    // The web-pay server's call-back page, which a finished web payment loads.
    static std::string webPayCallBackAddress();

    struct Node;
    using NodePtr = std::shared_ptr<Node>;

private:
    ClientXMLObject() = default;

    // The shared steps of the catalogue: envelope (escaping writer), send, judge.
    pf::Array& request(int code, const std::string& serviceFile, const std::string& method,
                       const XmlFragment& params, const AuthValues& auth, const std::string& statusKey,
                       bool xmlDeclaration = false);
    // The same for "YHJK_BGLR.asmx" at the service base address, FunName = the method.
    // auth: obtained with FunName = the method after the code is set, unless given.
    pf::Array& reportRequest(int code, const std::string& method, const XmlFragment& params,
                             const std::string& statusKey, std::optional<AuthValues> auth = std::nullopt,
                             bool xmlDeclaration = false);
    // Codes 1 and 14 read their reply under "<method>Result" / "<method>Response".
    static void nameResultElements(const std::string& method);
    // A pay-server request: the reply bytes, or nothing when none arrived or it came with an
    // HTTP error status.
    std::optional<pf::Bytes> payServerRequest(const std::string& address);

    struct ReplyLayout;
    ReplyLayout replyLayoutFor(int code) const;
    // The parts an element of this name plays in the layout, as bits (see the source);
    // worked out when the element starts and used again when it ends.
    static unsigned rolesOf(const ReplyLayout& layout, std::string_view name);

    // The reply's events as the parser's sink hands them on (the delegate operations above
    // lead here too).
    struct Events;
    void elementStarted(std::string_view name);
    void textFound(std::string_view text);
    void elementEnded(std::string_view name);

    void singleDataFirstUseelementName(unsigned roles);
    void singleDataSecondUseelementName(std::string_view name, unsigned roles);
    // The list layouts, with one list of records or two.
    void moreDataFirstUseelementName(unsigned roles);
    void moreDataSecondUseelementName(std::string_view name, unsigned roles);

    void storeText(const NodePtr& dict, std::string_view key);
    void storeNode(const NodePtr& into, std::string_view key, const NodePtr& node);
    void appendResult(const NodePtr& node);

    // Parse state; made anew for every reply.
    std::string currentString_;
    NodePtr currentDictionary_;
    NodePtr currentDictionary1_;
    NodePtr currentArr_;
    NodePtr currentArr2_;
    // A field element is open: the next end of one stores the text under its name. Set by
    // each field start and cleared by each field end, so the element that ends then is
    // always the one that set it.
    bool fieldOpen_ = false;
    std::vector<NodePtr> collected_;
    const ReplyLayout* activeLayout_ = nullptr;
    // The roles of the open elements, innermost last.
    std::vector<unsigned> openRoles_;
    // Room for the fields of the next record (as many as the last record had).
    std::size_t recordRoom_ = 0;
    // The records a list layout filed in its lists.
    std::size_t recordsRead_ = 0;
    // The last reply brought rows, and its contract reads no status: the rows answer.
    bool answeredByRows_ = false;
    // Whether the reply's root was the SOAP envelope.
    bool envelopeSeen_ = false;
};
