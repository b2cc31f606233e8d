/*
 * Sends the consultation requests and turns their raw replies into typed results. A call first
 * joins its typed callback and a reader into a success and failure pair, then moves both into the
 * shared NewsListNetWorkService. The readers judge a reply by its status before they touch its
 * records, which sit in ResultList. The community lookup stands apart: it has its own request
 * manager, decodes the bytes itself and judges only by whether there is a data record.
 */
#include "consultation/DoctorCalls.h"

#include "doors/AccountDoors.h"
#include "foundation/Configuration.h"
#include "foundation/KeyValueFiller.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/net/HttpRequestManager.h"
#include "services/QueryItems.h"
#include "services/ReplyContracts.h"
#include "services/ServiceStore.h"
#include "platform/core/SmallBlockAllocator.h"
#include "platform/core/Text.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "services/NewsListNetWorkService.h"
#include "services/ServiceReply.h"

namespace doctor_calls {

// A null pointer, as from a result that succeeded, gives false, so callers can pass
// result.refusal() unchecked.
bool endedSession(const ServiceRefusal* refusal) {
    return refusal &&
           ServiceReply::signInLoss(ServiceReply::firstStatus(refusal->reply)) != ServiceReply::SignInLoss::None;
}


namespace {

constexpr const char* kPageSize = "10";

// The first element of ResultList, when the reply has one.
const pf::Value* firstResult(const pf::Value& reply) {
    const pf::Value* list = reply.get("ResultList");
    // Null also when ResultList is missing or is no array; the callers test for it before they
    // read.
    return list && list->isArray() ? list->at(0) : nullptr;
}

// The two raw callbacks of a request joined into the one typed callback; the reply is read
// only when it says success.
template <class T, class Reader>
NewsListNetWorkService::Callbacks deliver(ServiceCallback<T> done, Reader read) {
    return NewsListNetWorkService::delivered<T>(std::move(done), [read](const pf::Value& reply) {
        // map runs read on an accepted reply only and passes a refusal on as it is. The reader's
        // value is taken as a success, so a reader that has to refuse goes through readJudged
        // instead.
        return reply_contracts::judged(reply, reply_contracts::kConsultationApi).map(read);
    });
}

// The judged reply read by read, which may refuse what it cannot read.
template <class F>
auto readJudged(const pf::Value& reply, F read) -> std::invoke_result_t<F, const pf::Value&> {
    using Result = std::invoke_result_t<F, const pf::Value&>;
    // read returns a whole ServiceResult here, so it is called directly; map would wrap that
    // result in another one. A refusal only changes its type on the way out.
    const auto judged = reply_contracts::judged(reply, reply_contracts::kConsultationApi);
    if (const pf::Value* r = judged.value()) return read(*r);
    return judged.template failureAs<typename Result::Value>();
}

// The integer of a reply text; absent reads 0.
std::int64_t wholeOf(const std::optional<std::string>& text) { return pf::Value(text.value_or("")).intValue(); }

}  // namespace

// For requests whose verdict is all that matters: Accepted is returned without reading the reply's
// records.
NewsListNetWorkService::Callbacks accepted(ServiceCallback<Accepted> done) {
    return deliver(std::move(done), [](const pf::Value&) { return Accepted{}; });
}

namespace {

using Doctor = QRBDoctorQuestionModel;

// The keys read from a detail on top of what fromListItem takes; each row pairs a reply key with
// the setter that receives it.
constexpr Doctor::Field kDetailFields[] = {
    {"TWZXFWSJ", &Doctor::setDTuwenWorkTime},
    {"DHZXFWSJ", &Doctor::setDdianhuaWorkTime},
    {"PJCS", &Doctor::setDFavourCountStr},
    {"YSLX", &Doctor::setDDoctorConsultType},
};

// The scores a detail rates the doctor by.
struct DoctorScores {
    std::optional<std::string> YSSP, FWTD, TJZS;
    std::optional<pf::Array> PJXXList;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("YSSP", YSSP), fill("FWTD", FWTD), fill("TJZS", TJZS), fill("PJXXList", PJXXList);
    }
};

}  // namespace

