#pragma once
// A packet POSTed as the raw body to an address a server named (a report picture's), whose
// answer is whatever the server sends: any HTTP answer, whatever its status, is the reply,
// handed over as its text on the main queue; nothing (no reply) when none arrived (no
// connection, the time-out).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/net/HttpRequestOperation.h"

class PacketUpload {
public:
    using Answered = std::function<void(const std::optional<std::string>& reply)>;

    // Starts the exchange and returns it (finished once its answer has run).
    static std::shared_ptr<pf::HttpRequestOperation> post(const std::string& address, pf::Bytes packet,
                                                          double timeoutSeconds, Answered answered);
};
