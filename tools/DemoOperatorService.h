#pragma once
// The operator's services for a demonstration, in this process on a loopback port. It
// answers every web method and API resource the application sends, so that each flow can
// be finished: sign-in by mobile and password (13800138000 / zw123456) and the social
// sign-in, registration of a new number, password recovery and change, personal
// information, the family's members (listed, added, edited, deleted), the report lists,
// finding the holder's report by name (张伟) or by account and password (TJ2016050301 /
// 839201), deleting reports, the hospital lists, doctors, readings, the report home's
// latest messages and the version file. Lists it has no sample for come back empty.
// Starting it points the configuration's hosts at it.
//
// It is the tests' operator stub (tests/support/OperatorStub.h) answering from a catalogue:
// a fixed reply is a file of resources/replies listed in its index.txt (a web method by its
// name, an API resource by its path; tests/support/ReplyCatalogue.h), and a reply that
// depends on the request or on what this run saved is routed by DemoOperatorService.cpp to
// code that fills a shape of the catalogue (tools/DemoData.h).
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/OperatorStub.h"

class DemoOperatorService {
public:
    DemoOperatorService();
    ~DemoOperatorService();
    DemoOperatorService(const DemoOperatorService&) = delete;
    DemoOperatorService& operator=(const DemoOperatorService&) = delete;

    // Points the service, API and update hosts (and the operator host list) at this server.
    void configure() const;
    // The same for a demo service on this loopback port, which may be in another process.
    static void configureAt(int port);
    std::string baseUrl() const { return stub_.server().baseUrl(); }
    std::size_t requestCount() const { return stub_.server().requestCount(); }
    const pf::test::LoopbackServer& server() const { return stub_.server(); }

    // The answer the server gives to one request (also used by the tests); nothing for a
    // request it does not know.
    static std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);
    // The name of what a request asks for: the web method of its SOAP action, else the API
    // resource's path ("MobilePush/List").
    static std::string methodOf(const pf::test::RecordedRequest& request);
    // Whether the catalogue answers this web method or API resource.
    static bool answersMethod(const std::string& name);
    // The name (methodOf) the requests for a web method or a path the service answers go by:
    // the name itself for a web method or a resource of the catalogue, else the name of a
    // request for that path ("InterFace/Alpay/Show.aspx"); nothing for what it does not answer.
    static std::optional<std::string> requestNameOf(const std::string& name);

    // The ways an answer can go wrong, each in the shape of the request's service (a web
    // method's envelope, an API's JSON).
    enum class Failure {
        NoAnswer,        // a server error, which the application takes as no network
        Refusal,         // ReturnSuccess -1 (the API's own failure form) with a message
        OrdinaryRefusal, // ReturnSuccess 1 with a message: the services' ordinary refusal, which
                         // the application reads apart from -1
        SilentRefusal,   // the same refusal without a message
        SignInLost,      // the refusal with the service's word for a lost sign-in
        EmptyBody,       // success status, nothing in the body
        NullBody,        // an API's "null", a web method's empty result
        Unparseable,     // a body cut off in the middle
    };
    // The form a server refuses in, by the name of a request (methodOf): the operator's web
    // methods (ReturnSuccess, -1 a lost sign-in), a web service whose replies carry no verdict
    // (the encyclopedia service, the diet service's lists: a refusal is a SOAP Fault, an empty
    // or null result an answer that found nothing), the community server ("result" other
    // than "success", words in "message"), the JSON APIs ("success" false, words in "error")
    // and the pay server's phone-card query ("is_success" F, words in "content"). Only the
    // operator's web methods and the JSON APIs can say that a sign-in is lost.
    enum class Form { OperatorMethod, NoVerdict, Community, JsonApi, PhoneCard };
    static Form formOf(const std::string& name);
    // The kind's word in the runner's "fail" command ("--empty"), and back; nothing for an
    // unknown word.
    static const char* failureWord(Failure kind);
    static std::optional<Failure> failureNamed(const std::string& word);

    // The next request for this method fails: with a message the service refuses with it,
    // without one the answer is a server error, which the application takes as no network.
    void failNext(const std::string& method, std::optional<std::string> message = std::nullopt);
    // The next request for this method fails this way (a refusal with message).
    void failNext(const std::string& method, Failure kind, const std::string& message = "");
    // Every request for this method fails this way until clearFailures: the service down for
    // that method, whatever order its requests go out in.
    void failEvery(const std::string& method, Failure kind, const std::string& message = "");
    void clearFailures();
    // Called on the main loop, in the order of what the loop was given, when a failure asked
    // for first meets a request: before the application can have read the failed answer, after
    // everything it did before the request reached the service.
    void whenFailureMet(std::function<void()> onMainLoop);
    // The bodies of the texts (XML, JSON) answered without a failure since the last call (at
    // most the latest kAnsweredTextsKept): what the application was given to show.
    std::vector<std::string> takeAnsweredTexts();
    // Whether a failure asked for this method has met no request yet.
    bool failurePending(const std::string& method);
    // The names (methodOf) of the requests recorded after the first `count`, in arrival order.
    std::vector<std::string> methodsSince(std::size_t count) const;
    // Every answer from now on leaves this many seconds (real time) late, as from a slow
    // server or a loaded machine.
    void holdAnswersBack(double seconds) { holdBack_ = seconds; }

private:
    std::optional<pf::test::LoopbackAnswer> answerWithFailures(const pf::test::RecordedRequest& request);
    void plan(const std::string& method, Failure kind, const std::string& message, bool every);

    std::mutex mutex_;
    struct PlannedFailure {
        Failure kind;
        std::string message;
        bool every = false;  // stays for every request, not only the next
        bool met = false;    // a request has met it
    };
    std::map<std::string, PlannedFailure> failures_;
    std::function<void()> whenMet_;
    static constexpr std::size_t kAnsweredTextsKept = 256;
    std::vector<std::string> answeredTexts_;
    std::atomic<double> holdBack_{0};
    pf::test::OperatorStub stub_;
};