std::shared_ptr<QRBDoctorQuestionModel> doctorFromDetail(const pf::Value& detail) {
    auto doctor = QRBDoctorQuestionModel::fromListItem(detail, true);
    doctor->fill(detail, kDetailFields);
    const auto scores = KeyValueFiller::fill<DoctorScores>(detail);
    // The mean of three scores brought down to a tenth: 90, 80 and 95 make 265, and 265 / 30 =
    // 8.83 is shown as "8.8". An absent score counts as 0 while the divisor stays 30, so 90 and 90
    // alone give "6.0". The sum is whole; only the division is done in floating point.
    const float rating = float(wholeOf(scores.YSSP) + wholeOf(scores.FWTD) + wholeOf(scores.TJZS)) / 30.0f;
    doctor->setDEvaluatePointStr(pf::format("%.01f", double(rating)));
    // An absent or empty list leaves the doctor's review array untouched.
    if (scores.PJXXList && !scores.PJXXList->empty()) doctor->setDReviewArray(scores.PJXXList);
    return doctor;
}

// Refuses nothing: a missing record gives an untouched page, and a record without a usable YSList
// gives a page with its count but no doctors.
DoctorPage readPage(const pf::Value& reply, bool withServiceFlags) {
    DoctorPage page;
    const pf::Value* first = firstResult(reply);
    if (!first) return page;
    // Read before the list, so the total survives when this page holds no doctors.
    if (const pf::Value* count = first->get("Recordcount")) page.recordCount = count->intValue();
    const pf::Value* doctors = first->get("YSList");
    if (!doctors || !doctors->array()) return page;
    page.doctors.reserve(doctors->array()->size());
    for (const pf::Value& item : *doctors->array())
        page.doctors.push_back(QRBDoctorQuestionModel::fromListItem(item, withServiceFlags));
    return page;
}

void hospitalDoctors(const std::string& hospitals, std::int64_t pageIndex, ServiceCallback<DoctorPage> done) {
    // done is moved into the pair, so it must not be used after this line. The same holds for the
    // other calls below.
    auto [success, failure] = deliver(std::move(done), [](const pf::Value& r) { return readPage(r, true); });
    NewsListNetWorkService::shareNewsListNetWorkService().doctorListWithPageIndex(
        std::to_string(pageIndex), std::string(kPageSize), hospitals, std::move(success), std::move(failure));
}

void searchDoctors(const std::string& keyword, std::int64_t pageIndex, ServiceCallback<DoctorPage> done) {
    auto [success, failure] = deliver(std::move(done), [](const pf::Value& r) { return readPage(r, true); });
    NewsListNetWorkService::shareNewsListNetWorkService().searchDoctorWithKeyWord(
        keyword, std::to_string(pageIndex), std::string(kPageSize), std::move(success), std::move(failure));
}

void reportDoctors(const std::string& YYBH, const std::string& KSMC, const std::string& YSMC,
                   std::int64_t pageIndex, ServiceCallback<DoctorPage> done) {
    // The report's doctors are read without service flags, unlike the two lists above, and the
    // request names no page size.
    auto [success, failure] = deliver(std::move(done), [](const pf::Value& r) { return readPage(r, false); });
    NewsListNetWorkService::shareNewsListNetWorkService().reportDetailForDoctorListWithYYBH(
        YYBH, KSMC, YSMC, std::to_string(pageIndex), std::move(success), std::move(failure));
}

void messageCount(const std::optional<std::string>& HYBH, ServiceCallback<std::int64_t> done) {
    auto [success, failure] = deliver(std::move(done), [](const pf::Value& r) {
        // An accepted reply may have no record; replyText then receives null in place of the
        // count, and whatever text it returns is read as the number.
        const pf::Value* first = firstResult(r);
        const std::string text = QRBDoctorQuestionModel::replyText(first ? first->get("Recordcount") : nullptr);
        return pf::Value(text).intValue();
    });
    NewsListNetWorkService::shareNewsListNetWorkService().messageForDoctorConsultWithHYBH(HYBH, std::move(success),
                                                                                          std::move(failure));
}

namespace {
// Sign-in is tested first, so a number still stored after a sign-out is not used. "(null)" and
// "<null>" are what formatting a missing value leaves behind as text; they count as no number, and
// the member is treated as a guest.
std::optional<std::string> memberOrGuest(std::optional<std::string> number) {
    if (!AccountDoors::installed().isSignedIn()) return std::nullopt;
    if (!number || number->empty() || *number == "(null)" || *number == "<null>") return std::nullopt;
    return number;
}
}  // namespace

std::optional<std::string> signedInMember() { return memberOrGuest(SignedInAccount::memberNumber()); }

// Differs from signedInMember() only in its source, the stored sign-in reply; the same filter
// applies.
std::optional<std::string> signInReplyMember() {
    return memberOrGuest(SignedInMember::stored().memberNumber);
}

