#pragma once
// What each service's replies carry as their verdict, written once. Every reader of a
// reply names the row of its service (and method family) here and is judged by it:
//
//   - a row whose verdict is None belongs to a service whose replies are the result
//     alone: a well-formed result is the answer, an empty or absent list is "nothing
//     found", and only no answer, an HTTP error, a SOAP Fault or a body that does not read
//     (not XML or JSON, cut off, without its result element) is a failure;
//   - a row with a verdict succeeds only on its explicit success value; a reply without
//     the verdict is no answer (its rows are not shown) and its words are never shown:
//     the screen tells its own failure text. Words are shown only with a refusal verdict,
//     and only when they are text (a number in a message field is no message).
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "services/ServiceResult.h"

// Where a reply keeps its verdict.
enum class VerdictAt {
    // The reply carries none: the result is the answer.
    None,
    // The operator's SOAP services: an integer ReturnSuccess (0 success, -1 the sign-in is
    // lost) with ReturnMsg, directly in the method's result element.
    Result,
    // The same in the result element's "Status".
    StatusElement,
    // The same in the first dictionary of the reply that holds a ReturnSuccess.
    Anywhere,
    // The operator's methods whose replies need not carry a status: a "Status" the result
    // carries is judged as StatusElement judges it; without one the result is the answer.
    Carried,
    // The community server: "result" is the text "success"; words in "message".
    CommunityResult,
    // The JSON APIs: "success" true; words in "error" (else "message").
    JsonSuccess,
    // The same with "success" the integer 1 (a form post's reply).
    JsonSuccessOne,
    // The platform sign-in interface: an integer ReturnSuccess above 0 is success, 0 the
    // interface's own refusal and one below 0 the operator's refusal, with ReturnMsg, at the
    // top of its JSON reply.
    ResultPositive,
    // A JSON reply that carries a verdict only when it refuses: a ReturnSuccess is judged as
    // Result judges it; else "success" false or an "error" is a refusal with the error's words;
    // a reply with none of them is the answer.
    JsonCarried,
    // A JSON reply that answers in either form: a ReturnSuccess, where it carries one, is judged
    // as Result judges it; else "success" as JsonSuccess judges it (false a refusal with the
    // words of "error", else "message"); a reply with neither is the answer (an "error" alone
    // is an answer of the service's own, read by its caller).
    JsonStatusOrSuccess,
};

struct ReplyContract {
    // The service (its file or host) and the methods of it the row covers.
    std::string_view service;
    std::string_view methods;
    VerdictAt at;
    // The success value and the field of the refusal's words, as the replies spell them;
    // empty for a service without a verdict.
    std::string_view successValue;
    std::string_view wordsField;

    bool hasVerdict() const { return at != VerdictAt::None; }
};

