#pragma once
// The reading screens' JSON calls, each with one typed callback: the interpretation of an
// exam item, its related news, a praise of the item and a report's print code. These
// services say success each in their own way; their replies are judged and read here, and
// a reply that says no reaches the screen as a refusal with the reply's own words.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "reports/reading/ItemInterpretation.h"
#include "services/ServiceResult.h"

namespace reading_calls {

using Text = std::optional<std::string>;

// An interpretation reply: the interpretation when it reads, else the reply's "error" (an
// item without an interpretation). A reply holding neither an "error" nor a "data" list, or
// an object that does not read, is a refusal (its ReturnMsg, when it gives one).
struct InterpretationReply {
    std::optional<ItemInterpretation> interpretation;
    std::optional<std::string> error;
};
ServiceResult<InterpretationReply> readInterpretation(const pf::Value& reply);

// The item's related news: the rows of "data" (none is an answer too); a reply that says it
// failed, or holds no list, is a refusal.
ServiceResult<std::vector<RelatedNews>> readRelatedNews(const pf::Value& reply);

// A praise accepted ("success" true, or an explicit ReturnSuccess 0); a refusal with the
// reply's "error" otherwise.
struct PraiseAccepted {};
ServiceResult<PraiseAccepted> readPraise(const pf::Value& reply);

// A print code, or a refusal with the reply's "error".
ServiceResult<PrintCode> readPrintCode(const pf::Value& reply);

void itemInterpretation(const Text& XMMC, const Text& XMBH, const Text& OrganID, const Text& PublishID,
                        const Text& EncryptPwd, const Text& VerifyCode, ServiceCallback<InterpretationReply> done);
// The first ten related news of an item, with the news signature.
void relatedNews(const Text& item, ServiceCallback<std::vector<RelatedNews>> done);
void praiseItem(const Text& XMBH, ServiceCallback<PraiseAccepted> done);
void printCode(const Text& organID, const Text& publishID, const Text& encryptPwd, const Text& verifyCode,
               ServiceCallback<PrintCode> done);

}  // namespace reading_calls