// The history keeps these fields as the texts it received and converts them on demand. An absent
// one reads 0, so isWork() and ended() cannot tell a missing field from "0".
std::int64_t ConsultHistory::recordCount() const { return wholeOf(Recordcount); }
std::int64_t ConsultHistory::isWork() const { return wholeOf(Iswork); }
std::int64_t ConsultHistory::ended() const { return wholeOf(SFJS); }

// Presence is tested first because an element without HFLB is a text, although an absent number
// reads 0 elsewhere here.
bool HistoryMessage::isPicture() const { return HFLB && pf::Text::integerValue(*HFLB) == 0; }

// Entries that are not dictionaries are dropped and the rest keep their order, so the result can
// be shorter than the list.
std::vector<HistoryMessage> historyMessagesOf(const pf::Array& list) {
    std::vector<HistoryMessage> messages;
    messages.reserve(list.size());
    for (const pf::Value& entry : list)
        if (entry.isDict()) messages.push_back(KeyValueFiller::fill<HistoryMessage>(entry));
    return messages;
}

ServiceResult<ConsultHistory> readHistory(const pf::Value& reply) {
    return readJudged(reply, [](const pf::Value& r) -> ServiceResult<ConsultHistory> {
        const pf::Value* list = r.get("ResultList");
        // An empty list is a valid history without messages. It has to be caught before
        // firstResult, which finds no element in it and would lead to the refusal meant for
        // replies of the wrong shape.
        if (list && list->isArray() && list->array()->empty()) return ConsultHistory{};
        const pf::Value* first = firstResult(r);
        if (!first || !first->isDict()) return ServiceRefusal{};
        auto history = KeyValueFiller::fill<ConsultHistory>(*first);
        // Without ZXXXList the history is still a success: its other fields stand and messages
        // stays empty.
        if (history.ZXXXList) history.messages = historyMessagesOf(*history.ZXXXList);
        return history;
    });
}

ServiceResult<OpenedConsultation> readOpened(const pf::Value& reply) {
    return readJudged(reply, [](const pf::Value& r) -> ServiceResult<OpenedConsultation> {
        const pf::Value* list = r.get("ResultList");
        // Stricter than readHistory: an empty list is refused as well, since it gives no ZXBH to
        // go on with.
        if (!list || !list->isArray() || list->array()->empty()) return ServiceRefusal{};
        // Several records: the first that names a consultation is the one opened.
        for (const OpenedConsultation& opened : KeyValueFiller::fillList<OpenedConsultation>(*list))
            if (!opened.ZXBH.empty()) return opened;
        // Records came but none names a consultation. This refusal is filled by hand so that
        // openedNone can recognise it by returnSuccess 0, and it keeps the server's message and
        // the whole reply for the caller.
        ServiceRefusal none;
        none.kind = ServiceRefusal::Kind::Refused;
        none.returnSuccess = 0;
        none.statusGiven = true;
        none.message = ServiceReply::message(&r);
        none.reply = r;
        return none;
    });
}

// Relies on the returnSuccess of 0 that readOpened sets. A result that succeeded has no refusal
// and gives false.
bool openedNone(const ServiceResult<OpenedConsultation>& result) {
    const ServiceRefusal* refusal = result.refusal();
    return refusal && refusal->returnSuccess == 0;
}

ServiceResult<SentPicture> readSentPicture(const pf::Value& reply) {
    return readJudged(reply, [](const pf::Value& r) -> ServiceResult<SentPicture> {
        const pf::Value* list = r.get("ResultList");
        if (!list || !list->isArray()) return ServiceRefusal{};
        const pf::Value* first = list->at(0);
        // An accepted picture with an empty list is a success with nothing filled in; only a
        // missing list or one of another type is refused.
        return first ? KeyValueFiller::fill<SentPicture>(*first) : SentPicture{};
    });
}

namespace {
NewsListNetWorkService& service() { return NewsListNetWorkService::shareNewsListNetWorkService(); }
}  // namespace

void evaluateConsultation(const DoctorEvaluation& e, ServiceCallback<Accepted> done) {
    auto [success, failure] = accepted(std::move(done));
    service().submitEvaluationHYBH(e.HYBH, e.ZXBH, e.YSBH, e.ZHPJ, e.TJZS, e.FWTD, e.YSSP, e.BQPL, e.PJNR, e.ZXLB,
                                   std::move(success), std::move(failure));
}

// An evaluation outside a consultation: e.ZXBH and e.ZXLB are not sent, whatever the caller put in
// them.
void evaluateDoctor(const DoctorEvaluation& e, ServiceCallback<Accepted> done) {
    auto [success, failure] = accepted(std::move(done));
    service().evaluationDoctorSubmitWithHYBH(e.HYBH, "", e.YSBH, e.ZHPJ, e.TJZS, e.FWTD, e.YSSP, e.BQPL, e.PJNR, "",
                                             std::move(success), std::move(failure));
}

