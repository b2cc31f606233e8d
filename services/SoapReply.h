#pragma once
// The one reader of SOAP replies: it finds the method's result element in the envelope
// (<soap:Envelope><soap:Body><M Response><M Result>, as pf::XmlDictionary reads them),
// judges it by the reply contract of its service (services/ReplyContracts.h) and hands the
// caller a ServiceResult. It also reads the blocking client's judged reply
// ("Web_Service_Status") into the same result, and turns a request's two raw callbacks
// into the one typed callback of its caller.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/core/XmlDictionary.h"
#include "platform/core/XmlParser.h"
#include "platform/net/HttpRequestOperation.h"
#include "services/ReplyContracts.h"
#include "services/ServiceResult.h"

class SoapReply {
public:
    // How every reader of a SOAP reply spells its names (see pf::XmlNames): the envelope's
    // in the SOAP 1.1 envelope namespace as "soap:Envelope", "soap:Body", "soap:Fault"; the
    // operator's (its configured service namespace) and unqualified ones as their local
    // names; the XML Schema instance attributes as "xsi:nil". So a reply reads alike
    // whatever prefixes its writer chose, and an envelope in any other namespace (SOAP
    // 1.2's, or none) has no "soap:Envelope" and is read as no reply.
    class Names {
    public:
        Names();
        Names(const Names&) = delete;
        Names& operator=(const Names&) = delete;
        const pf::XmlNames* get() const { return &names_; }

    private:
        std::string operatorNamespace_;
        std::pair<std::string_view, std::string_view> table_[3];
        pf::XmlNames names_;
    };
    static constexpr std::string_view kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
    static constexpr std::string_view kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

    using Success = std::function<void(const pf::HttpResponse& response, const pf::Bytes& data)>;
    using Failure = std::function<void(const pf::HttpError& error, const pf::HttpResponse* response)>;

    // A reply to method as the operator's services write it (the demo service answers
    // with it): the XML declaration, the envelope, and the result element in the service
    // namespace holding inner, which is written as it stands.
    static std::string envelope(std::string_view method, std::string_view serviceNamespace, std::string_view inner);

    // The result element of a parsed reply to method; null when a step is missing.
    static const pf::Value* result(const pf::Value& document, std::string_view method);
    // The result element of a raw reply; nothing when it is malformed or has none. With
    // records, a record of those names holding characters XML cannot carry is left out and
    // the others are read (see pf::XmlDictionary); the result is then marked
    // (ServiceReply::markRowsLeftOut).
    static std::optional<pf::Value> resultOf(const pf::Bytes& data, std::string_view method,
                                             std::initializer_list<std::string_view> records = {});
    // The records named row of the result's list element list heard by rows field by field
    // as the parser meets them (pf::XmlDictionary::fieldsFromXml): a reply of many rows is
    // read without its tree. A row holding characters XML cannot carry is left out and the
    // others are read. False when the reply is malformed or has no result of the method.
    static bool eachRow(const pf::Bytes& data, std::string_view method, std::string_view list, std::string_view row,
                        pf::XmlFieldSink& rows);
    // eachRow once the reply was judged by contract (a status the contract reads is read in a
    // pass of its own, without the reply's tree): a reply that does not say success is that
    // refusal and its rows are never heard; a reply that eachRow cannot read is a refusal
    // without a verdict. The value is what was read of the result beside its rows (its
    // status, when the contract reads one and it carries one).
    static ServiceResult<pf::Value> eachJudgedRow(const pf::Bytes& data, std::string_view method,
                                                  std::string_view list, std::string_view row, pf::XmlFieldSink& rows,
                                                  const ReplyContract& contract);

    // Judges a read result by contract (reply_contracts::judged): the result itself on the
    // contract's success, a refusal otherwise (without a verdict when the result is absent or
    // the verdict its contract gives it is missing).
    static ServiceResult<pf::Value> judge(const std::optional<pf::Value>& result, const ReplyContract& contract);
    // resultOf and judge in one. For a contract whose status may sit anywhere
    // (VerdictAt::Anywhere) the value is the whole reply and method is not looked at.
    static ServiceResult<pf::Value> read(const pf::Bytes& data, std::string_view method, const ReplyContract& contract,
                                         std::initializer_list<std::string_view> records = {});

