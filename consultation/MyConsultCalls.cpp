/*
 * Sends list and delete requests through the shared network service and turns list replies into
 * typed pages. A reply is judged first, and only an accepted one reaches readPage, which builds
 * records with the reader for that list. The same model class serves both lists through two key
 * tables, so a field's meaning depends on which reader filled it. The doctor lookup is built on
 * the picture-text request and walks its pages one after another.
 */
#include "consultation/MyConsultCalls.h"

#include "consultation/DoctorCalls.h"
#include "platform/core/Text.h"
#include "services/NewsListNetWorkService.h"
#include "services/ReplyContracts.h"
#include "services/ServiceReply.h"

namespace my_consult_calls {

namespace {

using Doctor = QRBDoctorQuestionModel;

// Reply key to model setter. Several setters hold something other than their name says: ZXBH lands
// in dpositionStr, and lookForDoctor relies on that to match records.
constexpr Doctor::Field kQuestionFields[] = {
    {"DQYS", &Doctor::setDIdStr},         {"ZPURL", &Doctor::setDHeadImgStr},    {"XM", &Doctor::setDNameStr},
    {"ZXBH", &Doctor::setDpositionStr},   {"ZHHFSJ", &Doctor::setDAddressStr},   {"HFLB", &Doctor::setDMoenyInfoStr},
    {"HFWT", &Doctor::setDReferCountStr}, {"SFPJ", &Doctor::setDEvaluateStr},
};
// Here ZXBH goes to dZXFWFS, since dpositionStr holds ZCMC; code that needs the record number must
// know which list it came from.
constexpr Doctor::Field kPhoneFields[] = {
    {"ZXYSBH", &Doctor::setDIdStr},       {"ZPURL", &Doctor::setDHeadImgStr},     {"XM", &Doctor::setDNameStr},
    {"ZCMC", &Doctor::setDpositionStr},   {"YYMC", &Doctor::setDAddressStr},      {"ZXCS", &Doctor::setDReferCountStr},
    {"SJZXSC", &Doctor::setDReferTimeStr}, {"SJZXFY", &Doctor::setDMoenyInfoStr}, {"SFPL", &Doctor::setDEvaluateStr},
    {"ZXBH", &Doctor::setDZXFWFS},
};

}  // namespace

std::shared_ptr<QRBDoctorQuestionModel> questionRecord(const pf::Value& item) {
    auto m = std::make_shared<QRBDoctorQuestionModel>();
    m->fill(item, kQuestionFields);
    return m;
}

std::shared_ptr<QRBDoctorQuestionModel> phoneRecord(const pf::Value& item) {
    auto m = std::make_shared<QRBDoctorQuestionModel>();
    m->fill(item, kPhoneFields);
    // Runs after fill, which supplies the bare amount: "30" becomes "30元", and a missing amount
    // becomes "元" alone.
    m->setDMoenyInfoStr(m->dMoenyInfoStr().value_or("") + "元");
    return m;
}

// Missing parts are tolerated: without a first ResultList entry the page carries just the message,
// and without the list it still has hasResult and any count.
ConsultRecordPage readPage(const pf::Value& reply, const char* listKey,
                           std::shared_ptr<QRBDoctorQuestionModel> (*record)(const pf::Value&)) {
    ConsultRecordPage page;
    page.message = ServiceReply::message(&reply);
    const pf::Value* list = reply.get("ResultList");
    const pf::Value* first = list && list->isArray() ? list->at(0) : nullptr;
    if (!first) return page;
    page.hasResult = true;
    if (const pf::Value* count = first->get("Recordcount")) page.recordCount = count->intValue();
    const pf::Value* items = first->get(listKey);
    if (!items || !items->array()) return page;
    page.records.reserve(items->array()->size());
    for (const pf::Value& item : *items->array()) page.records.push_back(record(item));
    return page;
}

ServiceResult<ConsultRecordPage> questionPage(const pf::Value& reply) {
    return reply_contracts::judged(reply, reply_contracts::kConsultationApi).map([](const pf::Value& v) { return readPage(v, "TWZXList", questionRecord); });
}

ServiceResult<ConsultRecordPage> phonePage(const pf::Value& reply) {
    return reply_contracts::judged(reply, reply_contracts::kConsultationApi).map([](const pf::Value& v) { return readPage(v, "DHZXList", phoneRecord); });
}

void questions(const std::string& HYBH, std::int64_t pageIndex, ServiceCallback<ConsultRecordPage> done) {
    // done is moved into the pair of callbacks, so it must not be used after this line.
    auto [success, failure] = NewsListNetWorkService::delivered(std::move(done), questionPage);
    NewsListNetWorkService::shareNewsListNetWorkService().myQuestionOfCommunicateWithHYBH(
        HYBH, std::to_string(pageIndex), std::to_string(kQuestionPageSize), std::string("0"), std::move(success),
        std::move(failure));
}

void phoneConsultations(const std::string& HYBH, std::int64_t pageIndex, ServiceCallback<ConsultRecordPage> done) {
    auto [success, failure] = NewsListNetWorkService::delivered(std::move(done), phonePage);
    NewsListNetWorkService::shareNewsListNetWorkService().myQuestionOfTelephoneWithHYBH(
        HYBH, std::to_string(pageIndex), std::to_string(kPhonePageSize), std::move(success), std::move(failure));
}

void deleteRecord(const std::string& ZXBH, const std::string& ZXLB, ServiceCallback<doctor_calls::Accepted> done) {
    auto [success, failure] = doctor_calls::accepted(std::move(done));
    NewsListNetWorkService::shareNewsListNetWorkService().deleteReviewsWithZXBH(ZXBH, ZXLB, std::move(success),
                                                                             std::move(failure));
}

namespace {

// The pages of the member's list are looked through up to this many.
constexpr std::int64_t kDoctorLookupPages = 20;

// Asks for one page and, from its callback, for the next, so at most one request of a lookup is
// pending. Each path ends in a single call of done or in one further request.
void lookForDoctor(std::string HYBH, std::string ZXBH, std::int64_t pageIndex, ServiceCallback<std::string> done) {
    questions(HYBH, pageIndex, [HYBH, ZXBH, pageIndex, done](ServiceResult<ConsultRecordPage> result) {
        const ConsultRecordPage* page = result.value();
        // A failed page ends the search, even if earlier pages were read.
        if (!page) return done(result.failureAs<std::string>());
        for (const auto& record : page->records)
            if (record->dpositionStr().value_or("") == ZXBH) return done(QRBDoctorQuestionModel::shownText(record->dIdStr()));
        // Goes on only after a non-empty page, while the count promises more and the page limit is
        // not reached. With 25 records, 10 < 25 and 20 < 25 lead to page 3, where 30 < 25 stops
        // it; the limit of 20 pages covers 200 records.
        const bool more = !page->records.empty() && pageIndex * kQuestionPageSize < page->recordCount &&
                          pageIndex < kDoctorLookupPages;
        if (!more) return done(std::string());
        lookForDoctor(HYBH, ZXBH, pageIndex + 1, done);
    });
}

}  // namespace

// Page numbers start at 1, which the pageIndex * kQuestionPageSize test depends on.
void consultationDoctor(const std::string& HYBH, const std::string& ZXBH, ServiceCallback<std::string> done) {
    lookForDoctor(HYBH, ZXBH, 1, std::move(done));
}

}  // namespace my_consult_calls
