#pragma once
// The medical-record and prescription service: the SOAP methods of "YHJK_MZBL.ASMX" and
// "DA_YHJK_CFCX.asmx" under the service host's "InterFace/WebService/" folder. Each
// operation writes its envelope (every value escaped by the envelope writer), starts the
// exchange and returns at once; exactly one callback runs later on the main queue with the
// method's result element read and judged (ReturnSuccess 0 in its "Status" is success).
// GetCFDetail's reply need not carry a status: its result element is handed over as it is
// unless it carries one that refuses (reply_contracts::kOperatorCarried).
//
// Digests are upper-case MD5 of the UTF-8 text. The two detail queries send the stored
// password digest only as a digest of JZBH or CFBH + that digest + the request's own random
// tag (the tag of the same request's AuthHeader, also sent as "Random").
//
// The service keeps no state; any number of requests may be under way at once, and a
// request is never cancelled.
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "services/ServiceResult.h"
#include "services/SoapReply.h"

class HealthNetworkService {
public:
    using Text = std::optional<std::string>;
    using Done = ServiceCallback<pf::Value>;

    static HealthNetworkService& shareHealthNetworkService();

    // ---- medical records ("YHJK_MZBL.ASMX") ----
    // QueryDZBLByPWD: the records of one hospital query account (BLZH); CXMM is the
    // password digest, sent as given. Result: "modelList" > "DZBLInfo" (one or a list).
    void getDZBLlISTByHYBH(const Text& HYBH, const Text& BLZH, const Text& CXMM, const Text& YYBH, Done done);
    // QueryDZBLItems: the entries of one visit ("YS", "JZSJ", "Items" > "DZBLItemInfo").
    void queryDZBLItemsWithHYBH(const Text& HYBH, const Text& YYBH, const Text& JZBH, const Text& CXMM, Done done);
    // DeleteDZBL: CXMM is accepted and not sent.
    void deleteDZBLWithHYBH(const Text& HYBH, const Text& JZBH, const Text& CXMM, Done done);
    // QueryBLList: the partner system's visits of a mobile number and name ("Items" >
    // "DZBLLSHInfo" with JGBH, BLLSH, HZBH).
    void getDZBLListForQinglangWithSJHM(const Text& SJHM, const Text& XM, Done done);
    void queryDZBLByMobileWithHYBH(const Text& HYBH, const Text& SJHM, const Text& XM, Done done);
    // Sent to the test server (ConfigKey::kClinicalTestServer).
    void queryDZBLListWithHYBH(const Text& HYBH, Done done);

    // ---- prescriptions ("DA_YHJK_CFCX.asmx") ----
    // GetCFListByCXZH: "CFXXList" > "DA_CF_CFXX" (one or a list); CXMM sent as given.
    void getCFxxByHYBH(const Text& HYBH, const Text& CXZH, const Text& CXMM, const Text& YYBH, Done done);
    // GetCFDetail: "YPXXList" > "DA_CF_YPXX". A status the result carries is judged first
    // (a refusal with the server's words, ReturnSuccess -1 a lost sign-in, whatever
    // medicines stand beside it); without one a result holding a YPXXList is the value, and
    // one without it no answer.
    void getCFXXDetailWithHYBH(const Text& HYBH, const Text& CFBH, const Text& YYBH, const Text& CXMM, Done done);
    void getCFDetailByHYBH(const Text& HYBH, const Text& CFBH, Done done);
    void deleteCFXXByHYBH(const Text& HYBH, const Text& CFBL, Done done);
    void getCFListWithHYBH(const Text& HYBH, const Text& TeleNum, const Text& Name, Done done);
    // Sent to the test server.
    void getCFXXListByJZBHWithYYBH(const Text& YYBH, const Text& JZBH, const Text& HYBH, Done done);

    // The sender: a login key first (blocking) when none is stored, then the POST with the
    // SOAP headers and the client identity ("OperationLog", platform word "iOS", the
    // device model the platform reports).
    void soapGetDataUseSoapMessage(const std::string& soapMessage, const std::string& url,
                                   const std::string& soapAction, SoapReply::Success success,
                                   SoapReply::Failure failure);

    // The records of a list element ("modelList", "CFXXList", "Items") under the record
    // name, one element read as a list of one; empty when there is none.
    static pf::Array recordsOf(const pf::Value& result, const std::string& list, const std::string& record);

private:
    HealthNetworkService() = default;
};
