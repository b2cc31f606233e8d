#include "reports/reading/ReadingCalls.h"

#include <utility>

#include "records/HospitalReportDetail.h"
#include "records/ReplyFields.h"
#include "reports/reading/ReadingSupport.h"
#include "services/NewsListNetWorkService.h"
#include "services/ReplyContracts.h"
#include "services/ServiceReply.h"

namespace reading_calls {


namespace {

NewsListNetWorkService& service() { return NewsListNetWorkService::shareNewsListNetWorkService(); }

}  // namespace

ServiceResult<InterpretationReply> readInterpretation(const pf::Value& reply) {
    // A reply that says it failed (in either form the service answers in) is a failed load,
    // told with its words when they are text: never an item without an interpretation.
    const ReplyVerdict verdict = reply_contracts::verdictOf(reply, reply_contracts::kItemInterpretation);
    if (verdict.kind != ReplyVerdict::Kind::Success) return reply_contracts::refusalOf(verdict, reply);
    const pf::Value* data = reply.get("data");
    const auto error = ItemInterpretation::errorOf(reply);
    // A reply that holds no interpretation at all (empty): a failed load, whatever words it
    // carries beside its verdict.
    if (!error && !(data && data->isArray())) return ServiceRefusal::unjudged(std::nullopt, reply);
    InterpretationReply read;
    read.interpretation = ItemInterpretation::fromReply(reply);
    // An object that does not read (a body beyond the HTML reader's limits) is a failed load.
    if (!read.interpretation && reply.isDict() && !reply.get("error")) return ServiceRefusal::refused(std::nullopt, reply);
    if (!read.interpretation) read.error = error;
    return read;
}

ServiceResult<std::vector<RelatedNews>> readRelatedNews(const pf::Value& reply) {
    // A list of the news API, judged by its row: the reply is the answer unless it carries a
    // refusal (a ReturnSuccess other than 0, "success" false, an "error"). One that holds no
    // list is no answer; an empty list is an answer (no related news).
    const auto judged = reply_contracts::judged(reply, reply_contracts::kNewsReads);
    if (!judged) return judged.failureAs<std::vector<RelatedNews>>();
    const pf::Value* data = reply.get("data");
    if (!data || !(data->isArray() || data->isDict())) return ServiceRefusal::unjudged(std::nullopt, reply);
    return RelatedNews::listOf(reply);
}

ServiceResult<PraiseAccepted> readPraise(const pf::Value& reply) {
    if (reading::replySucceeded(reply) || ServiceReply::isSuccess(&reply)) return PraiseAccepted{};
    return ServiceRefusal::refused(ItemInterpretation::errorOf(reply), reply);
}

ServiceResult<PrintCode> readPrintCode(const pf::Value& reply) {
    if (auto code = PrintCode::fromReply(reply)) return std::move(*code);
    return ServiceRefusal::refused(HospitalReportDetail::errorOf(reply), reply);
}

void itemInterpretation(const Text& XMMC, const Text& XMBH, const Text& OrganID, const Text& PublishID,
                        const Text& EncryptPwd, const Text& VerifyCode, ServiceCallback<InterpretationReply> done) {
    service().getNewJiBingDetailWithYYBH(std::string("85"), XMMC, XMBH, OrganID, PublishID, EncryptPwd, VerifyCode,
                                         readingInto(std::move(done), readInterpretation));
}

void relatedNews(const Text& item, ServiceCallback<std::vector<RelatedNews>> done) {
    const auto sig = ReadingSupport::newsSignature();
    service().getNewJibingRelateNewsWithUserID(
        sig.HYBH, sig.mobile, sig.rand, std::string(), item, std::string("10"), std::string("1"),
        readingInto(std::move(done), readRelatedNews));
}

void praiseItem(const Text& XMBH, ServiceCallback<PraiseAccepted> done) {
    service().praiseReadItemWithXMBH(XMBH, readingInto(std::move(done), readPraise));
}

void printCode(const Text& organID, const Text& publishID, const Text& encryptPwd, const Text& verifyCode,
               ServiceCallback<PrintCode> done) {
    service().printReportWithVerifycode(organID, publishID, encryptPwd, verifyCode,
                                        readingInto(std::move(done), readPrintCode));
}

}  // namespace reading_calls
