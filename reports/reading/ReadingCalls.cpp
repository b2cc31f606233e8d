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
    // The list comes as "data" with no verdict beside it: a reply that says it failed (a
    // ReturnSuccess other than 0, "success" false, an "error") is refused, and one that holds
    // no list is no answer; an empty list is an answer (no related news).
    const pf::Value* data = reply.isDict() ? reply.get("data") : nullptr;
    const pf::Value* status = reply.isDict() ? reply.get("ReturnSuccess") : nullptr;
    const pf::Value* success = reply.isDict() ? reply.get("success") : nullptr;
    const pf::Value* error = reply.isDict() ? reply.get("error") : nullptr;
    const bool refused = (status && !status->isNull() && ServiceReply::returnSuccess(&reply) != 0) ||
                         (success && !success->isNull() && !reading::replySucceeded(reply)) ||
                         (error && !error->isNull());
    if (refused) {
        auto message = ServiceReply::message(&reply);
        if (!message) message = ItemInterpretation::errorOf(reply);
        return ServiceRefusal::refused(message, reply);
    }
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
