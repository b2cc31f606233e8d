/*
 * Turns raw SOAP replies into a ServiceResult. The bytes are parsed with the name spellings fixed
 * by Names, a walk through envelope, body, response and result finds the method's element, and
 * judge applies the service's contract to it. eachJudgedRow instead makes two passes over the same
 * bytes, one for the status and one that feeds the rows to a sink. The deliver functions wrap the
 * readers in callbacks that run later.
 */
#include "services/SoapReply.h"

#include "foundation/Configuration.h"
#include "platform/core/XmlDictionary.h"
#include "services/ServiceReply.h"


// Members are initialised in the order of their declaration, which matters here: table_ holds a
// view of operatorNamespace_, and names_ is made from table_. A copied object would still view the
// first one's string, so the class cannot be copied.
SoapReply::Names::Names()
    : operatorNamespace_(Configuration::shared().string(ConfigKey::kServiceNamespace)),
      table_{{kEnvelopeNamespace, "soap:"}, {operatorNamespace_, ""}, {kSchemaInstanceNamespace, "xsi:"}},
      names_{table_} {}

// inner goes in unescaped, so it must be XML already: method Get with inner 5 gives a GetResponse
// holding a GetResult of 5.
std::string SoapReply::envelope(std::string_view method, std::string_view serviceNamespace, std::string_view inner) {
    const std::string m(method);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
           m + "Response xmlns=\"" + std::string(serviceNamespace) + "\"><" + m + "Result>" + std::string(inner) +
           "</" + m + "Result></" + m + "Response></soap:Body></soap:Envelope>";
}

// Each step passes a null on, so a gap at any level comes out as null. The pointer leads into
// document and is valid only while that lives.
const pf::Value* SoapReply::result(const pf::Value& document, std::string_view method) {
    const pf::Value* v = document.get("soap:Envelope");
    v = v ? v->get("soap:Body") : nullptr;
    v = v ? v->get(std::string(method) + "Response") : nullptr;
    return v ? v->get(std::string(method) + "Result") : nullptr;
}

std::optional<pf::Value> SoapReply::resultOf(const pf::Bytes& data, std::string_view method,
                                             std::initializer_list<std::string_view> records) {
    std::size_t skipped = 0;
    const Names names;
    const auto document = pf::XmlDictionary::dictionaryFromXml(data, records, &skipped, names.get());
    const pf::Value* found = document ? result(*document, method) : nullptr;
    if (!found) return std::nullopt;
    pf::Value out = *found;
    if (skipped > 0) ServiceReply::markRowsLeftOut(out);
    return out;
}

bool SoapReply::eachRow(const pf::Bytes& data, std::string_view method, std::string_view list, std::string_view row,
                        pf::XmlFieldSink& rows) {
    // Kept as named strings because path holds views of them; for a method Get they are
    // GetResponse and GetResult.
    const std::string response = std::string(method) + "Response", result = std::string(method) + "Result";
    const std::string_view path[] = {"soap:Envelope", "soap:Body", response, result};
    const std::pair<std::string_view, std::string_view> lists[] = {{list, row}};
    const Names names;
    return pf::XmlDictionary::fieldsFromXml(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                                            {row}, {path, lists}, rows, nullptr, names.get());
}

namespace {
// The fields of a result's Status as a one-pass reader hears them.
struct SoapStatusFields final : pf::XmlFieldSink {
    // Empty until a Status opens, and empty again when its row is dropped or the parse restarts,
    // so fields read before that are not kept. A second Status replaces the first.
    std::optional<pf::Dict> status;
    void row(std::string_view) override { status.emplace(); }
    void dropRow() override { status.reset(); }
    void restart() override { status.reset(); }
    void field(std::string_view name, std::string_view text) override {
        if (status) status->set(std::string(name), pf::Value(std::string(text)));
    }
};
}  // namespace