namespace reply_contracts {

// The operator's SOAP services (ReportService, MemberService, the reading, doctor, payment
// and clinical files) that keep the status in the result element.
inline constexpr ReplyContract kOperatorResult{"operator SOAP services", "status in the result element",
                                               VerdictAt::Result, "0", "ReturnMsg"};
// The same services' methods that keep it in "Status".
inline constexpr ReplyContract kOperatorStatus{"operator SOAP services", "status in Status", VerdictAt::StatusElement,
                                               "0", "ReturnMsg"};
// The same services' methods whose status may sit deeper (the first ReturnSuccess).
inline constexpr ReplyContract kOperatorAnywhere{"operator SOAP services", "status anywhere in the reply",
                                                 VerdictAt::Anywhere, "0", "ReturnMsg"};
// The operator's methods whose replies are read without their status (the report searches
// QueryRepByMobile and QueryRepByPWD, the prescription detail GetCFDetail): a status they
// carry still refuses, or ends the sign-in.
inline constexpr ReplyContract kOperatorCarried{"operator SOAP services", "status read only when carried",
                                                VerdictAt::Carried, "0", "ReturnMsg"};
// The consultation interface (WebApi.aspx: the doctor lists and pages, the picture-text
// consultation, my consultations, the doctors' dialogues): an integer ReturnSuccess with
// ReturnMsg at the top of its JSON reply.
inline constexpr ReplyContract kConsultationApi{"consultation interface WebApi.aspx", "every type", VerdictAt::Result,
                                                "0", "ReturnMsg"};
// The platform sign-in interface (Api.aspx: QuickLogin, type 20001, and the mobile binding,
// type 20002): an integer ReturnSuccess other than 0 is its success, the operator's answer
// being 1; a negative one is the operator's refusal, never a success.
inline constexpr ReplyContract kSocialSignIn{"platform sign-in interface Api.aspx", "QuickLogin and the mobile binding",
                                             VerdictAt::ResultPositive, "1", "ReturnMsg"};
// The encyclopedia service BK_XXCX.asmx: no caller reads ReturnSuccess or ReturnMsg; its
// searches, lists, pages and detail records are the result alone.
inline constexpr ReplyContract kEncyclopedia{"BK_XXCX.asmx", "searches, lists, pages and details", VerdictAt::None, "",
                                             ""};
// The diet service's lists (categories, keyword lists, food lists, the meal record):
// ReturnSuccess is not consulted.
inline constexpr ReplyContract kDietLists{"diet service", "lists, the food-material detail and the meal record",
                                          VerdictAt::None, "", ""};
// The diet service's detail and actions (GetSPXXDetail, OperateSYJL, OperateSWSC, Share):
// Status > ReturnSuccess.
inline constexpr ReplyContract kDietActions{"diet service", "detail, record, collect, share",
                                            VerdictAt::StatusElement, "0", "ReturnMsg"};
// The pay server's pages (the recharge products of Show.aspx, the phone-card answer of
// SendEx.aspx): rows without a SOAP status; a row read is the answer, and a card's
// is_success is read by its caller as the page's own field.
inline constexpr ReplyContract kPayServerRows{"pay server pages", "products and the phone-card answer",
                                              VerdictAt::None, "", ""};
// The update host's version file (apk/iphoneyhnl.xml): "update" fields without a verdict.
inline constexpr ReplyContract kVersionFile{"update host version file", "the version check", VerdictAt::None, "", ""};
// The community server: "result" "success", words in "message".
inline constexpr ReplyContract kCommunity{"community server", "every method", VerdictAt::CommunityResult, "success",
                                          "message"};
// The operator's JSON APIs: "success" true, words in "error".
inline constexpr ReplyContract kJsonApi{"JSON APIs", "every method", VerdictAt::JsonSuccess, "true", "error"};
// The news API's lists, articles and message lists: the reply is its "data"; a refusal is
// carried as a ReturnSuccess, "success" false or an "error".
inline constexpr ReplyContract kNewsReads{"news API", "lists, articles, message lists", VerdictAt::JsonCarried, "",
                                          "error"};
// The exam-item interpretation (apiGene/Sick/TJXMDetail): the interpretation itself, or a
// refusal in the consultation interface's form (ReturnSuccess, ReturnMsg) or the JSON APIs'
// ("success" false, "error"); an "error" alone says the item has no interpretation.
inline constexpr ReplyContract kItemInterpretation{"item interpretation apiGene/Sick/TJXMDetail",
                                                   "the item's interpretation", VerdictAt::JsonStatusOrSuccess,
                                                   "true", "error"};
// The news API's favourite and subscription posts: "success" 1, words in "error".
inline constexpr ReplyContract kNewsPosts{"news API", "favourite, subscription", VerdictAt::JsonSuccessOne, "1",
                                          "error"};

}  // namespace reply_contracts

// A read reply's verdict under a contract.
struct ReplyVerdict {
    enum class Kind {
        // The contract's success value (or, without a verdict, a well-formed result).
        Success,
        // The contract's refusal: ReturnSuccess other than 0, "result" other than
        // "success", "success" false.
        Refused,
        // ReturnSuccess -1.
        SignInLost,
        // The reply does not carry the verdict its contract gives it.
        Missing,
    };
    Kind kind = Kind::Missing;
    // The refusal's words, only for a refusal and only when they are text.
    std::optional<std::string> words;
    // The integer ReturnSuccess, where the contract has one and the reply gave it.
    std::optional<long long> returnSuccess;
    // The status held a ReturnSuccess of a plain value (a text or number, whatever it says).
    bool statusGiven = false;
};

namespace reply_contracts {
// The verdict of reply (the result element, or the whole reply for Anywhere and the JSON and
// community rows) under contract. Without a verdict a present reply is Success.
ReplyVerdict verdictOf(const pf::Value& reply, const ReplyContract& contract);
// A read reply judged under contract: the reply itself on success; else a refusal of the
// verdict's kind (SignInLost, Refused, or Unjudged where the verdict is missing) with the
// verdict's words and the reply. No reply at all (nothing read) is a refusal without a
// verdict.
ServiceResult<pf::Value> judged(std::optional<pf::Value> reply, const ReplyContract& contract);
// The refusal a verdict that is not a success makes.
ServiceRefusal refusalOf(const ReplyVerdict& verdict, pf::Value reply = {});
// The words of a refusal field when it holds text (a number or a dictionary is no words);
// an empty or blank text is none either.
std::optional<std::string> wordsOf(const pf::Value* field);
}  // namespace reply_contracts
