#pragma once
// The one reader of SOAP replies: it finds the method's result element in the envelope
// (<soap:Envelope><soap:Body><M Response><M Result>, as pf::XmlDictionary reads them),
// judges the status by ServiceReply's rule (success is an explicit ReturnSuccess 0) and
// hands the caller a ServiceResult. It also reads the blocking client's judged reply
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

    // Where a reply keeps its ReturnSuccess and ReturnMsg.
    enum class StatusAt {
        Result,         // directly in the result element
        StatusElement,  // in the result element's "Status"
        Anywhere,       // in the first dictionary of the reply that holds a ReturnSuccess
    };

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
    // eachRow once the reply's status was judged as judgeCarried judges it (the status read
    // in a pass of its own, without the reply's tree): a reply whose result carries a status
    // that is not an explicit ReturnSuccess 0 is that refusal and its rows are never heard; a
    // reply that eachRow cannot read is a refusal without a verdict. The value is what was
    // read of the result beside its rows (its status, when it carries one).
    static ServiceResult<pf::Value> eachJudgedRow(const pf::Bytes& data, std::string_view method,
                                                  std::string_view list, std::string_view row, pf::XmlFieldSink& rows);

    // The status a result keeps at the given place; null when there is none. Anywhere
    // searches the value given (the whole reply), a dozen levels deep at most.
    static const pf::Value* statusOf(const pf::Value& result, StatusAt at);
    // Judges a read result: the result itself for ReturnSuccess 0, a refusal otherwise
    // (without a verdict when the result is absent or its status missing).
    static ServiceResult<pf::Value> judge(const std::optional<pf::Value>& result, StatusAt at);
    // resultOf and judge in one. For StatusAt::Anywhere the value is the whole reply and
    // method is not looked at.
    static ServiceResult<pf::Value> read(const pf::Bytes& data, std::string_view method, StatusAt at,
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
    static Callbacks deliver(std::string method, StatusAt at, std::function<T(const pf::Value&)> parse,
                             ServiceCallback<T> done) {
        return deliver<T>(
            [method = std::move(method), at, parse = std::move(parse)](const pf::Bytes& data) {
                return read(data, method, at).map(parse);
            },
            std::move(done));
    }
    // The same for a caller that takes the judged result element as it is. With record, a
    // record of that name holding characters XML cannot carry is left out and the others
    // are read (see resultOf).
    static Callbacks deliver(std::string method, StatusAt at, ServiceCallback<pf::Value> done,
                             std::string record = {});
    // A result element read from a reply whose method need not carry a status: nothing is a
    // refusal without a verdict; a "Status" it carries that is not an explicit ReturnSuccess
    // 0 a refusal with that status (its rows are never handed on); else the element.
    static ServiceResult<pf::Value> judgeCarried(std::optional<pf::Value> result);
    // The result element of a reply that need not carry a status, judged by judgeCarried.
    static Callbacks deliverUnjudged(std::string method, ServiceCallback<pf::Value> done);
    // The same for a reply whose result element read reads (judged by judgeCarried).
    static Callbacks deliverResult(std::function<std::optional<pf::Value>(const pf::Bytes&)> read,
                                   ServiceCallback<pf::Value> done);
};
