#pragma once
// What a request to a web service ended with, as one value handed to one callback: the
// reply read into a T, a failed exchange, or the server's refusal.
//
//   - a value: the server said ReturnSuccess 0 (see ServiceReply for the rule) and the
//     reply was read;
//   - a transport error: no reply arrived (no connection, a time-out, an HTTP error
//     status, a SOAP fault, a refused envelope), or the blocking client collected nothing
//     usable;
//   - a refusal: a reply arrived and did not say success. Its kind tells a refusal with a
//     status apart from a lost sign-in and from a reply that gave no status at all (a
//     malformed envelope among them), which is a failure like any other.
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/Value.h"
#include "platform/net/Http.h"

struct TransportError {
    std::string message;
    // The HTTP status of a reply that arrived with an error status; 0 when none arrived.
    int httpStatus = 0;
    // What the exchange ended with (a time-out, a reply past its limit, ...); None where the
    // blocking client collected nothing usable.
    pf::HttpErrorCode code = pf::HttpErrorCode::None;
};

struct ServiceRefusal {
    enum class Kind {
        // An integer ReturnSuccess other than 0 and -1 (or, from the blocking client, a
        // reply it judged a failure answer).
        Refused,
        // ReturnSuccess -1: the server no longer knows the sign-in.
        SignInLost,
        // No verdict: the status or its ReturnSuccess is missing or not an integer, or
        // the reply could not be read.
        Unjudged,
    };
    Kind kind = Kind::Unjudged;
    // The ReturnSuccess as an integer, when it is one.
    std::optional<long long> returnSuccess;
    // The status held a ReturnSuccess of a plain value (a text or number, whatever it says).
    bool statusGiven = false;
    // The refusal's words: the server's (its ReturnMsg, "message" or "error") only with a
    // refusal verdict and only when they are text (see services/ReplyContracts.h), or the
    // text a reader chose for a reply it could not take.
    std::optional<std::string> message;
    // What was read of the reply: the method's result element (or the blocking client's
    // reply dictionary); null when nothing could be read.
    pf::Value reply;

    // A reply a reader could not take, without a verdict: what it says (none: the caller's
    // own failure text) and what was read of it.
    static ServiceRefusal unjudged(std::optional<std::string> message = std::nullopt, pf::Value reply = {}) {
        return saying(Kind::Unjudged, std::move(message), std::move(reply));
    }
    // A reply that said no in its own way (not with a ReturnSuccess), with its words.
    static ServiceRefusal refused(std::optional<std::string> message, pf::Value reply = {}) {
        return saying(Kind::Refused, std::move(message), std::move(reply));
    }

private:
    static ServiceRefusal saying(Kind kind, std::optional<std::string> message, pf::Value reply) {
        ServiceRefusal refusal;
        refusal.kind = kind;
        refusal.message = std::move(message);
        refusal.reply = std::move(reply);
        return refusal;
    }
};

// What a failure is told with where the screen has no failure text of its own.
inline constexpr const char* kServiceFailureText = "网络不给力";
// What the member is told when his session ends and nothing said why.
inline constexpr const char* kSessionEndedText = "登录已失效，请重新登录";
// What a member signed out on a lost sign-in is told: the refusal's words where they say so
// themselves (they name 登录, "帐号已在别处登录"), else kSessionEndedText: words such as
// "服务暂停，请稍后再试" would leave him not knowing it.
inline std::string signedOutText(const std::optional<std::string>& words) {
    return words && words->find("登录") != std::string::npos ? *words : std::string(kSessionEndedText);
}

template <class T>
class ServiceResult {
public:
    using Value = T;

    ServiceResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    ServiceResult(TransportError error) : state_(std::in_place_index<1>, std::move(error)) {}
    ServiceResult(ServiceRefusal refusal) : state_(std::in_place_index<2>, std::move(refusal)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T* value() const { return std::get_if<0>(&state_); }
    T* value() { return std::get_if<0>(&state_); }
    const TransportError* transportError() const { return std::get_if<1>(&state_); }
    const ServiceRefusal* refusal() const { return std::get_if<2>(&state_); }

    // The refusal's kind, when it is one.
    bool refusedAs(ServiceRefusal::Kind kind) const { return refusal() && refusal()->kind == kind; }
    // The server's message of a refusal; nothing for a value or a transport error.
    std::optional<std::string> refusalMessage() const { return refusal() ? refusal()->message : std::nullopt; }
    // What the member is told of a failure: the refusal's own message when it has a
    // non-empty one, else fallback (the screen's failure text where it has one of its
    // own), so that a failure is never an empty toast or alert.
    std::string failureText(const std::string& fallback = kServiceFailureText) const {
        const auto message = refusalMessage();
        return message && !message->empty() ? *message : fallback;
    }
    // The same where the screen signs the member out on a lost sign-in (ReturnSuccess -1):
    // the member learns that he is signed out (signedOutText).
    std::string failureTextSigningOut(const std::string& fallback = kServiceFailureText) const {
        if (!refusedAs(ServiceRefusal::Kind::SignInLost)) return failureText(fallback);
        return signedOutText(refusalMessage());
    }

    // The same outcome with the value read on by f (T -> U); a failure stays as it is.
    template <class F>
    auto map(F&& f) const -> ServiceResult<std::invoke_result_t<F, const T&>> {
        using U = std::invoke_result_t<F, const T&>;
        if (const T* v = value()) return ServiceResult<U>(f(*v));
        return failureAs<U>();
    }

    // A failure as the failure of another kind of result (a value reads as a refusal
    // without a verdict, so it is never taken for a success).
    template <class U>
    ServiceResult<U> failureAs() const {
        if (const TransportError* e = transportError()) return ServiceResult<U>(*e);
        if (const ServiceRefusal* r = refusal()) return ServiceResult<U>(*r);
        return ServiceResult<U>(ServiceRefusal{});
    }

private:
    std::variant<T, TransportError, ServiceRefusal> state_;
};

// The value of a request that said success and carries nothing its caller reads.
struct Accepted {};

// The one callback of a request.
template <class T>
using ServiceCallback = std::function<void(ServiceResult<T>)>;

// The callback for a request whose reply comes as it was read (a value): a reply that arrived
// is read on by read, into a T or into a ServiceResult<T> for a reader that may refuse it; a
// failure is handed on as it came. Where a reply is read into a record once, for its screen.
template <class T, class Read>
ServiceCallback<pf::Value> readingInto(ServiceCallback<T> done, Read read) {
    return [done = std::move(done), read = std::move(read)](ServiceResult<pf::Value> result) {
        if (const pf::Value* value = result.value()) return done(ServiceResult<T>(read(*value)));
        done(result.template failureAs<T>());
    };
}

// The callback for a request whose reply says nothing past its verdict: an answer that
// arrived is Accepted, a failure is handed on as it came.
inline ServiceCallback<pf::Value> accepting(ServiceCallback<Accepted> done) {
    return readingInto(std::move(done), [](const pf::Value&) { return Accepted{}; });
}
