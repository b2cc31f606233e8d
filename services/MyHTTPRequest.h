#pragma once
// The shared client of the plain GETs of the exam-item encyclopedia: each request carries
// the caller's integer tag, and its reply (read as JSON, absent when it is not JSON,
// whatever the HTTP status) goes to the delegate that was set when that request started.
// The delegate is held weakly: one that has gone away hears nothing. Several requests may
// be under way at once; delegate operations run on the main queue.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"

class MyHTTPRequestDelegate {
public:
    virtual ~MyHTTPRequestDelegate() = default;
    virtual void parseDataWithJsonDictionary(const std::optional<pf::Value>& /*reply*/, std::int64_t /*tag*/) {}
    // A transport failure (no connection, time-out); it carries no tag.
    virtual void baikeRequestFailed() {}
};

class MyHTTPRequest {
public:
    static MyHTTPRequest& shareInstance();

    std::shared_ptr<MyHTTPRequestDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<MyHTTPRequestDelegate>& delegate) { delegate_ = delegate; }

    // Starts the GET and returns at once.
    void requestDataWithUrl(const std::string& url, std::int64_t tag);

    double timeoutSeconds() const { return timeoutSeconds_; }
    void setTimeoutSeconds(double seconds) { timeoutSeconds_ = seconds; }

private:
    MyHTTPRequest() = default;
    std::weak_ptr<MyHTTPRequestDelegate> delegate_;
    double timeoutSeconds_ = 10.0;
};
