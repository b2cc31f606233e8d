#include "services/ReplyContracts.h"

#include "platform/core/Text.h"
#include "services/ServiceReply.h"

namespace reply_contracts {

std::optional<std::string> wordsOf(const pf::Value* field) {
    const std::string* text = field ? field->string() : nullptr;
    if (!text || pf::Text::trim(*text).empty()) return std::nullopt;
    return *text;
}

namespace {

ReplyVerdict statusVerdict(const pf::Value* status) {
    ReplyVerdict verdict;
    verdict.returnSuccess = ServiceReply::returnSuccess(status);
    verdict.statusGiven = status && status->text("ReturnSuccess");
    if (!verdict.returnSuccess) return verdict;  // Missing: its words are no refusal's
    if (*verdict.returnSuccess == 0) {
        verdict.kind = ReplyVerdict::Kind::Success;
        return verdict;
    }
    verdict.kind = *verdict.returnSuccess == -1 ? ReplyVerdict::Kind::SignInLost : ReplyVerdict::Kind::Refused;
    verdict.words = wordsOf(status->get("ReturnMsg"));
    return verdict;
}

ReplyVerdict succeeded() {
    ReplyVerdict verdict;
    verdict.kind = ReplyVerdict::Kind::Success;
    return verdict;
}

ReplyVerdict refusedWith(const pf::Value* words) {
    ReplyVerdict verdict;
    verdict.kind = ReplyVerdict::Kind::Refused;
    verdict.words = wordsOf(words);
    return verdict;
}

// "success" true, or false with the words of the contract's field (else "message").
ReplyVerdict jsonSuccessVerdict(const pf::Value& reply, const ReplyContract& contract) {
    const pf::Value* success = reply.isDict() ? reply.get("success") : nullptr;
    if (!success || success->type() != pf::Value::Type::Bool) return ReplyVerdict{};
    if (success->boolValue()) return succeeded();
    const pf::Value* words = reply.get(std::string(contract.wordsField));
    return refusedWith(wordsOf(words) ? words : reply.get("message"));
}

}  // namespace

ReplyVerdict verdictOf(const pf::Value& reply, const ReplyContract& contract) {
    switch (contract.at) {
    case VerdictAt::None: return succeeded();
    case VerdictAt::Result: return statusVerdict(&reply);
    case VerdictAt::StatusElement: return statusVerdict(reply.get("Status"));
    case VerdictAt::Anywhere: return statusVerdict(ServiceReply::firstStatus(reply));
    case VerdictAt::Carried: {
        const pf::Value* status = reply.get("Status");
        return status ? statusVerdict(status) : succeeded();
    }
    case VerdictAt::ResultPositive: {
        ReplyVerdict verdict = statusVerdict(reply.isDict() ? &reply : nullptr);
        if (!verdict.returnSuccess) return verdict;
        if (*verdict.returnSuccess > 0) {
            verdict.kind = ReplyVerdict::Kind::Success;
            verdict.words.reset();
            return verdict;
        }
        // No one is signed in on this interface: its refusals end no sign-in.
        verdict.kind = ReplyVerdict::Kind::Refused;
        verdict.words = wordsOf(reply.get(std::string(contract.wordsField)));
        return verdict;
    }
    case VerdictAt::CommunityResult: {
        const pf::Value* field = reply.isDict() ? reply.get("result") : nullptr;
        const std::string* result = field ? field->string() : nullptr;
        if (!result) return ReplyVerdict{};
        if (*result == contract.successValue) return succeeded();
        return refusedWith(reply.get(std::string(contract.wordsField)));
    }
    case VerdictAt::JsonSuccessOne: {
        const pf::Value* success = reply.isDict() ? reply.get("success") : nullptr;
        if (!success || !success->isNumber() || success->isBool()) return ReplyVerdict{};
        if (success->doubleValue() == 1) return succeeded();
        return refusedWith(reply.get(std::string(contract.wordsField)));
    }
    case VerdictAt::JsonCarried: {
        if (!reply.isDict()) return ReplyVerdict{};
        if (const pf::Value* status = reply.get("ReturnSuccess"); status && !status->isNull())
            return statusVerdict(&reply);
        const pf::Value* success = reply.get("success");
        const pf::Value* error = reply.get(std::string(contract.wordsField));
        if ((success && !success->isNull() && !success->boolValue()) || (error && !error->isNull()))
            return refusedWith(error);
        return succeeded();
    }
    case VerdictAt::JsonSuccess: return jsonSuccessVerdict(reply, contract);
    case VerdictAt::JsonStatusOrSuccess: {
        if (!reply.isDict()) return ReplyVerdict{};
        if (const pf::Value* status = reply.get("ReturnSuccess"); status && !status->isNull())
            return statusVerdict(&reply);
        if (const pf::Value* success = reply.get("success"); success && !success->isNull())
            return jsonSuccessVerdict(reply, contract);
        return succeeded();
    }
    }
    return ReplyVerdict{};
}

ServiceRefusal refusalOf(const ReplyVerdict& verdict, pf::Value reply) {
    ServiceRefusal refusal;
    switch (verdict.kind) {
    case ReplyVerdict::Kind::SignInLost: refusal.kind = ServiceRefusal::Kind::SignInLost; break;
    case ReplyVerdict::Kind::Refused: refusal.kind = ServiceRefusal::Kind::Refused; break;
    case ReplyVerdict::Kind::Missing:
    case ReplyVerdict::Kind::Success: refusal.kind = ServiceRefusal::Kind::Unjudged; break;
    }
    refusal.returnSuccess = verdict.returnSuccess;
    refusal.statusGiven = verdict.statusGiven;
    if (refusal.kind != ServiceRefusal::Kind::Unjudged) refusal.message = verdict.words;
    refusal.reply = std::move(reply);
    return refusal;
}

ServiceResult<pf::Value> judged(std::optional<pf::Value> reply, const ReplyContract& contract) {
    if (!reply) return ServiceRefusal{};
    const ReplyVerdict verdict = verdictOf(*reply, contract);
    if (verdict.kind == ReplyVerdict::Kind::Success) return std::move(*reply);
    return refusalOf(verdict, std::move(*reply));
}

}  // namespace reply_contracts
