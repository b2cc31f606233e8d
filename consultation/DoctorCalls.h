#pragma once
// The doctor screens' calls of the consultation interface, each with one typed callback:
// the doctors of the member's hospitals (type 15), the doctor search (type 31), the doctors
// for a report's department and doctor (type 25) and the number of consultation messages
// (type 23). The requests are those of NewsListNetWorkService; here their JSON replies are
// judged by the consultation interface's reply contract (reply_contracts::kConsultationApi:
// success is an explicit ReturnSuccess 0) and read.
//
// A list reply becomes a DoctorPage: the total Recordcount of ResultList[0] and one record
// per item of its YSList. A success whose ResultList is missing, not a list or empty, or
// whose YSList is missing, is a page without doctors.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "records/QRBDoctorQuestionModel.h"
#include "platform/core/Value.h"
#include "services/NewsListNetWorkService.h"
#include "services/OutgoingMessage.h"
#include "services/ServiceResult.h"

namespace doctor_calls {

using ::Accepted;

// A refusal by which the service ended the member's session (ReturnSuccess -1 asking to
// sign in again, or naming the login key): the account signs him out on it and tells him,
// once, so a screen adds nothing of its own over it ("留言失败" first, then the sign-out).
bool endedSession(const ServiceRefusal* refusal);
template <class T>
bool endedSession(const ServiceResult<T>& result) {
    return endedSession(result.refusal());
}

// A message of a consultation's history: its side (YHLB, 1 the doctor's), record and
// consultation numbers (JLXH, ZXBH), the writer's name and picture (XM, ZPURL), the time
// "/Date(ms)/" (HFSJ), the text or, for a picture (HFLB 0), the picture's address (HFWT).
struct HistoryMessage {
    std::string YHLB, JLXH, ZXBH, XM, ZPURL, HFSJ, HFWT;
    std::optional<std::string> HFLB;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("YHLB", YHLB), fill("JLXH", JLXH), fill("ZXBH", ZXBH), fill("XM", XM);
        fill("ZPURL", ZPURL), fill("HFSJ", HFSJ), fill("HFWT", HFWT), fill("HFLB", HFLB);
    }
    bool isPicture() const;
};
// The messages of a list (entries that are not records left out).
std::vector<HistoryMessage> historyMessagesOf(const pf::Array& list);

// A page of a consultation's history, from the first record of ResultList (an empty
// ResultList is a consultation without messages yet): the total Recordcount, whether the
// doctor is at work (Iswork), the end flag SFJS (absent where missing or null) and the
// messages of ZXXXList, newest first.
struct ConsultHistory {
    std::optional<std::string> Recordcount, Iswork, SFJS;
    std::optional<pf::Array> ZXXXList;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("Recordcount", Recordcount), fill("Iswork", Iswork), fill("SFJS", SFJS), fill("ZXXXList", ZXXXList);
    }
    std::vector<HistoryMessage> messages;  // of ZXXXList
    // The integers of the texts (absent reads 0).
    std::int64_t recordCount() const;
    std::int64_t isWork() const;
    std::int64_t ended() const;
};

// The consultation a first question opened: the first record of ResultList that names one
// (ZXBH), with the picture's record number (JLXH) and address (TPLJ).
struct OpenedConsultation {
    std::string ZXBH, JLXH, TPLJ;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("ZXBH", ZXBH);
        fill("JLXH", JLXH);
        fill("TPLJ", TPLJ);
    }
};

// A picture taken into a consultation: its address, from the first record of ResultList
// (empty where the list has none).
struct SentPicture {
    std::string TPLJ;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("TPLJ", TPLJ);
    }
};

}  // namespace doctor_calls

struct DoctorPage {
    std::int64_t recordCount = 0;
    std::vector<std::shared_ptr<QRBDoctorQuestionModel>> doctors;
};