ServiceResult<pf::Value> SoapReply::eachJudgedRow(const pf::Bytes& data, std::string_view method,
                                                  std::string_view list, std::string_view row,
                                                  pf::XmlFieldSink& rows, const ReplyContract& contract) {
    const std::string response = std::string(method) + "Response", result = std::string(method) + "Result";
    // One step shorter than the path in eachRow: here the result element takes the place of the
    // list, and Status that of the row.
    const std::string_view path[] = {"soap:Envelope", "soap:Body", response};
    const std::pair<std::string_view, std::string_view> statusPlace[] = {{result, "Status"}};
    SoapStatusFields status;
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // A row holding characters XML cannot carry is left out here as eachRow leaves it out.
    const Names names;
    if (!pf::XmlDictionary::fieldsFromXml(text, {row}, {path, statusPlace}, status, nullptr, names.get()))
        return ServiceRefusal{};
    pf::Dict carried;
    // Rebuilds the little of the result that judge needs, a dictionary with Status as its one
    // member. With no Status heard it stays empty, and the contract decides what that means.
    if (status.status && contract.hasVerdict()) carried.set("Status", pf::Value(std::move(*status.status)));
    ServiceResult<pf::Value> verdict = judge(pf::Value(std::move(carried)), contract);
    if (!verdict) return verdict;
    if (!eachRow(data, method, list, row, rows)) return ServiceRefusal{};
    return verdict;
}

ServiceResult<pf::Value> SoapReply::judge(const std::optional<pf::Value>& result, const ReplyContract& contract) {
    return reply_contracts::judged(result, contract);
}

ServiceResult<pf::Value> SoapReply::read(const pf::Bytes& data, std::string_view method, const ReplyContract& contract,
                                         std::initializer_list<std::string_view> records) {
    if (contract.at == VerdictAt::Anywhere) {
        // The whole reply, which is a reply only in its envelope.
        const Names names;
        auto document = pf::XmlDictionary::dictionaryFromXml(data, {}, nullptr, names.get());
        // judge takes an absent document for no reply, so well-formed XML of some other kind, such
        // as an XHTML page, ends as a refusal without a verdict.
        if (document && !document->get("soap:Envelope")) document.reset();
        return judge(document, contract);
    }
    return judge(resultOf(data, method, records), contract);
}

TransportError SoapReply::transportError(const pf::HttpError& error, const pf::HttpResponse* response) {
    return TransportError{error.message, response ? response->statusCode : 0, error.code};
}

ServiceResult<pf::Value> SoapReply::blocking(const pf::Array& result, std::string_view statusMember) {
    if (result.empty()) return ServiceRefusal{};
    return blocking(result[0], statusMember);
}

ServiceResult<pf::Value> SoapReply::blocking(const pf::Value& reply, std::string_view statusMember) {
    const std::string status = reply.text("Web_Service_Status").value_or("");
    if (status == "4") return reply;
    if (status == "1") return TransportError{"no reply", 0, pf::HttpErrorCode::None};
    if (status == "2") return TransportError{"nothing collected", 0, pf::HttpErrorCode::None};
    ServiceRefusal refusal;
    if (!statusMember.empty()) {
        if (const pf::Value* held = reply.get(statusMember)) {
            // Replaces the whole refusal, so kind and reply are set only after it; earlier values
            // would be lost. Status 3 then fills a missing message from ReturnMsg, while another
            // status leaves it missing.
            refusal = reply_contracts::refusalOf(reply_contracts::verdictOf(*held, reply_contracts::kOperatorResult));
            // A reply the client judged a refusal keeps its words (a lost login key's among them).
            if (status == "3" && !refusal.message) refusal.message = reply_contracts::wordsOf(held->get("ReturnMsg"));
        }
    }
    // The words stay only where the status member holds a refusal verdict (refusalOf).
    refusal.kind = status == "3" ? ServiceRefusal::Kind::Refused : ServiceRefusal::Kind::Unjudged;
    refusal.reply = reply;
    return refusal;
}

SoapReply::Callbacks SoapReply::deliver(std::string method, const ReplyContract& contract,
                                        ServiceCallback<pf::Value> done, std::string record) {
    // The callbacks can run after this call has returned, so method, contract and record are held
    // by value. The view of record passed to read points into the captured string, which lives
    // through the call.
    return deliver<pf::Value>(
        [method = std::move(method), contract, record = std::move(record)](const pf::Bytes& data) {
            return record.empty() ? read(data, method, contract) : read(data, method, contract, {record});
        },
        std::move(done));
}

SoapReply::Callbacks SoapReply::deliverResult(std::function<std::optional<pf::Value>(const pf::Bytes&)> read,
                                              const ReplyContract& contract, ServiceCallback<pf::Value> done) {
    // Inside the lambda, read is the caller's function and hides SoapReply::read, so only judge is
    // applied to what it returns.
    return deliver<pf::Value>(
        [read = std::move(read), contract](const pf::Bytes& data) { return judge(read(data), contract); },
        std::move(done));
}
