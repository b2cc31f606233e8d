#pragma once
// The usage-analytics client. Analytics::shared() is the installed client; by default an
// InProcessAnalytics that keeps every call, so tests and the runner can read what the
// application recorded. Keys and channels are passed in by the caller, never built in.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace pf {

class Analytics {
public:
    virtual ~Analytics() = default;

    static std::shared_ptr<Analytics> shared();
    static void setShared(std::shared_ptr<Analytics> client);
    // A fresh in-process client (a clean start for a test).
    static void resetForTesting();

    virtual void start(const std::string& appKey, int reportPolicy, const std::string& channel) = 0;
    virtual void event(const std::string& eventId) = 0;
    virtual void event(const std::string& eventId, const std::string& label) = 0;
    virtual void event(const std::string& eventId, const Dict& attributes) = 0;
    virtual void beginLogPageView(const std::string& page) = 0;
    virtual void endLogPageView(const std::string& page) = 0;
};

class InProcessAnalytics : public Analytics {
public:
    enum class Kind { Start, Event, PageBegin, PageEnd };
    struct Call {
        Kind kind = Kind::Event;
        std::string name;          // event id, page name, or the app key for Start
        std::string label;         // event label, or the channel for Start
        Dict attributes;
        int reportPolicy = 0;
        Date at;
    };

    // The shared client when it is an in-process one, else null.
    static std::shared_ptr<InProcessAnalytics> installed();

    void start(const std::string& appKey, int reportPolicy, const std::string& channel) override;
    void event(const std::string& eventId) override;
    void event(const std::string& eventId, const std::string& label) override;
    void event(const std::string& eventId, const Dict& attributes) override;
    void beginLogPageView(const std::string& page) override;
    void endLogPageView(const std::string& page) override;

    std::vector<Call> calls() const;
    // The recorded events (kind Event) in order, optionally only those of one id.
    std::vector<Call> events(const std::string& eventId = {}) const;
    bool isStarted() const;
    // Pages begun and not yet ended, in order of beginning.
    std::vector<std::string> openPages() const;

private:
    void record(Call call);
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

}  // namespace pf