void consultationHistory(std::int64_t pageIndex, std::int64_t pageSize, const std::string& ZXBH,
                         const std::string& ZXLB, const std::string& HYBH, ServiceCallback<ConsultHistory> done) {
    // readHistory judges the reply itself, so it goes straight to delivered; deliver would judge
    // it a second time and nest the result. readOpened and readSentPicture are passed the same
    // way.
    auto [success, failure] = NewsListNetWorkService::delivered(std::move(done), readHistory);
    service().doctorReplyMessageWithPageIndex(std::to_string(pageIndex), std::to_string(pageSize), ZXBH, ZXLB, HYBH,
                                              std::move(success), std::move(failure));
}

void askQuestion(const std::string& HYBH, std::int64_t LYLB, const OutgoingMessage& message,
                 ServiceCallback<OpenedConsultation> done) {
    auto [success, failure] = NewsListNetWorkService::delivered(std::move(done), readOpened);
    service().myQuestionToDoctorWithHYBH(HYBH, LYLB, message, std::move(success), std::move(failure));
}

void sendFollowUp(const std::string& ZXBH, const std::string& text, ServiceCallback<Accepted> done) {
    auto [success, failure] = accepted(std::move(done));
    service().mySendMessageWithZXBH(ZXBH, std::string("1"), text, std::move(success), std::move(failure));
}

void sendConsultPicture(const std::string& ZXBH, const JpegEncoder& picture, ServiceCallback<SentPicture> done) {
    auto [success, failure] = NewsListNetWorkService::delivered(std::move(done), readSentPicture);
    service().sendPictures(ZXBH, picture, std::move(success), std::move(failure));
}

void endConsultation(const std::string& ZXBH, ServiceCallback<Accepted> done) {
    auto [success, failure] = accepted(std::move(done));
    service().cancelPicTextConsultation(ZXBH, std::move(success), std::move(failure));
}

void lookUpCommunityUser(const std::optional<std::string>& member, ServiceCallback<CommunityUser> done) {
    // One manager serves all lookups. It is made at the first one, so the reply limit is read from
    // the configuration just once, and being static it outlives each request it starts.
    static const auto manager = [] {
        auto m = std::make_shared<pf::HttpRequestManager>();
        // The body is text in GB18030, so it must arrive undecoded; the watcher and the reader
        // below each decode and parse it themselves.
        m->setResponseMode(pf::HttpRequestManager::ResponseMode::RawBytes);
        m->setMaxReplyBytes(Configuration::shared().bytes(ConfigKey::kReplyLimitApi));
        // A lost sign-in the community server tells ends the session once the lookup has read it.
        m->setReplyWatcher([](const pf::Value& body) {
            // Each step hands on nothing when it fails, so a body without bytes, with undecodable
            // text or with broken JSON is simply not noted.
            const pf::Bytes* bytes = body.data();
            auto text = bytes ? pf::Gb18030::decode(*bytes) : std::nullopt;
            if (auto reply = text ? pf::Json::parse(*text) : std::nullopt) ServiceStore::noteReply(*reply);
        });
        return m;
    }();
    QueryItems q;
    q.add("uuid", member);
    const std::string address =
        Configuration::shared().string(ConfigKey::kCommunityHost) + "yhHomeServer/zero/getUserId_User.do?" + q.str();
    auto [success, failure] = NewsListNetWorkService::delivered<CommunityUser>(
        std::move(done), [](const pf::Value& body) -> ServiceResult<CommunityUser> {
            const pf::Bytes* bytes = body.data();
            auto text = bytes ? pf::Gb18030::decode(*bytes) : std::nullopt;
            auto reply = text ? pf::Json::parse(*text) : std::nullopt;
            const pf::Value* data = reply ? reply->get("data") : nullptr;
            // Missing bytes, a failed decoding, broken JSON and a reply without a data record all
            // end here as a refusal, so none of them passes for a user without a name.
            if (!data || !data->isDict()) return ServiceRefusal{};
            // "%@" turns a number or a text into text alike. A missing userId or nickName is
            // formatted from an empty Value and does not cause a refusal.
            return CommunityUser{pf::format("%@", data->get("userId") ? *data->get("userId") : pf::Value()),
                                 pf::format("%@", data->get("nickName") ? *data->get("nickName") : pf::Value())};
        });
    manager->GET(address, pf::Dict(), std::move(success), std::move(failure));
}

}  // namespace doctor_calls
