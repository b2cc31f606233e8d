/*
 * Runs one input through several reply readers per target; where a call's result is dropped, the
 * test is that the reader gets through the input at all. Some readers take the raw bytes and parse
 * for themselves, others take the value replyValue makes, and a target given no value ends there.
 * Results that carry a verdict go through checkJudged. The image report and sign-in targets also
 * depend on ClientXMLObject's static request type, which has to be set before the parse.
 */
#include "tests/fuzz/FuzzEntries.h"

#include "account/LoginAccount.h"
#include "community/circles/CommunityCalls.h"
#include "community/members/MemberCalls.h"
#include "consultation/DoctorCalls.h"
#include "consultation/MyConsultCalls.h"
#include "diet/DietRecords.h"
#include "diet/DietReply.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "personal/wallet/WalletCalls.h"
#include "platform/core/Json.h"
#include "platform/core/XmlDictionary.h"
#include "platform/ui/View.h"
#include "records/ClinicalRows.h"
#include "records/ConsultedDoctor.h"
#include "records/QRBDoctorQuestionModel.h"
#include "reports/entry/ImageReportReply.h"
#include "services/ClientXMLObject.h"
#include "services/SoapReply.h"

// The readers of outside replies in the feature folders that take a reply's bytes or its
// parsed value: each fed the input as the reply it reads.
namespace fuzz {

namespace {

// A reader's answer to a reply is its value or a refusal, never a failed exchange.
template <class T>
void checkJudged(const ServiceResult<T>& result) {
    // The reply is already in hand when a reader runs, so a transport error could only be the
    // reader's own invention.
    check(result.transportError() == nullptr);
}

// The input as a JSON reply, or as an XML one read into a dictionary; nothing when it is
// neither.
std::optional<pf::Value> replyValue(const std::uint8_t* data, std::size_t size) {
    // JSON goes first and its value wins: {"a":1} returns here, while <a>1</a> fails as JSON and
    // falls through to the XML reader.
    if (auto json = pf::Json::parse(textOf(data, size))) return json;
    return pf::XmlDictionary::dictionaryFromXml(textOf(data, size));
}

}  // namespace

void dietReply(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    // Nothing tells beforehand which method the input answers, so the same bytes are tried under
    // all five, each with its own list and record names.
    static const struct {
        const char* method;
        const char* list;
        const char* record;
    } kLists[] = {{"GetFLXXList", "FLXXList", "YYCF_FLXX"},   {"GetSWXXList", "SWXXList", "YYCF_SWXX"},
                  {"GetSYJLList", "SYJLList", "YYCF_SYJL"},   {"GetQJGJZList", "GJZList", "YYCF_QJGJZ"},
                  {"GetCXGJZLBList", "CXLBList", "YYCF_CXGJZLB"}};
    for (const auto& l : kLists) {
        const auto result = diet::DietReply::result(bytes, l.method);
        // No result under this method skips this row only; the later rows still get the bytes.
        if (!result) continue;
        checkJudged(SoapReply::read(bytes, l.method, reply_contracts::kDietLists));
        for (const pf::Value& record : diet::DietReply::records(*result, l.list, l.record)) {
            // Records of every list go to all three types, so each reader also meets rows made for
            // another type and has to cope with absent fields.
            YYCF_SWXX::from(record);
            YYCF_FLXX::from(record);
            YYCF_CXGJZ::from(record);
            diet::DietReply::nested(record, "SWXXList", "YYCF_SWXX");
            diet::DietReply::brToLineBreak(diet::DietReply::text(record, "SWMC"));
            diet::DietReply::code(record, "FLDH");
        }
    }
}

void baikeReply(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    checkJudged(BaiKeNetworkService::readSportRows(bytes, "GetYDFLList"));
    // Both searches share one reader and differ only in the shape passed to it.
    for (const auto* shape : {&BaiKeNetworkService::kDiseaseSearch, &BaiKeNetworkService::kMedicineSearch}) {
        const auto hits = BaiKeNetworkService::readSearchHits(bytes, *shape);
        checkJudged(hits);
    }
    BaiKeNetworkService::readDetailRecord(bytes, "GetZZXXModel", "ZZXXModel");
    BaiKeCacheTool::readYPBKList(bytes);
    checkJudged(BaiKeCacheTool::readProductPage(bytes, "GetYPXXList"));
    // Reads products from the same bytes and method as the page reader above, by a separate entry
    // point; the two answers are not compared.
    BaiKeCacheTool::readProductsFromTree(bytes, "GetYPXXList");
}

void doctorReply(const std::uint8_t* data, std::size_t size) {
    const auto reply = replyValue(data, size);
    if (!reply) return;
    // The flag is the caller's choice and not part of the reply, so both settings are run on the
    // same value.
    for (bool flags : {false, true}) {
        const DoctorPage page = doctor_calls::readPage(*reply, flags);
        for (const auto& doctor : page.doctors) check(doctor != nullptr);
        QRBDoctorQuestionModel::fromListItem(*reply, flags);
    }
    doctor_calls::doctorFromDetail(*reply);
    // A history list is accepted bare or wrapped: [...] is read here, {"ResultList": [...]} by the
    // next statement.
    if (const pf::Array* list = reply->array()) doctor_calls::historyMessagesOf(*list);
    if (const pf::Value* list = reply->get("ResultList"); list && list->array())
        doctor_calls::historyMessagesOf(*list->array());
    checkJudged(my_consult_calls::questionPage(*reply));
    checkJudged(my_consult_calls::phonePage(*reply));
    my_consult_calls::questionRecord(*reply);
    my_consult_calls::phoneRecord(*reply);
    for (const auto& doctor : ConsultedDoctor::listOf(*reply)) (void)doctor;
    ConsultedDoctor::read(*reply);
    QRBDoctorQuestionModel::replyText(&*reply);
}

void clinicalRows(const std::uint8_t* data, std::size_t size) {
    const auto record = replyValue(data, size);
    if (!record) return;
    clinical_rows::sortDataForChemicalList(*record);
    clinical_rows::sortDataForMedicalList(*record);
    clinical_rows::sortDataForRecipel(*record);
    // Only a dictionary can stand for a row; an array or a plain text ends with the three sorts
    // above.
    if (const pf::Dict* row = record->dict()) PrescriptionReport::ofRow(*row);
}

void imageReport(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    ClientXMLObject::setRequestType(63);
    ClientXMLObject::sharedManager().handleXMLParamerAndWebServiceStausUseReturnData(bytes, "Status");
    // The handler leaves its outcome in ClientXMLObject's result array, so this has to come after
    // the call.
    const pf::Array reply = ClientXMLObject::resultArray();
    pf::View toastView;
    // An answer must hold as many uploads as rows: three rows with two uploads fail, and no answer
    // at all passes.
    if (const auto answer = ImageReportReply::read(reply, toastView)) check(answer->rows.size() == answer->uploads.size());
    // Gives answerOf the parsed input directly, so it also meets values that did not come through
    // the client above.
    if (const auto value = replyValue(data, size)) ImageReportReply::answerOf(*value);
}

void signInReply(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    ClientXMLObject::setRequestType(14);
    const pf::Array reply = ClientXMLObject::sharedManager().dataParserWithData(bytes);
    const auto judged = SoapReply::blocking(reply);
    checkJudged(judged);
    // What is kept of a reply holds no null: every one became the empty text.
    if (judged && !reply.empty()) {
        // Both tests guard this step: a refused reply is not kept, and an empty array has no first
        // element to read.
        const pf::Dict kept = LoginAccount::storableReply(reply[0]);
        for (const auto& [key, value] : kept) check(!value.isNull());
    }
}

void walletCalls(const std::uint8_t* data, std::size_t size) {
    const auto result = replyValue(data, size);
    if (!result) return;
    wallet::readAdverts(*result);
    checkJudged(wallet::readAccount(*result));
    checkJudged(wallet::readTransactions(*result));
}

void communityCalls(const std::uint8_t* data, std::size_t size) {
    const auto reply = replyValue(data, size);
    if (!reply) return;
    checkJudged(member_calls::readPosts(*reply));
    checkJudged(member_calls::readFans(*reply));
    member_calls::readCentre(*reply);
    member_calls::readProfile(*reply);
    checkJudged(community_calls::readAction(*reply));
    checkJudged(community_calls::readBanners(*reply));
    checkJudged(community_calls::readTopics(*reply));
    // The second argument stays "1" for every input, so only the reply varies.
    checkJudged(community_calls::readCirclePage(*reply, "1"));
    checkJudged(community_calls::readTopicPage(*reply));
}

}  // namespace fuzz
