#pragma once
// The shared asynchronous client of the SOAP services for typed-in reports, report
// lists, lab sheets, gene reports, family members, account records, doctors, blood
// readings, measuring devices and member photos. Each request writes its envelope,
// starts the exchange and returns at once; exactly one callback runs later on the main
// queue. A request whose reply is read here hands over one ServiceResult; the others hand
// over success with the raw reply bytes (the caller parses them) for HTTP 200-299, or
// failure (a SOAP fault arrives as HTTP 500, a time-out after 13 seconds). The service
// keeps no state between requests, so any number may be under way at once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/net/HttpRequestOperation.h"
#include "services/ReadingListReply.h"
#include "services/ServiceResult.h"
#include "services/SoapEnvelope.h"
#include "services/records/BloodSugarModel.h"
#include "services/records/BloodpressureModel.h"
#include "services/records/DeviceBindingRow.h"
#include "services/records/MemberEntry.h"

class TxtReportNetService {
public:
    using Text = std::optional<std::string>;
    using Success = std::function<void(const pf::HttpResponse& response, const pf::Bytes& data)>;
    using Failure = std::function<void(const pf::HttpError& error, const pf::HttpResponse* response)>;

    static TxtReportNetService& shareTxtReportNetworkService();

    // The transport: posts the envelope to the absolute URL. Obtains a login key first
    // (blocking) when none is stored; the envelope is sent as it was written.
    void soapGetDataUseSoapMessage(const std::string& soapMessage, const std::string& url,
                                   const std::string& soapAction, Success success, Failure failure);

    // Typed-in reports and report lists ("YHJK_BGLR.asmx").
    void GetReportRecdTempleteWithHYBH(const Text& HYBH, const Text& BBH, Success success, Failure failure);
    // The same, read: the GetReportRecdTempleteResult record (status in its "Status").
    void GetReportRecdTempleteWithHYBH(const Text& HYBH, const Text& BBH, ServiceCallback<pf::Value> done);
    // model: the children of the report's <model>; modelList: its item elements.
    void OperateReportWithHYBH(const Text& HYBH, const XmlFragment& MODEL, const XmlFragment& MODELLIST,
                               const Text& TYPE, Success success, Failure failure);
    // The same, read: the OperateReportResult record (status in its "Status", TJPH and
    // CYBH beside it).
    void OperateReportWithHYBH(const Text& HYBH, const XmlFragment& MODEL, const XmlFragment& MODELLIST,
                               const Text& TYPE, ServiceCallback<pf::Value> done);
    // Read: the GetReportDetialResult record (status in its "Status").
    void getTxtReportDeatailWithHYBH(const Text& HYBH, const Text& TJPH, ServiceCallback<pf::Value> done);
    // Read: the GetReportListResult (status in its "Status"), read as
    // ClientXMLObject::reportListResult reads it (a record holding characters XML cannot
    // carry left out and the result marked).
    void Personal_Get_ReportList_WithHYBH(const Text& HYBH, const Text& CYBH, const Text& C_HYBH,
                                          ServiceCallback<pf::Value> done);
    // The same request, its reply handed over as it came (the caller reads it with
    // ClientXMLObject::reportListResult).
    void Personal_Get_ReportList_WithHYBH(const Text& HYBH, const Text& CYBH, const Text& C_HYBH, Success success,
                                          Failure failure);

    // Lab sheets ("YHJK_JYD.asmx").
    // Read: the QueryJYDByPWD, QueryJYDDetail and QueryJYDByMobile results (status in their
    // "Status").
    void GetChemicalTestDetailWithHYBH(const Text& HYBH, const Text& YYBH, const Text& CXZH, const Text& CXMM,
                                       ServiceCallback<pf::Value> done);
    void GetDeTailForChemicalWithHYBH(const Text& HYBH, const Text& YYBH, const Text& JYDH, const Text& CXMM,
                                      ServiceCallback<pf::Value> done);
    // Read: the whole reply, its status the first dictionary holding a
    // ReturnSuccess (reply_contracts::kOperatorAnywhere).
    void deleteChemicalWithHYBH(const Text& HYBH, const Text& YYBH, const Text& JYDH, const Text& CXMM,
                                ServiceCallback<pf::Value> done);
    void getChemicalListWithTele(const Text& Tele, const Text& HYBH, const Text& Name, const Text& param,
                                 ServiceCallback<pf::Value> done);

