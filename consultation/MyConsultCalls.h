#pragma once
// The requests of my consultations, each with one typed callback of the judged reply
// (success is an explicit ReturnSuccess 0): the member's web picture-text consultations
// (type 8, ten a page, open and closed ones), his phone consultations (type 16, twenty a
// page) and the removal of one consultation record (type 21, "T" picture-text, "D" phone).
//
// A page of records is read into a ConsultRecordPage: the total Recordcount of the first
// ResultList entry and the entries of its list (TWZXList or DHZXList), each a doctor record
// as the rows show it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consultation/DoctorCalls.h"
#include "records/QRBDoctorQuestionModel.h"
#include "platform/core/Value.h"
#include "services/ServiceResult.h"

struct ConsultRecordPage {
    // ResultList held at least one entry.
    bool hasResult = false;
    // The reply's ReturnMsg, when it gave one.
    std::optional<std::string> message;
    std::int64_t recordCount = 0;
    std::vector<std::shared_ptr<QRBDoctorQuestionModel>> records;
};

namespace my_consult_calls {

inline constexpr std::int64_t kQuestionPageSize = 10;
inline constexpr std::int64_t kPhonePageSize = 20;

// A picture-text record (an entry of TWZXList): DQYS, ZPURL, XM, ZXBH (kept as the title),
// ZHHFSJ (as the hospital), HFLB (as the fee), HFWT (as the count) and SFPJ.
std::shared_ptr<QRBDoctorQuestionModel> questionRecord(const pf::Value& item);
// A phone record (an entry of DHZXList): ZXYSBH, ZPURL, XM, ZCMC, YYMC, ZXCS, SJZXSC, SJZXFY
// ("%@元"), SFPL and ZXBH (as dZXFWFS).
std::shared_ptr<QRBDoctorQuestionModel> phoneRecord(const pf::Value& item);
// A judged list reply read with its list's key and record reader.
ConsultRecordPage readPage(const pf::Value& reply, const char* listKey,
                           std::shared_ptr<QRBDoctorQuestionModel> (*record)(const pf::Value&));

// A reply of either list judged and read, as its request's callback gets it.
ServiceResult<ConsultRecordPage> questionPage(const pf::Value& reply);
ServiceResult<ConsultRecordPage> phonePage(const pf::Value& reply);

void questions(const std::string& HYBH, std::int64_t pageIndex, ServiceCallback<ConsultRecordPage> done);
void phoneConsultations(const std::string& HYBH, std::int64_t pageIndex, ServiceCallback<ConsultRecordPage> done);
void deleteRecord(const std::string& ZXBH, const std::string& ZXLB, ServiceCallback<doctor_calls::Accepted> done);

// The doctor who answered the member's picture-text consultation ZXBH: the DQYS of its record
// in his list (type 8), looked for page by page. An empty text where the list does not hold
// it, or holds it without a doctor (not answered yet); a page that fails is that failure.
void consultationDoctor(const std::string& HYBH, const std::string& ZXBH, ServiceCallback<std::string> done);

}  // namespace my_consult_calls