    // A failed exchange as the result's transport error.
    static TransportError transportError(const pf::HttpError& error, const pf::HttpResponse* response);

    // The blocking client's reply (element 0 of its result array) by its
    // "Web_Service_Status": "4" the reply dictionary as the value; "1" and "2" (no reply,
    // nothing collected, a reply without its ReturnSuccess) a transport error; "3" a refusal (ReturnSuccess -1, or a lost
    // sign-in the client has already ended); anything else, or no reply at all, a refusal
    // without a verdict. A refusal carries the reply dictionary; with statusMember, also
    // the ReturnSuccess and ReturnMsg of that member of it ("GetVerifyCodeResult" ...).
    static ServiceResult<pf::Value> blocking(const pf::Array& result, std::string_view statusMember = {});
    // The same for a reply dictionary already taken from the array (a null value when
    // there was none).
    static ServiceResult<pf::Value> blocking(const pf::Value& reply, std::string_view statusMember = {});

    // The two raw callbacks of an asynchronous request, joined into one: reader reads the
    // reply's bytes into the result, a failed exchange is a transport error, and done runs
    // exactly once.
    struct Callbacks {
        Success success;
        Failure failure;
    };
    template <class T>
    static Callbacks deliver(std::function<ServiceResult<T>(const pf::Bytes&)> reader, ServiceCallback<T> done) {
        auto shared = std::make_shared<ServiceCallback<T>>(std::move(done));
        return Callbacks{[shared, reader = std::move(reader)](const pf::HttpResponse&, const pf::Bytes& data) {
                             if (*shared) (*shared)(reader(data));
                         },
                         [shared](const pf::HttpError& error, const pf::HttpResponse* response) {
                             if (*shared) (*shared)(ServiceResult<T>(transportError(error, response)));
                         }};
    }
    // The same for a large reply: its bytes are read on the replies' own queue, and the
    // result is handed to done on the main thread, so that parsing thousands of rows never
    // holds a tap. reader runs away from the main thread: it reads the bytes only.
    template <class T>
    static Callbacks deliverAway(std::function<ServiceResult<T>(const pf::Bytes&)> reader, ServiceCallback<T> done) {
        auto shared = std::make_shared<ServiceCallback<T>>(std::move(done));
        return Callbacks{[shared, reader = std::move(reader)](const pf::HttpResponse&, const pf::Bytes& data) {
                             pf::SerialQueue::processWide("replies").async([shared, reader, data] {
                                 auto result = std::make_shared<ServiceResult<T>>(reader(data));
                                 pf::dispatchMainAsync([shared, result] {
                                     if (*shared) (*shared)(std::move(*result));
                                 });
                             });
                         },
                         [shared](const pf::HttpError& error, const pf::HttpResponse* response) {
                             if (*shared) (*shared)(ServiceResult<T>(transportError(error, response)));
                         }};
    }
    // The reply to method read and judged (read above), a value read on by parse.
    template <class T>
    static Callbacks deliver(std::string method, const ReplyContract& contract, std::function<T(const pf::Value&)> parse,
                             ServiceCallback<T> done) {
        return deliver<T>(
            [method = std::move(method), contract, parse = std::move(parse)](const pf::Bytes& data) {
                return read(data, method, contract).map(parse);
            },
            std::move(done));
    }
    // The same for a caller that takes the judged result element as it is. With record, a
    // record of that name holding characters XML cannot carry is left out and the others
    // are read (see resultOf).
    static Callbacks deliver(std::string method, const ReplyContract& contract, ServiceCallback<pf::Value> done,
                             std::string record = {});
    // The same for a reply whose result element read reads.
    static Callbacks deliverResult(std::function<std::optional<pf::Value>(const pf::Bytes&)> read,
                                   const ReplyContract& contract, ServiceCallback<pf::Value> done);
};