    // Family members, read by readMemberList.
    void memberListWithHYBH(const Text& HYBH, ServiceCallback<MemberList> done);
    // The member list the sign-in keeps the member store in step with: the same request, read
    // the same way.
    void getMemberListOfUserWithHYBH(const Text& HYBH, ServiceCallback<MemberList> done);

    // Account records and doctors ("Consultant.asmx", "Doctor.asmx"). The dictionaries
    // carry "PTZH", "KSRQ", "JSRQ" / "HYBH" and "PageIndex", "PageSize".
    void transactionRecordWithDictionary(const pf::Value& dictionary, Success success, Failure failure);
    // The same, read: the GetAccountRecordResult (status in its "Status"; a TAccountRecrd
    // record holding characters XML cannot carry left out).
    void transactionRecordWithDictionary(const pf::Value& dictionary, ServiceCallback<pf::Value> done);
    // A page of the doctors the member follows (MyDoDudozi) and of those consulted
    // (MyConsultedDoctor). Read: the method's result (status in its "Status"; for the
    // followed doctors a YSJBXX record holding characters XML cannot carry left out).
    void getExpertsListWithDictionary(const pf::Value& dictionary, ServiceCallback<pf::Value> done);
    void getAskListWithDictionary(const pf::Value& dictionary, ServiceCallback<pf::Value> done);
    // GetADList with the caller's four header values.
    void getMyFinancialAdvisePicturesWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                              const Text& Code, Success success, Failure failure);
    // The same, read: the GetADListResult (status in its "Status"; an ADInfo record holding
    // characters XML cannot carry left out).
    void getMyFinancialAdvisePicturesWithGUID(const Text& GUID, const Text& FunName, const Text& random,
                                              const Text& Code, ServiceCallback<pf::Value> done);

    // Gene reports ("YHJK_JYBG.asmx"). Read: the QueryRepByMobile and QueryRepByPWD result
    // elements, judged only by a status they carry (reply_contracts::kOperatorCarried).
    void getGeneReportListWithHYBH(const Text& HYBH, const Text& TeleNum, const Text& Name, const Text& Param,
                                   ServiceCallback<pf::Value> done);
    void relateGeneReportListWithHYBH(const Text& HYBH, const Text& YYBH, const Text& CXZH, const Text& CXMM,
                                      ServiceCallback<pf::Value> done);

    void getSingleDoctorInfomationWithYSBH(const Text& YSBH, const Text& HYBH, Success success, Failure failure);
    void getDoctorReviewsWithHYBH(const Text& HYBH, const Text& YSBH, const Text& PageIndex, const Text& PageSize,
                                  Success success, Failure failure);
    void changeCollectDoctorStateWithHYBH(const Text& HYBH, const Text& YSBH, const Text& CZLX, Success success,
                                          Failure failure);

    // Blood readings and measuring devices ("WLWInterface.asmx"). A CYBH of "0" (the
    // account holder) is sent empty.
    // The two uploads, read: the ids the service gave the readings (ReturnValue), with the
    // status directly in the result element.
    using UploadDone = ServiceCallback<Text>;
    void addBloodPressureItemWithHYBH(const Text& HYBH, const Text& CYBH, const Text& GXBH,
                                      const std::vector<BloodpressureModel>& ItemArray, UploadDone done);
    void addBloodSugarItemWithHYBH(const Text& HYBH, const Text& CYBH, const Text& GXBH,
                                   const std::vector<BloodSugarModel>& ItemArray, UploadDone done);
    // The two lists, read (ReadingListReply::judged): the readings filed under HYBH and
    // CYBH as given here (a CYBH of "0" too).
    template <class Model>
    using ReadingListDone = ServiceCallback<ReadingListReply<Model>>;
    void checkBloodPressureDataWithHYBH(const Text& HYBH, const Text& CYBH, const Text& GXBH, const Text& StartTime,
                                        const Text& EndTime, const Text& PageIndex, const Text& PageSize,
                                        const Text& Count, ReadingListDone<BloodpressureModel> done);
    void checkBloodSugarDataWithHYBH(const Text& HYBH, const Text& CYBH, const Text& GXBH, const Text& StartTime,
                                     const Text& EndTime, const Text& PageIndex, const Text& PageSize,
                                     const Text& Count, ReadingListDone<BloodSugarModel> done);
    void getHYEquipmentListWithHYBH(const Text& HYBH, Success success, Failure failure);
    void connectEquipmentWithHYBH(const Text& HYBH, const Text& CYBH, const Text& CYGX, const Text& SHJ,
                                  const Text& SN, const Text& AJBH, const Text& GYSBH, const Text& SBLX,
                                  const Text& CPID, Success success, Failure failure);
    void relieveEquipmentConnectWithHYBH(const Text& HYBH, const Text& CYBH, const Text& SN, const Text& AJBH,
                                         const Text& GYSBH, const Text& CPID, Success success, Failure failure);
    void judgeSNCodeCanUsedWithSNCode(const Text& SNCode, const Text& CPID, Success success, Failure failure);
    // The four device requests, read (GetHY_BindList and GetBDAJBySN keep their status in
    // the result's "Status", the bind and unbind directly in it): the account's bindings
    // (readBindingList), the judged result element of the bind and unbind, whose verdict is
    // all they say, and the key numbers taken (readTakenKeys).
    void getHYEquipmentListWithHYBH(const Text& HYBH, ServiceCallback<std::vector<DeviceBindingRow>> done);
    void connectEquipmentWithHYBH(const Text& HYBH, const Text& CYBH, const Text& CYGX, const Text& SHJ,
                                  const Text& SN, const Text& AJBH, const Text& GYSBH, const Text& SBLX,
                                  const Text& CPID, ServiceCallback<pf::Value> done);
    void relieveEquipmentConnectWithHYBH(const Text& HYBH, const Text& CYBH, const Text& SN, const Text& AJBH,
                                         const Text& GYSBH, const Text& CPID, ServiceCallback<pf::Value> done);
    void judgeSNCodeCanUsedWithSNCode(const Text& SNCode, const Text& CPID,
                                      ServiceCallback<std::vector<std::string>> done);

    void selectDoctorWithHYBH(const Text& HYBH, const Text& HospitalString, Success success, Failure failure);
    // photo: the picture as Base64 text. Read: the picture's address (ReturnValue), with the
    // status directly in the result element.
    void uploadUserImageWithHYBH(const Text& HYBH, const Text& photo, const Text& HYLX, const Text& FileExtName,
                                 ServiceCallback<Text> done);

    // The readers of the replies the requests above hand over read, for a caller that holds
    // a reply already (the demo service's, a stored one).
    // GetReportDetial: the result record, status in its "Status".
    static ServiceResult<pf::Value> readReportDetail(const pf::Bytes& reply);
    // GetMemberList (status in the result's "Status"): the entries of its "MemberList", a
    // lone one a list of one (see MemberList for what is left out).
    static ServiceResult<MemberList> readMemberList(const pf::Bytes& reply);
    // GetHY_BindList: the bindings of the result's list element ("LS"), a lone entry a list
    // of one; an entry holding characters XML cannot carry is left out.
    static ServiceResult<std::vector<DeviceBindingRow>> readBindingList(const pf::Bytes& reply);
    // GetBDAJBySN: the texts of the result's list of key numbers ("LS" > "string"), a lone
    // one a list of one, as the server wrote them.
    static ServiceResult<std::vector<std::string>> readTakenKeys(const pf::Bytes& reply);
    // XY_AddOrUpdate or XT_AddOrUpdate (method): the ids given (ReturnValue), status in the
    // result element.
    static ServiceResult<Text> readUpload(const pf::Bytes& reply, const std::string& method);

    // The item elements of the two upload requests, in list order.
    static XmlFragment bloodPressureItems(const std::vector<BloodpressureModel>& items);
    static XmlFragment bloodSugarItems(const std::vector<BloodSugarModel>& items);

private:
    TxtReportNetService() = default;
    void post(const std::string& method, const std::string& serviceFile, const XmlFragment& params,
              const AuthValues& auth, bool xmlDeclaration, Success success, Failure failure);
    void postWithFunName(const std::string& method, const std::string& funName, const std::string& serviceFile,
                         const XmlFragment& params, bool xmlDeclaration, Success success, Failure failure);
    // A lab-sheet request: the member and three numbered parameters, the third made from the
    // tag of the header values asked for the method (a digest keyed by it, or kept as given).
    void postLabSheet(const std::string& method, const Text& HYBH, const Text& param1, const Text& param2,
                      const std::function<Text(const std::string& tag)>& param3, Success success,
                      Failure failure);
};