namespace doctor_calls {

// The two callbacks of a request whose reply is only judged, joined into one.
NewsListNetWorkService::Callbacks accepted(ServiceCallback<Accepted> done);

// The doctor of a detail (YSDetial of type 17): a list item's texts and flags, the hours,
// the review count and the doctor's kind, rated "%.01f" of (YSSP + FWTD + TJZS) / 30, with
// the newest reviews when they are a non-empty list.
std::shared_ptr<QRBDoctorQuestionModel> doctorFromDetail(const pf::Value& detail);

// A list reply read into a page; withServiceFlags reads the two service flags too.
DoctorPage readPage(const pf::Value& reply, bool withServiceFlags);

// Type 15: pageIndex counts from 1, ten doctors a page; hospitals are the hospital numbers
// joined with ",".
void hospitalDoctors(const std::string& hospitals, std::int64_t pageIndex, ServiceCallback<DoctorPage> done);
// Type 31, ten doctors a page.
void searchDoctors(const std::string& keyword, std::int64_t pageIndex, ServiceCallback<DoctorPage> done);
// Type 25 (no service flags in its items), ten doctors a page.
void reportDoctors(const std::string& YYBH, const std::string& KSMC, const std::string& YSMC,
                   std::int64_t pageIndex, ServiceCallback<DoctorPage> done);
// Type 23: the integer of ResultList[0].Recordcount ("(null)" and other non-numbers read 0).
void messageCount(const std::optional<std::string>& HYBH, ServiceCallback<std::int64_t> done);

// The signed-in member's number for what is sent in his name; nothing for a guest (signed
// out, or a number that is empty, "(null)" or "<null>").
std::optional<std::string> signedInMember();
// The same from the signed-in member's record (SignedInMember), for the calls that name the
// member by it.
std::optional<std::string> signInReplyMember();

// An evaluation of a doctor: the four scores (20 to 100), the tags joined by "#" and the
// comment. Type 12 names the consultation (ZXBH, ZXLB); type 33 the doctor alone, with both
// sent empty.
struct DoctorEvaluation {
    std::string HYBH, ZXBH, YSBH, ZXLB;
    std::int64_t ZHPJ = 100, TJZS = 100, FWTD = 100, YSSP = 100;
    std::string BQPL, PJNR;
};
void evaluateConsultation(const DoctorEvaluation& e, ServiceCallback<Accepted> done);
void evaluateDoctor(const DoctorEvaluation& e, ServiceCallback<Accepted> done);

// The picture-text consultation: type 11, a page of the consultation's messages (newest
// first; ZXLB "0" the member's current consultation, "1" one opened from the consultation
// list); type 9, the first question, a text (LYLB 1) or a picture (LYLB 0); type 13, a
// follow-up text; type 10, a picture into the consultation; type 22, the end.
void consultationHistory(std::int64_t pageIndex, std::int64_t pageSize, const std::string& ZXBH,
                         const std::string& ZXLB, const std::string& HYBH, ServiceCallback<ConsultHistory> done);
void askQuestion(const std::string& HYBH, std::int64_t LYLB, const OutgoingMessage& message,
                 ServiceCallback<OpenedConsultation> done);
void sendFollowUp(const std::string& ZXBH, const std::string& text, ServiceCallback<Accepted> done);
void sendConsultPicture(const std::string& ZXBH, const JpegEncoder& picture, ServiceCallback<SentPicture> done);
void endConsultation(const std::string& ZXBH, ServiceCallback<Accepted> done);

// The replies of those calls read, as their callbacks get them.
ServiceResult<ConsultHistory> readHistory(const pf::Value& reply);
ServiceResult<OpenedConsultation> readOpened(const pf::Value& reply);
ServiceResult<SentPicture> readSentPicture(const pf::Value& reply);
// The server took the first question and opened no consultation (its ReturnMsg, if any, is
// the refusal's message).
bool openedNone(const ServiceResult<OpenedConsultation>& result);

// The community user of a member, from the community server's sign-in lookup (a JSON text
// in GB 18030 whose "data" carries "nickName" and "userId"); a reply without that record is
// a refusal without a verdict.
struct CommunityUser {
    std::string userId, nickName;
};
void lookUpCommunityUser(const std::optional<std::string>& member, ServiceCallback<CommunityUser> done);

}  // namespace doctor_calls
